#pragma once

#include <string>
#include <string_view>

#include "pdf/fonts.hpp"
#include "pdf/printout_request.hpp"

namespace pdf {

// The whole PDF file of one printout, written to `fd`: every printed page
// on sheets of its own, then, for an illustration, the page "at a glance",
// which names `stamp` ("2026-12-21-1530", the file name's) as the time the
// copy was printed. False, with the reason in `fault`, when the file could
// not be made.
bool write_printout_document(const PrintoutRequest& request, const Fonts& fonts, std::string_view stamp, int fd,
                             std::string& fault);

}  // namespace pdf
