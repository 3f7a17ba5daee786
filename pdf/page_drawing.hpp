#pragma once

// What the chart page draws with: its colours, its text in the sans faces,
// and the figures of a column by key.
#include <algorithm>
#include <cmath>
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
inline constexpr Colour required_colour{0.15, 0.19, 0.27};
inline constexpr Colour shortfall_colour{0.78, 0.16, 0.16};
inline constexpr Colour band{0.95, 0.96, 0.97};

inline constexpr Colour paper{1, 1, 1};

inline void set_colour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// How light a colour looks to the eye, 0 for black to 1 for white (sRGB
// channels made linear, weighted as the eye weighs them).
inline double luminance(Colour c) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// How well the one stands out on the other: 1 for the same colour, 21 for
// black on white; small text wants 4.5 or more.
inline double contrast(Colour a, Colour b) {
  const double lighter = std::max(luminance(a), luminance(b));
  const double darker = std::min(luminance(a), luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

// Text on a fill: paper white on dark fills, ink on light ones, whichever
// reads better.
inline Colour label_colour_on(Colour fill) { return contrast(paper, fill) > contrast(ink, fill) ? paper : ink; }

inline void set_font(cairo_t* cr, cairo_font_face_t* face, double size) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
}

inline double text_width(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// A straight line in the colour and width set.
inline void stroke_line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

enum class Align { left, centre, right };

inline void show(cairo_t* cr, const std::string& text, double x, double y, Align align = Align::left) {
  double start = x;
  if (align == Align::centre) start = x - text_width(cr, text) / 2;
  if (align == Align::right) start = x - text_width(cr, text);
  cairo_move_to(cr, start, y);
  cairo_show_text(cr, text.c_str());
}

// The text as it stands where it fits in `width`, else cut at a whole
// character and ended with an ellipsis.
inline std::string fitted(cairo_t* cr, const std::string& text, double width) {
  if (text_width(cr, text) <= width) return text;
  const std::string ellipsis = "\u2026";
  // Cut only where a character starts, never inside one.
  for (std::size_t end = text.size(); end-- > 0;) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
    const std::string cut = text.substr(0, end) + ellipsis;
    if (text_width(cr, cut) <= width) return cut;
  }
  return ellipsis;
}

// A piece of the PDF file's structure (cairo's structure tags: "H1", "P",
// "Figure", "Table", "TR", "TD" ...), open for as long as this lives, so
// that a screen reader reads the page in the order it is drawn.
class Tagged {
 public:
  Tagged(cairo_t* cr, const char* tag) : cr_(cr), tag_(tag) { cairo_tag_begin(cr_, tag_, nullptr); }
  ~Tagged() { cairo_tag_end(cr_, tag_); }
  Tagged(const Tagged&) = delete;
  Tagged& operator=(const Tagged&) = delete;

 private:
  cairo_t* cr_;
  const char* tag_;
};

inline double value_of(const ChartColumn& column, std::string_view key) {
  const Figure* figure = column.find(key);
  return figure != nullptr ? figure->value : 0;
}

// A monthly income to fund is a shortfall, red, only above nothing; a
// surplus or an exact match is no alarm.
inline Colour to_fund_colour(double to_fund) { return to_fund > 0 ? shortfall_colour : ink; }

}  // namespace pdf
