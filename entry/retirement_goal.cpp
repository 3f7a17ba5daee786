// The retirement goal screen: H(1) the client's age, H(2) the retirement
// age with the age check, H(3) the desired income with its projected-income
// note and the averaging to a later age.
#include "calc/column_figures.hpp"
#include "calc/income_requirement.hpp"
#include "console/console.hpp"
#include "data/stored_number.hpp"
#include "entry/answer_forms.hpp"
#include "entry/entry_frames.hpp"
#include "entry/entry_items.hpp"
#include "entry/entry_screens.hpp"

namespace {

constexpr float demonstration_client_age = 45;

void set_years_to_go(Session& s) {
  s.current.years_to_go = stored(double(s.current.retirement_age) - s.client.current_age);
  s.proposed.years_to_go = stored(double(s.proposed.retirement_age) - s.client.current_age);
}

void show_age_check_message(Console& console) {
  console.clear_screen();
  print_empty_line(console);
  print_empty_line(console);
  console.print_line("YOUR INPUTED RETIREMENT AGE IS THE SAME AS CURRENT AGE. THE PROGRAM WILL");
  console.print_line("NOT COMPUTE. PLEASE REENTER DATA");
  print_empty_line(console);
  print_empty_line(console);
  // Any answer goes on to H(1) again; what was typed is not kept.
  console.read_number("PRESS RETURN TO CONTINUE:...   ");
}

// The plain projection of both columns, stopped before the income sources.
void preview_income_requirement(Session& s) {
  s.state.averaging_pass = 1;
  project_income_requirement(s, Projection::preview);
  s.state.averaging_pass = 0;
}

// Whatever future age is typed, the saved ages take the retirement age as it
// stands. For an age that qualifies that starts the averaging; for one that
// does not it keeps an age saved by an earlier averaging from turning the
// averaging back on and, through the computation, from replacing the
// retirement age the adviser typed.
void save_retirement_age_for_averaging(Column& column) {
  column.retirement_age_entered = column.retirement_age;
  column.retirement_age_before_average = column.retirement_age;
}

void show_projected_income_note(Session& s, Console& console) {
  const Column& c = s.current;
  print_empty_line(console);
  console.print_text("NOTE: Based on Retirement age (");
  console.print_formatted("###", {c.retirement_age});
  console.print_text(") and Inflation Rate of ");
  console.print_formatted("##.##%", {c.inflation_rate});
  console.print_line("  the Projected");
  console.print_text("      Required Income at Retirement in ");
  console.print_formatted("###", {c.years_to_go});
  console.print_text(" years will be ");
  console.print_formatted("$###,###", {c.future_monthly_income});
  console.print_line(" per month.");
  console.print_line("      This figure does not account for any inflation during retirement. As");
  console.print_line("      a suggestion, you have the option to use an average figure for the");
  console.print_line("      amount and a future amount say at age 85. To do this input the age");
  console.print_line("      at which you want the average based or just press return to not use.");
  print_empty_line(console);
}

void ask_current_average_to_age(Session& s, Console& console) {
  Column& c = s.current;
  c.average_to_age = console.read_number("FUTURE AGE TO USE WITH RETIREMENT AGE FOR AVERAGE:.... ");
  const bool qualifies = c.average_to_age > c.retirement_age;
  save_retirement_age_for_averaging(c);
  if (!qualifies) return;
  // The preview projects to the midpoint of the two ages; the years to go
  // keep that averaged value until the next computation.
  c.retirement_age = stored((double(c.retirement_age) + c.average_to_age) / 2.0);
  preview_income_requirement(s);
  c.retirement_age = c.retirement_age_before_average;
  print_value(console, "      New Adjusted Monthly Required Income at Retirement will be ", "$###,###",
              c.future_monthly_income);
}

void current_mode_note_and_averaging(Session& s, Console& console) {
  preview_income_requirement(s);
  show_projected_income_note(s, console);
  ask_current_average_to_age(s, console);
}

// The note names the CURRENT retirement age as entered, not an averaged one.
void proposed_averaging_note(Session& s, Console& console) {
  Column& c = s.current;
  const bool averaged = column_is_averaged(c);
  const float age_before_note = c.retirement_age;
  put_back_entered_retirement_age(c);
  print_empty_line(console);
  if (averaged) {
    print_free_number(console, "NOTE: The Current Situation is using the Average between Retirement Age ",
                      c.retirement_age);
    console.print_text("      and Age ");
    console.print_number(c.average_to_age);
  } else {
    print_free_number(console, "NOTE: The Current Situation is NOT using an Average between Retirement Age ",
                      c.retirement_age);
    console.print_text("      and ANY Age");
  }
  console.print_line(" to Allow for future inflation in Retirement Income Required.");
  console.print_line("      To Apply the Strategy to the Proposed Requirement, Input Age for the");
  console.print_line("      application of the average or Just Press Return to Not Use.");
  print_empty_line(console);
  c.retirement_age = age_before_note;

  Column& p = s.proposed;
  p.average_to_age = console.read_number("FUTURE AGE TO USE WITH PROPOSED RETIREMENT AGE FOR AVERAGE:.... ");
  // The proposed averaged income is worked out by the computation only.
  save_retirement_age_for_averaging(p);
}

}  // namespace

