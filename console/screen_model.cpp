#include "console/screen_model.hpp"

#include <algorithm>
#include <stdexcept>

void ScreenModel::clear() {
  blank_from = 0;
  line = 1;
  column = 1;
}

void ScreenModel::blank_rows_through(int index) {
  for (; blank_from <= index; ++blank_from) cells[std::size_t(blank_from)].fill(' ');
}

void ScreenModel::run_past_line_end() { throw std::logic_error("screen run past the line end"); }

void ScreenModel::scroll() {
  blank_rows_through(screen_lines - 1);
  std::rotate(cells.begin(), cells.begin() + 1, cells.end());
  cells.back().fill(' ');
}

std::string ScreenModel::row(int line_number) const {
  if (line_number < 1 || line_number > screen_lines)
    throw std::out_of_range("screen row " + std::to_string(line_number));
  if (line_number - 1 >= blank_from) return std::string(screen_columns, ' ');
  const auto& r = cells[std::size_t(line_number - 1)];
  return std::string(r.begin(), r.end());
}
