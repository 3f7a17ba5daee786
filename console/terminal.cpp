#include "console/terminal.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The settings to put back if a signal ends the wait. Only the handler and
// the wait itself touch them; there is one wait at a time.
struct termios settings_to_restore;
int terminal_to_restore = -1;

constexpr int ending_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

extern "C" void restore_terminal_and_end(int signal_number) {
  if (terminal_to_restore >= 0) ::tcsetattr(terminal_to_restore, TCSANOW, &settings_to_restore);
  // The signal's own action then ends the run as it would have, so the
  // caller still sees "killed by SIGINT" (and a shell its usual status).
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

}  // namespace

bool is_dumb_terminal(const char* term) {
  return term == nullptr || std::string_view(term).empty() || std::string_view(term) == "dumb";
}

bool wait_for_key_press(int fd) {
  struct termios original;
  if (::tcgetattr(fd, &original) != 0) {
    // Not a terminal after all: any byte, or the end, will do.
    char byte;
    return ::read(fd, &byte, 1) == 1;
  }
  settings_to_restore = original;
  terminal_to_restore = fd;
  struct sigaction previous[std::size(ending_signals)];
  struct sigaction restoring {};
  restoring.sa_handler = restore_terminal_and_end;
  sigemptyset(&restoring.sa_mask);
  for (std::size_t i = 0; i < std::size(ending_signals); ++i) ::sigaction(ending_signals[i], &restoring, &previous[i]);

  struct termios one_key = original;
  one_key.c_lflag &= ~tcflag_t(ICANON | ECHO);
  one_key.c_cc[VMIN] = 1;
  one_key.c_cc[VTIME] = 0;
  ::tcsetattr(fd, TCSANOW, &one_key);

  char key;
  ssize_t got;
  do got = ::read(fd, &key, 1);
  while (got < 0 && errno == EINTR);

  ::tcsetattr(fd, TCSANOW, &original);
  terminal_to_restore = -1;
  for (std::size_t i = 0; i < std::size(ending_signals); ++i) ::sigaction(ending_signals[i], &previous[i], nullptr);
  return got == 1;
}

std::string printable_text(std::string_view text) {
  std::string shown;
  for (char c : text) shown.push_back((unsigned char)c < 0x20 || c == 0x7f ? '?' : c);
  return shown;
}

ConsoleStreams standard_console_streams() {
  // Each program of the package hands standard input on to the other by
  // replacing itself; answers read ahead into a buffer would be lost with
  // it. A terminal gives one line at a time anyway, and a file is set back
  // to the first unread answer before the hand-over; anything else (a pipe)
  // is read as typed, never beyond the current line.
  struct stat input {};
  if (!::isatty(STDIN_FILENO) && ::fstat(STDIN_FILENO, &input) == 0 && !S_ISREG(input.st_mode))
    std::setvbuf(stdin, nullptr, _IONBF, 0);
  ConsoleStreams streams{std::cin, std::cout};
  streams.keyboard_is_terminal = ::isatty(STDIN_FILENO) != 0;
  streams.screen_is_terminal = ::isatty(STDOUT_FILENO) != 0;
  streams.keyboard_fd = STDIN_FILENO;
  streams.dumb_terminal = is_dumb_terminal(std::getenv("TERM"));
  return streams;
}
