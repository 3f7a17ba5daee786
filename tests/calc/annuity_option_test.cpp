#include "calc/annuity_option.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc_support.hpp"
#include "console/fatal_fault.hpp"
#include "data/data_files.hpp"
#include "support/mode_names.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

const std::string rule(79, '-');

// A regular client with a shortfall in both columns, 7 years before
// retirement: CURRENT 150 a month at 6.5 % (capital 27,692, lump sum 17,820,
// deposit 3,249), PROPOSED 300 a month at 7.5 % (capital 3,600 x 100 / 7.5 =
// 48,000, lump sum 48,000 / 1.075^7 = 28,932, deposit 48,000 / (1.075^7 - 1)
// x 0.075 = 5,462).
Session two_shortfalls(AnalysisMode analysis_mode = AnalysisMode::compare) {
  Session s;
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = analysis_mode;
  s.client.current_age = 55;
  for (Column* c : {&s.current, &s.proposed}) {
    c->retirement_age = 62;
    c->inflation_rate = 5;
    c->monthly_income = 5500;
    c->future_monthly_income = 7739;
  }
  s.current.total_future_income = 7589;
  s.proposed.total_future_income = 7439;
  s.current.after_tax_rate = 6.5f;
  s.proposed.after_tax_rate = 7.5f;
  return s;
}

// From the module screen with the answers typed, until the adviser leaves
// with 3 (not run: leaving writes the control file).
struct AnnuityRun {
  explicit AnnuityRun(const std::string& answers, Session record = two_shortfalls()) : run(answers) {
    run.session = record;
  }
  std::vector<std::string> screen(std::size_t i) const {
    const auto screens = run.screens();
    return i < screens.size() ? lines_of(screens[i]) : std::vector<std::string>{};
  }
  // The module screen the adviser left from (the answer 3 clears once more).
  std::vector<std::string> last_screen() const {
    const auto screens = run.screens();
    return screens.size() < 2 ? std::vector<std::string>{} : lines_of(screens[screens.size() - 2]);
  }
  void go() { run.run_steps(Step::module_screen, Step::leave_without_saving); }

  ScriptedRun run;
};

// Screens of a run that starts at the module screen: two clears before the
// first drawing, the clear after the options answer, then the annuity screen.
constexpr std::size_t first_annuity_screen = 4;

const std::vector<std::string> annuity_heading = {
    rule, "ANNUITY OPTION CONSIDERATION ANALYSIS", std::string(37, '-'), "", "PROPOSED SITUATION",
    std::string(18, '-'),
};

std::vector<std::string> proposed_block(const std::string& shortfall, const std::string& capital,
                                        const std::string& lump_sum, const std::string& rate,
                                        const std::string& deposit) {
  return {
      "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $" + shortfall,
      "AT RETIREMENT TOTAL TO HAVE:............. $" + capital,
      "LUMP-SUM NOW TO INVEST:.................. $" + lump_sum,
      "                            (BASED ON AFTER-TAX " + rate + " RATE OF RETURN)",
      "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $" + deposit,
      rule,
  };
}

const std::vector<std::string> plain_proposed_block =
    proposed_block("       300", "    48,000", "    28,932", " 7.50%", "     5,462");

const std::vector<std::string> cost_question = {
    "BASED ON FUNDING NEED OF:  $    300 PER MONTH OR     3,600 PER YEAR -",
    "AT RETIREMENT AND A CURRENT AFTER-TAX RATE OF RETURN OF:.........  7.50%",
    "",
    "ENTER COST FOR PROPOSED ANNUITY TO FUND INCOME REQUIREMENTS AT",
};

const std::string cost_prompt = "RETIREMENT. (PRESS RETURN TO CANCEL ANNUITY OPTION):.............. $ ";
const std::string closing_prompt = "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN   ";

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

void expect_lines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
  }
}

// The module screen's funding lines, from the requirement to the deposit.
// Five empty lines when there are none, so that a test can index them.
std::vector<std::string> funding_lines(const std::vector<std::string>& screen) {
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i].rfind("AT RETIREMENT REQUIREMENTS", 0) == 0 && i + 5 <= screen.size()) {
      return std::vector<std::string>(screen.begin() + long(i), screen.begin() + long(i) + 5);
    }
  }
  return std::vector<std::string>(5);
}

