/*
 * Runs printing, column-move and clear calls on a new ConsoleRig for each case and checks what
 * they leave behind: a model of 24 rows by 80 columns, read through row, trimmed_row and the
 * cursor getters, and often also the bytes sent to the screen. Lines and columns count from 1.
 * Column 81 is a state of its own: the line is full and its line end is still to come. Each call
 * starts from the cursor the call before it left, so the order of calls within a case is part of
 * what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console_rig.hpp"

namespace {

TEST(ScreenLines, EightyCharactersAndALineEndTakeOneLine) {
  ConsoleRig rig;
  const std::string line = repeated('A', 80);
  rig.console.print_text(line);
  EXPECT_EQ(rig.console.cursor_line(), 1);
  EXPECT_EQ(rig.console.cursor_column(), 81);  // line full
  rig.console.end_line();
  rig.console.print_line("NEXT");
  EXPECT_EQ(rig.console.row(1), line);
  EXPECT_EQ(rig.trimmed_row(2), "NEXT");
  EXPECT_EQ(rig.console.cursor_line(), 3);
  EXPECT_EQ(rig.console.cursor_column(), 1);
  EXPECT_EQ(rig.bytes(), line + "\nNEXT\n");
}

// The cursor line follows the line ends, asked for or not in between, up to
// the bottom line, where the screen scrolls; past the few pages the screen
// holds before it lets its bytes go, and after a clear.
TEST(ScreenLines, TheCursorLineCountsTheLineEndsUpToTheBottomLine) {
  // Without a clear, line is min(line_ends + 1, 24): 22 line ends give 23, 23 give 24, and 24
  // still give 24.
  struct Case {
    int line_ends;
    bool asked_on_the_way;
    bool cleared_after;
    int line;
  };
  const Case cases[] = {{0, false, false, 1},   {1, false, false, 2},   {22, true, false, 23},
                        {23, false, false, 24}, {24, true, false, 24},  {30, false, false, 24},
                        {300, true, false, 24}, {300, false, false, 24}, {5, true, true, 1},
                        {300, false, true, 1}};
  for (const Case& c : cases) {
    ConsoleRig rig;
    for (int i = 0; i < c.line_ends; ++i) {
      rig.console.print_line("LINE " + std::to_string(i));
      if (c.asked_on_the_way) {
        EXPECT_EQ(rig.console.cursor_line(), std::min(i + 2, 24)) << i;
      }
    }
    if (c.cleared_after) rig.console.clear_screen();
    EXPECT_EQ(rig.console.cursor_line(), c.line) << c.line_ends;
    // Shows that the reported line is also the row the next text is written to.
    rig.console.print_text("NEXT");
    EXPECT_EQ(rig.trimmed_row(c.line), "NEXT") << c.line_ends;
  }
}

TEST(ScreenLines, TheCharacterAfterColumnEightyWrapsWithItsOwnLineEnd) {
  ConsoleRig rig;
  rig.console.print_text(repeated('A', 80) + "B");
  EXPECT_EQ(rig.console.row(1), repeated('A', 80));
  EXPECT_EQ(rig.trimmed_row(2), "B");
  EXPECT_EQ(rig.console.cursor_column(), 2);
  EXPECT_EQ(rig.bytes(), repeated('A', 80) + "\nB");
}

TEST(ScreenLines, ScreenStreamBytesAreTheSameOnATerminalExceptTheClear) {
  // Both rigs get the same calls, which pass through a line end put in by the fit rule (20
  // characters with 10 columns left), an asked-for line end, spaces from a column move and a
  // formatted field.
  ConsoleRig plain, terminal({}, true, true);
  for (ConsoleRig* rig : {&plain, &terminal}) {
    rig->console.print_text(repeated('A', 70));
    rig->console.print_line(repeated('B', 20));
    rig->console.move_to_column(5);
    rig->console.print_formatted("$#,###,###", {569154});
  }
  EXPECT_EQ(plain.bytes(), terminal.bytes());
  EXPECT_EQ(plain.console.screen_text(), terminal.console.screen_text());
}

TEST(ScreenLines, ScrollsWhenMovingBelowLineTwentyFour) {
  ConsoleRig rig;
  for (int n = 1; n <= 25; ++n) rig.console.print_line("L" + std::to_string(n));
  EXPECT_EQ(rig.trimmed_row(1), "L3");
  EXPECT_EQ(rig.trimmed_row(23), "L25");
  EXPECT_EQ(rig.trimmed_row(24), "");
  EXPECT_EQ(rig.console.cursor_line(), 24);
  EXPECT_EQ(rig.console.cursor_column(), 1);
}

TEST(ScreenLines, WrappingOffLineTwentyFourScrolls) {
  ConsoleRig rig;
  for (int n = 1; n < 24; ++n) rig.console.end_line();
  // Filling the bottom line does not scroll yet. The pending line end goes out with the D, and
  // that moves the C row up to 23.
  rig.console.print_text(repeated('C', 80));
  EXPECT_EQ(rig.console.cursor_line(), 24);
  rig.console.print_text("D");
  EXPECT_EQ(rig.console.row(23), repeated('C', 80));
  EXPECT_EQ(rig.trimmed_row(24), "D");
}

TEST(ScreenLines, ScreenTextIsEveryRowTrimmed) {
  ConsoleRig rig;
  rig.console.print_line("ABC");
  rig.console.print_text("  X  ");
  // Trimming takes trailing spaces only, so the two before X stay. Each row, empty or not, ends in
  // "\n", which makes 24 line ends; row() instead pads to the full 80 columns.
  std::string expected = "ABC\n  X\n";
  for (int n = 3; n <= 24; ++n) expected += "\n";
  EXPECT_EQ(rig.console.screen_text(), expected);
  EXPECT_EQ(rig.console.row(2), "  X" + repeated(' ', 77));
  EXPECT_THROW(rig.console.row(0), std::out_of_range);
  EXPECT_THROW(rig.console.row(25), std::out_of_range);
}

TEST(ClearScreen, BlanksTheModelAndHomesTheCursor) {
  // The model ends up the same on both rigs; the bytes differ, a form feed on the plain one and
  // cursor home plus erase on the terminal.
  ConsoleRig plain, terminal({}, false, true);
  for (ConsoleRig* rig : {&plain, &terminal}) {
    rig->console.print_line("OLD");
    rig->console.print_text("TEXT");
    rig->console.clear_screen();
    EXPECT_EQ(rig->console.screen_text(), std::string(24, '\n'));
    EXPECT_EQ(rig->console.cursor_line(), 1);
    EXPECT_EQ(rig->console.cursor_column(), 1);
  }
  EXPECT_EQ(plain.bytes(), "OLD\nTEXT\f");
  EXPECT_EQ(terminal.bytes(), "OLD\nTEXT\x1b[H\x1b[2J");
  EXPECT_FALSE(plain.console.screen_is_terminal());
  EXPECT_TRUE(terminal.console.screen_is_terminal());
}

// A clear only marks the rows blank: whatever a row held before the clear
// must never show again, wherever the next screen writes, skips or scrolls.
TEST(ClearScreen, NothingOfTheScreenBeforeShowsAfterIt) {
  // after_clear is a plain function pointer, so the lambdas cannot capture and work through the
  // Console they are given.
  struct Case {
    const char* name;
    void (*after_clear)(Console&);
    std::vector<std::pair<int, std::string>> rows;  // row number and its trimmed text; the others are empty
  };
  const Case cases[] = {
      {"a line written below empty ones",
       [](Console& c) {
         c.end_line();
         c.end_line();
         c.print_text("A");
       },
       {{3, "A"}}},
      {"only line ends, past the bottom",
       [](Console& c) {
         for (int i = 0; i < 30; ++i) c.end_line();
         c.print_text("B");
       },
       {{24, "B"}}},
      {"a full screen scrolled by one",
       [](Console& c) {
         // The 24th and 25th line ends both scroll: R1 and R2 drop out, R3 is on row 1 and row 24
         // is empty.
         for (int n = 1; n <= 25; ++n) c.print_text("R" + std::to_string(n), true);
       },
       {{1, "R3"}, {2, "R4"}, {3, "R5"}, {4, "R6"}, {5, "R7"}, {6, "R8"}, {7, "R9"}, {8, "R10"}, {9, "R11"},
        {10, "R12"}, {11, "R13"}, {12, "R14"}, {13, "R15"}, {14, "R16"}, {15, "R17"}, {16, "R18"}, {17, "R19"},
        {18, "R20"}, {19, "R21"}, {20, "R22"}, {21, "R23"}, {22, "R24"}, {23, "R25"}}},
      {"a second clear after one line",
       [](Console& c) {
         c.print_text("Q", true);
         c.clear_screen();
         for (int i = 0; i < 23; ++i) c.end_line();
         c.print_text("Z", true);
       },
       {{23, "Z"}}},
      {"a column move on a skipped line",
       [](Console& c) {
         c.end_line();
         c.move_to_column(5);
         c.print_text("C");
       },
       {{2, "    C"}}},
  };
  for (const Case& c : cases) {
    ConsoleRig rig;
    for (int n = 1; n <= 24; ++n) rig.console.print_text(repeated(char('a' + n % 26), 80));
    rig.console.clear_screen();
    c.after_clear(rig.console);
    std::vector<std::string> expected(24);
    for (const auto& [row, text] : c.rows) expected[std::size_t(row - 1)] = text;
    for (int n = 1; n <= 24; ++n)
      EXPECT_EQ(rig.trimmed_row(n), expected[std::size_t(n - 1)]) << c.name << ", row " << n;
  }
}

TEST(FitRule, ATextThatDoesNotFitStartsANewLine) {
  ConsoleRig rig;
  rig.console.print_text(repeated('A', 71));
  // 71 columns are used and 9 are left, so the 43 characters move to the next line as a whole
  // instead of being split.
  rig.console.print_text(repeated('B', 43));
  EXPECT_EQ(rig.trimmed_row(1), repeated('A', 71));
  EXPECT_EQ(rig.trimmed_row(2), repeated('B', 43));
  EXPECT_EQ(rig.bytes(), repeated('A', 71) + "\n" + repeated('B', 43));
}

TEST(FitRule, AnEmptyTextWithALineEndOnlyEndsTheLine) {
  ConsoleRig rig;
  rig.console.print_text(repeated('A', 71));
  // An empty text needs no room, so the fit rule adds no line end of its own to the one asked for.
  rig.console.print_line("");
  EXPECT_EQ(rig.console.cursor_line(), 2);
  EXPECT_EQ(rig.console.cursor_column(), 1);
  EXPECT_EQ(rig.bytes(), repeated('A', 71) + "\n");
}

TEST(FitRule, ATextThatFitsExactlyStays) {
  ConsoleRig rig;
  rig.console.print_text(repeated('A', 70));
  // 70 + 10 is exactly 80, which still counts as fitting.
  rig.console.print_line(repeated('B', 10));
  EXPECT_EQ(rig.console.row(1), repeated('A', 70) + repeated('B', 10));
  EXPECT_EQ(rig.console.cursor_line(), 2);
  EXPECT_EQ(rig.bytes(), repeated('A', 70) + repeated('B', 10) + "\n");
}

TEST(FitRule, ATextLongerThanALineWrapsWhereItStarts) {
  ConsoleRig at_start;
  at_start.console.print_text(repeated('A', 100));
  EXPECT_EQ(at_start.console.row(1), repeated('A', 80));
  EXPECT_EQ(at_start.trimmed_row(2), repeated('A', 20));

  ConsoleRig mid_line;
  mid_line.console.print_text("XY");
  // 100 characters do not fit in the 78 columns left, so a line end comes first and the text then
  // wraps after 80. At column 1, as above, no line end goes before it, or an empty row would
  // appear.
  mid_line.console.print_text(repeated('A', 100));
  EXPECT_EQ(mid_line.trimmed_row(1), "XY");
  EXPECT_EQ(mid_line.console.row(2), repeated('A', 80));
  EXPECT_EQ(mid_line.trimmed_row(3), repeated('A', 20));
}

TEST(FitRule, InTheLineFullStateAnyTextGoesToTheNextLineOnce) {
  ConsoleRig rig;
  rig.console.print_text(repeated('A', 80));
  // The pending line end and the one the fit rule would ask for are the same; writing both would
  // leave row 2 empty.
  rig.console.print_text("B");
  EXPECT_EQ(rig.trimmed_row(2), "B");
  EXPECT_EQ(rig.bytes(), repeated('A', 80) + "\nB");
}

TEST(FitRule, AppliesToTheFreeFormatTextOfANumber) {
  ConsoleRig rig;
  rig.console.print_text("AGE");
  // The number's text is " 55 ", with a space in the sign's place and one behind, which gives the
  // gaps on both sides.
  rig.console.print_number(55);
  rig.console.print_line("NEXT");
  EXPECT_EQ(rig.trimmed_row(1), "AGE 55 NEXT");

  ConsoleRig full;
  full.console.print_text(repeated('A', 75));
  full.console.print_number(-123456, true);  // "-123456 " needs 8, 5 are left
  EXPECT_EQ(full.trimmed_row(1), repeated('A', 75));
  EXPECT_EQ(full.console.row(2).substr(0, 8), "-123456 ");
  EXPECT_EQ(full.console.cursor_line(), 3);
}

TEST(FormattedFields, RunOnAcrossTheLineEndWithoutTheFitRule) {
  ConsoleRig rig;
  rig.console.print_text(repeated('A', 75));
  // The field is 10 characters wide with 5 columns left, so it is split after "$  56"; print_text
  // would have moved it whole.
  rig.console.print_formatted("$#,###,###", {569154});
  EXPECT_EQ(rig.console.row(1), repeated('A', 75) + "$  56");
  EXPECT_EQ(rig.trimmed_row(2), "9,154");
  EXPECT_EQ(rig.bytes(), repeated('A', 75) + "$  56\n9,154");
}

TEST(FormattedFields, SeveralValuesRepeatTheWholePicture) {
  ConsoleRig rig;
  // The picture is 12 characters with its two trailing spaces, so three values take 36 columns.
  // The minus sign takes a place within the width.
  rig.console.print_formatted("$#,###,###  ", {569154, 1234, -5500}, true);
  EXPECT_EQ(rig.console.row(1).substr(0, 36), "$  569,154  $    1,234  $   -5,500  ");
  EXPECT_EQ(rig.console.cursor_line(), 2);
  rig.console.print_text("RATE");
  rig.console.print_formatted("##.##%     ", {5, 7.5f});
  EXPECT_EQ(rig.trimmed_row(2), "RATE 5.00%      7.50%");
}

// One move and its result. A start_column of 81 stands for the full line; line_after is 2 where a
// line end had to come first.
struct ColumnMove {
  int start_column;  // column where the cursor stands before the move
  int n;
  int line_after;
  int column_after;
  int spaces_written;
};

TEST(MoveToColumn, TargetsWrapAndLineEnds) {
  const ColumnMove cases[] = {
      {40, 29, 2, 29, 28},  // already past: line end, then 28 spaces
      {1, 1, 1, 1, 0},      {10, 10, 1, 10, 0},  {10, 20, 1, 20, 10}, {1, 0, 1, 1, 0},
      {1, -5, 1, 1, 0},     {10, 0, 2, 1, 0},    {1, 81, 1, 1, 0},    {1, 90, 1, 10, 9},
      {1, 160, 1, 80, 79},  {75, 80, 1, 80, 5},  {81, 80, 2, 80, 79}, {81, 1, 2, 1, 0},
  };
  for (const ColumnMove& c : cases) {
    ConsoleRig rig;
    const std::string before = repeated('X', c.start_column - 1);
    rig.console.print_text(before);
    rig.console.move_to_column(c.n);
    const std::string context = "from column " + std::to_string(c.start_column) + " to " + std::to_string(c.n);
    EXPECT_EQ(rig.console.cursor_line(), c.line_after) << context;
    EXPECT_EQ(rig.console.cursor_column(), c.column_after) << context;
    const std::string line_end = c.line_after == 2 ? "\n" : "";
    EXPECT_EQ(rig.bytes(), before + line_end + repeated(' ', c.spaces_written)) << context;
  }
}

TEST(MoveToColumn, TextThenColumnThenText) {
  ConsoleRig rig;
  rig.console.print_text("NAME");
  // NAME leaves the cursor at column 5, so 15 spaces lead up to column 20.
  rig.console.move_to_column(20);
  rig.console.print_line("AGE");
  EXPECT_EQ(rig.trimmed_row(1), "NAME" + repeated(' ', 15) + "AGE");
}

}  // namespace
