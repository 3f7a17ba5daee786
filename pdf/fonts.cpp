#include "pdf/fonts.hpp"

#include <array>
#include <unistd.h>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace pdf {

namespace {

// Where Debian's font packages put them: fonts-dejavu-core first, then
// fonts-liberation, whose Liberation Mono keeps Courier's widths.
constexpr std::array mono_files = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
};
constexpr std::array sans_files = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};
constexpr std::array bold_files = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};

FT_Library library = nullptr;
const cairo_user_data_key_t face_key{};

cairo_font_face_t* face_from_file(const char* file) {
  if (::access(file, R_OK) != 0) return nullptr;
  FT_Face ft_face = nullptr;
  if (FT_New_Face(library, file, 0, &ft_face) != 0) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
  // The FreeType face lives as long as cairo's face does.
  if (cairo_font_face_set_user_data(face, &face_key, ft_face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    FT_Done_Face(ft_face);
    return nullptr;
  }
  return face;
}

template <std::size_t n>
cairo_font_face_t* first_face(const std::array<const char*, n>& files) {
  for (const char* file : files) {
    if (cairo_font_face_t* face = face_from_file(file)) return face;
  }
  return nullptr;
}

}  // namespace

LoadedFonts load_fonts(const std::string& mono_file) {
  LoadedFonts loaded;
  if (FT_Init_FreeType(&library) != 0) {
    loaded.fault = "the font library would not start";
    return loaded;
  }
  loaded.fonts.mono = mono_file.empty() ? first_face(mono_files) : face_from_file(mono_file.c_str());
  if (loaded.fonts.mono == nullptr) {
    loaded.fault = mono_file.empty() ? "no monospace font: install fonts-dejavu-core" : "cannot read the font " + mono_file;
    return loaded;
  }
  // The chart falls back on the monospace face rather than on no chart.
  loaded.fonts.sans = first_face(sans_files);
  if (loaded.fonts.sans == nullptr) loaded.fonts.sans = cairo_font_face_reference(loaded.fonts.mono);
  loaded.fonts.bold = first_face(bold_files);
  if (loaded.fonts.bold == nullptr) loaded.fonts.bold = cairo_font_face_reference(loaded.fonts.sans);
  return loaded;
}

void release_fonts(Fonts& fonts) {
  for (cairo_font_face_t** face : {&fonts.mono, &fonts.sans, &fonts.bold}) {
    if (*face != nullptr) cairo_font_face_destroy(*face);
    *face = nullptr;
  }
  // cairo keeps faces in caches of its own; they go first, then FreeType.
  cairo_debug_reset_static_data();
  if (library != nullptr) FT_Done_FreeType(library);
  library = nullptr;
}

}  // namespace pdf
