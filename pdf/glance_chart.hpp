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
inline constexpr std::array<ChartSource, 5> chart_sources{{
    {figure_key::social_security, "Social Security", {0.31, 0.47, 0.65}},
    {figure_key::other, "Other benefits", {0.46, 0.72, 0.70}},
    {figure_key::pension, "Pension", {0.35, 0.63, 0.31}},
    {figure_key::ira, "IRA/Keogh", {0.93, 0.79, 0.28}},
    {figure_key::cash, "Cash & investments", {0.95, 0.56, 0.17}},
}};

// The illustration "at a glance" on the current PDF page: for each column
// (CURRENT, and PROPOSED beside it) the monthly income required at
// retirement against the income from each source stacked, the shortfall
// between them, and beneath the chart the figures with the capital needed
// and the lump sum or yearly deposit that funds it. `printed` is the local
// date and time the copy was made ("2026-12-21 15:30"), named in the foot.
void draw_glance_page(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, const std::string& printed);

}  // namespace pdf
