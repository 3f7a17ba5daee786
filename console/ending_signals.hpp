#pragma once

#include <csignal>

// Ctrl+C, Ctrl+\, a kill (SIGTERM) and a hang-up (SIGHUP) ask the run to
// end. Once caught for the run, a signal only marks the run as ending; the
// next wait for the keyboard (or the one under way, which the signal cuts
// short) turns the mark into FatalFault::ended_by_signal, so that the flow
// keeps the adviser's work before the run ends. No file is touched in the
// handler.

// Installs the marking handlers for the rest of the run. A signal the
// program was started to ignore (nohup) stays ignored.
void catch_ending_signals();

// Whether catch_ending_signals() has run: where it has not (a program that
// keeps nothing), the keyboard wait ends the run at the signal as before.
bool ending_signals_caught();

// The signal that asked the run to end, or 0.
int ending_signal();

// The signals concerned, for blocking them around the keyboard wait.
inline constexpr int ending_signal_numbers[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// Ends the process by the signal that asked for it, with the signal's own
// action, so that the caller still sees "killed by SIGINT".
[[noreturn]] void end_by_signal(int signal_number);
