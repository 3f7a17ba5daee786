/*
 * Draws the parts that the entry screens share: the frames at the top, labelled values, and the
 * questions at the end. All output and input go through the Console passed in, and nothing is kept
 * here; the closing answer is written to a field the caller supplies.
 */
#include "entry/entry_frames.hpp"

#include <stdexcept>

#include "console/console.hpp"
#include "console/screen_frames.hpp"

void print_empty_line(Console& console) { console.print_line(""); }

void print_assumptions_frame(Console& console) {
  console.clear_screen();
  print_rule_line(console);
  console.print_line("ECONOMIC ASSUMPTIONS");
  console.print_line("--------------------");
  print_empty_line(console);
}

void print_retirement_plan_frame(Console& console) {
  console.clear_screen();
  print_rule_line(console);
  console.print_line("INPUT FOR RETIREMENT ANALYSIS");
  console.print_line("-----------------------------");
  print_empty_line(console);
}

// The label leaves the line open and the final true ends it after the value, so both stand on one
// line.
void print_value(Console& console, std::string_view label, const Picture& picture, float value) {
  console.print_text(label);
  console.print_formatted(picture, {value}, true);
}

void print_free_number(Console& console, std::string_view label, float value) {
  console.print_text(label);
  console.print_number(value, true);
}

namespace {

std::string_view closing_prompt(ClosingWording wording) {
  switch (wording) {
    case ClosingWording::assumptions: return "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN  ";
    case ClosingWording::plans: return "CORRECT=PRESS RETURN - REEDIT TYPE 1 AND PRESS RETURN  ";
    case ClosingWording::last_screen: return "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN   ";
  }
  // Reached only by a value outside the enumerators; without it the function would end with no
  // result.
  throw std::logic_error("unknown closing question");
}

}  // namespace

// Only exactly 1 means REEDIT; 0 or 2 counts as CORRECT. The answer is stored in either case.
bool ask_closing_question(Console& console, ClosingWording wording, float& answer) {
  print_rule_line(console);
  answer = console.read_number(closing_prompt(wording));
  return answer == 1;
}

void ask_to_continue(Console& console) {
  print_empty_line(console);
  // Any answer goes on; what was typed is not kept.
  console.read_number("Press Return to Continue  ");
}
