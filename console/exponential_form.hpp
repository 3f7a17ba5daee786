#pragma once

#include <string>

#include "console/exact_decimal.hpp"

// Appends digits already rounded to at most 7 significant ones as
// "1.234568E+07": the first digit, a point and the others (no point for a
// single digit), "E", the exponent sign and two exponent digits. No sign of
// the value; "0" for no digits.
void append_exponential_form(std::string& out, const DecimalDigits& digits);
