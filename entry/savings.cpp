// The savings screen: H(5A) cash and investments with their yearly
// contribution H(6), and D(12A) the IRA/Keogh and annuity balance with its
// yearly addition H(7) and yield H(8).
#include "console/console.hpp"
#include "entry/answer_forms.hpp"
#include "entry/column_item.hpp"
#include "entry/entry_frames.hpp"
#include "entry/entry_items.hpp"
#include "entry/entry_screens.hpp"

namespace {

// The second line of H(5A) and H(6): the CURRENT value's label beside a
// PROPOSED question, and the question itself in current mode.
constexpr std::string_view in_addition_line = "      (In addition to IRA/Keogh, Pension & Annuities): $";
constexpr std::string_view in_addition_prompt = "      (In addition to IRA/Keogh, Pension & Annuities): $ ";

const ColumnItem h5a_item{
    .heading = "H(5A) CURRENT Cash & Investments set aside for Retirement",
    .current_label = in_addition_line,
    .proposed_prompt = "      PROPOSED Amounts (TYPE 1 IF SAME):.............. $ ",
    .current_prompt = in_addition_prompt,
    .ask_current = ask_replacing,
    .value = &Column::cash_investments,
};

const ColumnItem h6_item{
    .heading = "H(6)  CURRENT Amount each year to contribute for retirement",
    .current_label = in_addition_line,
    .proposed_prompt = "      PROPOSED AMOUNT (TYPE 1 IF SAME):............... $ ",
    .current_prompt = in_addition_prompt,
    .ask_current = ask_replacing,
    .value = &Column::yearly_savings,
    .additions_value = &Column::cash_additions_value,
};

const ColumnItem d12a_item{
    .current_label = "D(12A)CURRENT Balance in IRA/Keogh & Annuities:....... $",
    .proposed_prompt = "      PROPOSED Balance (TYPE 1 IF SAME):.............. $ ",
    .current_prompt = "D(12A)CURRENT Balance in IRA/Keogh & Annuities:....... $ ",
    .ask_current = ask_replacing,
    .value = &Column::ira_balance,
};

const ColumnItem h7_item{
    .current_label = "H(7)  CURRENT Yearly Addition to IRA/Keogh & Annuities:$",
    .proposed_prompt = "      PROPOSED Contribution (TYPE 1 IF SAME):......... $ ",
    .current_prompt = "H(7)  CURRENT Yearly Addition to IRA/Keogh & Annuities:$ ",
    .ask_current = ask_replacing,
    .value = &Column::ira_yearly_addition,
    .additions_value = &Column::ira_additions_value,
};

const ColumnItem h8_item{
    .current_label = "H(8)  CURRENT Yield on IRA/Keogh & Annuity Accounts:.. % ",
    .current_picture = "##.##",
    .proposed_prompt = "      PROPOSED Yield (TYPE 1 IF SAME):................ % ",
    .current_prompt = "H(8)  CURRENT Yield on IRA/Keogh/Annuities(D=10%):.... % ",
    .ask_current = ask_with_default_ten,
    .value = &Column::ira_yield,
};

// The entry mode 1 asks for a confirmation after H(7) and puts H(8) on a
// screen of its own.
bool savings_screen_is_split(const Session& s) { return s.ctl.entry_mode == EntryMode::assumptions_supplied; }

Step after_h8(Session& s, Console& console) {
  if (ask_closing_question(console, ClosingWording::plans, s.entry.h8_correct_answer)) {
    return Step::entry_savings_screen;
  }
  return Step::entry_pension_screen;
}

}  // namespace

void enter_h5a(Session& s, Console& console) { enter_column_item(s, console, h5a_item); }

void enter_h6(Session& s, Console& console) { enter_column_item(s, console, h6_item); }

void enter_d12a(Session& s, Console& console) { enter_column_item(s, console, d12a_item); }

void enter_h7(Session& s, Console& console) { enter_column_item(s, console, h7_item); }

void enter_h8(Session& s, Console& console) { enter_column_item(s, console, h8_item); }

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
