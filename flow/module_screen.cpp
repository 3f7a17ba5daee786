#include "flow/module_screen.hpp"

#include <initializer_list>
#include <string_view>

#include "calc/column_figures.hpp"
#include "calc/funding.hpp"
#include "calc/income_requirement.hpp"
#include "calc/unchanged_figures.hpp"
#include "console/console.hpp"
#include "console/screen_frames.hpp"
#include "data/analysis_mode.hpp"
#include "flow/demonstration_values.hpp"

namespace {

// Column stops of the age and years lines.
constexpr int first_column_stop = 29;
constexpr int second_column_stop = 56;
constexpr int third_column_stop = 68;

// A label, then CURRENT, PROPOSED and CHANGE through one picture.
void print_three_columns(Console& console, std::string_view label, const Picture& picture,
                         float current, float proposed) {
  console.print_text(label);
  console.print_formatted(picture, {current, proposed, change_of(current, proposed)}, true);
}

// Inline where it is used, so that the label's length is known there and
// its copy made by the compiler.
inline void print_one_column(Console& console, std::string_view label, const Picture& picture,
                             float current) {
  console.print_text(label);
  console.print_formatted(picture, {current}, true);
}

// ---------------------------------------------------------------- preparation

void take_age_and_sample(Session& s, Console& console) {
  console.clear_screen();
  if (s.client.age_input > 0) s.client.current_age = s.client.age_input;
  if (demonstration_mode(s)) load_demonstration_values(s);
}

void choose_layout(Session& s) { follow_analysis_mode(s); }

// With a sale of assets the compare layout has its extra deduction line;
// dropping the opening rule line leaves room for it.
void print_opening_rule_line(const Session& s, Console& console) {
  if (s.ctl.analysis_mode == AnalysisMode::compare && any_sale_of_assets(s.current, s.proposed)) return;
  print_rule_line(console);
}

void print_header(const Session& s, Console& console) {
  const bool demo = demonstration_mode(s);
  if (compare_layout(s)) {
    console.print_line(demo ? "RETIREMENT PLANNING DEMO MODULE              CURRENT     PROPOSED     CHANGE"
                            : "RETIREMENT PLANNING MODULE                   CURRENT     PROPOSED     CHANGE");
    console.print_line(demo ? "-------------------------------            ----------- ----------- -----------"
                            : "--------------------------                 ----------- ----------- -----------");
  } else {
    console.print_line(demo ? "RETIREMENT PLANNING DEMO MODULE              CURRENT"
                            : "RETIREMENT PLANNING MODULE                   CURRENT");
    console.print_line(demo ? "-------------------------------            ------------"
                            : "--------------------------                 ------------");
  }
}

// Averaging projects the income to a later age; the screen still shows the
// retirement age the adviser typed, and uses the computation's own test of
// which columns are averaged.
void show_entered_retirement_ages(Session& s) {
  put_back_entered_retirement_age(s.current);
  put_back_entered_retirement_age(s.proposed);
}

void prepare(Session& s, Console& console) {
  console.clear_screen();
  choose_layout(s);
  print_opening_rule_line(s, console);
  // The entered ages go back before the funding, so that the funding works
  // over the years this screen shows. A load puts the stored proposed
  // retirement age back after the computation; funding over that age first
  // would give figures that the next drawing, over the entered age, does
  // not repeat.
  show_entered_retirement_ages(s);
  if (s.state.annuity_active == 0)
    compute_unless_unchanged(s, s.last_screen_funding,
                             [](Session& figures) { compute_funding(figures, FundedColumns::proposed_and_current); });
  print_header(s, console);
  // An age of 99 is the data files' marker, not a real age: the compare
  // layout shows any age above 98 as 0. The funding above works over the
  // age as it was; each drawing takes the age from the entered one again
  // first, so every drawing repeats the same figures.
  if (compare_layout(s) && s.client.current_age > age_marker - 1) s.client.current_age = 0;
}

// --------------------------------------------------------- ages and years

// From column 29 on: a label and the CURRENT figure, then at columns 56 and
// 68 the PROPOSED figure and the change, as plain numbers.
void print_age_columns(Console& console, std::string_view label, float current, float proposed) {
  console.move_to_column(first_column_stop);
  console.print_text(label);
  console.print_number(current);
  console.move_to_column(second_column_stop);
  console.print_text(" .... ");
  console.print_number(proposed);
  console.move_to_column(third_column_stop);
  console.print_text(" .... ");
  console.print_number(change_of(current, proposed), true);
}

void print_compare_ages(Session& s, Console& console) {
  console.print_text("CURRENT AGE:.. ");
  console.print_number(s.client.current_age);
  print_age_columns(console, "RETIREMENT AGE:.... ", s.current.retirement_age, s.proposed.retirement_age);
}

void print_compare_years_to_go(Session& s, Console& console) {
  put_back_entered_years_to_go(s.current, s.client.current_age);
  put_back_entered_years_to_go(s.proposed, s.client.current_age);
  if (s.proposed.years_to_go < 0) s.proposed.years_to_go = 0;
  print_age_columns(console, "YEARS TO GO:....... ", s.current.years_to_go, s.proposed.years_to_go);
}

void print_current_ages(Session& s, Console& console) {
  console.print_text("CURRENT AGE:.. ");
  console.print_number(s.client.current_age);
  console.move_to_column(first_column_stop);
  console.print_text("RETIREMENT AGE:.... ");
  console.print_number(s.current.retirement_age, true);
}

void print_current_years_to_go(Session& s, Console& console) {
  put_back_entered_years_to_go(s.current, s.client.current_age);
  console.move_to_column(first_column_stop);
  console.print_text("YEARS TO GO:....... ");
  console.print_number(s.current.years_to_go, true);
}

// ------------------------------------------------------------ income lines

void print_compare_income(const Session& s, Console& console) {
  const Column& c = s.current;
  const Column& p = s.proposed;
  print_three_columns(console, "MONTHLY INCOME IN CURRENT DOLLARS:........ ", "$#,###,###  ",
                      c.monthly_income, p.monthly_income);
  print_three_columns(console, "MONTHLY INCOME IN FUTURE DOLLARS:......... ", "$#,###,###  ",
                      c.future_monthly_income, p.future_monthly_income);
  print_three_columns(console, " AMOUNTS ADJUSTED FOR INFLATION RATES OF:.. ", "##.##%      ",
                      c.inflation_rate, p.inflation_rate);
  if (column_is_averaged(c) || column_is_averaged(p)) {
    print_three_columns(console, " AND ADJUSTED FOR AVERAGE INCREASE TO AGE:....  ", "###       ",
                        shown_average_to_age(c), shown_average_to_age(p));
  }
  print_three_columns(console, "         TOTAL FUTURE INCOME AMOUNTS:..... ", "$#,###,### ",
                      c.total_future_income, p.total_future_income);
  console.print_line("                                           ----------- ----------- -----------");
  print_three_columns(console, "         FUTURE NET AMOUNT (OVER/-SHORT):. ", "$#,###,### ",
                      future_net_amount(c), future_net_amount(p));
}

void print_current_inflation_note(const Column& c, Console& console) {
  if (column_is_averaged(c)) {
    console.print_text("  (AMOUNT ADJUSTED FOR ");
    console.print_formatted("##.##%", {c.inflation_rate});
    console.print_text(" RATE OF INFLATION & AVERAGE INCREASE TO AGE ");
    console.print_formatted("###", {c.average_to_age});
    console.print_line(")");
  } else {
    console.print_text("                           (AMOUNT ADJUSTED FOR ");
    console.print_formatted("##.##%", {c.inflation_rate});
    console.print_line(" RATE OF INFLATION)");
  }
}

void print_current_income(const Session& s, Console& console) {
  const Column& c = s.current;
  print_one_column(console, "MONTHLY INCOME IN CURRENT DOLLARS:........ ", "$#,###,###", c.monthly_income);
  print_one_column(console, "MONTHLY INCOME IN FUTURE DOLLARS:          ", "$#,###,###",
                   c.future_monthly_income);
  print_current_inflation_note(c, console);
  print_one_column(console, "         TOTAL FUTURE INCOME AMOUNTS:..... ", "$#,###,###", c.total_future_income);
  console.print_line("                                           ------------");
  print_one_column(console, "         FUTURE NET AMOUNT (OVER/-SHORT):. ", "$#,###,###", future_net_amount(c));
}

// ----------------------------------------------------------- funding lines

void print_compare_funding(Session& s, Console& console) {
  print_rule_line(console);
  clear_small_results(s);
  if (demonstration_mode(s)) restore_demonstration_results(s);

  const Column& c = s.current;
  const Column& p = s.proposed;
  print_three_columns(console, "AT RETIREMENT REQUIREMENTS TO FUND/MO.:... ", "$##,###,### ",
                      c.monthly_shortfall, p.monthly_shortfall);
  std::string_view capital_label = "AT RETIREMENT TOTAL TO HAVE:.............. ";
  if (s.state.annuity_active != 0) {
    // The annuity cost stands as the proposed capital; only the lump sum
    // and the deposit follow from it.
    compute_lump_sum_and_deposit(s);
    capital_label = "AT RETIREMENT TOTAL (WITH ANNUITY AMT):... ";
  }
  print_three_columns(console, capital_label, "$##,###,### ", c.capital_needed, p.capital_needed);
  if (any_sale_of_assets(s.current, s.proposed)) {
    print_three_columns(console, "INCLUDES DEDUCTION FOR SALE OF ASSETS:.... ", "$##,###,### ",
                        c.sale_of_assets, p.sale_of_assets);
  }
  print_three_columns(console, "LUMP-SUM NOW TO INVEST:................... ", "$##,###,### ", c.lump_sum_now,
                      p.lump_sum_now);
  print_three_columns(console, " BASED ON AFTER-TAX RATE OF RETURN OF:..... ", "##.##%      ", c.after_tax_rate,
                      p.after_tax_rate);
  print_three_columns(console, "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... ", "$##,###,### ", c.yearly_deposit,
                      p.yearly_deposit);
}

void print_current_funding(Session& s, Console& console) {
  print_rule_line(console);
  clear_small_results(s.current);
  if (demonstration_mode(s)) restore_demonstration_results(s);
  print_current_funding_lines(console, s.current);
}

}  // namespace

