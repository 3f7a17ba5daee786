#pragma once

#include <memory>
#include <string>

#include <cairo.h>

namespace pdf {

// The faces the copy is set in, loaded from the font files of a Debian font
// package; cairo embeds the glyphs used in the PDF file. Borrowed from the
// LoadedFonts that owns them.
struct Fonts {
  cairo_font_face_t* mono = nullptr;  // the printed pages
  cairo_font_face_t* sans = nullptr;  // the chart page
  cairo_font_face_t* bold = nullptr;  // the chart page's headings
};

struct FontFaceRelease {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
using FontFaceOwner = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;

// The font library behind the faces, started once. When it goes, cairo's
// own caches of faces go first, then the library: so it must outlive every
// face and every drawing.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(FontLibrary&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  FontLibrary& operator=(FontLibrary&&) = delete;

  bool started() const { return handle_ != nullptr; }
  void* handle() const { return handle_; }

 private:
  void* handle_ = nullptr;  // FreeType's FT_Library
};

// The faces, or a reason why there are none ("no monospace font: install
// fonts-dejavu-core"). Everything is let go when this goes, the faces before
// the library (the members' order).
struct LoadedFonts {
  FontLibrary library;
  FontFaceOwner mono, sans, bold;
  Fonts fonts;
  std::string fault;
};

// `mono_file` replaces the search for the monospace face when it is not
// empty.
LoadedFonts load_fonts(const std::string& mono_file);

}  // namespace pdf
