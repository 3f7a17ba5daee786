#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"

// What the console needs to know about the real terminal, and the one place
// where it reads the keyboard other than a line at a time.

// A terminal that takes no escape sequences: TERM unset, empty or "dumb".
// Its screen is cleared with a form feed.
bool is_dumb_terminal(const char* term);

// Waits for one key press on the terminal `fd`, without Return and without
// echo. The terminal's settings are put back afterwards, also when the wait
// is ended by a signal (Ctrl+C, a hang-up, a kill). False when the keyboard
// is at its end.
bool wait_for_key_press(int fd);

// `text` with every control character (which a terminal would act on)
// shown as "?": for names from outside, such as arguments and directories.
std::string printable_text(std::string_view text);

// The program's console streams: standard input and output, with what the
// process's terminal (if any) needs.
ConsoleStreams standard_console_streams();
