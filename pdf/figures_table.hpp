#pragma once

#include <cairo.h>

#include "pdf/fonts.hpp"
#include "pdf/printout_request.hpp"

namespace pdf {

// The table under the chart: a row for each figure (figure_rows), a column
// for CURRENT and one for PROPOSED, each figure as its page printed it,
// from `top` down.
void draw_figures_table(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, double top);

}  // namespace pdf
