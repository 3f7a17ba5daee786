// Free-format numbers: how a plain number looks on the screen and the printer.
#include <cstdlib>
#include <string>

#include "console/exact_decimal.hpp"
#include "console/exponential_form.hpp"
#include "console/number_text.hpp"
#include "data/stored_number.hpp"

namespace {

constexpr int significant_digits = 7;

std::string fixed_form(const DecimalDigits& d) {
  const int count = int(d.digits.size());
  std::string text;
  if (d.point <= 0) {
    text = "." + std::string(std::size_t(-d.point), '0') + d.digits;
  } else {
    for (int i = 0; i < d.point; ++i) text.push_back(digit_at(d, i));
    if (count > d.point) text += "." + d.digits.substr(std::size_t(d.point));
  }
  return text;
}

}  // namespace

std::string exponential_form(const DecimalDigits& d) {
  if (d.digits.empty()) return "0";
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int exponent = d.point - 1;
  // A single never needs more than two exponent digits (1E-45 to 3E+38).
  const std::string digits = std::to_string(std::abs(exponent));
  return text + (exponent < 0 ? "E-" : "E+") + (digits.size() < 2 ? "0" : "") + digits;
}

std::string free_format(float value) {
  // Nothing non-finite may reach a screen or a page.
  value = stored(double(value));
  const DecimalDigits d = rounded(exact_digits(value), significant_digits);
  if (d.digits.empty()) return " 0 ";  // also for -0
  const int before_point = d.point;
  const int after_point = int(d.digits.size()) - d.point;
  const bool exponential = before_point > significant_digits || after_point > significant_digits;
  return std::string(value < 0 ? "-" : " ") + (exponential ? exponential_form(d) : fixed_form(d)) + " ";
}
