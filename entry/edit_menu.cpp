#include "entry/edit_menu.hpp"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "calc/computation.hpp"
#include "console/console.hpp"
#include "data/analysis_mode.hpp"
#include "data/delete_data.hpp"
#include "entry/entry.hpp"

namespace {

// Between the blocks of the menu: one hyphen shorter than the rule line of
// the entry screens.
constexpr std::string_view short_rule_line =
    "------------------------------------------------------------------------------";

using LineCodeName = std::pair<std::string_view, LineCode>;

// Upper-case spellings only; find_line_code derives the lower-case ones. The array size must equal
// the number of entries: a spare element would be an empty name paired with the first enumerator,
// so an empty answer would open F1.
constexpr std::array<LineCodeName, 17> line_code_names = {{
    {"F1", LineCode::F1},   {"F2", LineCode::F2},     {"F3", LineCode::F3},   {"H1", LineCode::H1},
    {"H2", LineCode::H2},   {"H3", LineCode::H3},     {"H4", LineCode::H4},   {"H5", LineCode::H5},
    {"H5A", LineCode::H5A}, {"H6", LineCode::H6},     {"D12A", LineCode::D12A}, {"H7", LineCode::H7},
    {"H8", LineCode::H8},   {"D12B", LineCode::D12B}, {"H9", LineCode::H9},   {"H10", LineCode::H10},
    {"H11", LineCode::H11},
}};

// Changes only A to Z and leaves digits alone, whatever the locale: "H5A" becomes "h5a".
std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return lower;
}

void print_lines(Console& console, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) console.print_line(line);
}

// Compares whole strings, so "H1" cannot match "H10", and blanks around a code make it unknown.
// The result points into the constant table and stays valid after the answer is gone; null means
// no line code.
const LineCodeName* find_line_code(std::string_view answer) {
  for (const LineCodeName& name : line_code_names) {
    if (answer == name.first || answer == lower_case(name.first)) return &name;
  }
  return nullptr;
}

std::string show_menu(Session& s, Console& console) {
  console.clear_screen();
  console.print_line(short_rule_line);
  console.print_line(current_mode(s) ? "UTILITIES/EDIT MENU FOR CURRENT RETIREMENT ANALYSIS"
                                     : "UTILITIES/EDIT MENU FOR PROPOSED RETIREMENT ANALYSIS");
  print_lines(console, {"----------------------------------------------------", "", ""});
  print_lines(console, {"       1. ECONOMIC ASSUMPTIONS (F(1)-F(3))",
                        "               (RATE OF RETURN - INFLATION RATE  - TAX BRACKET)", ""});
  print_lines(console, {"       2. EDIT COMPLETE - RETURN TO RETIREMENT MODULE MENU SCREEN", ""});
  print_lines(console, {"       3. DELETE ALL EXISTING DATA", ""});
  // Only mode 2 offers the way back; any other mode offers the comparison.
  console.print_line(s.ctl.analysis_mode == AnalysisMode::compare
                         ? "       4. CHANGE MODE FROM CURRENT VS PROPOSED TO CURRENT ONLY ANALYSIS"
                         : "       4. CHANGE MODE FROM CURRENT TO CURRENT VS. PROPOSED ANALYSIS");
  print_lines(console, {"", "       5. MODULE HELP/TRAINING MENU", ""});
  print_lines(console, {"       NOTE: To Edit Specific Line Number - Refer to Questionnaire",
                        "             and Enter Line Number WITHOUT the () i.e. H(4) as H4", ""});
  // Set before the answer is known, because the item functions read it to leave out parts of the
  // full entry. Paths that are not a single item have to clear it again, as finish_editing does.
  s.state.single_item_edit = 1;
  print_lines(console, {"", short_rule_line});
  // Read as text, since a code such as H5A is not a number.
  std::string answer = console.read_text("ENTER ITEM DESIRED OR LINE NUMBER FROM QUESTIONNAIRE TO EDIT: ");
  console.clear_screen();
  return answer;
}

// Waits for an answer because the next pass of the menu clears the screen and would wipe the
// message at once. The number is stored but does not affect the returned step.
Step show_entry_error(Session& s, Console& console) {
  print_lines(console, {
                           "     **** ENTRY ERROR ****",
                           "",
                           "          ------------------------------------------------------------",
                           "          Possible Error:       1. Questionnaire Line Number Incorrect",
                           "",
                           "                                2. Not an Option (Use 1 - 5  or Valid",
                           "                                   Questionnaire Line Variable)",
                           "",
                           "                                3. Use Option #2 for Main Screen",
                           "          ------------------------------------------------------------",
                           "",
                       });
  s.entry.recheck_answer = console.read_number("     PRESS RETURN FOR EDIT MENU AND RECHECK INPUT:.......... ");
  return Step::edit_menu;
}

// Puts the saved entry mode back and ends the single-item state before the computation, so that
// run_computation already sees both restored.
Step finish_editing(Session& s, Console& console) {
  s.ctl.entry_mode = s.state.saved_entry_mode;
  s.state.single_item_edit = 0;
  run_computation(s, console, ComputingNotice::shown);
  return Step::module_screen;
}

}  // namespace

std::optional<LineCode> typed_line_code(std::string_view answer) {
  const LineCodeName* name = find_line_code(answer);
  if (!name) return std::nullopt;
  return name->second;
}

Step run_edit_menu(Session& s, Console& console) {
  // Back at the menu after an item (or opened from the options menu): no
  // single item is being entered until the next answer is read.
  s.state.single_item_edit = 0;
  s.entry.edit_choice = show_menu(s, console);
  // Any answer here: the request in memory no longer names a hand-over, so
  // a reload through the options prompt reads the saved set, not the
  // working copy of an earlier hand-over.
  s.ctl.module_request = ModuleRequest::edit_menu;
  const std::string& choice = s.entry.edit_choice;

  // The hand-over itself names the request, after the working copy is
  // written; until then the request in memory is the edit menu's.
  if (choice == "5") return Step::hand_over_help;
  if (choice == "4") {
    toggle_analysis_mode(s);
    return Step::edit_menu;
  }
  if (choice == "3") return delete_all_data(s, console);
  if (choice == "2") return finish_editing(s, console);

  // Stays above the single-item edit and above the ENTRY ERROR screen.
  print_lines(console, {"EDITING DATA ITEMS:", "-------------------", "", ""});
  const LineCodeName* code = find_line_code(choice);
  if (code) s.entry.edit_choice = std::string(code->first);
  if (choice == "1") return enter_assumptions_group(s, console);
  if (code) return enter_item(s, console, code->second);
  return show_entry_error(s, console);
}
