#include "console/held_printer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/fatal_fault.hpp"
#include "console/file_printer.hpp"
#include "console_rig.hpp"
#include "recording_port.hpp"
#include "support/seeded_choices.hpp"
#include "support/scratch_dir.hpp"

namespace {

const std::string crlf = "\r\n";

TEST(HeldPrinter, PassesThePrintedLinesOnInOneSendWhenFlushed) {
  RecordingPort device;
  HeldPrinterPort held(device);
  held.send("ONE" + crlf);
  held.send("TWO" + crlf);
  EXPECT_TRUE(device.sends.empty());
  held.flush();
  held.flush();  // nothing held: no empty send
  EXPECT_EQ(device.sends, (std::vector<std::string>{"ONE" + crlf + "TWO" + crlf}));
}

TEST(HeldPrinter, WhatIsLeftIsSentWhenThePortEnds) {
  RecordingPort device;
  {
    HeldPrinterPort held(device);
    held.send("LAST" + crlf);
  }
  EXPECT_EQ(device.sends, (std::vector<std::string>{"LAST" + crlf}));
}

TEST(HeldPrinter, ALongPrintRunGoesOutInBoundedPieces) {
  RecordingPort device;
  HeldPrinterPort held(device);
  const std::string line = repeated('A', 80) + crlf;
  std::string expected;
  for (int i = 0; i < 2000; ++i) {  // 164,000 bytes without a flush
    held.send(line);
    expected += line;
  }
  EXPECT_GE(device.sends.size(), 2u);
  held.flush();
  std::string received;
  for (const auto& piece : device.sends) {
    EXPECT_LT(piece.size(), 64u * 1024 + line.size());
    received += piece;
  }
  EXPECT_EQ(received, expected);
}

TEST(HeldPrinter, BytesThatFailedAreNotSentAgain) {
  RecordingPort device;
  HeldPrinterPort held(device);
  held.send("LOST" + crlf);
  device.failing = true;
  EXPECT_THROW(held.flush(), FatalFault);
  device.failing = false;
  held.send("NEXT" + crlf);
  held.flush();
  EXPECT_EQ(device.sends, (std::vector<std::string>{"NEXT" + crlf}));
}

// A keyboard that notes, each time the console waits for a line, what the
// printer file holds by then.
class FileWatchingKeyboard : public std::streambuf {
 public:
  explicit FileWatchingKeyboard(std::filesystem::path file) : file_(std::move(file)) {}
  std::vector<std::string> file_at_each_wait;

 protected:
  int_type underflow() override {
    if (done_) return traits_type::eof();
    done_ = true;
    file_at_each_wait.push_back(file_bytes(file_));
    setg(line_, line_, line_ + 1);
    return traits_type::to_int_type('\n');
  }

 private:
  std::filesystem::path file_;
  bool done_ = false;
  char line_[1] = {'\n'};
};

// The program's printer: the file port behind a held port. A whole page is
// in the file, written at once, before the adviser is asked anything; the
// activity's end puts it there too.
TEST(HeldPrinter, ThePrintedPageIsInTheFileBeforeTheNextPrompt) {
  ScratchDir dir;
  const auto path = dir.path() / "PRINTER.TXT";
  auto file = make_file_printer(path.string());
  HeldPrinterPort held(*file);
  FileWatchingKeyboard keys(path);
  std::istream keyboard(&keys);
  std::ostringstream screen;
  Console console({keyboard, screen, false, false}, held);

  console.printer().print_line("RETIREMENT ILLUSTRATION");
  console.printer().print_text("PAGE END");
  EXPECT_FALSE(std::filesystem::exists(path));  // nothing written yet
  console.read_number("CONTINUE ");
  EXPECT_EQ(keys.file_at_each_wait, (std::vector<std::string>{"RETIREMENT ILLUSTRATION" + crlf + "PAGE END"}));

  console.printer().print_line(" - SECOND");
  console.flush_printer();
  EXPECT_EQ(file_bytes(path), "RETIREMENT ILLUSTRATION" + crlf + "PAGE END - SECOND" + crlf);
}

// A cancelled printout leaves the printer file as it was before it, the
// pages already written and the line still held alike, and the next
// printout starts on a line of its own right after what was there.
TEST(HeldPrinter, ACancelledPrintoutIsCutBackOutOfTheFile) {
  for (const bool file_there : {false, true}) {
    SCOPED_TRACE(file_there ? "printer file there before" : "no printer file before");
    ScratchDir dir;
    const auto path = dir.path() / "PRINTER.TXT";
    const std::string earlier = file_there ? "EARLIER PAGE" + crlf : "";
    if (file_there) write_file(path, earlier);
    auto file = make_file_printer(path.string());
    HeldPrinterPort held(*file);
    std::istringstream keyboard("\n");
    std::ostringstream screen;
    Console console({keyboard, screen, false, false}, held);

    console.begin_printout();
    console.printer().print_line("PAGE ONE");
    console.read_number("PAPER READY? ");  // page one goes to the file here
    ASSERT_EQ(file_bytes(path), earlier + "PAGE ONE" + crlf);
    console.printer().print_text("PAGE TWO, HALF");
    EXPECT_TRUE(console.cancel_printout());
    EXPECT_EQ(file_bytes(path), earlier);

    console.begin_printout();
    console.printer().print_line("NEXT PAGE");
    console.flush_printer();
    console.end_printout();
    EXPECT_EQ(file_bytes(path), earlier + "NEXT PAGE" + crlf);
  }
}

// The printer target writes its lines straight into the held port's bytes.
// Long mixed runs of print operations, flushes and cancelled printouts must
// leave the device with exactly what the same runs print on a plain port;
// the runs without a flush go past the held port's room many times.
struct PrinterRun {
  std::uint32_t seed;
  int steps;
  int flush_one_in;   // before a keyboard read, or an activity's end
  int cancel_one_in;  // a printout given up, then a new one begun
};

// Both consoles are given each step.
struct PrinterPair {
  PrinterPair()
      : held(device),
        through_held({keyboard, screen, false, false}, held),
        plain_console({keyboard, screen, false, false}, plain) {}
  std::istringstream keyboard;
  std::ostringstream screen;
  StringPrinter device;
  HeldPrinterPort held;
  Console through_held;
  StringPrinter plain;
  Console plain_console;

