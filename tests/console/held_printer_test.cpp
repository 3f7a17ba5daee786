#include "console/held_printer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/fatal_fault.hpp"
#include "console_rig.hpp"
#include "recording_port.hpp"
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

}  // namespace
