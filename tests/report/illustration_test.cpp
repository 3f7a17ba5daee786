#include "report/illustration.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "page_support.hpp"
#include "support/mode_names.hpp"
#include "support/scripted_run.hpp"

namespace {

using namespace page_support;

// For the screens only; the printed pages are compared with page_rule and indented_rule.
const std::string rule(79, '-');

// print_illustration on its own, with the answer typed at its prompt.
struct IllustrationRun {
  // The run gets its own copy of the record, so what printing changes is found in run.session and
  // not in the caller's record. The default answer, a bare Return, prints the page.
  explicit IllustrationRun(const Session& record, const std::string& answer = "\n") : run(answer) {
    run.session = record;
  }
  void print() { print_illustration(run.session, run.console); }
  // Has lines only after print, and stays empty when the answer cancelled it.
  Lines page() const { return printed_lines(run.printer.bytes()); }
  ScriptedRun run;
};

// ------------------------------------------------------------ set-up screen

Lines set_up_screen(const std::string& printer_name, const std::string& what) {
  // The 52 dashes are as long as the heading above them. The prompt comes last, without an answer,
  // so a caller can add the typed characters to that line as the console echoes them.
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
  // Printer type 2 is named as the regular printer just like 0; of the values tried only 1 gives
  // the laser printer.
  const Case cases[] = {
      {0, 1, "REGULAR PRINTER", "CURRENT"},
      {1, 1, "LASER PRINTER", "CURRENT"},
      {2, 2, "REGULAR PRINTER", "CURRENT VS PROPOSED"},
      {1, 2, "LASER PRINTER", "CURRENT VS PROPOSED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer_name + " / " + c.what);
    // The answer 1 cancels, so the case stops after the set-up screen and prints nothing.
    IllustrationRun r(sample_record(RunMode::regular, analysis_mode_numbered(c.analysis_mode), c.printer_type), "1\n");
    r.print();
    const auto screens = r.run.screens();
    // The output is split where the screen is cleared. Two clears make three parts: what stood
    // before the set-up screen, which is not looked at, the set-up screen itself, and what follows
    // the answer.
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
    bool compare_columns_before;
    bool compare_columns_after;
  };
  const Case cases[] = {{1, 1, 0}, {2, 0, 1}, {0, 1, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.analysis_mode);
    Session record = sample_record(RunMode::regular, analysis_mode_numbered(c.analysis_mode));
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
  // Return takes the print option on the module screen, 1 cancels at the set-up screen, and 3
  // leaves the module once its screen is back.
  ScriptedRun run("\n1\n3\n");
  run.session.ctl.analysis_mode = AnalysisMode::compare;  // a demonstration run
  // Goes through the program's steps rather than calling the print alone, so the return to the
  // module screen is covered too.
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
  // The word is refused and the 1 that follows cancels, so the printer must have got nothing from
  // either answer.
  IllustrationRun r(sample_record(RunMode::regular, AnalysisMode::compare), "yes\n1\n");
  r.print();
  EXPECT_EQ(r.run.printer.bytes(), "");
  // Both prompts are looked for in the same part of the output: asking again does not clear the
  // screen.
  const Lines setup = lines_of(r.run.screens()[1]);
  // Stepping back four lines from the end below needs at least four to be there.
  ASSERT_GE(setup.size(), 4u);
  expect_lines(Lines(setup.end() - 4, setup.end()),
               {" - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION - yes", "", "Redo from start",
                " - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION - 1"});
}

// -------------------------------------------------------------- whole run

TEST(IllustrationFlow, DemonstrationPrintsTheSamplePageAndReturnsToTheModuleScreen) {
  // Return for the print option, Return at the prompt to print, then 3 to leave.
  ScriptedRun run("\n\n3\n");
  run.session.ctl.analysis_mode = AnalysisMode::compare;
  run.run_steps(Step::module_screen, Step::leave_without_saving);

  // No run mode is set here, and the page must carry the demonstration's title, hence the false.
  expect_lines(printed_lines(run.printer.bytes()), fed(sample_compare_page(false), false));
  const auto screens = run.screens();
  // As many parts as in the cancelled run above. The difference lies in part 5, which was empty
  // there and now holds the notice shown while printing.
  ASSERT_EQ(screens.size(), 10u);
  EXPECT_EQ(screens[5], "\n\n\n--------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN ---------\n");
  EXPECT_EQ(lines_of(screens[8]).back(),
            "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3");
}

// ------------------------------------------------ current-vs-proposed page

struct PageCase {
  std::string name;
  // Applied to a new sample record before the print; an empty function leaves the sample as it is.
  std::function<void(Session&)> change_record;
  // Gets the sample page and returns the page that the changed record should give, before it is
  // fitted to the printer type.
  std::function<Lines(Lines)> change_page;
};

// For cases where the lines of the page must stay the same, either because only the printer
// differs or because the changed field has no effect on them.
Lines unchanged(Lines page) { return page; }

TEST(IllustrationPage, CurrentVsProposed) {
  // The line that gives way in the cases with a sale of assets and with an annuity. Their
  // functions take it by reference, so it has to live as long as the table.
  const std::string no_depletion = " (Which will not be depleted during retirement)";
  const PageCase cases[] = {
      {"regular printer", [](Session&) {}, unchanged},
      {"laser printer", [](Session& s) { s.ctl.printer_type = PrinterType::laser; }, unchanged},
      {"run mode other than 4 is the sample", [](Session& s) { s.ctl.run_mode = RunMode{1}; },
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
         // The record agrees with itself: (62 + 80) / 2 = 71, and 71 less the current age of 55
         // gives the 16 years. The page must go back to 62 and 7, which is what the sample shows,
         // so only the line for the average changes.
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
      // The screen shows no years to go for a proposed age already passed;
      // nor does the page, where the entered age would give 50 - 55 = -5.
      {"PROPOSED column averaged from an age below the current age",
       [](Session& s) {
         // The averaged values are (50 + 80) / 2 = 65 and 65 - 55 = 10, but neither may appear on
         // the page.
         s.proposed.retirement_age_entered = 50;
         s.proposed.average_to_age = 80;
         s.proposed.retirement_age = 65;
         s.proposed.years_to_go = 10;
       },
       [](Lines page) {
         // The last figure is PROPOSED less CURRENT: 50 - 62 = -12 here, and 0 - 7 = -7 for the
         // years, worked out from the 0 that is shown and not from -5.
         page = replaced(page, "Age of Desired Retirement:.................      62         62          0     ",
                         {"Age of Desired Retirement:.................      62         50        -12     "});
         page = replaced(page, "Years to Go Before Retirement:.............       7          7          0     ",
                         {"Years to Go Before Retirement:.............       7          0         -7     "});
         return replaced_after(page, " Inflation Rate Adjustment Used:.............  5.00%      5.00%      0.00%     ",
                               1, {" And Average Increase from Retirement to Age:    62         80         18     "});
       }},
      {"CURRENT column averaged",
       [](Session& s) {
         // The same average the other way round: (62 + 78) / 2 = 70, and 70 - 55 = 15 years.
         s.current.retirement_age_entered = 62;
         s.current.average_to_age = 78;
         s.current.retirement_age = 70;
         s.current.years_to_go = 15;
       },
       [](Lines page) {
         // PROPOSED has no average here and shows its retirement age of 62, so the difference is
         // 62 - 78 = -16.
         page = replaced_after(page, " Inflation Rate Adjustment Used:.............  5.00%      5.00%      0.00%     ",
                               1, {" And Average Increase from Retirement to Age:    78         62        -16     "});
         // An average in the CURRENT column also changes the part below the sources heading, where
         // the rule alone takes the place of two lines. With only PROPOSED averaged that part
         // stays as it was.
         return replaced_after(page, "         RETIREMENT INCOME SOURCES (Amounts in Future Dollars)", 2,
                               {page_rule});
       }},
      {"sale of assets of 1 in both columns",
       [](Session& s) { s.current.sale_of_assets = s.proposed.sale_of_assets = 1; }, unchanged},
      {"sale of assets of 2", [](Session& s) { s.current.sale_of_assets = 2; },
       [&](Lines page) {
         // A sale of 2 in one column is enough to bring the line, while 1 in both columns, in the
         // case before, is not. PROPOSED has no sale, so it shows 0 and the difference is 0 - 2 =
         // -2.
         return replaced_after(page, no_depletion, 2,
                               {" (Includes Sale of Assets at Retirement:.$        2 $        0 $       -2 ", ""});
       }},
      {"annuity in effect", [](Session& s) { s.state.annuity_active = 1; },
       [&](Lines page) { return replaced(page, no_depletion, {" (Using an Annuity Option Based on Todays Rates)"}); }},
      {"future incomes 7739 and 8000", [](Session& s) { s.proposed.future_monthly_income = 8000; },
       [](Lines page) {
         // The required income rises by 8,000 - 7,739 = 261, and the net amount of PROPOSED falls
         // by as much: 825 - 261 = 564. Its difference from CURRENT becomes 564 + 148 = 712.
         page = replaced(page, "Monthly Income Required in Future Dollars:..$  7,739   $  7,739   $      0   ",
                         {"Monthly Income Required in Future Dollars:..$  7,739   $  8,000   $    261   "});
         return replaced(page, "         FUTURE NET AMOUNT (OVER/-SHORT):.  $   -148   $    825   $    973   ",
                         {"         FUTURE NET AMOUNT (OVER/-SHORT):.  $   -148   $    564   $    712   "});
       }},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the fields one case changes do not reach the next.
    Session record = sample_record(RunMode::regular, AnalysisMode::compare);
    c.change_record(record);
    IllustrationRun r(record);
    r.print();
    // The printer type is read from the record after the change, so a laser case is compared with
    // a page fitted for that printer.
    expect_lines(r.page(),
                 fed(c.change_page(sample_compare_page(true)), record.ctl.printer_type == PrinterType::laser));
  }
}

// Printing works on the session's own record, so the entered age and its years are still there
// afterwards. Both columns start with the averaged (60 + 80) / 2 = 70 and 70 - 55 = 15, and must
// end with 60 and 5.
TEST(IllustrationPage, AveragedColumnsGetTheirEnteredAgeAndYearsBack) {
  Session record = sample_record(RunMode::regular, AnalysisMode::compare);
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
  Session record = sample_record(RunMode::regular, AnalysisMode::compare);
  // "%1,000,000" takes ten places where "  5,500" with its spaces takes seven, so either amount
  // makes its field three longer. The percent sign marks a number too wide for its field; the
  // difference of 500 fits and has none.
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
      {"laser printer", [](Session& s) { s.ctl.printer_type = PrinterType::laser; }, unchanged},
      {"demonstration", [](Session& s) { s.ctl.run_mode = RunMode::demonstration; },
       [](Lines page) {
         const Lines sample = title(false);
         page[3] = sample[0];
         page[4] = sample[1];
         return page;
       }},
      {"CURRENT column averaged",
       [](Session& s) {
         // (60 + 80) / 2 = 70 and 70 - 55 = 15 are in the record, but the page has to speak of
         // retirement in 5 years at 60.
         s.current.retirement_age_entered = 60;
         s.current.average_to_age = 80;
         s.current.retirement_age = 70;
         s.current.years_to_go = 15;
       },
       [](Lines page) {
         page = replaced(page, "         Illustration for retirement in 7 years at age:  62 ",
                         {"         Illustration for retirement in 5 years at age:  60 "});
         // The average is told in the sentence about inflation, which then takes two lines. The
         // compare page has a line of figures for it instead.
         page = replaced(page, m + " (Amount  adjusted for  5.00% Inflation)",
                         {m + " (Amount  adjusted for  5.00% Inflation and for the Average",
                          "           Increase from Retirement Age and Age  80)"});
         // Two lines after the sources heading give way to the rule alone, as on the compare page,
         // but with this page's indented rule.
         return replaced_after(page, "         RETIREMENT INCOME SOURCES (Amounts in Future Dollars)", 2,
                               {indented_rule});
       }},
      {"only the PROPOSED column averaged",
       [](Session& s) {
         // This page shows the CURRENT column alone, so an average in the other one must leave no
         // trace on it.
         s.proposed.retirement_age_entered = 60;
         s.proposed.average_to_age = 80;
       },
       unchanged},
      // Either column's sale brings the line; the page shows the CURRENT one.
      {"sale of assets in the PROPOSED column", [](Session& s) { s.proposed.sale_of_assets = 5000; },
       [](Lines page) {
         // The line about depletion stays and the sale's line comes after it, while on the compare
         // page the sale's line takes its place. The amount is 0 although 5,000 was set, since
         // that belongs to PROPOSED.
         return replaced_after(page, m + " (Which will not be depleted during retirement)", 0,
                               {m + " (Includes Sale of Assets at Retirement:........  $         0"});
       }},
      {"sale of assets of 1 in both columns",
       [](Session& s) { s.current.sale_of_assets = s.proposed.sale_of_assets = 1; }, unchanged},
      {"annuity in effect: no line for it", [](Session& s) { s.state.annuity_active = 1; }, unchanged},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Current mode picks the one-column page; the cases and the comparison work as they do for the
    // compare page.
    Session record = sample_record(RunMode::regular, AnalysisMode::current);
    c.change_record(record);
    IllustrationRun r(record);
    r.print();
    expect_lines(r.page(),
                 fed(c.change_page(sample_current_page(true)), record.ctl.printer_type == PrinterType::laser));
  }
}

}  // namespace
