#include "helpmod/questionnaire_values.hpp"

#include <span>
#include <string>

#include "data/data_records.hpp"
#include "data/record_file.hpp"

namespace {

using Value = float QuestionnaireValues::*;

// Where a printed value lives in its working-copy record: the byte offset of
// its field, whose first four bytes hold the number.
struct ValueAt {
  std::size_t offset;
  Value value;
};

constexpr ValueAt ret6_values[] = {
    {16, &QuestionnaireValues::before_tax_yield},
    {0, &QuestionnaireValues::inflation_rate},
    {4, &QuestionnaireValues::tax_bracket},
};

constexpr ValueAt ret7_values[] = {
    {0, &QuestionnaireValues::current_age},
    {6, &QuestionnaireValues::retirement_age},
    {18, &QuestionnaireValues::desired_income},
    {84, &QuestionnaireValues::average_to_age},
    {54, &QuestionnaireValues::yearly_savings},
    {60, &QuestionnaireValues::sale_of_assets},
};

constexpr ValueAt ret8_values[] = {
    {58, &QuestionnaireValues::social_security_increase},
    {70, &QuestionnaireValues::other_benefits_increase},
    {18, &QuestionnaireValues::ira_yearly_addition},
    {6, &QuestionnaireValues::ira_yield},
    {42, &QuestionnaireValues::pension_yearly_contribution},
    {30, &QuestionnaireValues::pension_yield},
};

constexpr ValueAt ret10_values[] = {
    {36, &QuestionnaireValues::social_security_base},
    {42, &QuestionnaireValues::other_benefits_base},
    {30, &QuestionnaireValues::cash_investments},
    {18, &QuestionnaireValues::ira_balance},
    {6, &QuestionnaireValues::pension_balance},
};

// The funding results' file also holds the current age; it is read last and
// its age is the one printed.
constexpr ValueAt ret9_values[] = {
    {56, &QuestionnaireValues::current_age},
};

struct FileValues {
  int file_number;
  std::span<const ValueAt> values;
};

// In reading order. A partial load stops after the first two.
constexpr FileValues working_copy_reads[] = {
    {6, ret6_values}, {7, ret7_values}, {8, ret8_values}, {10, ret10_values}, {9, ret9_values},
};
constexpr std::size_t partial_load_files = 2;

void read_values(QuestionnaireValues& q, const FileValues& file) {
  const std::string record = read_record(data_file_name(file.file_number), data_record_length(file.file_number));
  for (const ValueAt& at : file.values) q.*at.value = get_float(record, at.offset);
}

// The sample client of demonstration runs. Its future age for averaging is
// not among them: nothing sets it in such a run, so it prints 0.
void set_sample_values(QuestionnaireValues& q) {
  q.before_tax_yield = 10;
  q.inflation_rate = 5;
  q.tax_bracket = 35;
  q.current_age = 55;
  q.retirement_age = 62;
  q.desired_income = 5500;
  q.social_security_base = 1100;
  q.social_security_increase = 5;
  q.other_benefits_base = 400;
  q.other_benefits_increase = 5;
  q.cash_investments = 173200;
  q.yearly_savings = 7000;
  q.ira_balance = 35000;
  q.ira_yearly_addition = 4000;
  q.ira_yield = 10;
  q.pension_balance = 276000;
  q.pension_yearly_contribution = 3000;
  q.pension_yield = 10;
  q.sale_of_assets = 0;
}

}  // namespace

void load_questionnaire_values(HelpModuleState& help) {
  QuestionnaireValues& q = help.questionnaire;
  if (demonstration_run(help.ctl.run_mode)) {
    set_sample_values(q);
    return;
  }
  const std::size_t files =
      help.ctl.partial_load == LoadExtent::partial ? partial_load_files : std::size(working_copy_reads);
  for (std::size_t i = 0; i < files; ++i) read_values(q, working_copy_reads[i]);
}
