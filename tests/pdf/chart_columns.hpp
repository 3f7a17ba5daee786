#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "pdf/glance_chart.hpp"

// Columns of the chart as the module hands them over, for the chart's tests.
namespace chart_columns {

// An amount as the figures show it: whole dollars, thousands apart, "$-"
// before a negative one.
inline std::string dollars(double amount) {
  const long long whole = std::llround(amount);
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(std::size_t(at), ",");
  return (whole < 0 ? "$-" : "$") + digits;
}

// The amounts of one column; its total and net follow from them.
struct ColumnAmounts {
  double required, social_security, other, pension, ira, cash, to_fund, capital, lump_sum, deposit;
};

// A column named `name` of a client retiring at 62, in 7 years.
inline pdf::ChartColumn chart_column(const std::string& name, const ColumnAmounts& a) {
  const double total = a.social_security + a.other + a.pension + a.ira + a.cash;
  pdf::ChartColumn column{name, {}, {}};
  const auto add = [&](std::string_view key, double value, std::string text) {
    column.figures.push_back({std::string(key), value, std::move(text)});
  };
  add(pdf::figure_key::age, 62, "62");
  add(pdf::figure_key::years, 7, "7");
  for (const auto& [key, value] : {std::pair{pdf::figure_key::required, a.required},
                                   {pdf::figure_key::social_security, a.social_security},
                                   {pdf::figure_key::other, a.other},
                                   {pdf::figure_key::pension, a.pension},
                                   {pdf::figure_key::ira, a.ira},
                                   {pdf::figure_key::cash, a.cash},
                                   {pdf::figure_key::total, total},
                                   {pdf::figure_key::net, total - a.required},
                                   {pdf::figure_key::to_fund, a.to_fund},
                                   {pdf::figure_key::capital, a.capital},
                                   {pdf::figure_key::lump_sum, a.lump_sum},
                                   {pdf::figure_key::deposit, a.deposit}}) {
    add(key, value, dollars(value));
  }
  return column;
}

}  // namespace chart_columns
