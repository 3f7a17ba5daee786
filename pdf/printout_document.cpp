#include "pdf/printout_document.hpp"

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>
#include <unistd.h>

#include <cairo-pdf.h>

#include "pdf/glance_chart.hpp"
#include "pdf/page_drawing.hpp"
#include "pdf/printed_pages.hpp"
#include "pdf/printout_file.hpp"
#include "pdf/review_document.hpp"
#include "pdf/what_if_page.hpp"

namespace pdf {

namespace {

struct Destination {
  int fd;
  int error = 0;
};

// One write may take fewer bytes than asked: of 4096 with 1000 taken, the loop goes on with the
// other 3096. An interrupted write is tried again, and a result of zero, which sets no errno, is
// recorded as EIO.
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

// What a viewer shows of the file: its subject names the client where the
// name is known, its author the adviser or the firm.
void set_metadata(cairo_surface_t* surface, const PrintoutRequest& request) {
  const std::string title = printout_title(request);
  std::string subject = request.kind == PrintoutKind::illustration    ? "Retirement planning illustration"
                        : request.kind == PrintoutKind::questionnaire ? "Retirement planning questionnaire"
                                                                      : "Review of a book of clients";
  if (!request.client.empty()) subject += " for " + request.client;
  if (!request.book.empty()) subject += " " + request.book;
  std::string author = request.adviser;
  if (!request.firm.empty()) author += (author.empty() ? "" : ", ") + request.firm;
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, subject.c_str());
  if (!author.empty()) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, author.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "VORNA retirement planning module");
}

bool has_glance_page(const PrintoutRequest& request) {
  return request.kind == PrintoutKind::illustration && !request.columns.empty();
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
  set_metadata(surface, request);
  std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface));
  cairo_t* cr = context.get();

  if (request.kind == PrintoutKind::review) {
    const Tagged document(cr, "Document");
    draw_review_pages(cr, fonts, request, readable_stamp(stamp));
  }
  std::vector<Sheet> sheets;
  for (const std::string& page : request.pages) {
    for (Sheet& sheet : sheets_of_page(page)) sheets.push_back(std::move(sheet));
  }
  const int pages = int(sheets.size()) + (has_glance_page(request) ? 1 : 0) + (has_what_if_page(request) ? 1 : 0);
  const std::string printed = readable_stamp(stamp);
  const std::string title = printout_title(request);
  int page = 0;
  {
    const Tagged document(cr, "Document");
    for (const Sheet& sheet : sheets) {
      if (request.sample) draw_sample_mark(cr, fonts);
      draw_sheet(cr, fonts, sheet, page == 0 ? std::string() : title);
      draw_foot(cr, fonts, printed, ++page, pages);
      cairo_show_page(cr);
    }
    if (has_glance_page(request)) {
      if (request.sample) draw_sample_mark(cr, fonts);
      draw_glance_page(cr, fonts, request, printed);
      draw_foot(cr, fonts, printed, ++page, pages);
      cairo_show_page(cr);
    }
    if (has_what_if_page(request)) {
      if (request.sample) draw_sample_mark(cr, fonts);
      draw_what_if_page(cr, fonts, request);
      draw_foot(cr, fonts, printed, ++page, pages);
      cairo_show_page(cr);
    }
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