void print_current_funding_lines(Console& console, const Column& c) {
  print_one_column(console, "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. ", "$##,###,###", c.monthly_shortfall);
  print_one_column(console, "AT RETIREMENT TOTAL TO HAVE:............. ", "$##,###,###", c.capital_needed);
  if (c.sale_of_assets > 1) {
    print_one_column(console, "INCLUDES DEDUCTION FOR SALE OF ASSETS:... ", "$##,###,###", c.sale_of_assets);
  }
  print_one_column(console, "LUMP-SUM NOW TO INVEST:.................. ", "$##,###,###", c.lump_sum_now);
  console.print_text("                            (BASED ON AFTER-TAX ");
  console.print_formatted("##.##%", {c.after_tax_rate});
  console.print_line(" RATE OF RETURN)");
  print_one_column(console, "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... ", "$##,###,###", c.yearly_deposit);
}

namespace {

// ----------------------------------------------------------- options block

// The annuity option draws the screen to show its figures, then asks its
// own question instead of the options prompt.
bool called_by_annuity_option(const Session& s) {
  return option_is(s.entry.option, OptionAnswer::annuity_option) || s.entry.annuity_correct_answer == 1;
}

void print_options_lines(const Session& s, Console& console) {
  console.print_line("OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)");
  console.print_line(compare_layout(s)
                         ? "         1. ENTER ALL INFORMATION       4. PRINT QUESTIONNAIRE WITH SAVED DATA"
                         : "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE");
  console.print_line("         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)");
  if (current_mode(s)) {
    print_rule_line(console);
  } else {
    console.print_line("            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION");
  }
}

}  // namespace

ScreenEnd show_module_screen(Session& s, Console& console, ScreenStart start) {
  if (start == ScreenStart::full) take_age_and_sample(s, console);
  prepare(s, console);

  if (compare_layout(s)) {
    print_compare_ages(s, console);
    print_compare_years_to_go(s, console);
    print_compare_income(s, console);
    print_compare_funding(s, console);
  } else {
    print_current_ages(s, console);
    print_current_years_to_go(s, console);
    print_current_income(s, console);
    print_current_funding(s, console);
  }

  print_rule_line(console);
  if (called_by_annuity_option(s)) return ScreenEnd::back_to_annuity;
  print_options_lines(s, console);
  return ScreenEnd::options_prompt;
}
