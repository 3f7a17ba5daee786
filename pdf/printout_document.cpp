#include "pdf/printout_document.hpp"

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

#include <cairo-pdf.h>

#include "pdf/glance_chart.hpp"
#include "pdf/printed_pages.hpp"
#include "pdf/printout_file.hpp"

namespace pdf {

namespace {

struct Destination {
  int fd;
  int error = 0;
};

cairo_status_t write_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* destination = static_cast<Destination*>(closure);
  while (length > 0) {
    const ssize_t written = ::write(destination->fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      destination->error = written < 0 ? errno : EIO;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += written;
    length -= static_cast<unsigned int>(written);
  }
  return CAIRO_STATUS_SUCCESS;
}

const char* document_title(const PrintoutRequest& request) {
  switch (request.kind) {
    case PrintoutKind::illustration:
      return request.sample ? "SAMPLE PERSONAL RETIREMENT ANALYSIS" : "PERSONAL RETIREMENT ANALYSIS";
    case PrintoutKind::questionnaire: return "RETIREMENT PLANNING QUESTIONNAIRE";
  }
  return "";
}

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

bool write_printout_document(const PrintoutRequest& request, const Fonts& fonts, std::string_view stamp, int fd,
                             std::string& fault) {
  Destination destination{fd};
  const std::unique_ptr<cairo_surface_t, SurfaceRelease> surface_owner(
      cairo_pdf_surface_create_for_stream(write_bytes, &destination, page_width, page_height));
  cairo_surface_t* surface = surface_owner.get();
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document_title(request));
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "VORNA retirement planning module");
  std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface));
  cairo_t* cr = context.get();

  for (const std::string& page : request.pages) {
    for (const Sheet& sheet : sheets_of_page(page)) {
      if (request.sample) draw_sample_mark(cr, fonts);
      draw_sheet(cr, fonts, sheet);
      cairo_show_page(cr);
    }
  }
  if (request.kind == PrintoutKind::illustration && !request.columns.empty()) {
    if (request.sample) draw_sample_mark(cr, fonts);
    draw_glance_page(cr, fonts, request, readable_stamp(stamp));
    cairo_show_page(cr);
  }

  // A drawing that failed part-way (text cairo would not take) is no copy,
  // even where the file itself was written.
  const cairo_status_t drawing = cairo_status(cr);
  context.reset();
  cairo_surface_finish(surface);
  const cairo_status_t status = drawing != CAIRO_STATUS_SUCCESS ? drawing : cairo_surface_status(surface);
  // cairo does not always pass on a failed write in its status (a file
  // size limit met halfway), so the writes say so themselves.
  if (status == CAIRO_STATUS_SUCCESS && destination.error == 0) return true;
  fault = destination.error != 0 ? std::string("cannot write the copy: ") + std::strerror(destination.error)
                                 : std::string("cannot make the copy: ") + cairo_status_to_string(status);
  return false;
}

}  // namespace pdf
