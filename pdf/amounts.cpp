#include "pdf/amounts.hpp"

#include <cmath>
#include <cstdio>

#include "flow/printout_format.hpp"

namespace pdf {

std::string dollars(double amount) {
  if (!std::isfinite(amount) || std::fabs(amount) >= 1e15) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2E", amount);
    return text;
  }
  const long long whole = std::llround(amount);
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(std::size_t(at), ",");
  return (whole < 0 ? "$-" : "$") + digits;
}

namespace {

std::string percent(double rate) {
  char text[48];
  std::snprintf(text, sizeof text, std::fabs(rate) < 1e9 ? "%.2f%%" : "%.2E%%", rate);
  return text;
}

std::string number(double value) {
  char text[48];
  std::snprintf(text, sizeof text, std::fabs(value) < 1e9 ? "%.7g" : "%.2E", value);
  return text;
}

}  // namespace

std::string shown_text(const ChartColumn& column, std::string_view key) {
  const Figure* figure = column.find(key);
  if (figure == nullptr) return "-";
  // A rate's own percent sign ends its text; the printer's overflow mark
  // stands first, or after the dollar sign.
  const std::string& text = figure->text;
  const auto mark = text.find('%');
  const bool overflowed = mark != std::string::npos && (mark == 0 || mark != text.size() - 1);
  if (!overflowed) return text;
  const printout_format::FigureDefinition* definition = printout_format::find_figure(key);
  if (definition == nullptr) return figure->text;
  switch (definition->kind) {
    case printout_format::FigureKind::dollars: return dollars(figure->value);
    case printout_format::FigureKind::percent: return percent(figure->value);
    case printout_format::FigureKind::number: return number(figure->value);
  }
  return figure->text;
}

std::optional<long long> shown_dollars(std::string_view text) {
  if (!text.starts_with('$')) return std::nullopt;
  text.remove_prefix(1);
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  long long whole = 0;
  bool digits = false;
  for (char c : text) {
    if (c == ',') continue;
    if (c < '0' || c > '9' || whole > 100'000'000'000'000LL) return std::nullopt;
    whole = whole * 10 + (c - '0');
    digits = true;
  }
  if (!digits) return std::nullopt;
  return negative ? -whole : whole;
}

}  // namespace pdf
