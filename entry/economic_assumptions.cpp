// The economic assumptions screen: F(1)-F(3) and the after-tax rates.
#include "calc/column_figures.hpp"
#include "console/console.hpp"
#include "entry/answer_forms.hpp"
#include "entry/entry_frames.hpp"
#include "entry/entry_items.hpp"
#include "entry/entry_screens.hpp"

namespace {

// Holds what differs between the three rates, so that enter_rate can serve them all. The member
// pointers name a field without an object: rate is applied to s.current as well as s.proposed,
// while previous and proposed_answer point into s.entry. One call uses only one of those two:
// previous when the CURRENT rate is asked, proposed_answer when the PROPOSED one is.
struct RateItem {
  std::string_view current_label;
  std::string_view proposed_label;
  std::string_view proposed_prompt;
  Picture picture;
  float Column::*rate;
  float EntryState::*previous;
  float EntryState::*proposed_answer;
};

constexpr std::string_view current_rate_prompt = "      NEW RATE  (PRESS RETURN FOR SAME):.......... % ";

const RateItem f1_item{
    "F(1)  CURRENT BEFORE-TAX  Yield Rate:............. % ",
    "    * PROPOSED RATE (AS INDICATED):............... % ",
    "      NEW PROPOSED RATE (RETURN FOR SAME *):...... % ",
    "##.##",
    &Column::before_tax_yield,
    &EntryState::f1_previous,
    &EntryState::f1_proposed_new,
};

const RateItem f2_item{
    "F(2)  CURRENT Annual Inflation Rate:.............. % ",
    "    * PROPOSED RATE (AS INDICATED):............... % ",
    "      NEW PROPOSED RATE (RETURN FOR SAME *):...... % ",
    "##.##",
    &Column::inflation_rate,
    &EntryState::f2_previous,
    &EntryState::f2_proposed_new,
};

// A bracket of 100 must fit, hence the wider picture.
const RateItem f3_item{
    "F(3)  CURRENT Marginal Tax Bracket:............... %",
    "    * PROPOSED RATE (AS INDICATED):............... %",
    "      NEW PROPOSED RATE (RETURN FOR SAME * ):..... % ",
    "###.##",
    &Column::tax_bracket,
    &EntryState::f3_previous,
    &EntryState::f3_proposed_new,
};

void enter_rate(Session& s, Console& console, const RateItem& item) {
  print_value(console, item.current_label, item.picture, s.current.*item.rate);
  if (compare_layout(s)) {
    print_value(console, item.proposed_label, item.picture, s.proposed.*item.rate);
    ask_proposed_rate(console, item.proposed_prompt, s.proposed.*item.rate, s.entry.*item.proposed_answer);
  } else {
    ask_current_rate(console, current_rate_prompt, s.current.*item.rate, s.entry.*item.previous);
  }
}

// Computes before it prints, so the figures follow from the yield and bracket just entered. Both
// columns are computed in either layout; without compare_layout the PROPOSED one is just not
// shown.
void show_after_tax_rates(Session& s, Console& console, AssumptionsRun run) {
  print_empty_line(console);
  compute_after_tax_rates(s);
  print_value(console, "  CURRENT AFTER-TAX RATE (EXCEPT FOR IRA/PENSION/ANNUITY):....", "##.##%",
              s.current.after_tax_rate);
  if (compare_layout(s)) {
    print_value(console, "  PROPOSED AFTER-TAX RATE (EXCEPT FOR IRA/PENSION/ANNUITY):...", "##.##%",
                s.proposed.after_tax_rate);
  }
  if (run == AssumptionsRun::full_entry) console.print_line("  (NOTE: This Can Be Changed in EDIT DATA # 1)");
}

}  // namespace

void enter_f1(Session& s, Console& console) {
  enter_rate(s, console, f1_item);
  print_empty_line(console);
}

void enter_f2(Session& s, Console& console) {
  enter_rate(s, console, f2_item);
  print_empty_line(console);
}

void enter_f3(Session& s, Console& console) {
  enter_rate(s, console, f3_item);
  // On the full screen show_after_tax_rates prints an empty line of its own next, so the CURRENT
  // layout gets two empty lines here and the comparison one.
  if (!compare_layout(s)) print_empty_line(console);
}

void compute_after_tax_rates(Session& s) {
  s.current.after_tax_rate = after_tax(s.current.tax_bracket, s.current.before_tax_yield);
  s.proposed.after_tax_rate = after_tax(s.proposed.tax_bracket, s.proposed.before_tax_yield);
}

// Chooses the column by the same test as enter_rate, so the refreshed rate belongs to the column
// that was just asked; the other column keeps its stored after-tax rate. The two tests must change
// together.
void compute_entered_after_tax_rate(Session& s) {
  Column& entered = compare_layout(s) ? s.proposed : s.current;
  entered.after_tax_rate = after_tax(entered.tax_bracket, entered.before_tax_yield);
}

Step enter_assumptions_screen(Session& s, Console& console, AssumptionsRun run) {
  // As edit menu item 1 the screen runs whole, not as one item.
  if (run == AssumptionsRun::edit_item) s.state.single_item_edit = 0;
  print_assumptions_frame(console);
  enter_f1(s, console);
  enter_f2(s, console);
  enter_f3(s, console);
  show_after_tax_rates(s, console, run);

  print_empty_line(console);
  // A REEDIT is a returned step, not a loop. It has to match the run: the edit run repeats through
  // the group step, which keeps AssumptionsRun::edit_item, so a later CORRECT still leads to the
  // edit menu and not on to the goal screen.
  if (ask_closing_question(console, ClosingWording::assumptions, s.entry.assumptions_correct_answer)) {
    return run == AssumptionsRun::edit_item ? Step::entry_assumptions_group : Step::entry_assumptions_screen;
  }
  return run == AssumptionsRun::edit_item ? Step::edit_menu : Step::entry_goal_screen;
}
