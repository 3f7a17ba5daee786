// The current-vs-proposed page: CURRENT, PROPOSED and CHANGE side by side,
// each three-column line one picture used for the three values.
#include <string_view>

#include "calc/column_figures.hpp"
#include "calc/income_requirement.hpp"
#include "console/console.hpp"
#include "report/illustration_page.hpp"

namespace {

// The right ends of the dashes lie 11 characters apart. The pictures on this page are 11
// characters long too, trailing blanks included ("$###,###" has three, "$#,###,###" one), so a new
// picture must keep that length for the figures to stay under their headings.
constexpr std::string_view column_rule = "                                           ----------  ---------  ---------";

// Holds references only, so the printer and the layout must outlive it. It keeps no position of
// its own: a label printed here is continued by the next call on the same printer, and the order
// of calls is the order on paper.
struct ComparePage {
  PrintTarget& printer;
  const PrintLayout& print;

  // Every margin starts a line, so a margin of column 1 or less has no
  // blanks to add (the side-by-side page has none), and is not asked for.
  void margin() {
    if (print.left_column > 1) printer.move_to_column(print.left_column);
  }
  void text(std::string_view line) { printer.print_line(line); }
  void empty() { printer.end_line(); }

  // One picture serves both values and their change, so the change has the same decimals and width
  // as the figures beside it. The change is taken from the values as passed, not from the rounded
  // text that is printed.
  void three_columns(std::string_view label, const Picture& picture, float current, float proposed) {
    printer.print_text(label);
    printer.print_formatted(picture, {current, proposed, change_of(current, proposed)}, true);
  }
  // Lines printed this way follow the left margin, while plain three_columns lines start at the
  // edge with only the blanks in their label. With a margin of 0 or 1 both start at the same
  // place; a larger one would shift these lines alone.
  void indented_three_columns(std::string_view label, const Picture& picture, float current, float proposed) {
    margin();
    three_columns(label, picture, current, proposed);
  }
};

// Income comes first in today's money and then in future money, with the inflation rate that links
// the two on the line below. Ages and years use a picture without decimals.
void print_ages_and_income(const Session& s, ComparePage& page) {
  const Column& c = s.current;
  const Column& p = s.proposed;
  page.text("                                            CURRENT     PROPOSED   CHANGE");
  page.text(column_rule);
  page.three_columns("Age of Desired Retirement:.................  ", "######     ", c.retirement_age,
                     p.retirement_age);
  page.three_columns("Years to Go Before Retirement:.............  ", "######     ", c.years_to_go, p.years_to_go);
  page.empty();
  page.indented_three_columns("Monthly Income Desired in Current Dollars:..", "$###,###   ", c.monthly_income,
                              p.monthly_income);
  page.empty();
  page.indented_three_columns("Monthly Income Required in Future Dollars:..", "$###,###   ",
                              c.future_monthly_income, p.future_monthly_income);
  page.three_columns(" Inflation Rate Adjustment Used:............. ", "##.##%     ", c.inflation_rate,
                     p.inflation_rate);
  // One averaged column is enough to print the line for both, and shown_average_to_age settles
  // what each column shows. Otherwise a blank line takes its place, so this part has the same
  // number of lines either way.
  if (column_is_averaged(c) || column_is_averaged(p)) {
    page.three_columns(" And Average Increase from Retirement to Age:", "######     ", shown_average_to_age(c),
                       shown_average_to_age(p));
  } else {
    page.empty();
  }
}

// Goes through cash, IRA/Keogh, pension, Social Security and other benefits in turn. Each rate
// stands on the line below the amount it belongs to: the growth rate under a balance, the
// after-tax rate under the earnings, the yearly increase under a benefit. A new line should keep
// that order, since the rate labels do not name their source.
void print_income_sources(const Session& s, ComparePage& page) {
  const Column& c = s.current;
  const Column& p = s.proposed;
  page.text(page_rule);
  page.text("         RETIREMENT INCOME SOURCES (Amounts in Future Dollars)");
  page.text(page_rule);
  // CURRENT alone decides this blank. With neither column averaged, the page has a blank above the
  // heading and one below it; with only PROPOSED averaged, the increase line and this blank; with
  // CURRENT averaged, the increase line alone.
  if (!column_is_averaged(c)) page.empty();

  page.indented_three_columns(" Balance of Cash & Investments:..........", "$#,###,### ",
                              c.cash_balance_at_retirement, p.cash_balance_at_retirement);
  page.three_columns(" After-Tax Growth Rate Used:................. ", "##.##%     ", c.after_tax_rate,
                     p.after_tax_rate);
  page.indented_three_columns(" Includes Yearly Additions of:............. ", "$###,###   ", c.yearly_savings,
                              p.yearly_savings);
  page.indented_three_columns(" Monthly Earnings on Cash & Investments:... ", "$###,###   ",
                              c.cash_monthly_earnings, p.cash_monthly_earnings);
  // Cash has a single rate, so the after-tax rate shown for its growth appears again for its
  // earnings. IRA and pension money carry two rates each, a yield for the growth and an after-tax
  // yield for the earnings.
  page.three_columns(" After-Tax Rate of Earnings Used:............ ", "##.##%     ", c.after_tax_rate,
                     p.after_tax_rate);
  page.empty();

  page.indented_three_columns(" Balance of IRA/Keogh & Annuities:.......", "$#,###,### ",
                              c.ira_balance_at_retirement, p.ira_balance_at_retirement);
  page.three_columns(" Growth Rate of Return Used:................. ", "##.##%     ", c.ira_yield, p.ira_yield);
  page.indented_three_columns(" Includes Yearly Additions of:............. ", "$###,###   ",
                              c.ira_yearly_addition, p.ira_yearly_addition);
  page.indented_three_columns(" Earnings on IRA/Keogh & Annuities:........ ", "$###,###   ",
                              c.ira_monthly_earnings, p.ira_monthly_earnings);
  page.three_columns(" After-Tax Rate of Earnings Used:............ ", "##.##%     ", c.ira_after_tax_yield,
                     p.ira_after_tax_yield);
  page.empty();

  page.indented_three_columns(" Balance of Pension Investments:.........", "$#,###,### ",
                              c.pension_balance_at_retirement, p.pension_balance_at_retirement);
  page.three_columns(" Growth Rate of Return Used:................. ", "##.##%     ", c.pension_yield,
                     p.pension_yield);
  page.indented_three_columns(" Includes Yearly Additions of:............. ", "$###,###   ",
                              c.pension_yearly_contribution, p.pension_yearly_contribution);
  page.indented_three_columns(" Earnings on Pension Accounts:............. ", "$###,###   ",
                              c.pension_monthly_earnings, p.pension_monthly_earnings);
  page.three_columns(" After-Tax Rate of Earnings Used:............ ", "##.##%     ", c.pension_after_tax_yield,
                     p.pension_after_tax_yield);
  page.empty();

  page.indented_three_columns(" Estimated Social Security Benefits:....... ", "$###,###   ", c.social_security,
                              p.social_security);
  page.three_columns(" Yearly Increase in Benefits Rate Used:...... ", "##.##%     ", c.social_security_increase,
                     p.social_security_increase);
  page.empty();

  page.indented_three_columns(" Estimated Other Retirement Benefits:...... ", "$###,###   ", c.other_benefits,
                              p.other_benefits);
  page.three_columns(" Yearly Increase in Benefits Rate Used:...... ", "##.##%     ", c.other_benefits_increase,
                     p.other_benefits_increase);
}

// The total stands between two rules like a sum on paper, directly under the sources. These lines
// read figures already held in the columns; nothing is added up here.
void print_totals(const Session& s, ComparePage& page) {
  const Column& c = s.current;
  const Column& p = s.proposed;
  page.text(column_rule);
  page.indented_three_columns("         TOTAL FUTURE MONTHLY INCOME:...... ", "$###,###   ", c.total_future_income,
                              p.total_future_income);
  page.text(column_rule);
  // The net amount is worked out for each column as the line is printed, and the change is then
  // taken between the two results. A minus sign in the first two columns means short, as the label
  // says.
  page.indented_three_columns("         FUTURE NET AMOUNT (OVER/-SHORT):.  ", "$###,###   ", future_net_amount(c),
                              future_net_amount(p));
  page.text(page_rule);
}

// Starts from the monthly income still to be funded, goes on to the capital that needs, and ends
// with two ways to provide it: a lump sum now or a yearly deposit.
void print_funding(const Session& s, ComparePage& page) {
  const Column& c = s.current;
  const Column& p = s.proposed;
  page.margin();
  page.text("RETIREMENT FUNDING REQUIREMENTS");
  page.margin();
  page.text("-------------------------------");
  page.indented_three_columns("At Retirement Monthly Income to Fund:.......", "$###,###   ", c.monthly_shortfall,
                              p.monthly_shortfall);
  page.three_columns(" Inflation Rate Adjustment Used:............. ", "##.##%     ", c.inflation_rate,
                     p.inflation_rate);
  page.empty();

  page.indented_three_columns("To provide for desired income needed is:.", "$#,###,### ", c.capital_needed,
                              p.capital_needed);
  page.margin();
  // The annuity setting belongs to the session and not to a column, so one sentence serves both.
  // It completes the label of the line above and has to follow it directly.
  page.text(s.state.annuity_active == 1 ? " (Using an Annuity Option Based on Todays Rates)"
                                        : " (Which will not be depleted during retirement)");
  // A sale in either column prints the row for both. Both branches use two lines, the row and a
  // blank or two blanks, so everything below keeps its place on the page.
  if (any_sale_of_assets(c, p)) {
    page.indented_three_columns(" (Includes Sale of Assets at Retirement:.", "$#,###,### ", c.sale_of_assets,
                                p.sale_of_assets);
    page.empty();
  } else {
    page.empty();
    page.empty();
  }

  page.indented_three_columns("Can be funded with a lump-sum now of:....", "$#,###,### ", c.lump_sum_now,
                              p.lump_sum_now);
  // This is the same after-tax rate that the cash lines show above, printed again because the lump
  // sum rests on it.
  page.three_columns(" Investment Rate Adjustment Used:............ ", "##.##%     ", c.after_tax_rate,
                     p.after_tax_rate);
  page.empty();
  page.indented_three_columns("or by a yearly deposit of:...............", "$#,###,### ", c.yearly_deposit,
                              p.yearly_deposit);
  page.text(page_rule);
}

}  // namespace

// The four parts must run in this order, because each goes on from the line where the one before
// stopped. The helper lives only for this call, and the session is only read.
void print_compare_page(const Session& s, PrintTarget& printer, const PrintLayout& print) {
  ComparePage page{printer, print};
  print_ages_and_income(s, page);
  print_income_sources(s, page);
  print_totals(s, page);
  print_funding(s, page);
}
