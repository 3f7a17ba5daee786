// A printed page on the sheets of paper it fills.
#include <gtest/gtest.h>

#include "pdf/printed_sheets.hpp"

namespace {

// The last line gets its CR LF too, so {"", ""} becomes four bytes and an empty list gives an
// empty string.
std::string printed(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Numbers from 1 make the lines differ from one another, so a line dropped, doubled or put on the
// wrong sheet shows as a wrong text and not just as a wrong count.
std::vector<std::string> numbered_lines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("LINE " + std::to_string(i));
  return lines;
}

TEST(PrintedLines, SplitAtTheLineEndsThePrinterGot) {
  EXPECT_EQ(pdf::printed_lines("A\r\n\r\n  B  \r\n"), (std::vector<std::string>{"A", "", "  B  "}));
  // A line the printer broke after its 80th character is two lines already.
  const std::string eighty(80, '-');
  EXPECT_EQ(pdf::printed_lines(eighty + "\r\n\r\n"), (std::vector<std::string>{eighty, ""}));
  EXPECT_EQ(pdf::printed_lines("OPEN"), (std::vector<std::string>{"OPEN"}));
  EXPECT_EQ(pdf::printed_lines(""), (std::vector<std::string>{}));
}

TEST(SheetsOfPage, SixtySixLinesASheetAndTheFeedAtTheFootTakesNone) {
  struct Case {
    std::string name;
    std::vector<std::string> page;
    std::vector<std::size_t> sheet_lines;
  };
  std::vector<std::string> grown = numbered_lines(62);
  // 62 + 5 = 67 is one line over a sheet, yet a single sheet of 62 is expected: the empty lines at
  // the foot do not open a second one.
  grown.insert(grown.end(), 5, "");  // 67 lines, the last ones empty
  std::vector<std::string> overflowing = numbered_lines(70);
  std::vector<std::string> laser = {"", "", "", ""};
  for (const std::string& line : numbered_lines(3)) laser.push_back(line);
  const Case cases[] = {
      {"a page of 66 lines", numbered_lines(66), {66}},
      {"a page grown by empty lines at its foot", grown, {62}},
      {"a page grown past its sheet by printed lines", overflowing, {66, 4}},
      {"the laser printer's empty lines at the top stay", laser, {7}},
      {"nothing printed", {"", ""}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<pdf::Sheet> sheets = pdf::sheets_of_page(printed(c.page));
    // A fatal check, since the loop below uses the sheet's number as an index into sheet_lines.
    ASSERT_EQ(sheets.size(), c.sheet_lines.size());
    std::size_t line = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      ASSERT_EQ(sheets[i].size(), c.sheet_lines[i]);
      for (const std::string& text : sheets[i]) EXPECT_EQ(text, c.page[line++]);
    }
  }
}

}  // namespace
