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

void ScreenModel::put_run(std::string_view run) {
  if (run.size() > std::size_t(line_full_column - column)) throw std::logic_error("screen run past the line end");
  blank_rows_through(line - 1);
  std::copy(run.begin(), run.end(), cells[std::size_t(line - 1)].begin() + (column - 1));
  column += int(run.size());
}

void ScreenModel::line_end() {
  column = 1;
  if (line < screen_lines) {
    ++line;
    return;
  }
  // Line 25 is never written: the text area scrolls instead.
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
