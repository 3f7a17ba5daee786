#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/fatal_fault.hpp"
#include "console/file_printer.hpp"
#include "console_rig.hpp"
#include "recording_port.hpp"
#include "support/scratch_dir.hpp"
#include "support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

const std::string crlf = "\r\n";

TEST(Printer, LineEndsAreCarriageReturnAndLineFeed) {
  ConsoleRig rig;
  rig.console.printer().print_line("ONE");
  rig.console.printer().print_line("");
  rig.console.printer().print_text("TWO");
  EXPECT_EQ(rig.printer.bytes(), "ONE" + crlf + crlf + "TWO");
  EXPECT_EQ(rig.console.printer().chars_on_line(), 3);
}

// The automatic line end comes with the 80th character, not with the 81st, so the column is
// already 0 when end_line is called. That call therefore yields an empty line instead of being
// absorbed.
TEST(Printer, AnEightyCharacterLineGetsItsLineEndAtOnce) {
  ConsoleRig rig;
  PrintTarget& printer = rig.console.printer();
  printer.print_text(repeated('A', 80));
  EXPECT_EQ(rig.printer.bytes(), repeated('A', 80) + crlf);
  EXPECT_EQ(printer.chars_on_line(), 0);
  printer.end_line();  // still sent: an empty printer line follows
  EXPECT_EQ(rig.printer.bytes(), repeated('A', 80) + crlf + crlf);
}

TEST(Printer, LongTextBreaksAfterEveryEightiethCharacter) {
  ConsoleRig rig;
  rig.console.printer().print_line(repeated('A', 81));
  EXPECT_EQ(rig.printer.bytes(), repeated('A', 80) + crlf + "A" + crlf);
}

// A text that does not fit in the rest of a started line moves whole to the next one. After 71
// characters 9 are left, so the 43 B's start a new line; after 70 C's exactly 10 are left, so the
// D's stay.
TEST(Printer, FitRuleUsesThePrinterColumn) {
  ConsoleRig rig;
  PrintTarget& printer = rig.console.printer();
  printer.print_text(repeated('A', 71));
  printer.print_line(repeated('B', 43));
  printer.print_text(repeated('C', 70));
  printer.print_text(repeated('D', 10));  // fits exactly, then the automatic line end
  printer.print_text("E");
  EXPECT_EQ(rig.printer.bytes(), repeated('A', 71) + crlf + repeated('B', 43) + crlf + repeated('C', 70) +
                                     repeated('D', 10) + crlf + "E");
}

TEST(Printer, MoveToColumnAndFormattedFields) {
  ConsoleRig rig;
  PrintTarget& printer = rig.console.printer();
  printer.print_text(repeated('X', 39));
  // Column 29 lies behind the cursor, which stands at column 40 after 39 characters, so the move
  // ends the line first and then pads with 28 spaces.
  printer.move_to_column(29);
  printer.print_text("CURRENT");
  // CURRENT ends in column 35, so this move goes forward on the same line and adds 14 spaces to
  // reach column 50.
  printer.move_to_column(50);
  printer.print_formatted("$###,###   ", {5500, 173200}, true);
  EXPECT_EQ(rig.printer.bytes(), repeated('X', 39) + crlf + repeated(' ', 28) + "CURRENT" + repeated(' ', 14) +
                                     "$  5,500   $173,200   " + crlf);
}

// Formatted fields do not follow the fit rule for texts. The field is 10 characters wide with 5
// columns left, so it is split: "$  56" fills the line and "9,154" starts the next.
TEST(Printer, FormattedFieldsRunOnPastTheAutomaticLineEnd) {
  ConsoleRig rig;
  rig.console.printer().print_text(repeated('A', 75));
  rig.console.printer().print_formatted("$#,###,###", {569154});
  EXPECT_EQ(rig.printer.bytes(), repeated('A', 75) + "$  56" + crlf + "9,154");
}

