#include "console/ending_signals.hpp"

#include <csignal>
#include <cstdlib>

namespace {

volatile std::sig_atomic_t caught_signal = 0;
bool handlers_installed = false;

extern "C" void mark_ending(int signal_number) { caught_signal = signal_number; }

}  // namespace

void catch_ending_signals() {
  for (int s : ending_signal_numbers) {
    struct sigaction previous {};
    ::sigaction(s, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the signal must cut a wait for the keyboard short.
    action.sa_flags = 0;
    action.sa_handler = mark_ending;
    ::sigaction(s, &action, nullptr);
  }
  handlers_installed = true;
}

bool ending_signals_caught() { return handlers_installed; }

int ending_signal() { return caught_signal; }

void end_by_signal(int signal_number) {
  ::signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal_number);
  std::_Exit(128 + signal_number);
}
