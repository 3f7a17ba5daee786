#pragma once

#include <optional>
#include <string>

#include "flow/book_client.hpp"

// A book session goes on across the programs of the package: the book
// opens a client and starts the module, the module starts RETIRE again
// when it leaves, and that RETIRE brings the adviser back to the book. The
// book's absolute path passes in book_session_variable (flow/book_client.hpp:
// the module names the client of its PDF copies from it too), which the
// book sets when it opens a client; RETIRE started without arguments takes
// it only in a folder of that very book, so a value left behind elsewhere
// changes nothing.

// Notes the book for the programs that follow.
void hand_book_on(const std::string& book_path);

// The book whose client the current directory is, when this RETIRE was
// started by the module of a book session.
std::optional<std::string> book_handed_on();

// Replaces the process with RETIRE --book PATH: the way back to the book
// from a client, which also lets the client's lock go (the lock's
// descriptor does not outlive the exec). Returns only when RETIRE cannot
// start, with the reason.
std::string return_to_book(const std::string& book_path);
