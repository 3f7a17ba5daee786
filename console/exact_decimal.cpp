#include "console/exact_decimal.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

DecimalDigits exact_digits(float value) {
  if (!std::isfinite(value)) throw std::logic_error("exact_digits: value not finite");
  DecimalDigits result;
  if (value == 0) return result;
  // A single has at most 113 significant decimal digits (the smallest
  // subnormals), so 121 digits are always exact and printf drops none.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", std::fabs(double(value)));
  std::string text(buffer);
  const std::size_t e = text.find('e');
  result.digits.push_back(text[0]);
  result.digits.append(text, 2, e - 2);
  result.point = std::atoi(text.c_str() + e + 1) + 1;
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

DecimalDigits rounded(DecimalDigits value, int kept) {
  if (kept >= int(value.digits.size())) return value;
  if (kept < 0) return {};
  const bool round_up = value.digits[std::size_t(kept)] >= '5';
  value.digits.resize(std::size_t(kept));
  if (round_up) {
    int i = kept - 1;
    while (i >= 0 && value.digits[std::size_t(i)] == '9') value.digits[std::size_t(i--)] = '0';
    if (i >= 0) {
      ++value.digits[std::size_t(i)];
    } else {
      value.digits.insert(value.digits.begin(), '1');
      ++value.point;
    }
  }
  while (!value.digits.empty() && value.digits.back() == '0') value.digits.pop_back();
  if (value.digits.empty()) value.point = 0;
  return value;
}

char digit_at(const DecimalDigits& value, int index) {
  if (index < 0 || index >= int(value.digits.size())) return '0';
  return value.digits[std::size_t(index)];
}
