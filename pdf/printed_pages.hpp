#pragma once

#include <cairo.h>

#include "pdf/fonts.hpp"
#include "pdf/printed_sheets.hpp"

namespace pdf {

// US Letter in PDF points (72 to the inch).
inline constexpr double page_width = 612;
inline constexpr double page_height = 792;

// Sets one sheet on the current PDF page as the line printer put it on
// paper: each character in its column at 10 to the inch, each line at 6 to
// the inch, in the monospace face, as text that can be selected.
void draw_sheet(cairo_t* cr, const Fonts& fonts, const Sheet& sheet);

// A light "SAMPLE" across the page, drawn as outlines: it marks a
// demonstration printout without adding to the page's text.
void draw_sample_mark(cairo_t* cr, const Fonts& fonts);

}  // namespace pdf
