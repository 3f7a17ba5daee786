#include "calc/income_requirement.hpp"

#include "calc/growth.hpp"
#include "calc/income_sources.hpp"
#include "data/stored_number.hpp"

namespace {

// A retirement age at or below the current age must give a growth factor of
// practically 1, never a discount, so the plain projection keeps the years
// just above 0.
constexpr float minimum_plain_years = 0.0001f;

void project_future_income(Column& column) {
  column.future_monthly_income =
      stored(grown(column.inflation_rate, column.years_to_go, column.monthly_income));
}

// An averaged column projects its income to the midpoint of the two ages,
// then takes back the retirement age saved when averaging was chosen: the
// module screen shows that age, so the sources and the funding must grow
// over the same years, or the next screen would show other figures.
void project_column(Column& column, float current_age) {
  column.monthly_income = column.desired_income;
  if (column_is_averaged(column)) {
    column.years_to_go = stored(
        (double(column.average_to_age) + column.retirement_age) / 2.0 - current_age);
    project_future_income(column);
    column.retirement_age = column.retirement_age_before_average;
    column.years_to_go = stored(double(column.retirement_age) - current_age);
  } else {
    // No lower limit here: with one column averaged both keep plain differences.
    column.years_to_go = stored(double(column.retirement_age) - current_age);
    project_future_income(column);
  }
}

}  // namespace

// The H(3) screen keeps the saved ages level with the retirement age when a
// typed average-to age does not qualify, so an old saved age cannot turn
// averaging back on.
bool column_is_averaged(const Column& column) {
  return column.average_to_age > column.retirement_age_entered;
}

void project_income_requirement(Session& s, Projection projection) {
  s.current.monthly_income = s.current.desired_income;
  s.proposed.monthly_income = s.proposed.desired_income;

  s.proposed.years_to_go = stored(double(s.proposed.retirement_age) - s.client.current_age);
  s.current.years_to_go = stored(double(s.current.retirement_age) - s.client.current_age);
  if (s.proposed.years_to_go < minimum_plain_years) s.proposed.years_to_go = minimum_plain_years;
  if (s.current.years_to_go < minimum_plain_years) s.current.years_to_go = minimum_plain_years;

  // The preview marker is 1 during an H(3) preview and 0 otherwise. A
  // preview with a current retirement age below the marker skips the
  // projection and, like a full run, goes on into the income sources.
  if (s.state.averaging_pass <= s.current.retirement_age) {
    project_future_income(s.proposed);
    project_future_income(s.current);
    if (projection == Projection::preview) return;
  }
  compute_income_sources(s);
}

void project_averaged_income_requirement(Session& s) {
  project_column(s.current, s.client.current_age);
  project_column(s.proposed, s.client.current_age);
}
