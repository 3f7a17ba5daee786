#pragma once

#include <iosfwd>
#include <optional>

// What RETIRE's arguments ask for beyond today's menu: the book of clients
// (--book [DIR]) or its review (--review ...), and the book session going
// on after the module (no arguments, a book handed on). Returns the exit
// status when the run was one of these; nothing for today's program.
std::optional<int> run_book_program(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);