TEST(Printer, LeavesTheScreenAlone) {
  ConsoleRig rig;
  rig.console.print_text("SCREEN");
  rig.console.printer().print_line("PAPER");
  rig.console.printer().print_number(55, true);
  // Clearing sends a form feed to the screen only; one in the printer's bytes would fail the
  // comparison below.
  rig.console.clear_screen();
  EXPECT_EQ(rig.bytes(), "SCREEN\f");
  EXPECT_EQ(rig.printer.bytes(), "PAPER" + crlf + " 55 " + crlf);
}

TEST(Printer, EachLineReachesThePortInOnePieceAtItsLineEnd) {
  std::istringstream keyboard;
  std::ostringstream screen;
  RecordingPort port;
  Console console({keyboard, screen, false, false}, port);
  PrintTarget& printer = console.printer();
  printer.print_text("LUMP-SUM NOW TO INVEST:");
  // The text is 23 characters long, so reaching column 43 takes 19 spaces, all still held in the
  // open line.
  printer.move_to_column(43);
  printer.print_formatted("$#,###,###", {17566});
  EXPECT_TRUE(port.sends.empty());  // the line is still open
  printer.end_line();
  // One call gives two sends here, because the automatic line end after 80 characters completes a
  // line of its own. The end_line after it sends a bare line end.
  printer.print_line(repeated('A', 85));
  printer.end_line();
  EXPECT_EQ(port.sends, (std::vector<std::string>{"LUMP-SUM NOW TO INVEST:" + repeated(' ', 19) + "$   17,566" + crlf,
                                                  repeated('A', 80) + crlf, "AAAAA" + crlf, crlf}));
}

TEST(Printer, ALineStillOpenIsSentBeforeTheKeyboardIsRead) {
  std::istringstream keyboard("\n");
  std::ostringstream screen;
  RecordingPort port;
  Console console({keyboard, screen, false, false}, port);
  console.printer().print_text("PAGE 1 OF 2");
  // The empty answer is enough: the read itself pushes out the open line, without a line end. What
  // is printed afterwards must go out alone, not with the part already sent.
  console.read_number("PRESS RETURN ");
  EXPECT_EQ(port.sends, (std::vector<std::string>{"PAGE 1 OF 2"}));
  console.printer().print_line(" CONTINUED");
  EXPECT_EQ(port.sends, (std::vector<std::string>{"PAGE 1 OF 2", " CONTINUED" + crlf}));
  EXPECT_EQ(console.printer().chars_on_line(), 0);
}

TEST(Printer, ALineThatFailedIsNotSentAgain) {
  std::istringstream keyboard;
  std::ostringstream screen;
  RecordingPort port;
  Console console({keyboard, screen, false, false}, port);
  port.failing = true;
  EXPECT_THROW(console.printer().print_line("LOST"), FatalFault);
  port.failing = false;
  console.printer().print_line("NEXT");
  // Flushing gives any leftover of the failed line a last chance to appear, so the single expected
  // send shows that LOST was dropped.
  console.flush();
  EXPECT_EQ(port.sends, (std::vector<std::string>{"NEXT" + crlf}));
}

TEST(FilePrinter, AppendsEverySendToTheFile) {
  ScratchDir dir;
  const std::filesystem::path path = dir.path() / "PRINTER.TXT";
  write_file(path, "EARLIER\r\n");
  auto port = make_file_printer(path.string());
  port->send("LINE");
  // Flushed at once: readable while the port is still open.
  EXPECT_EQ(file_bytes(path), "EARLIER\r\nLINE");
  port->send("\r\n");
  port.reset();
  EXPECT_EQ(file_bytes(path), "EARLIER\r\nLINE\r\n");
}

TEST(FilePrinter, OpensTheFileOnlyWhenSomethingIsSent) {
  ScratchDir dir;
  const std::filesystem::path path = dir.path() / "PRINTER.TXT";
  auto port = make_file_printer(path.string());
  EXPECT_FALSE(std::filesystem::exists(path));
  port->send("X");
  EXPECT_TRUE(std::filesystem::exists(path));
}

