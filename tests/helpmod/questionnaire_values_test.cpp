/*
 * Checks which client values the questionnaire loader replaces and which it leaves alone, in a
 * full load, a partial load and a demonstration run. Each test first fills the help module with
 * the values of an earlier print and then calls load_questionnaire_values, so a field that was not
 * loaded still shows its old number. The two tests that load from files share one working copy on
 * disk and one table of results, with a column for each kind of load. ScratchDir is set up before
 * anything is written, so the files stay in the test's own directory.
 */
#include "helpmod/questionnaire_values.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "data/data_records.hpp"
#include "support/scratch_dir.hpp"

namespace {

using Value = float QuestionnaireValues::*;

// Values the help module holds from an earlier print in the same run.
QuestionnaireValues earlier_print() {
  // The numbers differ from one another and from what the files or the sample client give for the
  // same field. None is 0, so a kept value cannot be mistaken for a zero that was loaded.
  QuestionnaireValues q;
  q.before_tax_yield = 1;
  q.inflation_rate = 2;
  q.tax_bracket = 3;
  q.current_age = 4;
  q.retirement_age = 5;
  q.desired_income = 6;
  q.average_to_age = 7;
  q.social_security_base = 8;
  q.social_security_increase = 9;
  q.other_benefits_base = 10;
  q.other_benefits_increase = 11;
  q.cash_investments = 12;
  q.yearly_savings = 13;
  q.ira_balance = 14;
  q.ira_yearly_addition = 15;
  q.ira_yield = 16;
  q.pension_balance = 17;
  q.pension_yearly_contribution = 18;
  q.pension_yield = 19;
  q.sale_of_assets = 20;
  return q;
}

// A working copy whose ages and income file alone is filled in, with ages
// that differ between it and the funding results' file.
void write_partial_client() {
  // Fields not set here keep the session's defaults, which a full load is expected to bring back
  // as 0.
  Session s;
  s.current.before_tax_yield = 9;
  s.current.inflation_rate = 4;
  s.current.tax_bracket = 28;
  s.current.retirement_age = 65;
  s.current.desired_income = 4200;
  s.current.average_to_age = 80;
  s.current.yearly_savings = 2500;
  s.current.sale_of_assets = 60000;
  s.current.ira_balance = 3333;  // in the balances file, not read by a partial load
  s.client.current_age = 48;
  for (int file : {6, 7, 8, 10}) write_data_file(s, file);
  // The age changes between the two writes, so file 9 alone holds 49 and the age that ends up
  // loaded tells which file supplied it last.
  s.client.current_age = 49;
  write_data_file(s, 9);
}

struct Expected {
  Value value;
  float full_load;
  float partial_load;  // the earlier print's value where the file is not read
};

// One row for each of the 20 fields. The last eleven rows come from files a partial load skips:
// ira_balance is 3333 after a full load but stays 14, the earlier print's number, after a partial
// one.
const Expected expected_values[] = {
    {&QuestionnaireValues::before_tax_yield, 9, 9},
    {&QuestionnaireValues::inflation_rate, 4, 4},
    {&QuestionnaireValues::tax_bracket, 28, 28},
    {&QuestionnaireValues::current_age, 49, 48},
    {&QuestionnaireValues::retirement_age, 65, 65},
    {&QuestionnaireValues::desired_income, 4200, 4200},
    {&QuestionnaireValues::average_to_age, 80, 80},
    {&QuestionnaireValues::yearly_savings, 2500, 2500},
    {&QuestionnaireValues::sale_of_assets, 60000, 60000},
    {&QuestionnaireValues::social_security_base, 0, 8},
    {&QuestionnaireValues::social_security_increase, 0, 9},
    {&QuestionnaireValues::other_benefits_base, 0, 10},
    {&QuestionnaireValues::other_benefits_increase, 0, 11},
    {&QuestionnaireValues::cash_investments, 0, 12},
    {&QuestionnaireValues::ira_balance, 3333, 14},
    {&QuestionnaireValues::ira_yearly_addition, 0, 15},
    {&QuestionnaireValues::ira_yield, 0, 16},
    {&QuestionnaireValues::pension_balance, 0, 17},
    {&QuestionnaireValues::pension_yearly_contribution, 0, 18},
    {&QuestionnaireValues::pension_yield, 0, 19},
};

TEST(QuestionnaireValues, FullLoadReadsAllFiveFilesAndTakesTheLastAge) {
  ScratchDir dir;
  write_partial_client();
  HelpModuleState help;
  help.ctl.run_mode = RunMode::regular;
  help.questionnaire = earlier_print();
  load_questionnaire_values(help);
  int i = 0;
  for (const Expected& e : expected_values) EXPECT_EQ(help.questionnaire.*e.value, e.full_load) << "entry " << i++;
}

TEST(QuestionnaireValues, PartialLoadKeepsWhatTheOtherFilesWouldGive) {
  ScratchDir dir;
  write_partial_client();
  // With these files gone, the expected values can come from files 6 and 7 alone; the check at the
  // end also shows that the load did not create the others on its way.
  for (int file : {8, 9, 10}) std::filesystem::remove(data_file_name(file));
  HelpModuleState help;
  help.ctl.run_mode = RunMode::regular;
  help.ctl.partial_load = LoadExtent::partial;
  help.questionnaire = earlier_print();
  load_questionnaire_values(help);
  int i = 0;
  for (const Expected& e : expected_values) EXPECT_EQ(help.questionnaire.*e.value, e.partial_load) << "entry " << i++;
  for (int file : {8, 9, 10}) EXPECT_FALSE(std::filesystem::exists(data_file_name(file))) << file;
}

TEST(QuestionnaireValues, DemonstrationRunTakesTheSampleClientAndReadsNoFile) {
  ScratchDir dir;
  // The run mode is left at its default, which this test relies on being the demonstration.
  HelpModuleState help;
  help.questionnaire = earlier_print();
  load_questionnaire_values(help);
  const QuestionnaireValues& q = help.questionnaire;
  const std::pair<Value, float> sample[] = {
      {&QuestionnaireValues::before_tax_yield, 10},
      {&QuestionnaireValues::inflation_rate, 5},
      {&QuestionnaireValues::tax_bracket, 35},
      {&QuestionnaireValues::current_age, 55},
      {&QuestionnaireValues::retirement_age, 62},
      {&QuestionnaireValues::desired_income, 5500},
      {&QuestionnaireValues::social_security_base, 1100},
      {&QuestionnaireValues::social_security_increase, 5},
      {&QuestionnaireValues::other_benefits_base, 400},
      {&QuestionnaireValues::other_benefits_increase, 5},
      {&QuestionnaireValues::cash_investments, 173200},
      {&QuestionnaireValues::yearly_savings, 7000},
      {&QuestionnaireValues::ira_balance, 35000},
      {&QuestionnaireValues::ira_yearly_addition, 4000},
      {&QuestionnaireValues::ira_yield, 10},
      {&QuestionnaireValues::pension_balance, 276000},
      {&QuestionnaireValues::pension_yearly_contribution, 3000},
      {&QuestionnaireValues::pension_yield, 10},
      {&QuestionnaireValues::sale_of_assets, 0},
  };
  int i = 0;
  for (const auto& [value, expected] : sample) EXPECT_EQ(q.*value, expected) << "entry " << i++;
  EXPECT_EQ(q.average_to_age, 7) << "the sample client has no future age: it keeps the help module's value";
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
