#pragma once

// What the chart page draws with: its colours, its text in the sans faces,
// and the figures of a column by key.
#include <string>
#include <string_view>

#include <cairo.h>

#include "pdf/printout_request.hpp"

namespace pdf {

struct Colour {
  double r, g, b;
};

inline constexpr Colour ink{0.13, 0.15, 0.19};
inline constexpr Colour muted{0.42, 0.45, 0.50};
inline constexpr Colour rule{0.80, 0.82, 0.85};
inline constexpr Colour required_colour{0.20, 0.25, 0.33};
inline constexpr Colour shortfall_colour{0.78, 0.16, 0.16};
inline constexpr Colour band{0.95, 0.96, 0.97};

inline void set_colour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

inline void set_font(cairo_t* cr, cairo_font_face_t* face, double size) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
}

inline double text_width(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

enum class Align { left, centre, right };

inline void show(cairo_t* cr, const std::string& text, double x, double y, Align align = Align::left) {
  double start = x;
  if (align == Align::centre) start = x - text_width(cr, text) / 2;
  if (align == Align::right) start = x - text_width(cr, text);
  cairo_move_to(cr, start, y);
  cairo_show_text(cr, text.c_str());
}

inline double value_of(const ChartColumn& column, std::string_view key) {
  const Figure* figure = column.find(key);
  return figure != nullptr ? figure->value : 0;
}

// The page's text for the figure; a dash for a figure not sent.
inline std::string text_of(const ChartColumn& column, std::string_view key) {
  const Figure* figure = column.find(key);
  return figure != nullptr ? figure->text : "-";
}

}  // namespace pdf
