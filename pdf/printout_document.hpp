#pragma once

#include <string>

#include "pdf/fonts.hpp"
#include "pdf/printout_request.hpp"

namespace pdf {

// The whole PDF file of one printout, written to `fd`: every printed page
// on sheets of its own, then, for an illustration, the page "at a glance".
// False, with the reason in `fault`, when the file could not be made.
bool write_printout_document(const PrintoutRequest& request, const Fonts& fonts, int fd, std::string& fault);

}  // namespace pdf
