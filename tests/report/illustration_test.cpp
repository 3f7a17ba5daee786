#include "report/illustration.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/demonstration_values.hpp"
#include "support/scripted_run.hpp"

namespace {

const std::string rule(79, '-');
const std::string page_rule(77, '-');
const std::string indented_rule = "    " + std::string(72, '-');
const std::string column_rule = "                                           ----------  ---------  ---------";
const std::string total_rule = std::string(61, ' ') + std::string(11, '-');
// The current-mode page's left margin: a tab to column 10.
const std::string m(9, ' ');

using Lines = std::vector<std::string>;

// The printed lines; every line the printer gets ends with CR LF.
Lines printed_lines(const std::string& bytes) {
  Lines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "printer output does not end with CR LF: " << bytes.substr(start);
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n\f"), std::string::npos) << "control code in: " << line;
  }
  return lines;
}

void expect_lines(const Lines& actual, const Lines& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
  }
}

// The page with the empty lines that move the paper: four before on a laser
// printer, and three after it there, seven on a regular printer.
Lines fed(const Lines& page, bool laser) {
  Lines all(laser ? 4 : 0, "");
  all.insert(all.end(), page.begin(), page.end());
  all.insert(all.end(), laser ? 3 : 7, "");
  return all;
}

// `count` lines after the first line equal to `anchor` give way to `lines`.
Lines replaced_after(Lines page, const std::string& anchor, std::size_t count, const Lines& lines) {
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i] == anchor) {
      const auto at = page.begin() + long(i) + 1;
      page.erase(at, at + long(count));
      page.insert(page.begin() + long(i) + 1, lines.begin(), lines.end());
      return page;
    }
  }
  ADD_FAILURE() << "no line " << anchor;
  return page;
}

// The first line equal to `old_line` gives way to `lines`.
Lines replaced(Lines page, const std::string& old_line, const Lines& lines) {
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i] == old_line) {
      page.erase(page.begin() + long(i));
      page.insert(page.begin() + long(i), lines.begin(), lines.end());
      return page;
    }
  }
  ADD_FAILURE() << "no line " << old_line;
  return page;
}

// The sample client as the module screen leaves it, for a run of the given
// run mode (4 is the package's regular mode) and analysis mode.
Session sample_record(float run_mode, float analysis_mode, float printer_type = 0) {
  Session s;
  load_demonstration_values(s);
  restore_demonstration_results(s);
  s.ctl.run_mode = run_mode;
  s.ctl.analysis_mode = analysis_mode;
  s.ctl.printer_type = printer_type;
  return s;
}

Lines title(bool regular) {
  if (regular) {
    return {"                         PERSONAL RETIREMENT ANALYSIS", "                         ----------------------------"};
  }
  return {"                     SAMPLE PERSONAL RETIREMENT ANALYSIS",
          "                     -----------------------------------"};
}

