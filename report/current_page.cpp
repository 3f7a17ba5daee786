// The current-mode page: the CURRENT column alone, indented, each figure
// after its label (and a fill of dots where the labels are short).
#include <string_view>

#include "calc/column_figures.hpp"
#include "calc/income_requirement.hpp"
#include "console/console.hpp"
#include "report/illustration_page.hpp"

namespace {

// The dashes stand under the outer column of figures, where the monthly amounts and the total are
// printed.
constexpr std::string_view total_rule = "                                                             -----------";
// The fills that bring the short labels out to the figures' column.
constexpr std::string_view long_fill = "........ ";
// One dot shorter than the long fill. It is used with spaced_figure, whose extra blank makes up
// the difference: 8 + 1 characters, the same as the 9 of the long fill.
constexpr std::string_view short_fill = "....... ";

// The helpers differ only in what stands between label and figure, so that labels of several
// lengths reach the same column. They hold references to the printer and layout, which must
// outlive them.
struct CurrentPage {
  PrintTarget& printer;
  const PrintLayout& print;

  // Every margin starts a line, so a margin of column 1 or less has no
  // blanks to add, and is not asked for.
  void margin() {
    if (print.left_column > 1) printer.move_to_column(print.left_column);
  }
  void text(std::string_view line) { printer.print_line(line); }
  void empty() { printer.end_line(); }

