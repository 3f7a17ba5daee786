// The benefits screen: H(4) Social Security and H(5) other retirement
// benefits, each typed in today's dollars and grown to retirement by its
// own yearly rate of increase.
#include "calc/growth.hpp"
#include "console/console.hpp"
#include "data/stored_number.hpp"
#include "entry/answer_forms.hpp"
#include "entry/entry_frames.hpp"
#include "entry/entry_items.hpp"
#include "entry/entry_screens.hpp"

namespace {

struct BenefitItem {
  std::string_view current_question;      // current mode
  std::initializer_list<std::string_view> note_lines;
  std::string_view current_label;         // current-vs-proposed mode
  float Column::*amount;                  // grown to retirement
  float Column::*base;                    // as typed
  float Column::*increase;
};

const BenefitItem h4_item{
    "H(4)  CURRENT Est Monthly Social Security Benefits:... $ ",
    {"      NOTE: Table Amounts of Monthly Benefits are Approximate Amounts in",
     "            TODAYS Dollars. If you want to show an amount increased by a",
     "            percentage per year until retirement, enter that percentage.",
     "            If no increase is desired, just Press Return."},
    "H(4)  CURRENT Est Monthly Social Security Benefits:... ",
    &Column::social_security,
    &Column::social_security_base,
    &Column::social_security_increase,
};

const BenefitItem h5_item{
    "H(5)  CURRENT Monthly Other Retirement Benefits:...... $ ",
    {"      NOTE: If Benefit Amount is Amount at Retirement, just Press Return.",
     "            If Benefit Amount needs to be adjusted, input percentage amount",
     "            of yearly increase until retirement."},
    "H(5)  CURRENT Monthly Other Retirement Benefits:...... ",
    &Column::other_benefits,
    &Column::other_benefits_base,
    &Column::other_benefits_increase,
};

// The years to go are those kept in the record: right after averaging was
// chosen at H(3) they are the averaged years, until the next computation.
void grow_to_retirement(Column& column, const BenefitItem& item) {
  column.*item.amount = stored(grown(column.*item.increase, column.years_to_go, column.*item.amount));
}

void enter_current_benefit(Session& s, Console& console, const BenefitItem& item) {
  Column& c = s.current;
  c.*item.amount = ask_replacing(console, item.current_question);
  print_empty_line(console);
  for (std::string_view line : item.note_lines) console.print_line(line);
  print_empty_line(console);
  c.*item.base = c.*item.amount;
  c.*item.increase = ask_replacing(console, "      CURRENT Yearly Rate of Increase for Benefits:... % ");
  grow_to_retirement(c, item);
}

void enter_proposed_benefit(Session& s, Console& console, const BenefitItem& item) {
  const Column& c = s.current;
  Column& p = s.proposed;
  print_value(console, item.current_label, "$#####", c.*item.amount);
  print_value(console, "      Adjusted for Yearly Increase in Benefits of:....  ", "##.##%", c.*item.increase);
  print_value(console, "      Based on Computation of BASE RATE Amount:....... ", "$#####", c.*item.base);
  // 1 takes the base amount in today's dollars, not the grown one.
  p.*item.amount =
      ask_type_one_if_same(console, "      PROPOSED Benefits (TYPE 1 IF SAME AS BASE RATE). $ ", c.*item.base);
  p.*item.base = p.*item.amount;
  p.*item.increase =
      ask_type_one_if_same(console, "      PROPOSED Yearly Rate of Increase ( 1 IF SAME):.. % ", c.*item.increase);
  grow_to_retirement(p, item);
}

void enter_benefit(Session& s, Console& console, const BenefitItem& item) {
  if (compare_layout(s)) {
    enter_proposed_benefit(s, console, item);
  } else {
    enter_current_benefit(s, console, item);
  }
  print_empty_line(console);
}

}  // namespace

void enter_h4(Session& s, Console& console) { enter_benefit(s, console, h4_item); }
void enter_h5(Session& s, Console& console) { enter_benefit(s, console, h5_item); }

Step enter_benefits_screen(Session& s, Console& console) {
  print_retirement_plan_frame(console);
  enter_h4(s, console);
  enter_h5(s, console);
  // The benefits screen shares its answer field with the goal screen.
  if (ask_closing_question(console, ClosingWording::plans, s.entry.h3_correct_answer)) {
    return Step::entry_benefits_screen;
  }
  return Step::entry_savings_screen;
}
