// Any bytes as the request retplan-pdf reads on its standard input: a
// request is read or refused with a reason, and every request read is
// drawn whole (cairo takes every text it is given) into a PDF file.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.hpp"
#include "pdf/fonts.hpp"
#include "pdf/printout_document.hpp"
#include "pdf/printout_request.hpp"

namespace {

// Loaded once for the whole fuzzing process, as the program loads them
// once for its one request.
const pdf::Fonts& fonts() {
  static const pdf::LoadedFonts loaded = [] {
    pdf::LoadedFonts fonts = pdf::load_fonts("");
    if (!fonts.fault.empty()) finding("no fonts to draw with: install fonts-dejavu-core");
    return fonts;
  }();
  return loaded.fonts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const pdf::ReadRequest read = pdf::read_printout_request(bytes);
  if (!read.request) {
    if (read.fault.empty()) finding("a request refused without a reason");
    return 0;
  }
  static const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::string fault;
  if (!pdf::write_printout_document(*read.request, fonts(), "2026-12-21-1530", nowhere, fault)) {
    finding("a request that was read could not be drawn");
  }
  return 0;
}
