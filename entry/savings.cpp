// The savings screen: H(5A) cash and investments with their yearly
// contribution H(6), and D(12A) the IRA/Keogh and annuity balance with its
// yearly addition H(7) and yield H(8).
#include "console/console.hpp"
#include "entry/answer_forms.hpp"
#include "entry/entry_frames.hpp"
#include "entry/entry_items.hpp"
#include "entry/entry_screens.hpp"

namespace {

// The second line of H(5A) and H(6): the CURRENT value's label beside a
// PROPOSED question, and the question itself in current mode.
constexpr std::string_view in_addition_line = "      (In addition to IRA/Keogh, Pension & Annuities): $";
constexpr std::string_view in_addition_prompt = "      (In addition to IRA/Keogh, Pension & Annuities): $ ";

// The entry mode 1 asks for a confirmation after H(7) and puts H(8) on a
// screen of its own.
bool savings_screen_is_split(const Session& s) { return s.ctl.entry_mode == 1; }

Step after_h8(Session& s, Console& console) {
  if (ask_closing_question(console, ClosingWording::plans, s.entry.h8_correct_answer)) {
    return Step::entry_savings_screen;
  }
  return Step::entry_pension_screen;
}

}  // namespace

void enter_h5a(Session& s, Console& console) {
  console.print_text("H(5A) CURRENT Cash & Investments set aside for Retirement", true);
  if (proposed_column_entered(s)) {
    print_free_number(console, in_addition_line, s.current.cash_investments);
    s.proposed.cash_investments = ask_type_one_if_same(
        console, "      PROPOSED Amounts (TYPE 1 IF SAME):.............. $ ", s.current.cash_investments);
  } else {
    s.current.cash_investments = ask_replacing(console, in_addition_prompt);
  }
  print_empty_line(console);
}

// The value of the yearly additions is left alone by a computation whose
// yearly amount is 0, so it is cleared here for the amount about to be typed.
void enter_h6(Session& s, Console& console) {
  console.print_text("H(6)  CURRENT Amount each year to contribute for retirement", true);
  if (proposed_column_entered(s)) {
    print_free_number(console, in_addition_line, s.current.yearly_savings);
    s.proposed.cash_additions_value = 0;
    s.proposed.yearly_savings = ask_type_one_if_same(
        console, "      PROPOSED AMOUNT (TYPE 1 IF SAME):............... $ ", s.current.yearly_savings);
  } else {
    s.current.cash_additions_value = 0;
    s.current.yearly_savings = ask_replacing(console, in_addition_prompt);
  }
  print_empty_line(console);
}

void enter_d12a(Session& s, Console& console) {
  if (proposed_column_entered(s)) {
    print_free_number(console, "D(12A)CURRENT Balance in IRA/Keogh & Annuities:....... $", s.current.ira_balance);
    s.proposed.ira_balance = ask_type_one_if_same(
        console, "      PROPOSED Balance (TYPE 1 IF SAME):.............. $ ", s.current.ira_balance);
  } else {
    s.current.ira_balance = ask_replacing(console, "D(12A)CURRENT Balance in IRA/Keogh & Annuities:....... $ ");
  }
  print_empty_line(console);
}

void enter_h7(Session& s, Console& console) {
  if (proposed_column_entered(s)) {
    print_free_number(console, "H(7)  CURRENT Yearly Addition to IRA/Keogh & Annuities:$",
                      s.current.ira_yearly_addition);
    s.proposed.ira_additions_value = 0;
    s.proposed.ira_yearly_addition = ask_type_one_if_same(
        console, "      PROPOSED Contribution (TYPE 1 IF SAME):......... $ ", s.current.ira_yearly_addition);
  } else {
    s.current.ira_additions_value = 0;
    s.current.ira_yearly_addition =
        ask_replacing(console, "H(7)  CURRENT Yearly Addition to IRA/Keogh & Annuities:$ ");
  }
  print_empty_line(console);
}

void enter_h8(Session& s, Console& console) {
  if (proposed_column_entered(s)) {
    print_value(console, "H(8)  CURRENT Yield on IRA/Keogh & Annuity Accounts:.. % ", "##.##", s.current.ira_yield);
    s.proposed.ira_yield = ask_type_one_if_same(
        console, "      PROPOSED Yield (TYPE 1 IF SAME):................ % ", s.current.ira_yield);
  } else {
    s.current.ira_yield = ask_with_default_ten(console, "H(8)  CURRENT Yield on IRA/Keogh/Annuities(D=10%):.... % ");
  }
  print_empty_line(console);
}

Step enter_savings_screen(Session& s, Console& console) {
  print_retirement_plan_frame(console);
  enter_h5a(s, console);
  enter_h6(s, console);
  enter_d12a(s, console);
  enter_h7(s, console);
  if (savings_screen_is_split(s)) {
    print_empty_line(console);
    print_empty_line(console);
    if (ask_closing_question(console, ClosingWording::assumptions, s.entry.additions_correct_answer)) {
      return Step::entry_benefits_screen;
    }
    return Step::entry_h8_screen;
  }
  enter_h8(s, console);
  return after_h8(s, console);
}

Step enter_h8_screen(Session& s, Console& console) {
  print_retirement_plan_frame(console);
  enter_h8(s, console);
  return after_h8(s, console);
}
