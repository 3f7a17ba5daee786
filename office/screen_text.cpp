#include "office/screen_text.hpp"

#include <cctype>

std::string screen_name(std::string_view name, std::size_t room) {
  std::string shown;
  for (char c : name) {
    const auto byte = (unsigned char)c;
    shown += byte >= 0x20 && byte < 0x7F ? c : '?';
  }
  if (shown.size() > room) shown = shown.substr(0, room - 3) + "...";
  return shown;
}

std::string upper(std::string_view text) {
  std::string raised(text);
  for (char& c : raised) c = char(std::toupper((unsigned char)c));
  return raised;
}
