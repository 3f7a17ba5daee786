#include "console/terminal.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/ending_signals.hpp"
#include "console/screen_model.hpp"

namespace {

// The settings to put back if a signal ends or stops the run. The handlers
// and one KeyByKeyTerminal touch them; there is one at a time.
struct termios settings_to_restore;
volatile std::sig_atomic_t terminal_to_restore = -1;

// Set by the handlers, acted on by KeyByKeyTerminal::next().
volatile std::sig_atomic_t stopped_and_taken_up = 0;
volatile std::sig_atomic_t window_resized = 0;

constexpr auto& ending_signals = ending_signal_numbers;
constexpr int redraw_signals[] = {SIGTSTP, SIGCONT, SIGWINCH};

extern "C" void restore_terminal_and_end(int signal_number) {
  if (terminal_to_restore >= 0) ::tcsetattr(terminal_to_restore, TCSANOW, &settings_to_restore);
  // The signal's own action then ends the run as it would have, so the
  // caller still sees "killed by SIGINT" (and a shell its usual status).
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// Ctrl+Z: the shell gets its terminal back as it left it. The stop itself
// is the signal's own action, taken here, with the signal let in at once:
// left pending, it would come back with this handler in place again. The
// keys are switched on again by next() once the program runs again.
extern "C" void restore_terminal_and_stop(int) {
  const int saved_errno = errno;
  if (terminal_to_restore >= 0) ::tcsetattr(terminal_to_restore, TCSANOW, &settings_to_restore);
  stopped_and_taken_up = 1;
  ::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  errno = saved_errno;
}

// Also a stop from outside (kill -STOP) leaves a screen that others wrote on.
extern "C" void note_taken_up(int) { stopped_and_taken_up = 1; }
extern "C" void note_resized(int) { window_resized = 1; }

struct sigaction handler_for(int signal_number) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal must end the wait for the keyboard.
  action.sa_flags = 0;
  switch (signal_number) {
    case SIGTSTP: action.sa_handler = restore_terminal_and_stop; break;
    case SIGCONT: action.sa_handler = note_taken_up; break;
    case SIGWINCH: action.sa_handler = note_resized; break;
    default: action.sa_handler = restore_terminal_and_end; break;
  }
  return action;
}

struct termios key_by_key(struct termios settings) {
  settings.c_lflag &= ~tcflag_t(ICANON | ECHO);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

}  // namespace

bool is_dumb_terminal(const char* term) {
  return term == nullptr || std::string_view(term).empty() || std::string_view(term) == "dumb";
}

KeyByKeyTerminal::KeyByKeyTerminal(int fd) : fd_(fd) {
  if (fd < 0 || ::tcgetattr(fd, &original_) != 0) return;
  active_ = true;
  settings_to_restore = original_;
  terminal_to_restore = fd;
  stopped_and_taken_up = 0;
  window_resized = 0;

  // The redraw signals wait, blocked, for the one place that looks at them:
  // the wait for a key, which lets them in. So do the ending signals where
  // the run only marks them: the mark is looked at before every wait.
  const bool only_marked = ending_signals_caught();
  sigset_t redraw_set;
  sigemptyset(&redraw_set);
  for (int s : redraw_signals) sigaddset(&redraw_set, s);
  if (only_marked)
    for (int s : ending_signals) sigaddset(&redraw_set, s);
  ::sigprocmask(SIG_BLOCK, &redraw_set, &mask_before_);

  int i = 0;
  for (int s : ending_signals) ::sigaction(s, nullptr, &previous_[i++]);
  for (int s : redraw_signals) ::sigaction(s, nullptr, &previous_[i++]);
  i = 0;
  // A signal the program was started to ignore (nohup, a shell without job
  // control) stays ignored.
  for (int s : ending_signals) {
    if (previous_[i++].sa_handler == SIG_IGN || only_marked) continue;
    const struct sigaction action = handler_for(s);
    ::sigaction(s, &action, nullptr);
  }
  for (int s : redraw_signals) {
    if (previous_[i++].sa_handler == SIG_IGN) continue;
    const struct sigaction action = handler_for(s);
    ::sigaction(s, &action, nullptr);
  }
  const struct termios keys = key_by_key(original_);
  ::tcsetattr(fd, TCSANOW, &keys);
}

KeyByKeyTerminal::~KeyByKeyTerminal() {
  if (!active_) return;
  ::tcsetattr(fd_, TCSANOW, &original_);
  terminal_to_restore = -1;
  int i = 0;
  for (int s : ending_signals) ::sigaction(s, &previous_[i++], nullptr);
  for (int s : redraw_signals) ::sigaction(s, &previous_[i++], nullptr);
  ::sigprocmask(SIG_SETMASK, &mask_before_, nullptr);
}

KeyByKeyTerminal::Event KeyByKeyTerminal::next(char& key, int within_ms) {
  for (;;) {
    if (stopped_and_taken_up) {
      stopped_and_taken_up = 0;
      window_resized = 0;
      // The Ctrl+Z handler gave its signal back to the stop; it takes the
      // next one again, then the keys come one by one again.
      if (previous_[std::size(ending_signals)].sa_handler != SIG_IGN) {
        const struct sigaction action = handler_for(SIGTSTP);
        ::sigaction(SIGTSTP, &action, nullptr);
      }
      const struct termios keys = key_by_key(original_);
      ::tcsetattr(fd_, TCSANOW, &keys);
      return Event::redraw;
    }
    if (window_resized) {
      window_resized = 0;
      return Event::redraw;
    }
    if (ending_signal() != 0) return Event::ending;
    // The redraw signals are let in only while waiting here, so none comes
    // between the look at the flags above and the wait.
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd_, &readable);
    const struct timespec within {within_ms / 1000, (within_ms % 1000) * 1000000L};
    const int ready = ::pselect(fd_ + 1, &readable, nullptr, nullptr, within_ms >= 0 ? &within : nullptr, &mask_before_);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Event::end_of_input;
    }
    if (ready == 0) return Event::quiet;
    const ssize_t got = ::read(fd_, &key, 1);
    if (got == 1) return Event::key;
    // Stopped in the read (a program in the background reading its
    // terminal) and taken up again: the flags first.
    if (got < 0 && errno == EINTR) continue;
    return Event::end_of_input;
  }
}

