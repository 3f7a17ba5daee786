// A new client's folder name from the name typed at the book.
#include <gtest/gtest.h>

#include "office/client_folder_name.hpp"

namespace {

TEST(ClientFolderName, APlainSafeNameFromWhatWasTyped) {
  const std::pair<std::string, std::string> cases[] = {
      {"Smith, John", "Smith, John"},
      {"Jones/Ann", "Jones-Ann"},                 // never a path
      {"../../etc", "-..-etc"},                   // no way up, no leading dot
      {"  .hidden  ", "hidden"},                  // no hidden folder, no blanks at the ends
      {"Tab\there\x1b[2J", "Tabhere[2J"},         // control characters go
      {"..", ""},
      {".", ""},
      {"   ", ""},
      {"REVIEWS", ""},                            // the book's own folder
      {"reviews", "reviews"},
      {std::string(70, 'a'), std::string(64, 'a')},
      // Cut at 64 bytes, never inside a character: 21 three-byte characters
      // and a two-byte one would end one byte into the next.
      {std::string(63, 'b') + "\xC3\xA9", std::string(63, 'b')},
      {"M\xC3\xBCller", "M\xC3\xBCller"},
  };
  for (const auto& [typed, folder] : cases) EXPECT_EQ(client_folder_name(typed), folder) << typed;
}

}  // namespace
