// Free-format numbers: how a plain number looks on the screen and the printer.
#include <string>

#include "console/exact_decimal.hpp"
#include "console/exponential_form.hpp"
#include "console/number_text.hpp"
#include "data/stored_number.hpp"

namespace {

constexpr int significant_digits = 7;

// The digits with the point in place: no 0 before the point of a value
// below 1, no point for a whole number.
void append_fixed_form(std::string& out, const DecimalDigits& d) {
  const std::string_view digits = d.digits();
  if (d.point <= 0) {
    out.push_back('.');
    out.append(std::size_t(-d.point), '0');
    out.append(digits);
    return;
  }
  const std::size_t whole = std::size_t(d.point);
  if (digits.size() <= whole) {
    out.append(digits);
    out.append(whole - digits.size(), '0');
    return;
  }
  out.append(digits.substr(0, whole));
  out.push_back('.');
  out.append(digits.substr(whole));
}

}  // namespace

void append_exponential_form(std::string& out, const DecimalDigits& d) {
  if (d.empty()) {
    out.push_back('0');
    return;
  }
  out.push_back(d.digit[0]);
  if (d.count > 1) {
    out.push_back('.');
    out.append(d.digits().substr(1));
  }
  const int exponent = d.point - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  // A single never needs more than two exponent digits (1E-45 to 3E+38).
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  if (magnitude >= 100) out.push_back(char('0' + magnitude / 100));
  out.push_back(char('0' + magnitude / 10 % 10));
  out.push_back(char('0' + magnitude % 10));
}

void append_free_format(std::string& out, float value) {
  // Nothing non-finite may reach a screen or a page.
  value = stored(double(value));
  const DecimalDigits d = rounded(exact_digits(value), significant_digits);
  if (d.empty()) {  // also for -0
    out.append(" 0 ");
    return;
  }
  const int before_point = d.point;
  const int after_point = d.count - d.point;
  const bool exponential = before_point > significant_digits || after_point > significant_digits;
  out.push_back(value < 0 ? '-' : ' ');
  if (exponential)
    append_exponential_form(out, d);
  else
    append_fixed_form(out, d);
  out.push_back(' ');
}

std::string free_format(float value) {
  std::string text;
  append_free_format(text, value);
  return text;
}