const std::vector<std::string> plain_compare_funding = {
    "AT RETIREMENT REQUIREMENTS TO FUND/MO.:... $       150 $       300 $       150 ",
    "AT RETIREMENT TOTAL TO HAVE:.............. $    27,692 $    48,000 $    20,308 ",
    "LUMP-SUM NOW TO INVEST:................... $    17,820 $    28,932 $    11,112 ",
    " BASED ON AFTER-TAX RATE OF RETURN OF:.....  6.50%       7.50%       1.00%      ",
    "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $     3,249 $     5,462 $     2,213 ",
};

// 100,000 / 1.075^7 = 60,275.49 and 100,000 / (1.075^7 - 1) x 0.075 = 11,380.03.
const std::vector<std::string> annuity_compare_funding = {
    "AT RETIREMENT REQUIREMENTS TO FUND/MO.:... $       150 $       300 $       150 ",
    "AT RETIREMENT TOTAL (WITH ANNUITY AMT):... $    27,692 $   100,000 $    72,308 ",
    "LUMP-SUM NOW TO INVEST:................... $    17,820 $    60,275 $    42,455 ",
    " BASED ON AFTER-TAX RATE OF RETURN OF:.....  6.50%       7.50%       1.00%      ",
    "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $     3,249 $    11,380 $     8,131 ",
};

TEST(AnnuityOption, CostIsFundedAndStandsAsTheProposedCapital) {
  AnnuityRun a("6\n100000\n\n3\n");
  a.go();

  expect_lines(a.screen(first_annuity_screen),
               joined({annuity_heading, plain_proposed_block, cost_question,
                       {cost_prompt + "100000", "", "LUMP-SUM NOW TO INVEST:................... $    60,275",
                        "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $    11,380", "", rule, closing_prompt}}));
  // Back on the module screen, drawn from step 4 of its preparation (one
  // clear only), which goes on to the options prompt.
  const auto screen = a.screen(first_annuity_screen + 1);
  expect_lines(funding_lines(screen), annuity_compare_funding);
  ASSERT_FALSE(screen.empty());
  EXPECT_EQ(screen.back(), "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3");

  const Session& s = a.run.session;
  EXPECT_EQ(s.state.annuity_active, 1);
  EXPECT_EQ(s.proposed.capital_needed, 100000);
  EXPECT_EQ(s.proposed.annuity_amount, 0);  // the cost lives on as the capital
  EXPECT_EQ(s.entry.option, 3);
}

TEST(AnnuityOption, ReturnAfterACostClearsTheFlagAndRestoresThePlainFunding) {
  AnnuityRun a("6\n100000\n\n6\n\n3\n");
  a.go();

  // The second visit shows the cost in force as the PROPOSED situation.
  const auto second_visit = a.screen(first_annuity_screen + 3);
  expect_lines(second_visit,
               joined({annuity_heading,
                       proposed_block("       300", "   100,000", "    60,275", " 7.50%", "    11,380"),
                       cost_question, {cost_prompt}}));
  expect_lines(funding_lines(a.last_screen()), plain_compare_funding);
  const Session& s = a.run.session;
  EXPECT_EQ(s.state.annuity_active, 0);
  EXPECT_EQ(s.proposed.capital_needed, 48000);
  EXPECT_EQ(s.proposed.annuity_amount, 0);
  EXPECT_EQ(s.entry.annuity_correct_answer, 0);
}

TEST(AnnuityOption, ReEditShowsTheCapitalFromBeforeTheCost) {
  AnnuityRun a("6\n100000\n1\n90000\n\n3\n");
  a.go();

  // Re-edit starts the screen again at once, on the plain figures.
  expect_lines(a.screen(first_annuity_screen + 1),
               joined({annuity_heading, plain_proposed_block, cost_question,
                       {cost_prompt + "90000", "", "LUMP-SUM NOW TO INVEST:................... $    54,248",
                        "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $    10,242", "", rule, closing_prompt}}));
  // A new cost keeps the option in effect.
  const Session& s = a.run.session;
  EXPECT_EQ(s.state.annuity_active, 1);
  EXPECT_EQ(s.proposed.capital_needed, 90000);
  EXPECT_EQ(funding_lines(a.last_screen())[1], "AT RETIREMENT TOTAL (WITH ANNUITY AMT):... $    27,692 $    90,000 $    62,308 ");
}

