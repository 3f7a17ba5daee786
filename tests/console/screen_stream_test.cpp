#include "console/screen_stream.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/console.hpp"
#include "console/screen_model.hpp"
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

// A single piece larger than the buffer goes straight to the device, after
// what was held before it and before what follows.
TEST(ScreenStream, APieceLargerThanTheBufferKeepsItsPlaceInTheBytes) {
  RecordingDevice device;
  std::ostream device_stream(&device);
  ScreenStreamBuffer held(device_stream);
  std::ostream screen(&held);
  const std::string large = repeated('B', int(ScreenStreamBuffer::most_held) + 1000);
  screen << "A";
  screen << large;
  screen << "C";
  screen.flush();
  EXPECT_EQ(device.writes, (std::vector<std::string>{"A", large, "C"}));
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

// The console appends straight to a held buffer; over any other stream it
// writes through the stream. Both must give the same bytes and screen.
TEST(ScreenStream, TheConsoleGivesTheSameBytesOverAHeldBufferAsOverAPlainStream) {
  struct Case {
    const char* name;
    bool terminal;
    const char* typed;
    void (*script)(Console&);
  };
  const Case cases[] = {
      {"a line that wraps after column 80", false, "",
       [](Console& c) { c.print_text(repeated('A', 80) + "B", true); }},
      {"a full line and its line end", false, "",
       [](Console& c) {
         c.print_text(repeated('A', 80));
         c.end_line();
         c.print_text("NEXT");
       }},
      {"clears, the fit rule and a column move", false, "",
       [](Console& c) {
         c.clear_screen();
         c.print_text(repeated('A', 71));
         c.print_text(repeated('B', 43));
         c.clear_screen();
         c.move_to_column(29);
         c.print_number(-0.25f, true);
       }},
      {"a terminal's clear", true, "",
       [](Console& c) {
         c.print_text("OLD", true);
         c.clear_screen();
         c.print_formatted("$#,###,###  ", {569154, 1234, -5500}, true);
       }},
      {"scrolling off line 24", false, "",
       [](Console& c) {
         for (int n = 1; n <= 30; ++n) c.print_text("L" + std::to_string(n), true);
       }},
      {"typed answers echoed, one refused", false, "abc\n12\n",
       [](Console& c) {
         c.clear_screen();
         c.read_number("OPTION: ");
       }},
  };
  for (const Case& c : cases) {
    ConsoleRig plain(c.typed, false, c.terminal);
    c.script(plain.console);
    plain.console.flush();

    std::ostringstream device;
    std::string held_text;
    {
      ScreenStreamBuffer held(device);
      std::ostream screen(&held);
      std::istringstream keyboard(c.typed);
      StringPrinter printer;
      Console console({keyboard, screen, false, c.terminal}, printer);
      c.script(console);
      console.flush();
      held_text = console.screen_text();
    }
    EXPECT_EQ(device.str(), plain.bytes()) << c.name;
    EXPECT_EQ(held_text, plain.console.screen_text()) << c.name;
  }
}

// "L7......": a numbered line of 79 characters, or "L7" when short.
std::string numbered_line(int n, bool short_line = false) {
  std::string line = std::to_string(n);
  line.insert(0, 1, 'L');
  if (!short_line) line.resize(79, '.');
  return line;
}

// The model keeps the bytes it is written and lays its rows out from them
// when they are read; over a held buffer the device gets those same bytes
// later, over a plain stream at once. Cases where the bytes and the rows
// part ways, each checked both ways against the exact bytes and rows.
TEST(ScreenStream, TheRowsAndTheBytesOfTheModelHoldOverEitherStream) {
  struct Case {
    const char* name;
    bool keyboard_is_terminal;
    const char* typed;
    void (*script)(Console&);
    std::string bytes;
    std::vector<std::string> rows;  // from row 1 on, trimmed; the others are empty
  };
  std::string many_lines, many_short_lines;
  std::vector<std::string> last_lines, last_short_lines;
  for (int n = 1; n <= 600; ++n) {
    many_lines += numbered_line(n) + "\n";
    many_short_lines += numbered_line(n, true) + "\n";
  }
  for (int n = 578; n <= 600; ++n) {
    last_lines.push_back(numbered_line(n));
    last_short_lines.push_back(numbered_line(n, true));
  }
  const Case cases[] = {
      {"a line-end character inside a text is a character of its row", false, "",
       [](Console& c) {
         c.print_text("A\nB", true);
         c.print_text("C");
       },
       "A\nB\nC", {"A\nB", "C"}},
      {"600 lines without a clear, more than the model keeps", false, "",
       [](Console& c) {
         for (int n = 1; n <= 600; ++n) c.print_text(numbered_line(n), true);
       },
       many_lines, last_lines},
      {"600 short lines without a clear", false, "",
       [](Console& c) {
         for (int n = 1; n <= 600; ++n) c.print_text(numbered_line(n, true), true);
       },
       many_short_lines, last_short_lines},
      {"a clear after a long run", false, "",
       [](Console& c) {
         for (int n = 1; n <= 600; ++n) c.print_text(numbered_line(n), true);
         c.clear_screen();
         c.print_text("NEW");
       },
       many_lines + "\fNEW", {"NEW"}},
      // The terminal has shown what was typed: the model has it, the bytes not.
      {"answers typed at a terminal keyboard", true, "abc\n12\n",
       [](Console& c) {
         c.print_text("TOP", true);
         c.read_number("OPTION: ");
         c.print_text("AFTER");
       },
       "TOP\nOPTION: \nRedo from start\nOPTION: AFTER",
       {"TOP", "OPTION: abc", "", "Redo from start", "OPTION: 12", "AFTER"}},
      {"answers typed elsewhere are echoed", false, "abc\n12\n",
       [](Console& c) {
         c.print_text("TOP", true);
         c.read_number("OPTION: ");
         c.print_text("AFTER");
       },
       "TOP\nOPTION: abc\n\nRedo from start\nOPTION: 12\nAFTER",
       {"TOP", "OPTION: abc", "", "Redo from start", "OPTION: 12", "AFTER"}},
  };
  for (const Case& c : cases) {
    std::string expected_text;
    for (std::size_t n = 0; n < std::size_t(screen_lines); ++n)
      expected_text += (n < c.rows.size() ? c.rows[n] : std::string()) + "\n";

    ConsoleRig plain(c.typed, c.keyboard_is_terminal, false);
    c.script(plain.console);
    EXPECT_EQ(plain.bytes(), c.bytes) << c.name << ", plain stream";
    EXPECT_EQ(plain.console.screen_text(), expected_text) << c.name << ", plain stream";

    std::ostringstream device;
    {
      ScreenStreamBuffer held(device);
      std::ostream screen(&held);
      std::istringstream keyboard(c.typed);
      StringPrinter printer;
      Console console({keyboard, screen, c.keyboard_is_terminal, false}, printer);
      c.script(console);
      EXPECT_EQ(console.screen_text(), expected_text) << c.name << ", held buffer";
    }
    EXPECT_EQ(device.str(), c.bytes) << c.name << ", held buffer";
  }
}

// A file descriptor as the device (the program's standard output): the held
// bytes leave in one write at each flush, nothing before.
TEST(ScreenStream, ADescriptorGetsTheHeldBytesInOneWriteAtEachFlush) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  auto waiting = [&] {
    int count = 0;
    ::ioctl(pipe_ends[0], FIONREAD, &count);
    return count;
  };
  auto take = [&] {
    char bytes[4096];
    const ssize_t n = ::read(pipe_ends[0], bytes, sizeof bytes);
    return std::string(bytes, n > 0 ? std::size_t(n) : 0);
  };
  {
    ScreenStreamBuffer held(pipe_ends[1]);
    std::ostream screen(&held);
    std::istringstream keyboard("7\n");
    StringPrinter printer;
    Console console({keyboard, screen, false, false}, printer);
    console.clear_screen();
    console.print_formatted("$#,###,###", {569154}, true);
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(console.read_number("OPTION: "), 7);
    EXPECT_EQ(take(), "\f$  569,154\nOPTION: ");
    console.print_text("LAST");
    console.flush();
    EXPECT_FALSE(console.screen_failed());
    EXPECT_EQ(take(), "7\nLAST");
    console.flush();  // nothing held: no write
    EXPECT_EQ(waiting(), 0);
  }
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

// A cleared screen of `lines` lines of letters and their number, none of
// them reaching column 80, through a console over a held buffer on `fd`,
// sent with one flush that `flush` makes; the bytes the device must get.
template <typename Flush>
std::string send_lettered_screen(int fd, int lines, Flush flush) {
  std::string expected = "\f";
  ScreenStreamBuffer held(fd);
  std::ostream screen(&held);
  std::istringstream keyboard;
  StringPrinter printer;
  Console console({keyboard, screen, false, false}, printer);
  console.clear_screen();
  for (int i = 0; i < lines; ++i) {
    const std::string line = std::string(std::size_t(i % 76), char('A' + i % 26)) + std::to_string(i);
    console.print_line(line);
    expected += line + "\n";
  }
  flush(console);
  EXPECT_FALSE(console.screen_failed());
  return expected;
}

// A screen larger than the pipe holds reaches it whole as the pipe is read:
// the held clear first and the model's bytes after it, none lost or sent
// twice.
TEST(ScreenStream, AScreenLargerThanThePipeHoldsReachesItWhole) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ASSERT_GT(::fcntl(pipe_ends[1], F_SETPIPE_SZ, 4096), 0);
  std::string got;
  std::thread reader([&] {
    char bytes[512];
    for (ssize_t n; (n = ::read(pipe_ends[0], bytes, sizeof bytes)) > 0;) got.append(bytes, std::size_t(n));
  });
  const std::string expected = send_lettered_screen(pipe_ends[1], 150, [](Console& console) { console.flush(); });
  ::close(pipe_ends[1]);
  reader.join();
  ::close(pipe_ends[0]);
  EXPECT_EQ(got, expected);
}

