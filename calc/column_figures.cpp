/*
 * Works out differences and rates in double, passing each result through stored() once; only the
 * put-back functions write to a column, and only while it is averaged.
 */
#include "calc/column_figures.hpp"

#include "calc/income_requirement.hpp"
#include "data/stored_number.hpp"

float after_tax(float tax_bracket, float before_tax_rate) {
  // A 30 % bracket on a 10 % rate leaves 0.70 * 10 = 7 %.
  return stored((1.0 - double(tax_bracket) / 100.0) * double(before_tax_rate));
}

float change_of(float current, float proposed) { return stored(double(proposed) - double(current)); }

float future_net_amount(const Column& column) {
  return stored(double(column.total_future_income) - double(column.future_monthly_income));
}

float shown_average_to_age(const Column& column) {
  return column.average_to_age == 0 ? column.retirement_age : column.average_to_age;
}

void put_back_entered_retirement_age(Column& column) {
  if (column_is_averaged(column)) column.retirement_age = column.retirement_age_entered;
}

void put_back_entered_years_to_go(Column& column, float current_age) {
  // With 62 entered and age 55 now this gives 7, whatever retirement_age holds.
  if (column_is_averaged(column)) column.years_to_go = stored(double(column.retirement_age_entered) - double(current_age));
}

bool any_sale_of_assets(const Column& current, const Column& proposed) {
  return current.sale_of_assets > 1 || proposed.sale_of_assets > 1;
}
