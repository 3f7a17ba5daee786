#include "console/terminal.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Terminal, OnlyAMissingEmptyOrDumbTermTakesNoEscapes) {
  struct Case {
    const char* term;
    bool dumb;
  } cases[] = {
      {nullptr, true}, {"", true}, {"dumb", true}, {"xterm", false}, {"screen", false}, {"vt100", false}, {"dumber", false},
  };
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
  std::getline(keyboard, rest);
  EXPECT_EQ(rest, "next");
}

}  // namespace
