#pragma once

#include <string>

#include <cairo.h>

#include "pdf/fonts.hpp"
#include "pdf/printout_request.hpp"

namespace pdf {

// True when the request carries what-if rows for any column.
bool has_what_if_page(const PrintoutRequest& request);

// "What if I retire earlier or later": for each column with what-if rows,
// a table of the figures at each retirement age, the planned one marked,
// and beneath it a small chart of the capital needed against the age.
// Every figure is the module's; nothing is worked out here.
void draw_what_if_page(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request);

}  // namespace pdf
