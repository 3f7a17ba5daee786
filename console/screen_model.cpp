/*
 * Turns the written bytes into screen rows only when rows are needed. place() resumes where
 * placed_ and line_ends_placed_ stand, so no byte is laid out twice. row() and forget_written()
 * both call it first, the latter because it lets those bytes go.
 */
#include "console/screen_model.hpp"

#include <algorithm>
#include <stdexcept>

void ScreenModel::forget_written() {
  // The placed line and column are kept, so later text carries on from there.
  place();
  written_size_ = 0;
  line_ends_size_ = 0;
  placed_ = 0;
  line_ends_placed_ = 0;
}

void ScreenModel::run_past_line_end() { throw std::logic_error("screen run past the line end"); }

void ScreenModel::place() const {
  while (placed_ < written_size_) {
    const bool line_ended = line_ends_placed_ < line_ends_size_;
    const std::size_t end = line_ended ? line_ends_[line_ends_placed_] : written_size_;
    auto& cells_of_row = cells_[std::size_t(placed_line_ - 1)];
    std::copy(written_.begin() + std::ptrdiff_t(placed_), written_.begin() + std::ptrdiff_t(end),
              cells_of_row.begin() + (placed_column_ - 1));
    // From column 1, "AB" fills cells 0 and 1, giving column 3 and length 2.
    placed_column_ += int(end - placed_);
    lengths_[std::size_t(placed_line_ - 1)] = static_cast<unsigned char>(placed_column_ - 1);
    placed_ = end;
    if (!line_ended) break;
    ++line_ends_placed_;
    ++placed_;  // the "\n"
    placed_column_ = 1;
    if (placed_line_ < screen_lines)
      ++placed_line_;
    else
      scroll();
  }
}

void ScreenModel::scroll() const {
  // The old top row lands at the bottom; its characters stay, hidden by length 0.
  std::rotate(cells_.begin(), cells_.begin() + 1, cells_.end());
  std::rotate(lengths_.begin(), lengths_.begin() + 1, lengths_.end());
  lengths_.back() = 0;
}

std::string ScreenModel::row(int line_number) const {
  if (line_number < 1 || line_number > screen_lines)
    throw std::out_of_range("screen row " + std::to_string(line_number));
  place();
  const auto& cells_of_row = cells_[std::size_t(line_number - 1)];
  const int length = lengths_[std::size_t(line_number - 1)];
  // Cells past the length may hold old characters, hence the padding.
  std::string text(cells_of_row.begin(), cells_of_row.begin() + length);
  text.append(std::size_t(screen_columns - length), ' ');
  return text;
}
