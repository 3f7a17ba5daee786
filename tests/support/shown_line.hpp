#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One terminal line as the adviser sees it while typing an answer: what
// the console shows for the keys is written on it as a terminal would (a
// character in its column, Backspace one column left and never past the
// start, a line end ends it). The line is long enough for any answer: the
// right edge is not what this looks at.
struct ShownLine {
  std::vector<std::string> cells;  // one character each, its bytes
  std::size_t column = 0;
  bool ended = false;

  void show(std::string_view bytes) {
    for (char c : bytes) {
      if (ended) return;
      if (c == '\n') {
        ended = true;
      } else if (c == '\b') {
        if (column > 0) --column;
      } else if ((static_cast<unsigned char>(c) & 0xc0) == 0x80 && column > 0) {
        cells[column - 1].push_back(c);  // the rest of a character beyond ASCII
      } else {
        if (cells.size() <= column) cells.resize(column + 1, " ");
        cells[column++] = std::string(1, c);
      }
    }
  }

  // The characters on the line, blanks after the last one left out.
  std::string text() const {
    std::string all;
    std::size_t last = cells.size();
    while (last > 0 && cells[last - 1] == " ") --last;
    for (std::size_t i = 0; i < last; ++i) all += cells[i];
    return all;
  }
};