std::atomic<int> alarms{0};
void count_alarm(int) { ++alarms; }

// A signal that stops the write after part of the bytes has gone (here the
// alarm, every 10 ms, while the screen's write waits for a full pipe that
// is read slowly) makes writev return the count it took, or fail with
// EINTR when it took nothing: the rest still follows, once and in order.
TEST(ScreenStream, AWriteStoppedPartWayByASignalGoesOnWithTheRest) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ASSERT_GT(::fcntl(pipe_ends[1], F_SETPIPE_SZ, 4096), 0);
  struct sigaction counting {}, previous{};
  counting.sa_handler = count_alarm;  // no SA_RESTART: the write comes back at each alarm
  ::sigaction(SIGALRM, &counting, &previous);
  alarms = 0;
  // The reader starts with the alarm blocked, so that the alarm stops the
  // write; it reads only after the first one, by then the pipe is full.
  sigset_t alarm_only;
  sigemptyset(&alarm_only);
  sigaddset(&alarm_only, SIGALRM);
  ::pthread_sigmask(SIG_BLOCK, &alarm_only, nullptr);
  std::string got;
  std::thread reader([&] {
    while (alarms == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    char bytes[256];
    for (ssize_t n; (n = ::read(pipe_ends[0], bytes, sizeof bytes)) > 0;) {
      got.append(bytes, std::size_t(n));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  ::pthread_sigmask(SIG_UNBLOCK, &alarm_only, nullptr);
  const std::string expected = send_lettered_screen(pipe_ends[1], 400, [](Console& console) {
    const itimerval every_10_ms{{0, 10000}, {0, 10000}};
    ::setitimer(ITIMER_REAL, &every_10_ms, nullptr);
    console.flush();
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
  });
  ::close(pipe_ends[1]);
  reader.join();
  ::close(pipe_ends[0]);
  ::sigaction(SIGALRM, &previous, nullptr);
  EXPECT_GE(alarms, 2);  // the write was stopped while the pipe was read, not only before
  EXPECT_EQ(got, expected);
}

// A device that takes no more (here a pipe nobody reads any more) fails the
// screen stream, so the program notices, and nothing is written after.
TEST(ScreenStream, AFailedWriteToTheDescriptorFailsTheScreen) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ::close(pipe_ends[0]);
  // Without this the broken pipe would end the test run instead of failing the write.
  struct sigaction ignore {}, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  {
    ScreenStreamBuffer held(pipe_ends[1]);
    std::ostream screen(&held);
    std::istringstream keyboard;
    StringPrinter printer;
    Console console({keyboard, screen, false, false}, printer);
    console.print_text("LOST", true);
    EXPECT_TRUE(console.screen_failed());
    EXPECT_TRUE(held.failed());
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
  ::close(pipe_ends[1]);
}

}  // namespace
