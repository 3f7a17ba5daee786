#pragma once

#include <cmath>

// An amount grown at a yearly rate (percent) over a number of years. The
// years may carry fractions or be negative (real exponentiation), so a
// negative number of years discounts.
inline double grown(double rate_percent, double years, double amount) {
  return std::pow(1.0 + rate_percent / 100.0, years) * amount;
}
