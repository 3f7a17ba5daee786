#include "pdf/office_names.hpp"

namespace pdf {

void take_office_names(PrintoutRequest& request, const OfficeSettings& settings) {
  if (request.kind != PrintoutKind::illustration) return;
  const std::pair<std::string&, const std::string&> names[] = {
      {request.firm, settings.firm_name}, {request.adviser, settings.adviser_name}, {request.notice, settings.notice}};
  for (const auto& [into, from] : names) {
    if (into.empty()) into = printout_format::drawable_name(from);
  }
}

}  // namespace pdf
