#include "console/terminal.hpp"

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <csignal>
#include <sstream>

#include "console/console.hpp"

namespace {

TEST(Terminal, OnlyAMissingEmptyOrDumbTermTakesNoEscapes) {
  struct Case {
    const char* term;
    bool dumb;
  } cases[] = {
      {nullptr, true}, {"", true}, {"dumb", true}, {"xterm", false}, {"screen", false}, {"vt100", false}, {"dumber", false},
  };
  // The whole name counts, so "dumber" takes escapes. A null pointer must not be streamed, hence
  // the text for the unset case.
  for (const auto& c : cases) EXPECT_EQ(is_dumb_terminal(c.term), c.dumb) << (c.term ? c.term : "(unset)");
}

TEST(Terminal, ClearScreenIsAFormFeedOnATerminalWithoutEscapes) {
  struct Case {
    bool is_terminal;
    bool dumb;
    std::string clear;
  } cases[] = {
      {true, false, "\x1b[H\x1b[2J"},
      {true, true, "\f"},
      {false, false, "\f"},
  };
  // Escapes need a terminal that is not dumb; failing either condition gives the form feed.
  for (const auto& c : cases) {
    std::istringstream keyboard;
    std::ostringstream screen;
    StringPrinter printer;
    ConsoleStreams streams{keyboard, screen, c.is_terminal, c.is_terminal};
    streams.dumb_terminal = c.dumb;
    Console console(streams, printer);
    console.clear_screen();
    EXPECT_EQ(screen.str(), c.clear) << "terminal " << c.is_terminal << ", dumb " << c.dumb;
  }
}

TEST(Terminal, AnyKeyReadsOneLineWhenTheKeyboardIsNoTerminal) {
  std::istringstream keyboard("whatever is typed\nnext\n");
  std::ostringstream screen;
  StringPrinter printer;
  ConsoleStreams streams{keyboard, screen};
  streams.keyboard_fd = 0;  // not looked at: the keyboard is no terminal
  Console console(streams, printer);
  EXPECT_TRUE(console.read_any_key());
  std::string rest;
  // The key read must have taken the whole first line, line end included, or its remains would
  // come back here.
  std::getline(keyboard, rest);
  EXPECT_EQ(rest, "next");
}

TEST(SmallWindowNote, SaidOnlyForAWindowSmallerThanTheScreenInOneWordingCutToTheLine) {
  struct Case {
    WindowSize size;
    std::string note;
  } cases[] = {
      {{80, 25}, ""},
      {{80, 24}, ""},  // the text area's own size
      {{132, 50}, ""},
      {{0, 0}, ""},  // size not known
      {{79, 25}, "WINDOW 79 X 25 TOO SMALL - NEED 80 X 24"},
      {{80, 23}, "WINDOW 80 X 23 TOO SMALL - NEED 80 X 24"},
      {{200, 10}, "WINDOW 200 X 10 TOO SMALL - NEED 80 X 24"},
      {{60, 40}, "WINDOW 60 X 40 TOO SMALL - NEED 80 X 24"},
      {{39, 25}, "WINDOW 39 X 25 TOO SMALL - NEED 80 X 24"},  // the narrowest that holds it whole
      {{38, 25}, "WINDOW 38 X 25 TOO SMALL - NEED 80 X 2"},
      {{10, 5}, "WINDOW 10 "},
  };
  for (const auto& c : cases) {
    const std::string note = small_window_note(c.size);
    EXPECT_EQ(note, c.note) << c.size.columns << " x " << c.size.lines;
    EXPECT_LE(note.size(), std::size_t(c.size.columns));
  }
}

TEST(KeyByKey, NothingChangesWhenTheKeyboardIsNoTerminal) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  struct sigaction before {};
  ::sigaction(SIGINT, nullptr, &before);
  {
    KeyByKeyTerminal keys(pipe_ends[0]);
    EXPECT_FALSE(keys.active());
    struct sigaction during {};
    ::sigaction(SIGINT, nullptr, &during);
    // An inactive object must leave the signal actions alone too, not just the descriptor.
    EXPECT_EQ(during.sa_handler, before.sa_handler);
  }
  EXPECT_EQ(window_size(pipe_ends[0]), WindowSize{});
  EXPECT_EQ(window_size(-1), WindowSize{});
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

// A pseudo-terminal of the test's own: its settings, the signal actions and
// the blocked signals are all as before once the key-by-key reading ends.
TEST(KeyByKey, TheTerminalAndTheSignalsAreAsBeforeAfterwards) {
  int master = -1, terminal = -1;
  struct winsize size {};
  size.ws_col = 72;
  size.ws_row = 20;
  ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, &size), 0);
  struct termios before {};
  ::tcgetattr(terminal, &before);
  sigset_t mask_before;
  ::sigprocmask(SIG_SETMASK, nullptr, &mask_before);
  // Started to ignore a hang-up (nohup): it stays ignored throughout.
  const auto hang_up_before = ::signal(SIGHUP, SIG_IGN);
  {
    KeyByKeyTerminal keys(terminal);
    ASSERT_TRUE(keys.active());
    struct termios during {};
    ::tcgetattr(terminal, &during);
    // Without ICANON a key arrives before any line end, and VMIN of 1 makes a read wait for one
    // byte.
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(during.c_lflag & ISIG, 0u);  // Ctrl+C and Ctrl+Z still signal
    EXPECT_EQ(during.c_cc[VMIN], 1);
    struct sigaction action {};
    ::sigaction(SIGINT, nullptr, &action);
    EXPECT_NE(action.sa_handler, SIG_DFL);
    ::sigaction(SIGHUP, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
    EXPECT_EQ(window_size(terminal), (WindowSize{72, 20}));

    // What is written to the master end arrives at the terminal as typed input. No line end
    // follows, so next would not get the key in line mode.
    ASSERT_EQ(::write(master, "7", 1), 1);
    char key = 0;
    EXPECT_EQ(keys.next(key), KeyByKeyTerminal::Event::key);
    EXPECT_EQ(key, '7');
  }
  struct termios after {};
  ::tcgetattr(terminal, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  struct sigaction action {};
  ::sigaction(SIGINT, nullptr, &action);
  // Expects the default action itself, so the test program must not have set its own for SIGINT.
  EXPECT_EQ(action.sa_handler, SIG_DFL);
  ::sigaction(SIGHUP, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_IGN);
  sigset_t mask_after;
  ::sigprocmask(SIG_SETMASK, nullptr, &mask_after);
  for (int s : {SIGTSTP, SIGCONT, SIGWINCH}) EXPECT_EQ(sigismember(&mask_after, s), sigismember(&mask_before, s)) << s;
  ::signal(SIGHUP, hang_up_before);
  ::close(master);
  ::close(terminal);
}

}  // namespace
