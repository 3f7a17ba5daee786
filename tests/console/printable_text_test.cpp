// Names from outside the program reach the screen with their controls shown
// as "?": C0, DEL and the C1 bytes 0x80-0x9F, which a screen of 8-bit
// characters acts on as it does on ESC.
#include "console/printable_text.hpp"

#include <gtest/gtest.h>

#include "console/file_faults.hpp"

namespace {

TEST(PrintableText, EveryControlIsShownAsAQuestionMark) {
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"/home/adviser/smith", "/home/adviser/smith"},
      {"a\x1b[2Jb", "a?[2Jb"},
      {"tab\there\r\n", "tab?here??"},
      {std::string("nul\0byte", 8), "nul?byte"},
      {"del\x7f", "del?"},
      {"csi\x9b" "31m", "csi?31m"},            // C1 CSI alone
      {"osc\x9d" "0;title\x9c", "osc?0;title?"},  // C1 OSC ... ST
      {"\x80\x9f\xa0\xff", "??\xa0\xff"},        // 0xA0-0xFF are characters
      {"utf8 c1 \xc2\x9b" "2J", "utf8 c1 ?2J"},  // U+009B, a C1 in UTF-8
      {"caf\xc3\xa9", "caf\xc3\xa9"},            // é: no C1 byte in it
      {"\xc4\x8d" "x", "?x"},                     // č: 0x8D would be a C1 alone
      {"euro \xe2\x82\xac", "euro ?"},           // €: one "?" for the character
      {"\xf0\x9f\x98\x80!", "?!"},               // an emoji: one "?"
      {"\xc3" "A", "\xc3" "A"},                  // a lead byte with nothing after it
  };
  for (const auto& c : cases) EXPECT_EQ(printable_text(c.text), c.shown) << c.text;
}

TEST(PrintableText, AFileNameInAFaultHasNoControls) {
  EXPECT_EQ(file_fault(EACCES, "a\x1b[2J\x9b.DAT").text(), "Permission denied (a?[2J?.DAT)");
  EXPECT_EQ(file_fault("Not a regular file", "RET2.DAT").text(), "Not a regular file (RET2.DAT)");
}

}  // namespace
