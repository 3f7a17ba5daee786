// The print operations copy a text that ends before its line does straight
// into the device's line, and leave everything else to the device. These
// tests run long mixed runs of print operations both ways and hold the
// results together: the screen over the held buffer (texts go straight into
// the line) against the screen over a plain stream (every text through the
// device), and the printer against a plain account of its rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"
#include "console/screen_model.hpp"
#include "console/screen_stream.hpp"
#include "console_rig.hpp"
#include "recording_port.hpp"
#include "support/seeded_choices.hpp"

namespace {

constexpr Picture pictures[] = {"$#,###,###  ", "##.##%", "###", "AGE ## "};
// With the values that just fill a field and the ones just past it, with
// and without a sign: a field goes straight into the line only when it fits.
const float values[] = {0,        1,        -1,  55,  5500, 173200.5f, -123456, 0.25f,   7.5f,    1e9f,
                        -4.5e12f, 12345678, 999, -99, -999, 1000,      99.994f, -9.995f, 9999999, -999999};
const int text_lengths[] = {0, 1, 2, 5, 11, 20, 39, 40, 60, 69, 70, 75, 78, 79, 80, 81, 100, 159, 160, 165};

std::string text_of(SeededChoices& choose) {
  std::string text(std::size_t(text_lengths[choose.below(int(std::size(text_lengths)))]), ' ');
  for (char& c : text) c = char('A' + choose.below(26));
  return text;
}

// One print operation, chosen, the same on every target it is given to.
struct PrintStep {
  enum class Kind { text, number, column, formatted, line_end } kind = Kind::text;
  std::string text;
  float first = 0, second = 0;
  int n = 0;
  bool two_values = false;
  bool line_end = false;

  static PrintStep chosen(SeededChoices& choose) {
    PrintStep step;
    step.kind = Kind(choose.below(5));
    step.text = text_of(choose);
    step.first = values[choose.below(int(std::size(values)))];
    step.second = values[choose.below(int(std::size(values)))];
    step.n = choose.below(175) - 4;
    step.two_values = choose.below(2) == 1;
    step.line_end = choose.below(4) == 0;
    return step;
  }

  void apply(PrintTarget& target) const {
    const Picture& picture = pictures[std::size_t(n + 4) % std::size(pictures)];
    switch (kind) {
      case Kind::text: target.print_text(text, line_end); return;
      case Kind::number: target.print_number(first, line_end); return;
      case Kind::column: target.move_to_column(n); return;
      case Kind::formatted:
        if (two_values)
          target.print_formatted(picture, {first, second}, line_end);
        else
          target.print_formatted(picture, {first}, line_end);
        return;
      case Kind::line_end: target.end_line(); return;
    }
  }
};

// A console whose screen stream is the program's held buffer.
struct HeldConsole {
  HeldConsole(std::string typed, bool at_a_terminal)
      : keyboard(std::move(typed)), held(device), screen(&held), console({keyboard, screen, at_a_terminal, at_a_terminal}, printer) {}
  std::istringstream keyboard;
  std::ostringstream device;
  ScreenStreamBuffer held;
  std::ostream screen;
  StringPrinter printer;
  Console console;
};

struct ScreenRun {
  std::uint32_t seed;
  int steps;
  int clear_one_in;  // 0: never cleared, so the model lets its bytes go many times
  // Keyboard and screen flagged as a terminal's: the terminal has shown the
  // answers, so only the model takes them.
  bool at_a_terminal = false;
};

TEST(PrintWindow, TheHeldScreenShowsWhatThePlainScreenShows) {
  const ScreenRun runs[] = {{1, 400, 40},  {2, 400, 15},         {3, 3000, 0},
                            {4, 3000, 0}, {5, 1500, 200},       {6, 1500, 30, true},
                            {7, 3000, 0, true}};
  for (const ScreenRun& run : runs) {
    // Answers for the prompts on the way: numbers, now and then one refused first.
    std::string typed;
    for (int i = 0; i < 200; ++i) typed += i % 7 == 3 ? "abc\n12\n" : std::to_string(i) + "\n";
    ConsoleRig plain(typed, run.at_a_terminal, run.at_a_terminal);
    HeldConsole held(typed, run.at_a_terminal);
    SeededChoices choose(run.seed);
    const std::string context = "run " + std::to_string(run.seed);
    for (int step = 0; step < run.steps; ++step) {
      const int what = choose.below(100);
      if (run.clear_one_in > 0 && choose.below(run.clear_one_in) == 0) {
        plain.console.clear_screen();
        held.console.clear_screen();
      } else if (what < 3) {
        const std::string prompt = text_of(choose).substr(0, std::size_t(choose.below(30)));
        EXPECT_EQ(held.console.read_number(prompt), plain.console.read_number(prompt)) << context;
      } else {
        const PrintStep print = PrintStep::chosen(choose);
        print.apply(plain.console.screen());
        print.apply(held.console.screen());
      }
      // Asked now and then only: asking takes the line into the model, and
      // the runs between must hold without it.
      if (choose.below(10) == 0) {
        const std::string at = context + ", step " + std::to_string(step);
        ASSERT_EQ(held.console.screen().chars_on_line(), plain.console.screen().chars_on_line()) << at;
        ASSERT_EQ(held.console.cursor_column(), plain.console.cursor_column()) << at;
        ASSERT_EQ(held.console.cursor_line(), plain.console.cursor_line()) << at;
      }
      if (choose.below(50) == 0) {
        ASSERT_EQ(held.console.screen_text(), plain.console.screen_text()) << context;
      }
    }
    held.console.flush();
    EXPECT_EQ(held.device.str(), plain.bytes()) << context;
    EXPECT_EQ(held.console.screen_text(), plain.console.screen_text()) << context;
  }
}

// The printer's rules, one character at a time: CR LF line ends, a line end
// after the 80th character, the fit rule for texts and numbers.
struct PlainPrinter {
  std::string bytes;
  int column = 0;