TEST(AnnuityOption, CurrentColumnIsTheSameBeforeAndAfter) {
  const std::string scripts[] = {"6\n\n3\n", "6\n100000\n\n3\n", "6\n100000\n1\n\n3\n", "6\n-5000\n\n3\n"};
  for (const std::string& answers : scripts) {
    SCOPED_TRACE(answers);
    // The figures as the module screen leaves them, before any annuity.
    AnnuityRun before("3\n");
    before.go();
    AnnuityRun a(answers);
    a.go();
    const Column& was = before.run.session.current;
    const Column& is = a.run.session.current;
    EXPECT_EQ(is.monthly_shortfall, was.monthly_shortfall);
    EXPECT_EQ(is.capital_needed, was.capital_needed);
    EXPECT_EQ(is.lump_sum_now, was.lump_sum_now);
    EXPECT_EQ(is.after_tax_rate, was.after_tax_rate);
    EXPECT_EQ(is.yearly_deposit, was.yearly_deposit);
    EXPECT_EQ(funding_lines(a.last_screen())[0], plain_compare_funding[0]);
  }
}

// In current mode the module screen does not work the funding out again
// while a cost stands: its CURRENT shortfall, capital and rate are those the
// annuity screen leaves, and the lump sum and deposit follow from them. They
// stay the CURRENT column's own, never the PROPOSED ones the screen showed.
TEST(AnnuityOption, CurrentModeScreenAfterACostShowsTheCurrentFunding) {
  const std::vector<std::string> current_funding = {
      "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $       150",
      "AT RETIREMENT TOTAL TO HAVE:............. $    27,692",
      "LUMP-SUM NOW TO INVEST:.................. $    17,820",
      "                            (BASED ON AFTER-TAX  6.50% RATE OF RETURN)",
      "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $     3,249",
  };
  for (const std::string answers : {"3\n", "6\n100000\n\n3\n", "6\n100000\n1\n90000\n\n3\n"}) {
    SCOPED_TRACE(answers);
    AnnuityRun a(answers, two_shortfalls(AnalysisMode::current));
    a.go();
    expect_lines(funding_lines(a.last_screen()), current_funding);
  }
}

// The funding worked out after the cost brings the CURRENT lump sum and
// deposit back from the CURRENT capital, so the screens alone cannot tell
// whether the annuity screen kept them. The moment it waits for the cost
// can: the keyboard ends there, and the CURRENT column holds its own
// figures, in demonstration mode too.
TEST(AnnuityOption, CurrentFiguresAreTheirOwnWhileTheCostIsAsked) {
  Session demonstration;
  demonstration.ctl.analysis_mode = AnalysisMode::compare;
  for (const Session& record : {two_shortfalls(), two_shortfalls(AnalysisMode::current), demonstration}) {
    SCOPED_TRACE(record.ctl.run_mode);
    AnnuityRun before("3\n", record);
    before.go();
    AnnuityRun a("6\n", record);
    EXPECT_THROW(a.go(), FatalFault);
    ASSERT_EQ(a.screen(first_annuity_screen).back(), cost_prompt);
    const Column& was = before.run.session.current;
    const Column& is = a.run.session.current;
    EXPECT_EQ(is.monthly_shortfall, was.monthly_shortfall);
    EXPECT_EQ(is.capital_needed, was.capital_needed);
    EXPECT_EQ(is.lump_sum_now, was.lump_sum_now);
    EXPECT_EQ(is.after_tax_rate, was.after_tax_rate);
    EXPECT_EQ(is.yearly_deposit, was.yearly_deposit);
  }
}

// A cost below 0 would give a negative lump sum beside a capital of $0: it is
// refused with its reason, and the cost is asked again.
TEST(AnnuityOption, ACostBelowZeroIsRefusedWithItsReasonAndAskedAgain) {
  for (const std::string below : {"-5000", "-1"}) {
    SCOPED_TRACE(below);
    AnnuityRun a("6\n" + below + "\n100000\n\n3\n");
    a.go();
    expect_lines(a.screen(first_annuity_screen),
                 joined({annuity_heading, plain_proposed_block, cost_question,
                         {cost_prompt + below, "THE COST OF AN ANNUITY CANNOT BE BELOW $0", cost_prompt + "100000", "",
                          "LUMP-SUM NOW TO INVEST:................... $    60,275",
                          "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $    11,380", "", rule, closing_prompt}}));
    EXPECT_EQ(a.run.session.proposed.capital_needed, 100000);
    expect_lines(funding_lines(a.screen(first_annuity_screen + 1)), annuity_compare_funding);
  }
}

