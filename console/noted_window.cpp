#include "console/noted_window.hpp"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// "80x24" -> 80; the rest after the number in `text`.
bool take_number(std::string_view& text, int& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || number <= 0) return false;
  text.remove_prefix(std::size_t(end - text.data()));
  return true;
}

}  // namespace

WindowSize window_noted_before() {
  const char* value = std::getenv(noted_window_variable);
  if (value == nullptr) return {};
  std::string_view text = value;
  WindowSize size;
  if (!take_number(text, size.columns) || text.empty() || text.front() != 'x') return {};
  text.remove_prefix(1);
  if (!take_number(text, size.lines) || !text.empty()) return {};
  return size;
}

void note_window_for_next(WindowSize size) {
  if (size == WindowSize{}) return;
  const std::string value = std::to_string(size.columns) + "x" + std::to_string(size.lines);
  ::setenv(noted_window_variable, value.c_str(), 1);
}
