// The illustration as its PDF copy gets it: the page's bytes as printed,
// and the chart's figures with the texts the page printed for them.
#include <gtest/gtest.h>

#include "calc/retirement_age_what_if.hpp"
#include "console/printer_target.hpp"
#include "page_support.hpp"
#include "report/illustration_copy.hpp"
#include "support/page_figures.hpp"

namespace {

using namespace page_support;

// A missing key comes back as a text such as "no figure rate", which matches no expected figure
// and names the key in the failure message.
std::string figure_text(const PrintoutColumn& column, std::string_view key) {
  for (const PrintoutFigure& figure : column.figures) {
    if (figure.key == key) return figure.text;
  }
  return "no figure " + std::string(key);
}

// The same line ends the printer gets, the last line included, so whole pages can be compared byte
// for byte.
std::string printed_bytes(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST(IllustrationCopy, CurrentModeFiguresAreThePagesTexts) {
  Session s = sample_record(RunMode::demonstration, AnalysisMode::current);
  // The layout is set by hand here. print_illustration takes it from the analysis mode, but this
  // test calls illustration_printout directly.
  s.state.compare_columns = false;
  const Printout printout = illustration_printout(s, {10, false});
  EXPECT_EQ(printout.kind, PrintoutKind::illustration);
  EXPECT_TRUE(printout.sample);
  ASSERT_EQ(printout.pages.size(), 1u);
  EXPECT_EQ(printout.pages[0], printed_bytes(fed(sample_current_page(false), false)));
  ASSERT_EQ(printout.columns.size(), 1u);
  const PrintoutColumn& current = printout.columns[0];
  EXPECT_EQ(current.name, "CURRENT");
  // The five printed sources add up to 7,592 while the total reads $7,591, so a total made by
  // adding the texts would be wrong: it has to be the page's own figure.
  const std::pair<std::string_view, std::string> expected[] = {
      {"age", "62"},         {"years", "7"},          {"required", "$7,739"},    {"cash", "$1,802"},
      {"ira", "$596"},       {"pension", "$3,083"},   {"social_security", "$1,548"}, {"other", "$563"},
      {"total", "$7,591"},   {"to_fund", "$148"},     {"capital", "$27,298"},    {"lump_sum", "$17,566"},
      {"deposit", "$3,203"}, {"rate", "6.50%"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(figure_text(current, key), text) << key;
  // Each figure's value is the record's, as stored.
  EXPECT_EQ(current.figures[2].value, s.current.future_monthly_income);
}

TEST(IllustrationCopy, CompareModeFiguresAreThoseOfBothColumnsOnThePage) {
  // The last argument makes the record's printer the laser one, to agree with the true given to
  // illustration_printout and to fed below.
  Session s = sample_record(RunMode::regular, AnalysisMode::compare, 1);
  s.state.compare_columns = true;
  const Printout printout = illustration_printout(s, {0, true});
  EXPECT_FALSE(printout.sample);
  ASSERT_EQ(printout.pages.size(), 1u);
  const Lines page = fed(sample_compare_page(true), true);
  EXPECT_EQ(printout.pages[0], printed_bytes(page));
  ASSERT_EQ(printout.columns.size(), 2u);
  EXPECT_EQ(printout.columns[1].name, "PROPOSED");
  // Here the expected texts are not written out but read off the page, by the label of the line on
  // which each key's figure is printed.
  const std::pair<std::string_view, std::string> labels[] = {
      {"age", "Age of Desired Retirement:"},
      {"years", "Years to Go Before Retirement:"},
      {"required", "Monthly Income Required in Future Dollars:"},
      {"cash", "Monthly Earnings on Cash & Investments:"},
      {"ira", "Earnings on IRA/Keogh & Annuities:"},
      {"pension", "Earnings on Pension Accounts:"},
      {"social_security", "Estimated Social Security Benefits:"},
      {"other", "Estimated Other Retirement Benefits:"},
      {"total", "TOTAL FUTURE MONTHLY INCOME:"},
      {"to_fund", "At Retirement Monthly Income to Fund:"},
      {"capital", "To provide for desired income needed is:"},
      {"lump_sum", "Can be funded with a lump-sum now of:"},
      {"deposit", "or by a yearly deposit of:"},
      {"rate", "Investment Rate Adjustment Used:"},
  };
  for (const auto& [key, label] : labels) {
    // The line holds CURRENT, PROPOSED and their difference in that order, so the first two texts
    // belong to the two columns.
    const std::vector<std::string> printed = figures_after(page, label);
    ASSERT_GE(printed.size(), 2u) << label;
    EXPECT_EQ(figure_text(printout.columns[0], key), printed[0]) << key;
    EXPECT_EQ(figure_text(printout.columns[1], key), printed[1]) << key;
  }
}

// The page puts the entered age back into the record it prints from; the
// copy works on a copy of the record and leaves the caller's as it was.
TEST(IllustrationCopy, LeavesTheRecordAsItWas) {
  // An averaged record: (62 + 85) / 2 = 73.5 is the age in it, and 62 the age that was entered.
  // The copy must print 62 while the caller's record keeps 73.5, a value that a float holds
  // exactly.
  Session s = sample_record(RunMode::regular, AnalysisMode::current);
  s.current.retirement_age_entered = 62;
  s.current.average_to_age = 85;
  s.current.retirement_age = 73.5f;
  const Printout printout = illustration_printout(s, {10, false});
  EXPECT_EQ(s.current.retirement_age, 73.5f);
  EXPECT_EQ(figure_text(printout.columns[0], "age"), "62");
}

// A client's copy carries, for each column the page shows, the module's
// figures at each retirement age around the planned one; the sample's
// copy none (its funding figures are fixed ones).
TEST(IllustrationCopy, EachColumnCarriesItsWhatIfRows) {
  for (AnalysisMode mode : {AnalysisMode::current, AnalysisMode::compare}) {
    SCOPED_TRACE(int(mode));
    Session s = sample_record(RunMode::regular, mode);
    s.state.compare_columns = mode == AnalysisMode::compare;
    const Printout printout = illustration_printout(s, {mode == AnalysisMode::compare ? 0 : 10, false});
    ASSERT_EQ(printout.columns.size(), mode == AnalysisMode::compare ? 2u : 1u);
    for (std::size_t i = 0; i < printout.columns.size(); ++i) {
      const std::vector<RetirementAgeFigures> rows =
          retirement_age_what_if(s, i == 0 ? WhatIfColumn::current : WhatIfColumn::proposed, 3, 5);
      ASSERT_EQ(printout.columns[i].what_if.size(), rows.size());
      ASSERT_FALSE(rows.empty());
      for (std::size_t r = 0; r < rows.size(); ++r) {
        const WhatIfRow& sent = printout.columns[i].what_if[r];
        EXPECT_EQ(sent.age, rows[r].age);
        const std::array<float, 6> values = {rows[r].required, rows[r].total,    rows[r].to_fund,
                                             rows[r].capital,  rows[r].lump_sum, rows[r].deposit};
        EXPECT_EQ(sent.values, values);
      }
    }
  }
  Session sample = sample_record(RunMode::demonstration, AnalysisMode::current);
  sample.state.compare_columns = false;
  EXPECT_TRUE(illustration_printout(sample, {10, false}).columns[0].what_if.empty());
}

}  // namespace