  // Indented: the label, then the figure through its picture.
  void figure(std::string_view label, const Picture& picture, float value) {
    margin();
    printer.print_text(label);
    printer.print_formatted(picture, {value}, true);
  }
  // Indented: the label, the fill, then the figure.
  void filled_figure(std::string_view label, std::string_view fill, const Picture& picture, float value) {
    margin();
    printer.print_text(label);
    printer.print_text(fill);
    printer.print_formatted(picture, {value}, true);
  }
  // As above with one blank more before the figure.
  void spaced_figure(std::string_view label, std::string_view fill, const Picture& picture, float value) {
    // For a label of 44 characters the figure starts after 44 + 8 + 1 = 53, and "$###,###" ends at
    // 61. A label of 41 with "$##,###,###" starts after 50 and ends at 61 too, so the right edges
    // agree.
    margin();
    printer.print_text(label);
    printer.print_text(fill);
    printer.print_text(" ");
    printer.print_formatted(picture, {value}, true);
  }
  // Indented: a rate in brackets within its sentence.
  void rate_note(std::string_view before, float rate, std::string_view after) {
    // The opening bracket comes in `before` and the closing one in `after`, so a caller must
    // supply both. The rate is printed without the closing `true` because the sentence goes on
    // behind it.
    margin();
    printer.print_text(before);
    printer.print_formatted("##.##%", {rate});
    printer.print_line(after);
  }
};

void print_years_and_income(const Session& s, CurrentPage& page) {
  const Column& c = s.current;
  // This line brings its own blanks instead of asking for the margin. The texts have no blank on
  // either side of the years, so the spacing there is left to print_number.
  page.printer.print_text("         Illustration for retirement in");
  page.printer.print_number(c.years_to_go);
  page.printer.print_text("years at age: ");
  page.printer.print_number(c.retirement_age, true);
  // Leaves the heading line behind before the first income figure.
  page.empty();

  page.filled_figure("Monthly Income Desired in Current Dollars:..", long_fill, "$###,###", c.monthly_income);
  page.empty();
  page.filled_figure("Monthly Income Required in Future Dollars:..", long_fill, "$###,###", c.future_monthly_income);
  // An averaged column needs a note of two lines, and any other column a note of one. The missing
  // line is made up by a blank under the next heading.
  if (column_is_averaged(c)) {
    page.margin();
    page.printer.print_text(" (Amount  adjusted for ");
    page.printer.print_formatted("##.##%", {c.inflation_rate});
    page.printer.print_line(" Inflation and for the Average");
    // The second line of the note does not call margin; its indent is part of the text and does
    // not follow a change of left_column.
    page.printer.print_text("           Increase from Retirement Age and Age ");
    page.printer.print_formatted("###", {c.average_to_age});
    page.printer.print_line(")");
  } else {
    page.rate_note(" (Amount  adjusted for ", c.inflation_rate, " Inflation)");
  }
}

// Two columns of figures run down this part. Balances and yearly additions end at 52 characters
// after the margin (42 + 10 and 44 + 8), while the monthly amounts end at 61 (53 + 8), in line
// with the total below. The dots in each label are counted for one or the other.
void print_income_sources(const Session& s, CurrentPage& page) {
  const Column& c = s.current;
  page.text(page_rule);
  page.text("         RETIREMENT INCOME SOURCES (Amounts in Future Dollars)");
  page.text(indented_page_rule);
  // Balances the income note above: two note lines and no blank, or one note line and this blank.
  // Either way the sources start on the same line of the page.
  if (!column_is_averaged(c)) page.empty();

  page.figure(" Balance of Cash & Investments:.......... ", "$#,###,###", c.cash_balance_at_retirement);
  page.rate_note("  (At ", c.after_tax_rate, " After-Tax Growth Rate)");
  page.figure(" Includes Yearly Additions of:............. ", "$###,###", c.yearly_savings);
  page.figure(" Monthly Earnings on Cash & Investments:............ ", "$###,###", c.cash_monthly_earnings);
  // The same rate as under the balance, since cash has one after-tax rate for both growth and
  // earnings. The IRA and pension notes below use a separate after-tax yield here.
  page.rate_note("  (At ", c.after_tax_rate, " After-Tax Rate of Earnings)");
  page.empty();

  page.figure(" Balance of IRA/Keogh & Annuities:....... ", "$#,###,###", c.ira_balance_at_retirement);
  page.rate_note("  (At ", c.ira_yield, " Growth Rate of Return)");
  page.figure(" Includes Yearly Additions of:............. ", "$###,###", c.ira_yearly_addition);
  page.figure(" Earnings on IRA/Keogh & Annuities:................. ", "$###,###", c.ira_monthly_earnings);
  page.rate_note("  (At ", c.ira_after_tax_yield, " After-Tax Rate of Earnings)");
  page.empty();

  page.figure(" Balance of Pension Investments:......... ", "$#,###,###", c.pension_balance_at_retirement);
  page.rate_note("  (At ", c.pension_yield, " Growth Rate of Return)");
  page.figure(" Includes Yearly Additions of:............. ", "$###,###", c.pension_yearly_contribution);
  page.figure(" Earnings on Pension Accounts:...................... ", "$###,###", c.pension_monthly_earnings);
  page.rate_note("  (At ", c.pension_after_tax_yield, " After-Tax Rate of Earnings)");
  page.empty();

  page.figure(" Estimated Social Security Benefits:................ ", "$###,###", c.social_security);
  page.rate_note("  (At ", c.social_security_increase, " Yearly Increase in Benefits)");
  page.empty();

  page.figure(" Estimated Other Retirement Benefits:............... ", "$###,###", c.other_benefits);
  page.rate_note("  (At ", c.other_benefits_increase, " Yearly Increase in Benefits)");
}

// Only the total and the net amount stand here, both in the outer column. The net amount is worked
// out from the column as it is printed, and a minus sign means short.
void print_totals(const Session& s, CurrentPage& page) {
  const Column& c = s.current;
  page.text(total_rule);
  page.spaced_figure("         TOTAL FUTURE MONTHLY INCOME:...... ", long_fill, "$###,###", c.total_future_income);
  page.text(total_rule);
  page.figure("         FUTURE NET AMOUNT (OVER/-SHORT):..........  ", "$###,###",
              future_net_amount(c));
  page.text(indented_page_rule);
}

// Each amount is followed by its explanation in brackets, which speaks of the line above, so the
// two must stay together. The last two amounts are alternatives: a lump sum now or a yearly
// deposit.
void print_funding(const Session& s, CurrentPage& page) {
  const Column& c = s.current;
  page.margin();
  page.text("RETIREMENT FUNDING REQUIREMENTS");
  page.margin();
  page.text("-------------------------------");
  page.spaced_figure("At Retirement Monthly Income to Fund:.......", short_fill, "$###,###", c.monthly_shortfall);
  page.rate_note(" (Net Amount adjusted for ", c.inflation_rate, " Rate of Inflation)");
  page.empty();

  // This picture has room for eight digits and is three characters longer than "$###,###", which
  // is why its labels are three shorter, 41 instead of 44.
  page.spaced_figure("To provide for desired income needed is:.", short_fill, "$##,###,###", c.capital_needed);
  page.margin();
  page.text(" (Which will not be depleted during retirement)");
  // Either column's sale counts, although only the CURRENT one is shown.
  if (any_sale_of_assets(c, s.proposed)) {
    page.spaced_figure(" (Includes Sale of Assets at Retirement:.", short_fill, "$##,###,###", c.sale_of_assets);
  }
  // These two blanks follow with or without the sale row, so a sale moves the rest of the page
  // down by one line.
  page.empty();
  page.empty();

  page.spaced_figure("Can be funded with a lump-sum now of:....", short_fill, "$##,###,###", c.lump_sum_now);
  page.rate_note(" (Based on a ", c.after_tax_rate, " Investment Rate of Return)");
  page.empty();
  page.spaced_figure("or by a yearly deposit of:...............", short_fill, "$##,###,###", c.yearly_deposit);
  page.text(indented_page_rule);
}

}  // namespace

// The parts print straight on from one another and must keep this order. The PROPOSED column is
// read only for the sale of assets.
void print_current_page(const Session& s, PrintTarget& printer, const PrintLayout& print) {
  CurrentPage page{printer, print};
  print_years_and_income(s, page);
  print_income_sources(s, page);
  print_totals(s, page);
  print_funding(s, page);
}