  void line_end() {
    bytes += "\r\n";
    column = 0;
  }
  void characters(const std::string& text) {
    for (char c : text) {
      bytes += c;
      if (++column == 80) line_end();
    }
  }
  void fitted(const std::string& text) {
    if (text.size() > std::size_t(80 - column) && column > 0) line_end();
    characters(text);
  }

  void apply(const PrintStep& step) {
    const Picture& picture = pictures[std::size_t(step.n + 4) % std::size(pictures)];
    switch (step.kind) {
      case PrintStep::Kind::text: fitted(step.text); break;
      case PrintStep::Kind::number: fitted(free_format(step.first)); break;
      case PrintStep::Kind::column: {
        const int target = step.n < 1 ? 1 : (step.n - 1) % 80 + 1;
        if (column + 1 > target) line_end();
        characters(std::string(std::size_t(target - 1 - column), ' '));
        return;
      }
      case PrintStep::Kind::formatted:
        characters(format_with(picture, step.first));
        if (step.two_values) characters(format_with(picture, step.second));
        break;
      case PrintStep::Kind::line_end: line_end(); return;
    }
    if (step.line_end) line_end();
  }
};

TEST(PrintWindow, ThePrinterPrintsWhatItsRulesSay) {
  for (std::uint32_t seed : {11u, 12u, 13u, 14u}) {
    ConsoleRig rig;
    PlainPrinter expected;
    SeededChoices choose(seed);
    const std::string context = "seed " + std::to_string(seed);
    for (int step = 0; step < 2000; ++step) {
      const PrintStep print = PrintStep::chosen(choose);
      print.apply(rig.console.printer());
      expected.apply(print);
      if (choose.below(10) == 0) {
        ASSERT_EQ(rig.console.printer().chars_on_line(), expected.column) << context << ", step " << step;
      }
      // Sending the line not yet ended, as before a keyboard read, keeps its column.
      if (choose.below(40) == 0) rig.console.flush_printer();
    }
    EXPECT_EQ(rig.printer.bytes(), expected.bytes) << context;
  }
}

TEST(PrintWindow, ACancelledPrintoutDropsTheLineWrittenStraightIn) {
  ConsoleRig rig;
  PrintTarget& printer = rig.console.printer();
  printer.print_line("KEPT");
  rig.console.end_printout();
  rig.console.begin_printout();
  printer.print_text("DROPPED");
  printer.print_formatted("$###", {55});
  EXPECT_TRUE(rig.console.cancel_printout());
  EXPECT_EQ(printer.chars_on_line(), 0);
  printer.print_line("NEXT");
  EXPECT_EQ(rig.printer.bytes(), "KEPT\r\nNEXT\r\n");
}

// A send that fails leaves the line where the printer has it: its column
// counts what was lost, and the texts after it go on from there.
TEST(PrintWindow, AfterAFailedSendTheLineGoesOnFromItsColumn) {
  std::istringstream keyboard;
  std::ostringstream screen;
  RecordingPort port;
  Console console({keyboard, screen, false, false}, port);
  PrintTarget& printer = console.printer();
  printer.print_text("PAGE");
  port.failing = true;
  EXPECT_THROW(console.flush_printer(), FatalFault);
  port.failing = false;
  EXPECT_EQ(printer.chars_on_line(), 4);
  printer.print_text(repeated('A', 76));  // fits exactly, then the automatic line end
  printer.print_text("B");
  printer.move_to_column(10);
  printer.print_formatted("###", {55}, true);
  EXPECT_EQ(port.sends, (std::vector<std::string>{repeated('A', 76) + "\r\n", "B        " + std::string(" 55") + "\r\n"}));
}

// The room of the screen's window is the model's word that a copy of that
// many characters fits in its bytes; where they would not, it refuses.
TEST(PrintWindow, AModelWithoutRoomForAWholeLineOpensNoWindow) {
  ScreenModel model;
  const std::string line = repeated('A', 80);
  // Lines its owner never lets go of, as no console would.
  for (int n = 0; n < 202; ++n) {
    model.put_run(line);
    model.line_end();
  }
  EXPECT_EQ(model.room_on_line(), 80u);
  model.put_run(line);
  model.line_end();
  EXPECT_THROW(model.room_on_line(), std::logic_error);
}

}  // namespace
