#include "pdf/printed_pages.hpp"

#include "pdf/page_drawing.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace pdf {

namespace {

// In the sheet's own points, before it is scaled onto the page.
constexpr double points_per_column = 72.0 / 10;
constexpr double points_per_line = 72.0 / 6;
// A size whose characters are a little narrower than their column, as on
// the printer, and whose capitals fill most of the line.
constexpr double character_size = 11.0;
constexpr double baseline_in_line = 9.0;

// Printable ASCII as it stands; anything else the printer would not have
// shown as text prints as a question mark.
char shown_character(char c) { return c >= ' ' && c <= '~' ? c : '?'; }

void draw_run(cairo_t* cr, cairo_scaled_font_t* font, const std::string& run, int first_column, double baseline) {
  cairo_glyph_t* glyphs = nullptr;
  int glyph_count = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int cluster_count = 0;
  cairo_text_cluster_flags_t flags{};
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, run.data(), int(run.size()), &glyphs, &glyph_count, &clusters,
                                       &cluster_count, &flags) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  // One glyph a character, each at its own column, whatever the face's
  // own advance: the columns are the printer's.
  if (glyph_count == int(run.size())) {
    for (int i = 0; i < glyph_count; ++i) {
      glyphs[i].x = (first_column + i) * points_per_column;
      glyphs[i].y = baseline;
    }
    cairo_show_text_glyphs(cr, run.data(), int(run.size()), glyphs, glyph_count, clusters, cluster_count, flags);
  }
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

}  // namespace

void draw_sheet(cairo_t* cr, const Fonts& fonts, const Sheet& sheet, const std::string& continued_title) {
  if (!continued_title.empty()) {
    const Tagged heading(cr, "H2");
    cairo_save(cr);
    cairo_set_font_face(cr, fonts.bold);
    cairo_set_font_size(cr, 8);
    cairo_set_source_rgb(cr, 0.42, 0.45, 0.50);
    const std::string head = continued_title + " (continued)";
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, head.c_str(), &extents);
    cairo_move_to(cr, (page_width - extents.x_advance) / 2, head_baseline);
    cairo_show_text(cr, head.c_str());
    cairo_restore(cr);
  }
  const Tagged section(cr, "Sect");
  cairo_save(cr);
  cairo_translate(cr, sheet_left, sheet_top);
  cairo_scale(cr, sheet_scale, sheet_scale);
  cairo_set_font_face(cr, fonts.mono);
  cairo_set_font_size(cr, character_size);
  cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  for (std::size_t row = 0; row < sheet.size(); ++row) {
    const std::string& line = sheet[row];
    const double baseline = double(row) * points_per_line + baseline_in_line;
    std::string shown;
    for (char c : line) shown.push_back(shown_character(c));
    if (shown.find_first_not_of(' ') == std::string::npos) continue;
    const Tagged paragraph(cr, "P");
    draw_run(cr, font, shown, 0, baseline);
  }
  cairo_restore(cr);
}

void draw_foot(cairo_t* cr, const Fonts& fonts, const std::string& printed, int page, int pages) {
  const Tagged foot(cr, "P");
  cairo_save(cr);
  cairo_set_font_face(cr, fonts.sans);
  cairo_set_font_size(cr, 7.5);
  cairo_set_source_rgb(cr, 0.42, 0.45, 0.50);
  const std::string left = "Printed " + printed;
  const std::string right = "Page " + std::to_string(page) + " of " + std::to_string(pages);
  cairo_move_to(cr, 54, foot_baseline);
  cairo_show_text(cr, left.c_str());
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, right.c_str(), &extents);
  cairo_move_to(cr, page_width - 54 - extents.x_advance, foot_baseline);
  cairo_show_text(cr, right.c_str());
  cairo_restore(cr);
}

void draw_sample_mark(cairo_t* cr, const Fonts& fonts) {
  cairo_save(cr);
  cairo_set_font_face(cr, fonts.bold);
  cairo_set_font_size(cr, 150);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, "SAMPLE", &extents);
  cairo_translate(cr, page_width / 2, page_height / 2);
  cairo_rotate(cr, -std::atan2(page_height, page_width));
  cairo_move_to(cr, -extents.width / 2 - extents.x_bearing, extents.height / 2);
  cairo_text_path(cr, "SAMPLE");
  cairo_set_source_rgba(cr, 0.75, 0.1, 0.1, 0.07);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace pdf
