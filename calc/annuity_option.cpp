#include "calc/annuity_option.hpp"

#include <string>
#include <string_view>

#include "calc/funding.hpp"
#include "console/console.hpp"
#include "console/screen_frames.hpp"
#include "data/stored_number.hpp"
#include "flow/demonstration_values.hpp"
#include "flow/module_screen.hpp"

namespace {

void print_heading(Console& console) {
  console.clear_screen();
  print_rule_line(console);
  console.print_line("ANNUITY OPTION CONSIDERATION ANALYSIS");
  console.print_line(std::string(37, '-'));
  console.print_line("");
}

// The module screen's current-layout funding lines, showing the PROPOSED
// situation. In demonstration mode they show the sample's capital, lump sum
// and deposit; those go to a copy, so neither column's own figures change.
void print_proposed_situation(Session& s, Console& console) {
  console.print_line("PROPOSED SITUATION");
  console.print_line(std::string(18, '-'));
  Column shown = s.proposed;
  if (demonstration_mode(s)) restore_demonstration_results(s, shown);
  print_current_funding_lines(console, shown);
  print_rule_line(console);
}

void print_funding_need(const Session& s, Console& console) {
  const float monthly = s.proposed.monthly_shortfall;
  console.print_text("BASED ON FUNDING NEED OF:  ");
  console.print_formatted("$###,###", {monthly});
  console.print_text(" PER MONTH OR ");
  console.print_formatted("#,###,###", {stored(double(monthly) * 12)});
  console.print_line(" PER YEAR -");
  console.print_text("AT RETIREMENT AND A CURRENT AFTER-TAX RATE OF RETURN OF:......... ");
  console.print_formatted("##.##%", {s.proposed.after_tax_rate}, true);
  console.print_line("");
  console.print_line("ENTER COST FOR PROPOSED ANNUITY TO FUND INCOME REQUIREMENTS AT");
}

// Return at the cost: the option ends and the plain funding figures come
// back. The flag goes first, so that the funding works the PROPOSED capital
// out again instead of keeping the annuity cost. In current mode the funding
// funds the CURRENT column alone; the PROPOSED lump sum and deposit are then
// worked out from the plain capital here, or those of the cancelled cost
// would stay beside it.
AnnuityEnd cancel(Session& s) {
  // No longer the annuity's answer: the module screen goes on to its prompt.
  s.entry.option = option_number(OptionAnswer::print_illustration);
  s.state.annuity_active = 0;
  compute_funding(s, FundedColumns::proposed_and_current);
  compute_lump_sum_and_deposit(s);
  s.proposed.annuity_amount = 0;
  s.entry.annuity_correct_answer = 0;
  return AnnuityEnd::module_screen;
}

void print_funding_of_cost(const Session& s, Console& console) {
  console.print_line("");
  console.print_text("LUMP-SUM NOW TO INVEST:................... ");
  console.print_formatted("$##,###,###", {s.proposed.lump_sum_now}, true);
  console.print_text("YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... ");
  console.print_formatted("$##,###,###", {s.proposed.yearly_deposit}, true);
  console.print_line("");
}

// The cost replaces the PROPOSED capital; the sale of assets is not taken
// off it, the cost being the whole amount needed at retirement.
AnnuityEnd apply_cost(Session& s, Console& console, float cost) {
  const float capital_before_cost = s.proposed.capital_needed;
  s.proposed.capital_needed = cost;
  compute_lump_sum_and_deposit(s);
  print_funding_of_cost(s, console);

  print_rule_line(console);
  s.proposed.annuity_amount = 0;
  s.state.annuity_active = 1;
  // No longer the annuity's answer: the module screen goes on to its prompt.
  s.entry.option = option_number(OptionAnswer::print_illustration);
  s.entry.annuity_correct_answer =
      console.read_number("CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN   ");
  if (s.entry.annuity_correct_answer != 1) return AnnuityEnd::module_screen;

  // Re-edit: the screen starts again on the capital in force before the
  // cost. The option stays in effect until the next answer at the cost.
  s.proposed.capital_needed = capital_before_cost;
  compute_lump_sum_and_deposit(s);
  return AnnuityEnd::start_again;
}

}  // namespace

AnnuityEnd show_annuity_option(Session& s, Console& console) {
  print_heading(console);
  print_proposed_situation(s, console);
  print_funding_need(s, console);
  constexpr std::string_view cost_prompt = "RETIREMENT. (PRESS RETURN TO CANCEL ANNUITY OPTION):.............. $ ";
  s.proposed.annuity_amount = console.read_number(cost_prompt);
  // A cost below 0 would show a negative lump sum beside a capital of $0.
  while (s.proposed.annuity_amount < 0) {
    console.print_line("THE COST OF AN ANNUITY CANNOT BE BELOW $0");
    s.proposed.annuity_amount = console.read_number(cost_prompt);
  }
  if (s.proposed.annuity_amount == 0) return cancel(s);
  return apply_cost(s, console, s.proposed.annuity_amount);
}
