#include "console/screen_redraw.hpp"

std::string screen_redraw(const ScreenModel& model, std::string_view clear, std::string_view note,
                          std::string_view typed) {
  std::string bytes(clear);
  for (int line = 1; line < model.line(); ++line) {
    std::string row = model.row(line);
    row.erase(row.find_last_not_of(' ') + 1);
    bytes += row;
    bytes += '\n';
  }
  if (!note.empty()) {
    bytes += note;
    bytes += '\n';
  }
  // The cursor line up to the cursor, blanks of the prompt included.
  bytes += model.row(model.line()).substr(0, std::size_t(model.column - 1));
  bytes += typed;
  return bytes;
}
