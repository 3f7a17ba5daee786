#include "office/client_folder_name.hpp"

#include "office/book_folder.hpp"

namespace {

constexpr std::size_t longest_folder_name = 64;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string client_folder_name(std::string_view typed) {
  std::string name;
  for (char c : typed) {
    const auto byte = (unsigned char)c;
    if (byte < 0x20 || byte == 0x7F) continue;
    name += c == '/' ? '-' : c;
  }
  std::size_t start = 0;
  while (start < name.size() && (is_blank(name[start]) || name[start] == '.')) ++start;
  name.erase(0, start);
  if (name.size() > longest_folder_name) {
    std::size_t cut = longest_folder_name;
    // Back to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (cut > 0 && ((unsigned char)name[cut] & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  while (!name.empty() && is_blank(name.back())) name.pop_back();
  if (name == reviews_folder_name) return {};
  return name;
}
