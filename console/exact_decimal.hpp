#pragma once

#include <string>

// The exact decimal expansion of a single value, and rounding on it. The
// screen and printer rules round on the value as stored, so a single stored
// just below a half must round down; the C library rounds exact ties to even
// and cannot be used for that.

// value = 0.digits x 10^point; `digits` has no leading or trailing zeros and
// is empty for zero.
struct DecimalDigits {
  std::string digits;
  int point = 0;
};

// The magnitude of a finite value, every digit of it.
DecimalDigits exact_digits(float value);

// Keeps the first `kept` digits (counted from the first significant one; zero
// or less means the rounding place lies left of it), a first dropped digit of
// 5 or more rounding up in magnitude.
DecimalDigits rounded(DecimalDigits value, int kept);

// The digit at `index` counted from the first significant digit; '0' outside.
char digit_at(const DecimalDigits& value, int index);
