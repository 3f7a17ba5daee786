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

const cairo_user_data_key_t face_key{};

FontFaceOwner face_from_file(FT_Library library, const char* file) {
  if (::access(file, R_OK) != 0) return nullptr;
  FT_Face ft_face = nullptr;
  if (FT_New_Face(library, file, 0, &ft_face) != 0) return nullptr;
  FontFaceOwner face(cairo_ft_font_face_create_for_ft_face(ft_face, 0));
  // The FreeType face lives as long as cairo's face does.
  if (cairo_font_face_set_user_data(face.get(), &face_key, ft_face,
                                    [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) != CAIRO_STATUS_SUCCESS) {
    FT_Done_Face(ft_face);
    return nullptr;
  }
  return face;
}

template <std::size_t n>
FontFaceOwner first_face(FT_Library library, const std::array<const char*, n>& files) {
  for (const char* file : files) {
    if (FontFaceOwner face = face_from_file(library, file)) return face;
  }
  return nullptr;
}

FontFaceOwner another_reference(const FontFaceOwner& face) {
  return FontFaceOwner(cairo_font_face_reference(face.get()));
}

}  // namespace

FontLibrary::FontLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) handle_ = library;
}

FontLibrary::~FontLibrary() {
  if (handle_ == nullptr) return;
  // cairo keeps faces in caches of its own; they go first, then FreeType.
  cairo_debug_reset_static_data();
  FT_Done_FreeType(static_cast<FT_Library>(handle_));
}

LoadedFonts load_fonts(const std::string& mono_file) {
  LoadedFonts loaded;
  if (!loaded.library.started()) {
    loaded.fault = "the font library would not start";
    return loaded;
  }
  const auto library = static_cast<FT_Library>(loaded.library.handle());
  loaded.mono = mono_file.empty() ? first_face(library, mono_files) : face_from_file(library, mono_file.c_str());
  if (!loaded.mono) {
    loaded.fault = mono_file.empty() ? "no monospace font: install fonts-dejavu-core" : "cannot read the font " + mono_file;
    return loaded;
  }
  // The chart falls back on the monospace face rather than on no chart.
  loaded.sans = first_face(library, sans_files);
  if (!loaded.sans) loaded.sans = another_reference(loaded.mono);
  loaded.bold = first_face(library, bold_files);
  if (!loaded.bold) loaded.bold = another_reference(loaded.sans);
  loaded.fonts = {loaded.mono.get(), loaded.sans.get(), loaded.bold.get()};
  return loaded;
}

}  // namespace pdf