Lines joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The sample on the current-vs-proposed page: CURRENT, PROPOSED and CHANGE.
// The sample's PROPOSED column earns at 7.5 % against 6.5 %, so it has more
// cash and monthly earnings, an income over its requirement (net 825) and
// nothing to fund.
Lines sample_compare_page(bool regular_title) {
  return joined({
      {page_rule},
      title(regular_title),
      {
          "                                            CURRENT     PROPOSED   CHANGE",
          column_rule,
          "Age of Desired Retirement:.................      62         62          0     ",
          "Years to Go Before Retirement:.............       7          7          0     ",
          "",
          "Monthly Income Desired in Current Dollars:..$  5,500   $  5,500   $      0   ",
          "",
          "Monthly Income Required in Future Dollars:..$  7,739   $  7,739   $      0   ",
          " Inflation Rate Adjustment Used:.............  5.00%      5.00%      0.00%     ",
          "",
          page_rule,
          "         RETIREMENT INCOME SOURCES (Amounts in Future Dollars)",
          page_rule,
          "",
          " Balance of Cash & Investments:..........$  332,689 $  353,472 $   20,783 ",
          " After-Tax Growth Rate Used:.................  6.50%      7.50%      1.00%     ",
          " Includes Yearly Additions of:............. $  7,000   $  7,000   $      0   ",
          " Monthly Earnings on Cash & Investments:... $  1,802   $  2,209   $    407   ",
          " After-Tax Rate of Earnings Used:............  6.50%      7.50%      1.00%     ",
          "",
          " Balance of IRA/Keogh & Annuities:.......$  109,949 $  109,949 $        0 ",
          " Growth Rate of Return Used:................. 10.00%     10.00%      0.00%     ",
          " Includes Yearly Additions of:............. $  4,000   $  4,000   $      0   ",
          " Earnings on IRA/Keogh & Annuities:........ $    596   $    687   $     91   ",
          " After-Tax Rate of Earnings Used:............  6.50%      7.50%      1.00%     ",
          "",
          " Balance of Pension Investments:.........$  569,154 $  569,154 $        0 ",
          " Growth Rate of Return Used:................. 10.00%     10.00%      0.00%     ",
          " Includes Yearly Additions of:............. $  3,000   $  3,000   $      0   ",
          " Earnings on Pension Accounts:............. $  3,083   $  3,557   $    474   ",
          " After-Tax Rate of Earnings Used:............  6.50%      7.50%      1.00%     ",
          "",
          " Estimated Social Security Benefits:....... $  1,548   $  1,548   $      0   ",
          " Yearly Increase in Benefits Rate Used:......  5.00%      5.00%      0.00%     ",
          "",
          " Estimated Other Retirement Benefits:...... $    563   $    563   $      0   ",
          " Yearly Increase in Benefits Rate Used:......  5.00%      5.00%      0.00%     ",
          column_rule,
          "         TOTAL FUTURE MONTHLY INCOME:...... $  7,591   $  8,564   $    973   ",
          column_rule,
          // A net amount short of the requirement: the minus inside the field.
          "         FUTURE NET AMOUNT (OVER/-SHORT):.  $   -148   $    825   $    973   ",
          page_rule,
          "RETIREMENT FUNDING REQUIREMENTS",
          "-------------------------------",
          "At Retirement Monthly Income to Fund:.......$    148   $      0   $   -148   ",
          " Inflation Rate Adjustment Used:.............  5.00%      5.00%      0.00%     ",
          "",
          "To provide for desired income needed is:.$   27,298 $        0 $  -27,298 ",
          " (Which will not be depleted during retirement)",
          "",
          "",
          "Can be funded with a lump-sum now of:....$   17,566 $        0 $  -17,566 ",
          " Investment Rate Adjustment Used:............  6.50%      7.50%      1.00%     ",
          "",
          "or by a yearly deposit of:...............$    3,203 $        0 $   -3,203 ",
          page_rule,
      },
  });
}

// The sample's CURRENT column on the current-mode page, indented.
Lines sample_current_page(bool regular_title) {
  return joined({
      {"", "", indented_rule},
      title(regular_title),
      {
          "         Illustration for retirement in 7 years at age:  62 ",
          "",
          m + "Monthly Income Desired in Current Dollars:.......... $  5,500",
          "",
          m + "Monthly Income Required in Future Dollars:.......... $  7,739",
          m + " (Amount  adjusted for  5.00% Inflation)",
          page_rule,
          "         RETIREMENT INCOME SOURCES (Amounts in Future Dollars)",
          indented_rule,
          "",
          m + " Balance of Cash & Investments:.......... $  332,689",
          m + "  (At  6.50% After-Tax Growth Rate)",
          m + " Includes Yearly Additions of:............. $  7,000",
          m + " Monthly Earnings on Cash & Investments:............ $  1,802",
          m + "  (At  6.50% After-Tax Rate of Earnings)",
          "",
          m + " Balance of IRA/Keogh & Annuities:....... $  109,949",
          m + "  (At 10.00% Growth Rate of Return)",
          m + " Includes Yearly Additions of:............. $  4,000",
          m + " Earnings on IRA/Keogh & Annuities:................. $    596",
          m + "  (At  6.50% After-Tax Rate of Earnings)",
          "",
          m + " Balance of Pension Investments:......... $  569,154",
          m + "  (At 10.00% Growth Rate of Return)",
          m + " Includes Yearly Additions of:............. $  3,000",
          m + " Earnings on Pension Accounts:...................... $  3,083",
          m + "  (At  6.50% After-Tax Rate of Earnings)",
          "",
          m + " Estimated Social Security Benefits:................ $  1,548",
          m + "  (At  5.00% Yearly Increase in Benefits)",
          "",
          m + " Estimated Other Retirement Benefits:............... $    563",
          m + "  (At  5.00% Yearly Increase in Benefits)",
          total_rule,
          m + "         TOTAL FUTURE MONTHLY INCOME:...... ........  $  7,591",
          total_rule,
          m + "         FUTURE NET AMOUNT (OVER/-SHORT):..........  $   -148",
          indented_rule,
          m + "RETIREMENT FUNDING REQUIREMENTS",
          m + "-------------------------------",
          m + "At Retirement Monthly Income to Fund:..............  $    148",
          m + " (Net Amount adjusted for  5.00% Rate of Inflation)",
          "",
          m + "To provide for desired income needed is:........  $    27,298",
          m + " (Which will not be depleted during retirement)",
          "",
          "",
          m + "Can be funded with a lump-sum now of:...........  $    17,566",
          m + " (Based on a  6.50% Investment Rate of Return)",
          "",
          m + "or by a yearly deposit of:......................  $     3,203",
          indented_rule,
      },
  });
}

