#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The 24 x 80 text area as the adviser sees it. The cursor column runs 1-80;
// 81 stands for the line-full state after column 80 has been written, in
// which the next character first moves to the next line and a line end moves
// there only once.
constexpr int screen_lines = 24;
constexpr int screen_columns = 80;
constexpr int line_full_column = screen_columns + 1;

// Every row is written from column 1 on without a gap (a column move prints
// its spaces), so a row is its characters up to its length and blank after
// them: a clear only sets the lengths to 0 (a screen is cleared up to three
// times an answer), and no row is ever filled with blanks.
class ScreenModel {
 public:
  int line = 1;
  int column = 1;

  void clear();
  // Characters that fit on the cursor line from the cursor on (at most
  // line_full_column - column of them); the caller breaks the line first.
  // Here, as every run of text passes by.
  void put_run(std::string_view run) {
    if (run.size() > std::size_t(line_full_column - column)) run_past_line_end();
    std::copy(run.begin(), run.end(), cells[std::size_t(line - 1)].begin() + (column - 1));
    column += int(run.size());
    lengths[std::size_t(line - 1)] = column - 1;
  }
  void line_end() {
    column = 1;
    if (line < screen_lines)
      ++line;
    else
      scroll();
  }
  std::string row(int line_number) const;  // 80 characters

 private:
  std::array<std::array<char, screen_columns>, screen_lines> cells{};
  std::array<int, screen_lines> lengths{};  // characters on each row, from column 1

  [[noreturn]] static void run_past_line_end();
  // Line 25 is never written: the text area moves up by a line instead.
  void scroll();
};
