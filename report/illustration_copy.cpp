#include "report/illustration_copy.hpp"

#include <string_view>

#include "calc/column_figures.hpp"
#include "calc/income_requirement.hpp"
#include "calc/retirement_age_what_if.hpp"
#include "console/console.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"
#include "console/printer_target.hpp"
#include "flow/book_client.hpp"
#include "data/stored_number.hpp"

namespace {

// The pictures the two layouts print these figures through.
constexpr std::string_view income_picture = "$###,###";
constexpr std::string_view rate_picture = "##.##%";
constexpr std::string_view compare_age_picture = "######";
constexpr std::string_view compare_capital_picture = "$#,###,###";
constexpr std::string_view current_capital_picture = "$##,###,###";

// Pictures pad with blanks to a fixed width; a capital of 27298 comes out as "$   27,298" and is
// kept as "$27,298".
std::string without_blanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// The number is kept as stored, beside the text, so whatever the picture rounds away is still in
// the value.
PrintoutFigure through_picture(std::string_view key, std::string_view picture, float value) {
  return {key, value, without_blanks(format_picture(picture, value))};
}

// The current-mode page prints the age and years as plain numbers.
PrintoutFigure plain_number(std::string_view key, float value) { return {key, value, without_blanks(free_format(value))}; }

PrintoutColumn column_figures(std::string_view name, const Column& c, const Client& client, bool compare_page) {
  namespace key = printout_format::figure_key;
  const std::string_view capital_picture = compare_page ? compare_capital_picture : current_capital_picture;
  PrintoutColumn column{name, {}, {}};
  if (compare_page) {
    column.figures.push_back(through_picture(key::age, compare_age_picture, c.retirement_age));
    column.figures.push_back(through_picture(key::years, compare_age_picture, c.years_to_go));
  } else {
    column.figures.push_back(plain_number(key::age, c.retirement_age));
    column.figures.push_back(plain_number(key::years, c.years_to_go));
  }
  column.figures.push_back(through_picture(key::required, income_picture, c.future_monthly_income));
  column.figures.push_back(through_picture(key::cash, income_picture, c.cash_monthly_earnings));
  column.figures.push_back(through_picture(key::ira, income_picture, c.ira_monthly_earnings));
  column.figures.push_back(through_picture(key::pension, income_picture, c.pension_monthly_earnings));
  column.figures.push_back(through_picture(key::social_security, income_picture, c.social_security));
  column.figures.push_back(through_picture(key::other, income_picture, c.other_benefits));
  column.figures.push_back(through_picture(key::total, income_picture, c.total_future_income));
  column.figures.push_back(through_picture(key::net, income_picture, future_net_amount(c)));
  column.figures.push_back(through_picture(key::to_fund, income_picture, c.monthly_shortfall));
  column.figures.push_back(through_picture(key::capital, capital_picture, c.capital_needed));
  column.figures.push_back(through_picture(key::lump_sum, capital_picture, c.lump_sum_now));
  column.figures.push_back(through_picture(key::deposit, capital_picture, c.yearly_deposit));
  column.figures.push_back(through_picture(key::rate, rate_picture, c.after_tax_rate));
  // What the figures rest on, for the copy's box of assumptions.
  column.figures.push_back(plain_number(key::current_age, client.current_age));
  column.figures.push_back(through_picture(key::desired, income_picture, c.desired_income));
  column.figures.push_back(plain_number(key::average_to, column_is_averaged(c) ? c.average_to_age : 0));
  column.figures.push_back(through_picture(key::inflation, rate_picture, c.inflation_rate));
  column.figures.push_back(through_picture(key::yield, rate_picture, c.before_tax_yield));
  column.figures.push_back(through_picture(key::tax, rate_picture, c.tax_bracket));
  return column;
}

// The column's what-if rows, from the session as the adviser left it (not
// the page's copy of it, whose ages the page has put back).
std::vector<WhatIfRow> what_if_rows(const Session& s, WhatIfColumn column) {
  std::vector<WhatIfRow> rows;
  for (const RetirementAgeFigures& f : retirement_age_what_if(s, column, printout_format::what_if_years_before,
                                                              printout_format::what_if_years_after)) {
    rows.push_back({f.age, {f.required, f.total, f.to_fund, f.capital, f.lump_sum, f.deposit}});
  }
  return rows;
}

}  // namespace

Printout illustration_printout(const Session& s, const PrintLayout& print) {
  // The page puts the entered ages back into the record it prints from; the
  // copy's figures are those of the page.
  Session page_record = s;
  StringPrinter paper;
  {
    PrinterTarget printer(paper);
    print_illustration_page(page_record, printer, print);
    printer.send_held();
  }
  Printout printout{PrintoutKind::illustration, !titled_client_run(page_record.ctl.run_mode), {}, {paper.bytes()}, {}};
  const bool compare_page = compare_layout(page_record);
  printout.columns.push_back(column_figures("CURRENT", page_record.current, page_record.client, compare_page));
  if (compare_page) {
    printout.columns.push_back(column_figures("PROPOSED", page_record.proposed, page_record.client, compare_page));
  }
  // The sample's funding figures are fixed ones, which no other age would
  // give: a demonstration's copy has no what-if page.
  if (!printout.sample) {
    printout.columns[0].what_if = what_if_rows(s, WhatIfColumn::current);
    if (compare_page) printout.columns[1].what_if = what_if_rows(s, WhatIfColumn::proposed);
  }
  return printout;
}

void copy_illustration(const Session& s, const PrintLayout& print, Console& console) {
  if (!printout_copies_wanted(console)) return;
  Printout printout = illustration_printout(s, print);
  // A demonstration's figures are nobody's: its copy is for no client.
  // The firm and adviser the PDF maker takes from the office's settings.
  if (!printout.sample) printout.names.client = book_client_name();
  make_printout_copy(console, printout);
}
