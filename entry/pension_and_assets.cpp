// The pension screen: D(12B) the pension balance with its yearly
// contribution H(9) and yield H(10), and H(11) the sale of assets at
// retirement; the full entry then computes the analysis.
#include "calc/computation.hpp"
#include "console/console.hpp"
#include "entry/answer_forms.hpp"
#include "entry/column_item.hpp"
#include "entry/entry_frames.hpp"
#include "entry/entry_items.hpp"
#include "entry/entry_screens.hpp"

namespace {

const ColumnItem d12b_item{
    .current_label = "D(12B) CURRENT Balance in Pension Accounts:........... $ ",
    .proposed_prompt = "       PROPOSED Balance (TYPE 1 IF SAME):............. $  ",
    .current_prompt = "D(12B) CURRENT Balance in Pension Accounts:........... $ ",
    .ask_current = ask_replacing,
    .value = &Column::pension_balance,
};

const ColumnItem h9_item{
    .current_label = "H(9)  CURRENT Yearly Contribution to Pension Accounts: $ ",
    .proposed_prompt = "      PROPOSED Contribution (TYPE 1 IF SAME):......... $  ",
    .current_prompt = "H(9)   CURRENT Yearly Contribution to Pension Accounts:$ ",
    .ask_current = ask_replacing,
    .value = &Column::pension_yearly_contribution,
    .additions_value = &Column::pension_additions_value,
};

const ColumnItem h10_item{
    .current_label = "H(10) CURRENT Yield on Pension Accounts:.............. % ",
    .current_picture = "##.##",
    .proposed_prompt = "      PROPOSED Yield (TYPE 1 IF SAME):................ % ",
    .current_prompt = "H(10)  CURRENT Yield on Pension Accounts: (D=10%):.... % ",
    .ask_current = ask_with_default_ten,
    .value = &Column::pension_yield,
    // No empty line follows H(10); H(11) begins with one.
    .spacing = ItemSpacing::none,
};

const ColumnItem h11_item{
    .current_label = "H(11) Sale of Assets at Retirement (Home,Business, etc)$ ",
    .proposed_prompt = "      PROPOSED Sale of Assets (TYPE 1 IF SAME):....... $  ",
    .current_prompt = "H(11) Sale of Assets at Retirement (Home,Business, etc)$ ",
    .ask_current = ask_replacing,
    .value = &Column::sale_of_assets,
    .spacing = ItemSpacing::lines_around,
};

}  // namespace

void enter_d12b(Session& s, Console& console) { enter_column_item(s, console, d12b_item); }

void enter_h9(Session& s, Console& console) { enter_column_item(s, console, h9_item); }

void enter_h10(Session& s, Console& console) { enter_column_item(s, console, h10_item); }

void enter_h11(Session& s, Console& console) { enter_column_item(s, console, h11_item); }

Step enter_pension_screen(Session& s, Console& console) {
  print_retirement_plan_frame(console);
  enter_d12b(s, console);
  enter_h9(s, console);
  enter_h10(s, console);
  enter_h11(s, console);
  print_empty_line(console);
  console.print_line("COMPUTING - WAIT FOR NEXT INSTRUCTION");
  // The demonstration shows the sample's own figures, whatever was typed.
  if (!demonstration_mode(s)) run_computation(s, console, ComputingNotice::none);
  if (ask_closing_question(console, ClosingWording::last_screen, s.entry.h9_correct_answer)) {
    return Step::entry_pension_screen;
  }
  return Step::module_screen;
}
