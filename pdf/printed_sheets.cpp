/*
 * Cuts a page's text at its CR LF pairs, drops the blank lines at its end and groups the rest into
 * sheets.
 */
#include "pdf/printed_sheets.hpp"

namespace pdf {

std::vector<std::string> printed_lines(std::string_view page) {
  std::vector<std::string> lines;
  while (!page.empty()) {
    // Only the pair ends a line; a lone CR or LF stays in the line's text.
    const auto end = page.find("\r\n");
    if (end == std::string_view::npos) {
      lines.emplace_back(page);
      break;
    }
    lines.emplace_back(page.substr(0, end));
    page.remove_prefix(end + 2);
  }
  return lines;
}

std::vector<Sheet> sheets_of_page(std::string_view page) {
  std::vector<std::string> lines = printed_lines(page);
  while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
  std::vector<Sheet> sheets;
  for (std::size_t first = 0; first < lines.size(); first += sheet_lines) {
    // The last sheet may be short: 70 lines make one of 66 and one of 4.
    const std::size_t last = std::min(lines.size(), first + sheet_lines);
    sheets.emplace_back(lines.begin() + std::ptrdiff_t(first), lines.begin() + std::ptrdiff_t(last));
  }
  // A page with nothing printed on it is still a sheet of paper.
  if (sheets.empty()) sheets.emplace_back();
  return sheets;
}

}  // namespace pdf
