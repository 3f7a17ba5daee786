// The pension screen: D(12B) the pension balance with its yearly
// contribution H(9) and yield H(10), and H(11) the sale of assets at
// retirement; the full entry then computes the analysis.
#include "calc/computation.hpp"
#include "console/console.hpp"
#include "entry/answer_forms.hpp"
#include "entry/entry_frames.hpp"
#include "entry/entry_items.hpp"
#include "entry/entry_screens.hpp"

void enter_d12b(Session& s, Console& console) {
  if (proposed_column_entered(s)) {
    print_free_number(console, "D(12B) CURRENT Balance in Pension Accounts:........... $ ", s.current.pension_balance);
    s.proposed.pension_balance = ask_type_one_if_same(
        console, "       PROPOSED Balance (TYPE 1 IF SAME):............. $  ", s.current.pension_balance);
  } else {
    s.current.pension_balance = ask_replacing(console, "D(12B) CURRENT Balance in Pension Accounts:........... $ ");
  }
  print_empty_line(console);
}

// The value of the yearly contributions is left alone by a computation whose
// yearly amount is 0, so it is cleared here for the amount about to be typed.
void enter_h9(Session& s, Console& console) {
  if (proposed_column_entered(s)) {
    print_free_number(console, "H(9)  CURRENT Yearly Contribution to Pension Accounts: $ ",
                      s.current.pension_yearly_contribution);
    s.proposed.pension_additions_value = 0;
    s.proposed.pension_yearly_contribution =
        ask_type_one_if_same(console, "      PROPOSED Contribution (TYPE 1 IF SAME):......... $  ",
                             s.current.pension_yearly_contribution);
  } else {
    s.current.pension_additions_value = 0;
    s.current.pension_yearly_contribution =
        ask_replacing(console, "H(9)   CURRENT Yearly Contribution to Pension Accounts:$ ");
  }
  print_empty_line(console);
}

// No empty line follows H(10); H(11) begins with one.
void enter_h10(Session& s, Console& console) {
  if (proposed_column_entered(s)) {
    print_value(console, "H(10) CURRENT Yield on Pension Accounts:.............. % ", "##.##",
                s.current.pension_yield);
    s.proposed.pension_yield = ask_type_one_if_same(
        console, "      PROPOSED Yield (TYPE 1 IF SAME):................ % ", s.current.pension_yield);
  } else {
    s.current.pension_yield =
        ask_with_default_ten(console, "H(10)  CURRENT Yield on Pension Accounts: (D=10%):.... % ");
  }
}

void enter_h11(Session& s, Console& console) {
  print_empty_line(console);
  if (proposed_column_entered(s)) {
    print_free_number(console, "H(11) Sale of Assets at Retirement (Home,Business, etc)$ ", s.current.sale_of_assets);
    s.proposed.sale_of_assets = ask_type_one_if_same(
        console, "      PROPOSED Sale of Assets (TYPE 1 IF SAME):....... $  ", s.current.sale_of_assets);
  } else {
    s.current.sale_of_assets =
        ask_replacing(console, "H(11) Sale of Assets at Retirement (Home,Business, etc)$ ");
  }
  print_empty_line(console);
}

Step enter_pension_screen(Session& s, Console& console) {
  print_retirement_plan_frame(console);
  enter_d12b(s, console);
  enter_h9(s, console);
  enter_h10(s, console);
  enter_h11(s, console);
  print_empty_line(console);
  console.print_text("COMPUTING - WAIT FOR NEXT INSTRUCTION", true);
  // The demonstration shows the sample's own figures, whatever was typed.
  if (!demonstration_mode(s)) run_computation(s, console, false);
  if (ask_closing_question(console, ClosingWording::last_screen, s.entry.h9_correct_answer)) {
    return Step::entry_pension_screen;
  }
  return Step::module_screen;
}
