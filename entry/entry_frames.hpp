#pragma once

#include <string_view>

#include "console/picture.hpp"
#include "data/analysis_mode.hpp"
#include "data/session.hpp"

class Console;

// What every entry screen shares: its frame, the way a stored value is shown
// beside its question, and the questions that only continue or repeat.

inline bool single_item_edit(const Session& s) { return s.state.single_item_edit == 1; }
// In current-vs-proposed mode every item shows the CURRENT value and writes
// only the PROPOSED one.

void print_empty_line(Console& console);
// Cleared screen, rule line, "ECONOMIC ASSUMPTIONS" underlined, empty line.
void print_assumptions_frame(Console& console);
// Cleared screen, rule line, "INPUT FOR RETIREMENT ANALYSIS" underlined, empty line.
void print_retirement_plan_frame(Console& console);

// The label, then the value through the picture, then the line end.
void print_value(Console& console, std::string_view label, const Picture& picture, float value);
// The label, then the value as a free-format number, then the line end.
void print_free_number(Console& console, std::string_view label, float value);

// The three wordings of the CORRECT/REEDIT question.
enum class ClosingWording {
  assumptions,  // "REEDIT=", two trailing blanks
  plans,        // "REEDIT " without "=", two trailing blanks
  last_screen,  // "REEDIT=", three trailing blanks
};
// The rule line and the question; true when the answer is 1 (REEDIT).
bool ask_closing_question(Console& console, ClosingWording wording, float& answer);

// "Press Return to Continue  " after H(3) and H(5) in a single-item edit.
void ask_to_continue(Console& console);
