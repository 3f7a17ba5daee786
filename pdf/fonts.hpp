#pragma once

#include <string>

#include <cairo.h>

namespace pdf {

// The faces the copy is set in, loaded from the font files of a Debian font
// package; cairo embeds the glyphs used in the PDF file.
struct Fonts {
  cairo_font_face_t* mono = nullptr;  // the printed pages
  cairo_font_face_t* sans = nullptr;  // the chart page
  cairo_font_face_t* bold = nullptr;  // the chart page's headings
};

// The faces, or a reason why there are none ("no monospace font: install
// fonts-dejavu-core"). `mono_file` replaces the search for the monospace
// face when it is not empty.
struct LoadedFonts {
  Fonts fonts;
  std::string fault;
};

LoadedFonts load_fonts(const std::string& mono_file);

// Lets the faces go (with the FreeType library behind them).
void release_fonts(Fonts& fonts);

}  // namespace pdf
