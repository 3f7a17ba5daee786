// What a typed line means, as a number or as a text.
#include "console/typed_answers.hpp"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view digits_from(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  return text.substr(start, i - start);
}

// A typed number taken apart; the value is worked out from the parts.
struct NumberParts {
  bool negative = false;
  std::string_view whole, fraction;
  bool has_point = false;
  bool has_exponent = false;
  bool exponent_negative = false;
  std::string_view exponent;
};

// Powers of ten beyond this make any non-zero mantissa overflow or vanish, so
// longer exponents are cut here to keep the conversion in range.
constexpr std::string_view longest_exponent = "99999";

// A whole number of up to 7 digits is exact in a single; most answers are
// one, such as an option number.
constexpr std::size_t most_exact_whole_digits = 7;

NumberAnswer value_of(const NumberParts& p) {
  if (p.fraction.empty() && p.exponent.empty() && p.whole.size() <= most_exact_whole_digits) {
    std::int32_t whole = 0;
    for (char digit : p.whole) whole = whole * 10 + (digit - '0');
    return {NumberAnswer::Kind::number, whole == 0 ? 0.0f : float(p.negative ? -whole : whole)};
  }
  std::string_view exponent = p.exponent;
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  if (exponent.size() > longest_exponent.size()) exponent = longest_exponent;

  std::string text = p.negative ? "-" : "";
  text += p.whole.empty() ? "0" : std::string(p.whole);
  text += ".";
  text += p.fraction.empty() ? "0" : std::string(p.fraction);
  text += p.exponent_negative ? "e-" : "e";
  text += exponent.empty() ? "0" : std::string(exponent);

  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc()) return {NumberAnswer::Kind::number, value == 0 ? 0.0f : value};
  if (error != std::errc::result_out_of_range) return {NumberAnswer::Kind::invalid, 0};

  // Out of range either way: too large overflows, too small reads as 0.
  long order = 0;
  std::size_t lead = 0;
  while (lead < p.whole.size() && p.whole[lead] == '0') ++lead;
  if (lead < p.whole.size()) {
    order = long(p.whole.size() - lead);
  } else {
    std::size_t zeros = 0;
    while (zeros < p.fraction.size() && p.fraction[zeros] == '0') ++zeros;
    order = -long(zeros);
  }
  const long shift = std::stol(std::string(exponent.empty() ? "0" : exponent));
  order += p.exponent_negative ? -shift : shift;
  if (order > 0) return {NumberAnswer::Kind::overflow, 0};
  return {NumberAnswer::Kind::number, 0};
}

}  // namespace

NumberAnswer parse_number_answer(std::string_view line) {
  // The usual answer, an option number: a few digits alone, worked out as
  // the whole number below would be, without taking the line apart.
  if (!line.empty() && line.size() <= most_exact_whole_digits && std::all_of(line.begin(), line.end(), is_digit)) {
    NumberParts digits_alone;
    digits_alone.whole = line;
    return value_of(digits_alone);
  }
  const std::string_view text = trimmed(line);
  if (text.empty()) return {NumberAnswer::Kind::number, 0};

  NumberParts p;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') p.negative = text[i++] == '-';
  p.whole = digits_from(text, i);
  if (i < text.size() && text[i] == '.') {
    p.has_point = true;
    ++i;
    p.fraction = digits_from(text, i);
  }
  if (p.whole.empty() && p.fraction.empty()) return {NumberAnswer::Kind::invalid, 0};
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    p.has_exponent = true;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) p.exponent_negative = text[i++] == '-';
    p.exponent = digits_from(text, i);
    if (p.exponent.empty()) return {NumberAnswer::Kind::invalid, 0};
  }

  // "%" marks a whole number of the small integer range; on anything else it
  // is the wrong kind of number, not a malformed line.
  bool integer_mark = false;
  if (i + 1 == text.size() && text[i] == '%') {
    integer_mark = true;
    ++i;
  }
  if (i != text.size()) return {NumberAnswer::Kind::invalid, 0};

  const NumberAnswer answer = value_of(p);
  if (integer_mark) {
    if (p.has_point || p.has_exponent) return {NumberAnswer::Kind::type_mismatch, 0};
    if (answer.kind != NumberAnswer::Kind::number || answer.value < -32768.0f || answer.value > 32767.0f)
      return {NumberAnswer::Kind::type_mismatch, 0};
  }
  return answer;
}

TextAnswer parse_text_answer(std::string_view line) {
  std::string_view text = line;
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  if (!text.empty() && text.front() == '"') {
    text.remove_prefix(1);
    const std::size_t close = text.find('"');
    if (close == std::string_view::npos) return {true, std::string(text)};
    if (text.substr(close + 1).find(',') != std::string_view::npos) return {false, {}};
    return {true, std::string(text.substr(0, close))};
  }
  if (text.find(',') != std::string_view::npos) return {false, {}};
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return {true, std::string(text)};
}
