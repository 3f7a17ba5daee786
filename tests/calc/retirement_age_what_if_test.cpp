// "What if I retire earlier or later": each row is what the module screen
// shows after the adviser edits H(2) to that age at the edit menu (and,
// for an averaged column, H(3) with the same average-to age), in both
// modes, with an annuity in effect and with averaging.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "calc/computation.hpp"
#include "calc/retirement_age_what_if.hpp"
#include "console/number_text.hpp"
#include "flow/steps.hpp"
#include "support/page_figures.hpp"
#include "support/sample_client.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"
#include "support/transcript.hpp"

namespace {

// The saved sample client as a load leaves it, in the given mode, after
// the module screen has been shown once (the printout starts from there).
Session shown_client(AnalysisMode mode, const std::function<void(Session&)>& change) {
  ScriptedRun run;
  run.session = saved_sample_client();
  Session& s = run.session;
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = mode;
  // The after-tax rates the F(1)-F(3) screen or a load keeps: 10 % less
  // 35 % and 25 % tax.
  s.current.after_tax_rate = 6.5f;
  s.proposed.after_tax_rate = 7.5f;
  if (change) change(s);
  run_computation(s, run.console, ComputingNotice::none);
  run.run_steps(Step::module_screen, Step::options_menu);
  return s;
}

// The module screen after the edit menu's answers, and the last figure
// after each label on it: the CURRENT one in the current layout, the
// CURRENT or PROPOSED one in the compare layout.
std::vector<std::string> module_screen_after(const Session& s, const std::string& answers, std::size_t column) {
  ScriptedRun run(answers);
  run.session = s;
  run.run_steps(Step::edit_menu, Step::options_menu);
  const std::vector<std::string> lines = lines_of(run.screens().back());
  std::vector<std::string> figures;
  for (const char* label :
       {"MONTHLY INCOME IN FUTURE DOLLARS:", "TOTAL FUTURE INCOME AMOUNTS:", "AT RETIREMENT REQUIREMENTS TO FUND/MO.:",
        s.state.annuity_active != 0 ? "AT RETIREMENT TOTAL (WITH ANNUITY AMT):" : "AT RETIREMENT TOTAL TO HAVE:",
        "LUMP-SUM NOW TO INVEST:", "YEARLY DEPOSIT REQUIRED TO MEET GOAL:"}) {
    const std::vector<std::string> shown = figures_after(lines, label);
    figures.push_back(shown.size() > column ? shown[column] : "no figure after " + std::string(label));
  }
  return figures;
}

std::string as_shown(float value) {
  std::string text = format_picture("$##,###,###", value);
  std::erase(text, ' ');
  return text;
}

struct WhatIfCase {
  std::string name;
  AnalysisMode mode;  // of the printout
  WhatIfColumn column;
  std::function<void(Session&)> change;
  // The screen the age is edited on, and the answers there for an age.
  AnalysisMode edit_mode;
  std::function<std::string(float age)> answers;
};

std::ostream& operator<<(std::ostream& out, const WhatIfCase& c) { return out << c.name; }

std::string age_text(float age) { return std::to_string(int(age)); }

const WhatIfCase cases[] = {
    {"current mode", AnalysisMode::current, WhatIfColumn::current, nullptr, AnalysisMode::current,
     [](float age) { return "H2\n" + age_text(age) + "\n2\n"; }},
    {"current mode, averaged to 85", AnalysisMode::current, WhatIfColumn::current,
     [](Session& s) {
       s.current.average_to_age = 85;
       s.current.retirement_age_entered = s.current.retirement_age_before_average = 62;
     },
     AnalysisMode::current, [](float age) { return "H2\n" + age_text(age) + "\nH3\n5500\n85\n\n2\n"; }},
    {"compare mode, the proposed column", AnalysisMode::compare, WhatIfColumn::proposed, nullptr, AnalysisMode::compare,
     [](float age) { return "H2\n" + age_text(age) + "\n2\n"; }},
    {"compare mode, the current column as the current-mode screen shows it", AnalysisMode::compare,
     WhatIfColumn::current, nullptr, AnalysisMode::current, [](float age) { return "H2\n" + age_text(age) + "\n2\n"; }},
    {"compare mode, an annuity in effect", AnalysisMode::compare, WhatIfColumn::proposed,
     [](Session& s) {
       s.state.annuity_active = 1;
       s.proposed.capital_needed = 100000;
     },
     AnalysisMode::compare, [](float age) { return "H2\n" + age_text(age) + "\n2\n"; }},
    {"compare mode, a client of 60 planning for 62", AnalysisMode::compare, WhatIfColumn::proposed,
     [](Session& s) { s.client.current_age = 60; }, AnalysisMode::compare,
     [](float age) { return "H2\n" + age_text(age) + "\n2\n"; }},
};

class RetirementAgeWhatIf : public ::testing::TestWithParam<WhatIfCase> {};

TEST_P(RetirementAgeWhatIf, EachRowIsTheModuleScreenAfterEditingTheRetirementAge) {
  const WhatIfCase& c = GetParam();
  ScratchDir dir;
  const Session printed = shown_client(c.mode, c.change);
  const Session before = printed;
  const std::vector<RetirementAgeFigures> rows = retirement_age_what_if(printed, c.column, 3, 5);
  // From three years before the planned 62 to five after, none below the
  // current age plus one.
  std::vector<float> ages;
  for (const RetirementAgeFigures& row : rows) ages.push_back(row.age);
  const std::vector<float> expected_ages = printed.client.current_age == 60
                                               ? std::vector<float>{61, 62, 63, 64, 65, 66, 67}
                                               : std::vector<float>{59, 60, 61, 62, 63, 64, 65, 66, 67};
  EXPECT_EQ(ages, expected_ages);
  // The session is the printout's still.
  EXPECT_EQ(std::memcmp(&printed.current, &before.current, sizeof(Column)), 0);
  EXPECT_EQ(std::memcmp(&printed.proposed, &before.proposed, sizeof(Column)), 0);

  Session on_screen = printed;
  on_screen.ctl.analysis_mode = c.edit_mode;
  on_screen = shown_client(c.edit_mode, [&](Session& s) { s = on_screen; });
  const std::size_t column = c.edit_mode == AnalysisMode::compare && c.column == WhatIfColumn::proposed ? 1 : 0;
  for (const RetirementAgeFigures& row : rows) {
    SCOPED_TRACE("age " + std::to_string(row.age));
    const std::vector<std::string> expected = module_screen_after(on_screen, c.answers(row.age), column);
    const std::vector<std::string> actual = {as_shown(row.required), as_shown(row.total),   as_shown(row.to_fund),
                                             as_shown(row.capital),  as_shown(row.lump_sum), as_shown(row.deposit)};
    EXPECT_EQ(actual, expected);
  }
  // At the planned age the row is the screen's own figures.
  const auto planned = std::find_if(rows.begin(), rows.end(), [](const RetirementAgeFigures& row) { return row.age == 62; });
  ASSERT_NE(planned, rows.end());
  const Column& shown = c.column == WhatIfColumn::current ? printed.current : printed.proposed;
  EXPECT_EQ(planned->capital, shown.capital_needed);
  EXPECT_EQ(planned->to_fund, shown.monthly_shortfall);
}

INSTANTIATE_TEST_SUITE_P(Clients, RetirementAgeWhatIf, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<WhatIfCase>& param) {
                           std::string name;
                           for (char ch : param.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
