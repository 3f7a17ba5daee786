#pragma once

#include <cairo.h>

#include "pdf/fonts.hpp"
#include "pdf/printout_request.hpp"

namespace pdf {

// The table under the chart: a row for each figure (figure_rows), a column
// for CURRENT and one for PROPOSED, each figure as its page printed it
// (written for this page where the page had no room), from `top` down, and
// a note where the whole dollars shown do not add up. Returns the lowest
// point used.
double draw_figures_table(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, double top);

// The box of the assumptions the figures rest on: the ages, the income
// desired in today's dollars, inflation, the yield, the tax bracket and
// the after-tax rate, for each column. Returns the lowest point used.
double draw_assumptions(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, double top);

// Whether the whole dollars the column shows fail to add up: its sources
// to its total, or its total and income to fund to its income required.
bool rounding_shows(const ChartColumn& column);

}  // namespace pdf
