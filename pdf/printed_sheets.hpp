#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// The line printer's paper: 80 columns of 10 characters to the inch and 66
// lines of 6 to the inch on a US Letter sheet.
inline constexpr int sheet_columns = 80;
inline constexpr int sheet_lines = 66;

// One sheet of paper: its lines, without line ends.
using Sheet = std::vector<std::string>;

// The lines of one printed page as the printer received them (each ended by
// CR LF; the printer has already broken a line after its 80th character).
// A last line without its line end still counts.
std::vector<std::string> printed_lines(std::string_view page);

// The sheets a printed page fills: 66 lines each. The empty lines that only
// move the paper on after the last printed line take no sheet of their own,
// so a page that grew by an empty line at its foot stays on one sheet.
std::vector<Sheet> sheets_of_page(std::string_view page);

}  // namespace pdf
