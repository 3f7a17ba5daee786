#include "console/screen_stream.hpp"

#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console_rig.hpp"

namespace {

// A screen device that keeps every write it is given as one piece.
class RecordingDevice : public std::streambuf {
 public:
  std::vector<std::string> writes;
  int flushes = 0;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    writes.emplace_back(s, std::size_t(n));
    return n;
  }
  int_type overflow(int_type c) override {
    writes.emplace_back(1, traits_type::to_char_type(c));
    return c;
  }
  int sync() override {
    ++flushes;
    return 0;
  }
};

// A keyboard that notes, each time the console waits for a line, what the
// screen device had received by then.
class WatchingKeyboard : public std::streambuf {
 public:
  WatchingKeyboard(std::vector<std::string> lines, const RecordingDevice& device)
      : lines_(std::move(lines)), device_(device) {}
  std::vector<std::vector<std::string>> seen_at_each_wait;

 protected:
  int_type underflow() override {
    if (next_ == lines_.size()) return traits_type::eof();
    seen_at_each_wait.push_back(device_.writes);
    current_ = lines_[next_++];
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_[0]);
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string current_;
  const RecordingDevice& device_;
};

TEST(ScreenStream, HoldsTheBytesUntilFlushedThenWritesThemOnce) {
  RecordingDevice device;
  std::ostream device_stream(&device);
  ScreenStreamBuffer held(device_stream);
  std::ostream screen(&held);
  screen << '\f' << "ONE" << '\n';
  screen.write("TWO", 3);
  EXPECT_TRUE(device.writes.empty());
  screen.flush();
  EXPECT_EQ(device.writes, (std::vector<std::string>{"\fONE\nTWO"}));
  EXPECT_EQ(device.flushes, 1);
  screen.flush();  // nothing held: no empty write
  EXPECT_EQ(device.writes.size(), 1u);
}

TEST(ScreenStream, WhatIsLeftIsWrittenWhenTheBufferEnds) {
  RecordingDevice device;
  std::ostream device_stream(&device);
  {
    ScreenStreamBuffer held(device_stream);
    std::ostream screen(&held);
    screen << "LAST";
  }
  EXPECT_EQ(device.writes, (std::vector<std::string>{"LAST"}));
}

TEST(ScreenStream, ALongRunWithoutAFlushGoesOutInBoundedPieces) {
  RecordingDevice device;
  std::ostream device_stream(&device);
  ScreenStreamBuffer held(device_stream);
  std::ostream screen(&held);
  const std::string line = repeated('A', 79) + "\n";
  std::string expected;
  for (int i = 0; i < 2000; ++i) {  // 160,000 bytes
    screen << line;
    expected += line;
  }
  EXPECT_GE(device.writes.size(), 2u);
  for (const auto& piece : device.writes) EXPECT_LT(piece.size(), 64u * 1024 + line.size());
  screen.flush();
  std::string received;
  for (const auto& piece : device.writes) received += piece;
  EXPECT_EQ(received, expected);
}

// The console over a held stream, as the program runs it: each screen and
// its prompt reach the device as one write, before the keyboard is read.
TEST(ScreenStream, TheConsoleSendsTheScreenAndPromptInOneWriteBeforeEachRead) {
  RecordingDevice device;
  std::ostream device_stream(&device);
  ScreenStreamBuffer held(device_stream);
  std::ostream screen(&held);
  WatchingKeyboard keys({"7\n", "8\n"}, device);
  std::istream keyboard(&keys);
  StringPrinter printer;
  Console console({keyboard, screen, false, false}, printer);

  console.clear_screen();
  console.print_line("FIRST SCREEN");
  console.print_formatted("$#,###,###", {569154}, true);
  EXPECT_EQ(console.read_number("OPTION: "), 7);
  console.clear_screen();
  console.print_line("SECOND");
  EXPECT_EQ(console.read_number("OPTION: "), 8);
  console.flush();

  ASSERT_EQ(keys.seen_at_each_wait.size(), 2u);
  EXPECT_EQ(keys.seen_at_each_wait[0], (std::vector<std::string>{"\fFIRST SCREEN\n$  569,154\nOPTION: "}));
  EXPECT_EQ(keys.seen_at_each_wait[1],
            (std::vector<std::string>{"\fFIRST SCREEN\n$  569,154\nOPTION: ", "7\n\fSECOND\nOPTION: "}));
  EXPECT_EQ(device.writes.back(), "8\n");
}

}  // namespace
