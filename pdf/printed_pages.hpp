#pragma once

#include <string>

#include <cairo.h>

#include "pdf/fonts.hpp"
#include "pdf/printed_sheets.hpp"

namespace pdf {

// US Letter in PDF points (72 to the inch).
inline constexpr double page_width = 612;
inline constexpr double page_height = 792;

// Every page keeps this much clear on each side (a quarter inch), where a
// printer's rollers and edges are.
inline constexpr double least_margin = 18;

// Where the printer's sheet goes on the PDF page: its 8 by 11 inches of 80
// columns and 66 lines, scaled evenly, between a band at the top for the
// head of a later sheet and a band at the foot for the page number and the
// date, all inside the margins.
inline constexpr double sheet_scale = 0.9;
inline constexpr double sheet_top = 40;
inline constexpr double sheet_column_width = 7.2 * sheet_scale;
inline constexpr double sheet_line_height = 12 * sheet_scale;
inline constexpr double sheet_left = (page_width - 80 * sheet_column_width) / 2;
inline constexpr double sheet_bottom = sheet_top + 66 * sheet_line_height;
// The baselines of the head and the foot.
inline constexpr double head_baseline = 31;
inline constexpr double foot_baseline = page_height - 24;

// Sets one sheet on the current PDF page as the line printer put it on
// paper: each character in its column at 10 to the inch, each line at 6 to
// the inch (scaled as above), in the monospace face, as text that can be
// selected. A later sheet of a printout is headed with the printout's
// title and "(continued)", above the printer's own lines.
void draw_sheet(cairo_t* cr, const Fonts& fonts, const Sheet& sheet, const std::string& continued_title);

// The foot of every page: the date and time the copy was made on the
// left, "Page 2 of 3" on the right.
void draw_foot(cairo_t* cr, const Fonts& fonts, const std::string& printed, int page, int pages);

// A light "SAMPLE" across the page, drawn as outlines: it marks a
// demonstration printout without adding to the page's text.
void draw_sample_mark(cairo_t* cr, const Fonts& fonts);

}  // namespace pdf