TEST(AnnuityOption, DeductionLineFollowsTheProposedSaleOfAssets) {
  struct Case {
    float current_sale;
    float proposed_sale;
    std::string deduction_line;  // "" for none
  };
  const Case cases[] = {
      {0, 0, ""},
      {5000, 1, ""},  // the CURRENT sale plays no part here; 1 is no sale
      {0, 2, "INCLUDES DEDUCTION FOR SALE OF ASSETS:... $         2"},
      {0, 10000, "INCLUDES DEDUCTION FOR SALE OF ASSETS:... $    10,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current_sale) + " / " + std::to_string(c.proposed_sale));
    Session record = two_shortfalls();
    record.current.sale_of_assets = c.current_sale;
    record.proposed.sale_of_assets = c.proposed_sale;
    AnnuityRun a("6\n\n3\n", record);
    a.go();
    const auto screen = a.screen(first_annuity_screen);
    ASSERT_GE(screen.size(), 9u);
    EXPECT_EQ(screen[7].rfind("AT RETIREMENT TOTAL TO HAVE:", 0), 0u);
    if (c.deduction_line.empty()) {
      EXPECT_EQ(screen[8].rfind("LUMP-SUM NOW", 0), 0u) << screen[8];
    } else {
      EXPECT_EQ(screen[8], c.deduction_line);
    }
  }
}

TEST(AnnuityOption, CurrentModeWorksOnTheProposedFieldsAsTheyStand) {
  Session record = two_shortfalls(AnalysisMode::current);
  // In current mode the module screen works out the PROPOSED shortfall and
  // capital but funds only the CURRENT column: the lump sum and the deposit
  // shown are what an earlier computation left in the PROPOSED fields.
  record.proposed.lump_sum_now = 24110;
  record.proposed.yearly_deposit = 4552;
  AnnuityRun a("6\n100000\n\n3\n", record);
  a.go();
  expect_lines(a.screen(first_annuity_screen),
               joined({annuity_heading, proposed_block("       300", "    48,000", "    24,110", " 7.50%", "     4,552"),
                       cost_question,
                       {cost_prompt + "100000", "", "LUMP-SUM NOW TO INVEST:................... $    60,275",
                        "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $    11,380", "", rule, closing_prompt}}));
  EXPECT_EQ(a.run.session.state.annuity_active, 1);
}

// Cancelling puts the PROPOSED lump sum and deposit back to the funding of
// the plain capital in either mode. In current mode the funding step funds
// the CURRENT column alone, so without care the cancelled cost's 60,275 and
// 11,380 stayed beside the plain 48,000 on the next visit (and in RET9.DAT).
TEST(AnnuityOption, CancelledCostLeavesNoFiguresOfItsOwnInEitherMode) {
  for (AnalysisMode analysis_mode : {AnalysisMode::current, AnalysisMode::compare}) {
    SCOPED_TRACE(analysis_mode);
    // A cost, back at the module screen; option 6 again and Return cancels;
    // option 6 a third time shows what the cancel left.
    AnnuityRun a("6\n100000\n\n6\n\n6\n\n3\n", two_shortfalls(analysis_mode));
    a.go();
    expect_lines(a.screen(first_annuity_screen + 6),
                 joined({annuity_heading, plain_proposed_block, cost_question, {cost_prompt}}));
    const Session& s = a.run.session;
    EXPECT_EQ(s.state.annuity_active, 0);
    EXPECT_EQ(s.proposed.capital_needed, 48000);
    EXPECT_TRUE(stored_near(s.proposed.lump_sum_now, 48000 / std::pow(1.075, 7)));
    EXPECT_TRUE(stored_near(s.proposed.yearly_deposit, 48000 / (std::pow(1.075, 7) - 1) * 0.075));
  }
}

TEST(AnnuityOption, DemonstrationBlockShowsTheSampleResults) {
  Session record;  // run mode 0: the sample client
  record.ctl.analysis_mode = AnalysisMode::compare;
  AnnuityRun a("6\n\n3\n", record);
  a.go();
  const auto screen = a.screen(first_annuity_screen);
  // The sample's proposed column has no shortfall; its capital, lump sum and
  // deposit are the sample's fixed CURRENT results.
  expect_lines(std::vector<std::string>(screen.begin(), screen.begin() + std::min<long>(12, long(screen.size()))),
               joined({annuity_heading, proposed_block("         0", "    27,298", "    17,566", " 7.50%", "     3,203")}));
  EXPECT_EQ(a.run.session.current.capital_needed, 27298);
  EXPECT_EQ(a.run.session.current.after_tax_rate, 6.5f);
}

// The sample is applied again at every full drawing of the module screen.
// Its PROPOSED funding results (all 0) once replaced the annuity cost, so
// the screen and the page went on saying "WITH ANNUITY AMT" over $0.
TEST(AnnuityOption, DemonstrationSampleLeavesAnAnnuityCostInPlace) {
  Session record;  // run mode 0: the sample client
  record.ctl.analysis_mode = AnalysisMode::compare;
  // A cost, then 7 redraws the module screen from its start, then Return
  // prints the illustration from what that drawing left.
  AnnuityRun a("6\n100000\n\n7\n\n\n3\n", record);
  a.go();
  expect_lines(funding_lines(a.last_screen()),
               {
                   "AT RETIREMENT REQUIREMENTS TO FUND/MO.:... $       148 $         0 $      -148 ",
                   "AT RETIREMENT TOTAL (WITH ANNUITY AMT):... $    27,298 $   100,000 $    72,702 ",
                   "LUMP-SUM NOW TO INVEST:................... $    17,566 $    60,275 $    42,709 ",
                   " BASED ON AFTER-TAX RATE OF RETURN OF:.....  6.50%       7.50%       1.00%      ",
                   "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $     3,203 $    11,380 $     8,177 ",
               });
  const std::string page = a.run.printer.bytes();
  for (const std::string line : {
           "To provide for desired income needed is:.$   27,298 $  100,000 $   72,702 \r\n"
           " (Using an Annuity Option Based on Todays Rates)\r\n",
           "Can be funded with a lump-sum now of:....$   17,566 $   60,275 $   42,709 \r\n",
       }) {
    EXPECT_NE(page.find(line), std::string::npos) << line << "not in\n" << page;
  }
}

TEST(AnnuityOption, FlagAndCostAreSavedAndLoadedWithTheData) {
  ScratchDir dir;
  Session record = two_shortfalls();
  // The after-tax rates a load works out again: 10 % less 35 % and 25 % tax.
  record.current.before_tax_yield = record.proposed.before_tax_yield = 10;
  record.current.tax_bracket = 35;
  record.proposed.tax_bracket = 25;
  AnnuityRun a("6\n100000\n\n3\n", record);
  a.go();
  ASSERT_EQ(save_analysis(a.run.session, a.run.console), FileOutcome::carry_on);

  // A new run on the saved set: the load recomputes, and the cost stands.
  Session fresh;
  fresh.ctl = a.run.session.ctl;
  AnnuityRun later("3\n", fresh);
  ASSERT_EQ(load_analysis(later.run.session, later.run.console), FileOutcome::carry_on);
  EXPECT_EQ(later.run.session.state.annuity_active, 1);
  EXPECT_EQ(later.run.session.proposed.capital_needed, 100000);
  later.go();
  const auto funding = funding_lines(later.last_screen());
  EXPECT_EQ(funding[1], "AT RETIREMENT TOTAL (WITH ANNUITY AMT):... $    27,692 $   100,000 $    72,308 ");
  EXPECT_EQ(funding[2], "LUMP-SUM NOW TO INVEST:................... $    17,820 $    60,275 $    42,455 ");
}

// An annuity cost is the PROPOSED capital until the adviser cancels it: a
// recomputation after an edit keeps it and funds it at the new rate and
// years, even where the PROPOSED income no longer falls short.
TEST(AnnuityOption, RecomputationKeepsTheCostUntilCancelled) {
  struct Case {
    float annuity_active;
    float capital;
    double lump_sum;
  };
  const Case cases[] = {
      {1, 100000, 100000 / std::pow(1.075, 7)},
      {0, 0, 0},  // no annuity: the sample's PROPOSED income has no shortfall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.annuity_active);
    Session s = demonstration_inputs(AnalysisMode::compare);
    s.state.annuity_active = c.annuity_active;
    s.proposed.capital_needed = 100000;
    compute_quietly(s);
    EXPECT_EQ(s.proposed.monthly_shortfall, 0);
    EXPECT_EQ(s.proposed.capital_needed, c.capital);
    EXPECT_TRUE(stored_near(s.proposed.lump_sum_now, c.lump_sum));
    EXPECT_EQ(s.state.annuity_active, c.annuity_active);
  }
}

}  // namespace