// A write the printer does not take is a printer fault with its reason,
// not bytes silently lost. A device that is always full stands for a
// printer out of paper, whose drivers give the error of a full disk.
TEST(FilePrinter, AWriteThatFailsNamesTheReason) {
  auto port = make_file_printer("/dev/full");
  try {
    port->send("X\r\n");
    FAIL() << "no fault";
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.text(), "Out of paper (/dev/full)");
  }
}

TEST(FilePrinter, AFileThatCannotBeOpenedNamesTheCause) {
  ScratchDir dir;
  // Making the port does not fail although the directory is missing; the fault comes with the
  // first send, which is why only that stands in the try block.
  auto port = make_file_printer("missing/PRINTER.TXT");
  try {
    port->send("X");
    FAIL() << "no fault";
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.text(), "Path not found (missing/PRINTER.TXT)");
  }
}

// The printer file by the rules of every client file: a FIFO is refused at
// once (nobody reads it: an open or a write would wait for ever), another
// user's link is not followed, nothing is made where a link points, and a
// printer device stays possible through the adviser's own link.
TEST(FilePrinter, OnlyAPlainFileOrTheAdvisersOwnDeviceLinkTakesThePages) {
  ScratchDir dir;
  const auto outcome = [](const char* name) {
    try {
      make_file_printer(name)->send("X\r\n");
      return std::string("printed");
    } catch (const FatalFault& fault) {
      return fault.text();
    }
  };
  ASSERT_EQ(::mkfifo("FIFO.TXT", 0666), 0);
  EXPECT_EQ(outcome("FIFO.TXT"), "Not a regular file (FIFO.TXT)");
  fs::create_symlink("FIFO.TXT", "LINK.TXT");
  EXPECT_EQ(outcome("LINK.TXT"), "Not a regular file (LINK.TXT)");
  fs::create_symlink("/dev/null", "DEVICE.TXT");
  EXPECT_EQ(outcome("DEVICE.TXT"), "printed");
  fs::create_symlink("missing.txt", "DANGLING.TXT");
  EXPECT_EQ(outcome("DANGLING.TXT"), "Path not found (DANGLING.TXT)");
  EXPECT_FALSE(fs::exists("missing.txt"));
  if (::geteuid() == 0) {
    write_file("mine.txt", "MINE");
    fs::create_symlink("mine.txt", "PRINTER.TXT");
    ASSERT_EQ(::lchown("PRINTER.TXT", unprivileged_id, unprivileged_id), 0);
    EXPECT_EQ(outcome("PRINTER.TXT"), "Not the client's own file (PRINTER.TXT)");
    EXPECT_EQ(file_bytes("mine.txt"), "MINE");
  }
}

// Two causes must give the same message: an existing file without write permission, and a
// directory in which no new file can be created. Permission bits do not stop a privileged user, so
// the sends run unprivileged.
TEST(FilePrinter, AProtectedFileOrDirectoryIsPermissionDenied) {
  ScratchDir dir;
  write_file("PRINTER.TXT", "EARLIER\r\n");
  ASSERT_EQ(::chmod("PRINTER.TXT", 0444), 0);
  std::filesystem::create_directory("locked");
  ASSERT_EQ(::chmod("locked", 0555), 0);
  for (const char* path : {"PRINTER.TXT", "locked/PRINTER.TXT"}) {
    const std::string outcome = run_unprivileged([&] {
      // The fault is turned into a string inside the callback, so that either outcome comes back
      // as a value to compare; "printed" would mean the protection did not hold.
      try {
        make_file_printer(path)->send("X");
        return std::string("printed");
      } catch (const FatalFault& fault) {
        return fault.text();
      }
    });
    EXPECT_EQ(outcome, std::string("Permission denied (") + path + ")");
  }
  EXPECT_EQ(file_bytes("PRINTER.TXT"), "EARLIER\r\n");
}

}  // namespace