  template <typename Step>
  void both(Step step) {
    step(through_held);
    step(plain_console);
  }
};

TEST(HeldPrinter, LinesWrittenStraightInArriveAsOnAPlainPort) {
  const int text_lengths[] = {0, 1, 3, 9, 40, 78, 79, 80, 81, 160, 200};
  const PrinterRun runs[] = {
      {1u, 3000, 25, 0},      // flushed often, never cancelled
      {2u, 3000, 25, 40},     // printouts given up now and then
      {3u, 9000, 0, 0},       // never flushed: past the held room many times
      {4u, 9000, 3000, 500},  // long runs between flushes, and cancels
      {5u, 4000, 2, 9},       // a flush or cancel nearly every step, mid-line too
  };
  for (const PrinterRun& run : runs) {
    SCOPED_TRACE("seed " + std::to_string(run.seed));
    PrinterPair pair;
    SeededChoices choose(run.seed);
    pair.both([](Console& c) { c.begin_printout(); });
    for (int step = 0; step < run.steps; ++step) {
      const std::string text(std::size_t(text_lengths[choose.below(int(std::size(text_lengths)))]),
                             char('A' + choose.below(26)));
      const bool line_end = choose.below(3) == 0;
      const float value = float(choose.below(2000000) - 1000000) / 4;
      const int column = choose.below(90);
      switch (choose.below(5)) {
        case 0: pair.both([&](Console& c) { c.printer().print_text(text, line_end); }); break;
        case 1: pair.both([&](Console& c) { c.printer().print_formatted("$#,###,### ", {value, value}, line_end); }); break;
        case 2: pair.both([&](Console& c) { c.printer().move_to_column(column); }); break;
        case 3: pair.both([&](Console& c) { c.printer().print_number(value, line_end); }); break;
        case 4: pair.both([](Console& c) { c.printer().end_line(); }); break;
      }
      ASSERT_EQ(pair.through_held.printer().chars_on_line(), pair.plain_console.printer().chars_on_line())
          << "step " << step;
      if (run.flush_one_in > 0 && choose.below(run.flush_one_in) == 0) {
        pair.both([](Console& c) { c.flush_printer(); });
        ASSERT_EQ(pair.device.bytes(), pair.plain.bytes()) << "step " << step;
        if (choose.below(2) == 0) {  // the activity ends: its printout is kept
          pair.both([](Console& c) {
            c.end_printout();
            c.begin_printout();
          });
        }
      }
      if (run.cancel_one_in > 0 && choose.below(run.cancel_one_in) == 0) {
        pair.both([](Console& c) {
          EXPECT_TRUE(c.cancel_printout());
          c.begin_printout();
        });
      }
    }
    pair.both([](Console& c) { c.flush_printer(); });
    EXPECT_EQ(pair.device.bytes(), pair.plain.bytes());
    EXPECT_GT(pair.plain.bytes().size(), 1000u);
  }
}

// Lines written straight in never go past the held room: wherever the
// room runs out, the line that does not fit is sent the usual way and the
// pieces the device gets stay within the port's bound.
TEST(HeldPrinter, LinesWrittenStraightInStayWithinTheHeldRoom) {
  for (int first = 0; first <= 82; ++first) {
    SCOPED_TRACE("first line of " + std::to_string(first));
    RecordingPort device;
    HeldPrinterPort held(device);
    std::istringstream keyboard;
    std::ostringstream screen;
    Console console({keyboard, screen, false, false}, held);
    std::string expected;
    // 'B' x 80 gets its line end at once: 82 bytes, as any printer line at most.
    const std::string first_text = repeated('A', first);
    console.printer().print_line(first_text);
    expected += first_text + (first == 80 ? crlf + crlf : crlf);
    if (first > 80) expected = repeated('A', 80) + crlf + repeated('A', first - 80) + crlf;
    for (int i = 0; i < 1700; ++i) {  // twice the held room and more
      console.printer().print_text(repeated('B', 80));
      expected += repeated('B', 80) + crlf;
    }
    console.flush_printer();
    std::string received;
    for (const auto& piece : device.sends) {
      ASSERT_LE(piece.size(), 64u * 1024);
      received += piece;
    }
    EXPECT_EQ(received, expected);
  }
}

// A flush that fails mid-line: the line goes on from its column, in the
// room the port has again, and nothing lost is sent later.
TEST(HeldPrinter, AfterAFailedFlushTheLineGoesOnInTheHeldRoom) {
  RecordingPort device;
  HeldPrinterPort held(device);
  std::istringstream keyboard;
  std::ostringstream screen;
  Console console({keyboard, screen, false, false}, held);
  PrintTarget& printer = console.printer();
  printer.print_line("LOST PAGE");
  printer.print_text("HALF");
  device.failing = true;
  EXPECT_THROW(console.flush_printer(), FatalFault);
  device.failing = false;
  EXPECT_EQ(printer.chars_on_line(), 4);
  printer.print_text(" LINE", true);
  printer.print_line("NEXT");
  console.flush_printer();
  EXPECT_EQ(device.sends, (std::vector<std::string>{" LINE" + crlf + "NEXT" + crlf}));
}

}  // namespace