// print_illustration on its own, with the answer typed at its prompt.
struct IllustrationRun {
  explicit IllustrationRun(const Session& record, const std::string& answer = "\n") : run(answer) {
    run.session = record;
  }
  void print() { print_illustration(run.session, run.console); }
  Lines page() const { return printed_lines(run.printer.bytes()); }
  ScriptedRun run;
};

// ------------------------------------------------------------ set-up screen

Lines set_up_screen(const std::string& printer_name, const std::string& what) {
  return {
      rule,
      "RETIREMENT PLANNING MODULE PRINT ILLUSTRATION ITEMS:",
      std::string(52, '-'),
      "",
      "            PRINTER SET-UP FOR: " + printer_name,
      "            (Can Change at MAIN UTILITIES MENU Option #3)",
      "",
      "            WILL PRINT " + what + " SITUATION ILLUSTRATION",
      "            (Can Change at UTILITIES/EDIT MENU Option #4)",
      "",
      "            This Illustration is One Page",
      "",
      "            (To CANCEL this PRINT - Type 1 & Press Return)",
      "",
      rule,
      " - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION - ",
  };
}

TEST(IllustrationSetUp, ScreenNamesThePrinterAndWhatWillBePrinted) {
  struct Case {
    float printer_type;
    float analysis_mode;
    std::string printer_name;
    std::string what;
  };
  const Case cases[] = {
      {0, 1, "REGULAR PRINTER", "CURRENT"},
      {1, 1, "LASER PRINTER", "CURRENT"},
      {2, 2, "REGULAR PRINTER", "CURRENT VS PROPOSED"},
      {1, 2, "LASER PRINTER", "CURRENT VS PROPOSED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer_name + " / " + c.what);
    IllustrationRun r(sample_record(4, c.analysis_mode, c.printer_type), "1\n");
    r.print();
    const auto screens = r.run.screens();
    ASSERT_EQ(screens.size(), 3u);
    Lines expected = set_up_screen(c.printer_name, c.what);
    expected.back() += "1";
    expect_lines(lines_of(screens[1]), expected);
    EXPECT_EQ(screens[2], "");  // cleared after the answer
  }
}

TEST(IllustrationSetUp, AnalysisModeSetsTheLayoutOnlyWhenItIsOneOrTwo) {
  struct Case {
    float analysis_mode;
    float compare_columns_before;
    float compare_columns_after;
  };
  const Case cases[] = {{1, 1, 0}, {2, 0, 1}, {0, 1, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.analysis_mode);
    Session record = sample_record(4, c.analysis_mode);
    record.state.compare_columns = c.compare_columns_before;
    IllustrationRun r(record);
    r.print();
    EXPECT_EQ(r.run.session.state.compare_columns, c.compare_columns_after);
    const Lines page = r.page();
    ASSERT_FALSE(page.empty());
    // The compare page starts with its rule, the current page with two empty lines.
    EXPECT_EQ(page[0], c.compare_columns_after == 1 ? page_rule : "");
  }
}

TEST(IllustrationSetUp, AnswerOnePrintsNothingAndTheModuleScreenReturns) {
  ScriptedRun run("\n1\n3\n");
  run.session.ctl.analysis_mode = 2;  // a demonstration run
  run.run_steps(Step::module_screen, Step::leave_without_saving);

  EXPECT_EQ(run.printer.bytes(), "");
  const auto screens = run.screens();
  // The module screen (two clears), the options answer's clear, the set-up
  // screen, its clear after the answer, the clear before the module screen,
  // then the module screen again (two clears).
  ASSERT_EQ(screens.size(), 10u);
  EXPECT_EQ(lines_of(screens[4]).back(), " - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION - 1");
  EXPECT_EQ(screens[5], "");
  EXPECT_EQ(lines_of(screens[8]).back(),
            "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3");
}

TEST(IllustrationSetUp, NonNumericAnswerIsAskedAgain) {
  IllustrationRun r(sample_record(4, 2), "yes\n1\n");
  r.print();
  EXPECT_EQ(r.run.printer.bytes(), "");
  const Lines setup = lines_of(r.run.screens()[1]);
  ASSERT_GE(setup.size(), 4u);
  expect_lines(Lines(setup.end() - 4, setup.end()),
               {" - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION - yes", "", "Redo from start",
                " - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION - 1"});
}

// -------------------------------------------------------------- whole run

TEST(IllustrationFlow, DemonstrationPrintsTheSamplePageAndReturnsToTheModuleScreen) {
  ScriptedRun run("\n\n3\n");
  run.session.ctl.analysis_mode = 2;
  run.run_steps(Step::module_screen, Step::leave_without_saving);

  expect_lines(printed_lines(run.printer.bytes()), fed(sample_compare_page(false), false));
  const auto screens = run.screens();
  ASSERT_EQ(screens.size(), 10u);
  EXPECT_EQ(screens[5], "\n\n\n--------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN ---------\n");
  EXPECT_EQ(lines_of(screens[8]).back(),
            "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3");
}

// ------------------------------------------------ current-vs-proposed page

struct PageCase {
  std::string name;
  std::function<void(Session&)> change_record;
  std::function<Lines(Lines)> change_page;
};

Lines unchanged(Lines page) { return page; }

TEST(IllustrationPage, CurrentVsProposed) {
  const std::string no_depletion = " (Which will not be depleted during retirement)";
  const PageCase cases[] = {
      {"regular printer", [](Session&) {}, unchanged},
      {"laser printer", [](Session& s) { s.ctl.printer_type = 1; }, unchanged},
      {"run mode other than 4 is the sample", [](Session& s) { s.ctl.run_mode = 1; },
       [](Lines page) {
         const Lines sample = title(false);
         page[1] = sample[0];
         page[2] = sample[1];
         return page;
       }},
      {"only the PROPOSED column averaged",
       [](Session& s) {
         // The averaged age and years are still in the record; the page
         // prints the entered ones and puts them back.
         s.proposed.retirement_age_entered = 62;
         s.proposed.average_to_age = 80;
         s.proposed.retirement_age = 71;
         s.proposed.years_to_go = 16;
       },
       [](Lines page) {
         // Line 10a: the CURRENT column has no average-to age and shows its
         // retirement age; the empty line before the cash balance stays.
         return replaced_after(page, " Inflation Rate Adjustment Used:.............  5.00%      5.00%      0.00%     ",
                               1, {" And Average Increase from Retirement to Age:    62         80         18     "});
       }},
      {"CURRENT column averaged",
       [](Session& s) {
         s.current.retirement_age_entered = 62;
         s.current.average_to_age = 78;
         s.current.retirement_age = 70;
         s.current.years_to_go = 15;
       },
       [](Lines page) {
         page = replaced_after(page, " Inflation Rate Adjustment Used:.............  5.00%      5.00%      0.00%     ",
                               1, {" And Average Increase from Retirement to Age:    78         62        -16     "});
         return replaced_after(page, "         RETIREMENT INCOME SOURCES (Amounts in Future Dollars)", 2,
                               {page_rule});
       }},
      {"sale of assets of 1 in both columns",
       [](Session& s) { s.current.sale_of_assets = s.proposed.sale_of_assets = 1; }, unchanged},
      {"sale of assets of 2",
       [](Session& s) { s.current.sale_of_assets = 2; },
       [&](Lines page) {
         return replaced_after(page, no_depletion, 2,
                               {" (Includes Sale of Assets at Retirement:.$        2 $        0 $       -2 ", ""});
       }},
      {"annuity in effect", [](Session& s) { s.state.annuity_active = 1; },
       [&](Lines page) { return replaced(page, no_depletion, {" (Using an Annuity Option Based on Todays Rates)"}); }},
      {"future incomes 7739 and 8000",
       [](Session& s) { s.proposed.future_monthly_income = 8000; },
       [](Lines page) {
         page = replaced(page, "Monthly Income Required in Future Dollars:..$  7,739   $  7,739   $      0   ",
                         {"Monthly Income Required in Future Dollars:..$  7,739   $  8,000   $    261   "});
         return replaced(page, "         FUTURE NET AMOUNT (OVER/-SHORT):.  $   -148   $    825   $    973   ",
                         {"         FUTURE NET AMOUNT (OVER/-SHORT):.  $   -148   $    564   $    712   "});
       }},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session record = sample_record(4, 2);
    c.change_record(record);
    IllustrationRun r(record);
    r.print();
    expect_lines(r.page(), fed(c.change_page(sample_compare_page(true)), record.ctl.printer_type == 1));
  }
}

TEST(IllustrationPage, AveragedColumnsGetTheirEnteredAgeAndYearsBack) {
  Session record = sample_record(4, 2);
  for (Column* column : {&record.current, &record.proposed}) {
    column->retirement_age_entered = 60;
    column->average_to_age = 80;
    column->retirement_age = 70;
    column->years_to_go = 15;
  }
  IllustrationRun r(record);
  r.print();
  for (const Column* column : {&r.run.session.current, &r.run.session.proposed}) {
    EXPECT_EQ(column->retirement_age, 60);
    EXPECT_EQ(column->years_to_go, 5);  // 60 - 55
  }
  const Lines page = r.page();
  ASSERT_GE(page.size(), 7u);
  EXPECT_EQ(page[5], "Age of Desired Retirement:.................      60         60          0     ");
  EXPECT_EQ(page[6], "Years to Go Before Retirement:.............       5          5          0     ");
}

TEST(IllustrationPage, LineLongerThanThePrinterIsEndedAtColumn80) {
  Session record = sample_record(4, 2);
  record.current.monthly_income = 1000000;
  record.proposed.monthly_income = 1000500;
  IllustrationRun r(record);
  r.print();
  // The label (44) and three fields, two of them grown by three: 83
  // characters, the last three on a line of their own.
  expect_lines(r.page(), fed(replaced(sample_compare_page(true),
                                      "Monthly Income Desired in Current Dollars:..$  5,500   $  5,500   $      0   ",
                                      {"Monthly Income Desired in Current Dollars:..$%1,000,000   $%1,000,500   $    500",
                                       "   "}),
                             false));
}

// ----------------------------------------------------------- current page

TEST(IllustrationPage, Current) {
  const PageCase cases[] = {
      {"regular printer", [](Session&) {}, unchanged},
      {"laser printer", [](Session& s) { s.ctl.printer_type = 1; }, unchanged},
      {"demonstration", [](Session& s) { s.ctl.run_mode = 0; },
       [](Lines page) {
         const Lines sample = title(false);
         page[3] = sample[0];
         page[4] = sample[1];
         return page;
       }},
      {"CURRENT column averaged",
       [](Session& s) {
         s.current.retirement_age_entered = 60;
         s.current.average_to_age = 80;
         s.current.retirement_age = 70;
         s.current.years_to_go = 15;
       },
       [](Lines page) {
         page = replaced(page, "         Illustration for retirement in 7 years at age:  62 ",
                         {"         Illustration for retirement in 5 years at age:  60 "});
         page = replaced(page, m + " (Amount  adjusted for  5.00% Inflation)",
                         {m + " (Amount  adjusted for  5.00% Inflation and for the Average",
                          "           Increase from Retirement Age and Age  80)"});
         return replaced_after(page, "         RETIREMENT INCOME SOURCES (Amounts in Future Dollars)", 2,
                               {indented_rule});
       }},
      {"only the PROPOSED column averaged",
       [](Session& s) {
         s.proposed.retirement_age_entered = 60;
         s.proposed.average_to_age = 80;
       },
       unchanged},
      // Either column's sale brings the line; the page shows the CURRENT one.
      {"sale of assets in the PROPOSED column", [](Session& s) { s.proposed.sale_of_assets = 5000; },
       [](Lines page) {
         return replaced_after(page, m + " (Which will not be depleted during retirement)", 0,
                               {m + " (Includes Sale of Assets at Retirement:........  $         0"});
       }},
      {"sale of assets of 1 in both columns",
       [](Session& s) { s.current.sale_of_assets = s.proposed.sale_of_assets = 1; }, unchanged},
      {"annuity in effect: no line for it", [](Session& s) { s.state.annuity_active = 1; }, unchanged},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session record = sample_record(4, 1);
    c.change_record(record);
    IllustrationRun r(record);
    r.print();
    expect_lines(r.page(), fed(c.change_page(sample_current_page(true)), record.ctl.printer_type == 1));
  }
}

}  // namespace
