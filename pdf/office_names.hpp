#pragma once

#include "office/office_settings.hpp"
#include "pdf/printout_request.hpp"

namespace pdf {

// The firm's name, the adviser's and the firm's wording of the notice that
// an illustration is hypothetical, from the office's settings, put in the
// request where it gives none (the module names the client only). Each as
// the copy can draw it (printout_format::drawable_name). Only an
// illustration's copy is headed with names.
void take_office_names(PrintoutRequest& request, const OfficeSettings& settings);

}  // namespace pdf
