#pragma once

#include <optional>
#include <string_view>

#include "data/session.hpp"
#include "entry/line_code.hpp"
#include "flow/steps.hpp"

class Console;

// Module option 2: the utilities/edit menu, one pass (the menu, one answer
// and what it starts); returns the next step. Every pass that does not leave
// the menu returns Step::edit_menu, so a whole afternoon of edits runs as
// passes of the dispatch loop, never as nested calls.
Step run_edit_menu(Session& s, Console& console);

// The line code typed as the whole answer: upper case, or the whole code in
// lower case ("h5a"); mixed case ("H5a") and anything else is no line code.
std::optional<LineCode> typed_line_code(std::string_view answer);