void KeyByKeyTerminal::drop_typed_ahead() {
  if (active_) ::tcflush(fd_, TCIFLUSH);
}

void EndOfFileKeyOff::switch_off() {
  if (!ending_signals_caught() || ::tcgetattr(fd_, &original_) != 0) return;
  struct termios off = original_;
  off.c_cc[VEOF] = _POSIX_VDISABLE;
  active_ = ::tcsetattr(fd_, TCSANOW, &off) == 0;
}

void EndOfFileKeyOff::put_back() { ::tcsetattr(fd_, TCSANOW, &original_); }

WindowSize window_size(int fd) {
  struct winsize size {};
  if (fd < 0 || ::ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

std::string small_window_note(WindowSize size) {
  if (size.columns <= 0 || size.lines <= 0) return {};
  // The text area scrolls as a window of 24 lines does, so 24 show the
  // whole screen; line 25 is never written.
  if (size.columns >= screen_columns && size.lines >= screen_lines) return {};
  // One wording for every size, whole from 39 columns; a narrower window
  // shows as much of it as its line holds.
  const std::string note =
      "WINDOW " + std::to_string(size.columns) + " X " + std::to_string(size.lines) + " TOO SMALL - NEED 80 X 24";
  return note.substr(0, std::size_t(size.columns));
}

ConsoleStreams standard_console_streams() {
  // Each program of the package hands standard input on to the other by
  // replacing itself; answers read ahead into a buffer would be lost with
  // it. A terminal gives one line at a time, or one key at a time when the
  // console reads it key by key, and a file is set back to the first unread
  // answer before the hand-over; anything else (a pipe) is read as typed,
  // never beyond the current line.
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
