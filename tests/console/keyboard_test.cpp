#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/fatal_fault.hpp"
#include "console/fault_report.hpp"
#include "console_rig.hpp"

namespace {

// Rows count from 1, as on the screen. Asking for one row more than the text fills lets a test
// prove that nothing follows it.
std::vector<std::string> rows(const ConsoleRig& rig, int count) {
  std::vector<std::string> result;
  for (int n = 1; n <= count; ++n) result.push_back(rig.trimmed_row(n));
  return result;
}

using Rows = std::vector<std::string>;

TEST(ReadNumber, ReturnsTheTypedValueAndShowsTheAnswer) {
  ConsoleRig rig("  65  \n");
  EXPECT_EQ(rig.console.read_number("AGE? "), 65);
  // The three blanks are one from the prompt and two typed. The blanks typed after 65 are trimmed
  // from the row, so only the byte check below can see them.
  EXPECT_EQ(rig.trimmed_row(1), "AGE?   65");
  EXPECT_EQ(rig.console.cursor_line(), 2);
  EXPECT_EQ(rig.console.cursor_column(), 1);
  EXPECT_EQ(rig.bytes(), "AGE?   65  \n");
}

TEST(ReadNumber, ReturnAloneIsZero) {
  // Two empty answers, one ended by a line feed and one by a carriage return and line feed; both
  // give 0 and the same echo.
  ConsoleRig rig("\n\r\n");
  EXPECT_EQ(rig.console.read_number("CONTINUE "), 0);
  EXPECT_EQ(rig.console.read_number("CONTINUE "), 0);
  EXPECT_EQ(rig.bytes(), "CONTINUE \nCONTINUE \n");
}

TEST(ReadNumber, TheCarriageReturnOfAWindowsLineIsDropped) {
  ConsoleRig rig("28%\r\n");
  EXPECT_EQ(rig.console.read_number("RATE "), 28);
  EXPECT_EQ(rig.bytes(), "RATE 28%\n");
}

TEST(ReadNumber, BackspaceEditsTheTypedLine) {
  // The backspace removes the second 6 before the 5 arrives, and the byte stream holds only the
  // edited line, not the keystrokes.
  ConsoleRig rig("66\b5\n");
  EXPECT_EQ(rig.console.read_number("AGE "), 65);
  EXPECT_EQ(rig.bytes(), "AGE 65\n");
}

// DEL, the other key a keyboard sends to rub out, edits as Backspace does;
// at the start of the line there is nothing to rub out.
TEST(ReadNumber, DeleteEditsTheTypedLineAsBackspaceDoes) {
  struct Case {
    std::string typed;
    float value;
    std::string echoed;
  };
  // The literals are split after \x7f because a hex escape takes in every hex digit that follows,
  // so an unsplit "\x7f5" would be read as one larger escape. In the third case three rub-outs
  // reduce 6000 to 6, and the 5 makes 65.
  for (const Case& c : {Case{"66\x7f" "5\n", 65, "AGE 65\n"},
                        Case{"\x7f" "62\n", 62, "AGE 62\n"},
                        Case{"6000\x7f\x7f\x7f" "5\n", 65, "AGE 65\n"},
                        Case{"677\b\x7f" "5\n", 65, "AGE 65\n"},
                        Case{"7\x7f\x7f\x7f\n", 0, "AGE \n"}}) {
    ConsoleRig rig(c.typed);
    EXPECT_EQ(rig.console.read_number("AGE "), c.value) << c.echoed;
    EXPECT_EQ(rig.bytes(), c.echoed);
  }
}

TEST(ReadNumber, AnInvalidLineIsAskedAgain) {
  for (const std::string bad : {"1,000", "$5500", "ABC", "12 13"}) {
    ConsoleRig rig(bad + "\n7.5\n");
    EXPECT_EQ(rig.console.read_number("YIELD "), 7.5f) << bad;
    // A refused line leaves an empty row before the message, then the prompt is shown again in
    // full.
    EXPECT_EQ(rows(rig, 5), (Rows{"YIELD " + bad, "", "Redo from start", "YIELD 7.5", ""})) << bad;
    EXPECT_EQ(rig.bytes(), "YIELD " + bad + "\n\nRedo from start\nYIELD 7.5\n") << bad;
    EXPECT_EQ(rig.console.cursor_line(), 5);
  }
}

TEST(ReadNumber, TypeMismatchAndOverflowAreNamedBeforeRedo) {
  // With a % the answer must be a whole number in 16-bit range: 28.5 has a fraction and 40000 is
  // above 32767. 1E39 exceeds the largest single, about 3.4E38.
  ConsoleRig rig("28.5%\n40000%\n1E39\n5\n");
  EXPECT_EQ(rig.console.read_number("RATE "), 5);
  EXPECT_EQ(rig.bytes(),
            "RATE 28.5%\n\nType mismatch\nRedo from start\n"
            "RATE 40000%\n\nType mismatch\nRedo from start\n"
            "RATE 1E39\n\nOverflow\nRedo from start\n"
            "RATE 5\n");
}

TEST(ReadNumber, ThePromptRunsOnWithoutTheFitRule) {
  ConsoleRig rig("9\n");
  // With 78 columns taken, only AB of the prompt fits in the 80-column row; the prompt is split
  // there instead of moving whole to row 2.
  rig.console.print_text(repeated('A', 78));
  EXPECT_EQ(rig.console.read_number("ABCDE"), 9);
  EXPECT_EQ(rig.console.row(1), repeated('A', 78) + "AB");
  EXPECT_EQ(rig.trimmed_row(2), "CDE9");
  EXPECT_EQ(rig.bytes(), repeated('A', 78) + "AB\nCDE9\n");
}

TEST(ReadNumber, ALongAnswerWrapsLikeTheTerminalEcho) {
  // The 3 prompt characters leave room for 77 digits, two full rows bring that to 237, and the
  // last 63 land on row 4. The leading zeros keep the value at 5.
  const std::string typed = repeated('0', 299) + "5";
  ConsoleRig rig(typed + "\n");
  EXPECT_EQ(rig.console.read_number("N: "), 5);
  EXPECT_EQ(rig.console.row(1), "N: " + typed.substr(0, 77));
  EXPECT_EQ(rig.console.row(2), typed.substr(77, 80));
  EXPECT_EQ(rig.console.row(3), typed.substr(157, 80));
  EXPECT_EQ(rig.trimmed_row(4), typed.substr(237));
  EXPECT_EQ(rig.console.cursor_line(), 5);
  EXPECT_EQ(rig.bytes(), "N: " + typed.substr(0, 77) + "\n" + typed.substr(77, 80) + "\n" + typed.substr(157, 80) +
                             "\n" + typed.substr(237) + "\n");
}

TEST(ReadNumber, AnAnswerEndingInColumnEightyTakesOneLine) {
  ConsoleRig rig(repeated('0', 76) + "1\n");
  EXPECT_EQ(rig.console.read_number("N: "), 1);
  EXPECT_EQ(rig.console.cursor_line(), 2);
  EXPECT_EQ(rig.console.cursor_column(), 1);
  EXPECT_EQ(rig.bytes(), "N: " + repeated('0', 76) + "1\n");
}

TEST(ReadNumber, OnATerminalKeyboardTheEchoIsLeftToTheTerminal) {
  ConsoleRig rig("ABC\n65\n", true, true);
  EXPECT_EQ(rig.console.read_number("AGE "), 65);
  EXPECT_EQ(rows(rig, 5), (Rows{"AGE ABC", "", "Redo from start", "AGE 65", ""}));
  EXPECT_EQ(rig.console.cursor_line(), 5);
  // The bytes leave out the typed text and its line end, which the terminal shows itself, while
  // the rows above still include both so that the cursor position stays right.
  EXPECT_EQ(rig.bytes(), "AGE \nRedo from start\nAGE ");
}

TEST(ReadNumber, EndOfInputIsAFatalFault) {
  // With "ABC\n" the input runs out only after the refusal, so the fault must also come out of the
  // repeated question.
  for (const std::string typed : {"", "ABC\n"}) {
    ConsoleRig rig(typed);
    try {
      rig.console.read_number("AGE ");
      FAIL() << "no fault for [" << typed << "]";
    } catch (const FatalFault& fault) {
      EXPECT_EQ(fault.text(), "Input past end");
    }
  }
}

TEST(ReadNumber, ALastLineWithoutLineEndIsStillRead) {
  ConsoleRig rig("42");
  EXPECT_EQ(rig.console.read_number("N "), 42);
  // The line end is written although none was typed.
  EXPECT_EQ(rig.bytes(), "N 42\n");
}

TEST(ReadText, ReturnsTheTextAsTyped) {
  // Blanks around an unquoted answer are dropped, and quotes keep the comma as part of the text.
  // The echo still shows blanks and quotes as typed.
  ConsoleRig rig("  h4  \n\"D12A, or\"\n\n");
  EXPECT_EQ(rig.console.read_text("LINE CODE "), "h4");
  EXPECT_EQ(rig.console.read_text("LINE CODE "), "D12A, or");
  EXPECT_EQ(rig.console.read_text("LINE CODE "), "");
  EXPECT_EQ(rig.bytes(), "LINE CODE   h4  \nLINE CODE \"D12A, or\"\nLINE CODE \n");
}

TEST(ReadText, LongLinesAreTakenWholeAndWrapOnTheScreen) {
  const std::string typed(300, 'x');
  ConsoleRig rig(typed + "\n");
  EXPECT_EQ(rig.console.read_text("CODE: "), typed);
  // 6 prompt characters and 300 typed ones fill three rows and part of a fourth.
  EXPECT_EQ(rows(rig, 5), (Rows{"CODE: " + std::string(74, 'x'), std::string(80, 'x'), std::string(80, 'x'),
                                std::string(66, 'x'), ""}));
}

TEST(ReadText, ACommaOutsideQuotesIsAskedAgain) {
  // The whole line is refused; H4 is not returned as a partial answer.
  ConsoleRig rig("H4,5\nH5A\n");
  EXPECT_EQ(rig.console.read_text("CODE: "), "H5A");
  EXPECT_EQ(rows(rig, 5), (Rows{"CODE: H4,5", "", "Redo from start", "CODE: H5A", ""}));
}

TEST(ReadText, EndOfInputIsAFatalFault) {
  ConsoleRig rig;
  EXPECT_THROW(rig.console.read_text("CODE: "), FatalFault);
}

TEST(ReadAnyLine, TakesOneLineAndReportsEndOfInput) {
  ConsoleRig rig("x\n");
  EXPECT_TRUE(rig.console.read_any_line());
  EXPECT_EQ(rig.bytes(), "x\n");
  // End of input is a false result here, not the FatalFault that read_number and read_text throw.
  EXPECT_FALSE(rig.console.read_any_line());
}

TEST(ReportFatalFault, ShowsTheFaultOnLinesOfItsOwn) {
  ConsoleRig rig("\n");
  std::ostringstream log;
  rig.console.print_text("PRINTING");
  // The cursor stands after PRINTING, so a line end must come first. The log receives the fault
  // line but not the request for a key.
  report_fatal_fault(rig.console, FatalFault("Device fault", "print_illustration"), &log);
  EXPECT_EQ(rows(rig, 4), (Rows{"PRINTING", "Device fault in print_illustration", "Hit any key to return to system", ""}));
  EXPECT_EQ(rig.bytes(), "PRINTING\nDevice fault in print_illustration\nHit any key to return to system\n\n");
  EXPECT_EQ(log.str(), "Device fault in print_illustration\n");
}

TEST(ReportFatalFault, AtColumnOneAndAtEndOfInput) {
  ConsoleRig rig;
  rig.console.print_line("READY");
  // With no input to wait for and no log, the report still completes; at column 1 it adds no empty
  // row.
  report_fatal_fault(rig.console, FatalFault("Input past end"), nullptr);
  EXPECT_EQ(rows(rig, 4), (Rows{"READY", "Input past end", "Hit any key to return to system", ""}));
}

TEST(ReportFatalFault, AfterAFullLine) {
  ConsoleRig rig;
  // A full row already puts the next text on row 2, so the fault must follow without an empty row
  // between.
  rig.console.print_text(repeated('A', 80));
  report_fatal_fault(rig.console, FatalFault("Out of paper"), nullptr);
  EXPECT_EQ(rows(rig, 3), (Rows{repeated('A', 80), "Out of paper", "Hit any key to return to system"}));
}

}  // namespace
