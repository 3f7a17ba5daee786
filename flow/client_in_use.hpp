#pragma once

#include <optional>
#include <string_view>

class Console;

// The start of a session of either program, before anything of the client
// is read: the client directory is taken for this session. When another
// session has it, the screen says so and the adviser tries again (1) or
// leaves (Return alone, or the end of the typed answers); nothing is read
// or written. Leaving gives the exit status to end the program with (1),
// after a line on standard error when the screen is not a terminal. A
// session that cannot take the lock at all (a user who may not write the
// folder) meets the lock's file fault, which ends the run.
std::optional<int> open_client_session(Console& console, std::string_view program);