void enter_h1(Session& s, Console& console) {
  if (demonstration_mode(s)) s.client.current_age = demonstration_client_age;
  print_empty_line(console);
  print_free_number(console, "H(1) CLIENTS CURRENT AGE NOTED IS:.................. ", s.client.current_age);
  s.client.age_input = console.read_number("     INPUT NEW AGE (TYPE 1 IF SAME AS CURRENT):.....  ");
  if (s.client.age_input > 1) {
    s.client.current_age = s.client.age_input;
  } else if (s.client.age_input == 1) {
    s.client.age_input = s.client.current_age;
  }
  if (!single_item_edit(s)) print_empty_line(console);
}

AgeCheck enter_h2(Session& s, Console& console) {
  if (compare_layout(s)) {
    put_back_entered_retirement_age(s.current);
    print_free_number(console, "H(2) CURRENT AGE CLIENT TO RETIRE:.................. ", s.current.retirement_age);
    s.proposed.retirement_age = ask_type_one_if_same(
        console, "     PROPOSED AGE (TYPE 1 IF SAME AS CURRENT):......  ", s.current.retirement_age);
    if (single_item_edit(s)) s.proposed.average_to_age = 0;
  } else {
    s.current.retirement_age = ask_replacing(console, "H(2) CURRENT AGE CLIENT TO RETIRE:..................  ");
    if (single_item_edit(s)) s.current.average_to_age = 0;
  }
  // The one refusal of the whole entry: no years to go would leave nothing
  // to compute.
  if (s.client.current_age == s.current.retirement_age) {
    show_age_check_message(console);
    return AgeCheck::failed;
  }
  set_years_to_go(s);
  return AgeCheck::passed;
}

void enter_h3(Session& s, Console& console) {
  print_empty_line(console);
  console.print_line("H(3) Desired RETIREMENT INCOME Per Month:");
  print_empty_line(console);
  if (compare_layout(s)) {
    print_value(console, "     CURRENT DESIRED MONTHLY INCOME:.................. $", "######",
                s.current.desired_income);
    s.proposed.desired_income = ask_type_one_if_same(
        console, "     PROPOSED INCOME (TYPE 1 IF SAME AS CURRENT):..... $  ", s.current.desired_income);
  } else {
    s.current.desired_income =
        ask_replacing(console, "     ENTER AMOUNT DESIRED IN CURRENT DOLLARS:......... $ ");
  }
  s.proposed.monthly_income = s.proposed.desired_income;
  s.current.monthly_income = s.current.desired_income;
  // The same flag as the columns: a layout of the CURRENT column alone gets
  // the current column's note and averaging question.
  if (compare_layout(s)) {
    proposed_averaging_note(s, console);
  } else {
    current_mode_note_and_averaging(s, console);
  }
}

Step enter_goal_screen(Session& s, Console& console) {
  print_retirement_plan_frame(console);
  enter_h1(s, console);
  // After a failed age check in a single-item edit of H2.
  if (single_item_edit(s)) return Step::edit_menu;
  if (enter_h2(s, console) == AgeCheck::failed) return Step::entry_goal_screen;
  enter_h3(s, console);
  if (ask_closing_question(console, ClosingWording::plans, s.entry.h3_correct_answer)) {
    return Step::entry_goal_screen;
  }
  return Step::entry_benefits_screen;
}
