#include "console/screen_model.hpp"

#include <algorithm>
#include <stdexcept>

void ScreenModel::clear() {
  lengths.fill(0);
  line = 1;
  column = 1;
}

void ScreenModel::run_past_line_end() { throw std::logic_error("screen run past the line end"); }

void ScreenModel::scroll() {
  std::rotate(cells.begin(), cells.begin() + 1, cells.end());
  std::rotate(lengths.begin(), lengths.begin() + 1, lengths.end());
  lengths.back() = 0;
}

std::string ScreenModel::row(int line_number) const {
  if (line_number < 1 || line_number > screen_lines)
    throw std::out_of_range("screen row " + std::to_string(line_number));
  const auto& cells_of_row = cells[std::size_t(line_number - 1)];
  const int length = lengths[std::size_t(line_number - 1)];
  std::string text(cells_of_row.begin(), cells_of_row.begin() + length);
  text.append(std::size_t(screen_columns - length), ' ');
  return text;
}
