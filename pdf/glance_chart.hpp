#pragma once

#include <array>
#include <string>
#include <string_view>

#include <cairo.h>

#include "pdf/fonts.hpp"
#include "pdf/page_drawing.hpp"
#include "pdf/printout_request.hpp"

namespace pdf {

// The figure keys of an illustration's chart column, as the module sends
// them (flow/printout_format.hpp).
namespace figure_key = printout_format::figure_key;

// The rows of the table of figures on the chart page, label and key, in
// the order they stand there.
struct FigureRow {
  std::string_view label;
  std::string_view key;
};
inline constexpr std::array<FigureRow, 12> figure_rows{{
    {"Monthly income required", figure_key::required},
    {"Earnings on cash & investments", figure_key::cash},
    {"Earnings on IRA/Keogh & annuities", figure_key::ira},
    {"Earnings on pension accounts", figure_key::pension},
    {"Social Security benefits", figure_key::social_security},
    {"Other retirement benefits", figure_key::other},
    {"Total monthly income", figure_key::total},
    {"Monthly income to fund", figure_key::to_fund},
    {"Capital needed at retirement", figure_key::capital},
    {"Funded by a lump sum now of", figure_key::lump_sum},
    {"or by a yearly deposit of", figure_key::deposit},
    {"Investment rate used", figure_key::rate},
}};

// The sources of income stacked in a column's income bar, from the bottom
// up, with the name the legend gives each and its fill.
struct ChartSource {
  std::string_view key;
  std::string_view legend;
  Colour colour;
};
// The fills go from dark to light in steps a grey printer keeps apart
// (about 30 of 255 between neighbours, the required bar darkest of all),
// and each is dark enough for paper-white text or light enough for ink.
inline constexpr std::array<ChartSource, 5> chart_sources{{
    {figure_key::social_security, "Social Security", {0.18, 0.36, 0.60}},
    {figure_key::other, "Other benefits", {0.36, 0.66, 0.64}},
    {figure_key::pension, "Pension", {0.56, 0.78, 0.50}},
    {figure_key::ira, "IRA/Keogh", {0.93, 0.80, 0.40}},
    {figure_key::cash, "Cash & investments", {0.98, 0.86, 0.70}},
}};

// The illustration "at a glance" on the current PDF page: a head saying
// who it is for, who prepared it and when (`printed`, "2026-12-21 15:30");
// for each column (CURRENT, and PROPOSED beside it) the monthly income
// required at retirement against the income from each source stacked, the
// shortfall or surplus in words; the table of figures; the assumptions
// they rest on; and the line that the illustration is hypothetical.
void draw_glance_page(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, const std::string& printed);

// The title the copy of this printout carries.
std::string printout_title(const PrintoutRequest& request);

}  // namespace pdf
