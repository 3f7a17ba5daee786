#include "office/review_table.hpp"

#include <charconv>
#include <cmath>
#include <ctime>

#include "calc/column_figures.hpp"

namespace {

// A field quoted when it holds a comma, a quote or a line end; its quotes doubled.
std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// The length of the UTF-8 sequence starting at `at`, or 0 when none does.
std::size_t utf8_sequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return (unsigned char)text[i]; };
  const unsigned char first = byte(at);
  std::size_t length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  // Overlong forms and the surrogates are no UTF-8 either.
  if (length == 2 && first < 0xC2) return 0;
  if (length == 3 && first == 0xE0 && byte(at + 1) < 0xA0) return 0;
  if (length == 3 && first == 0xED && byte(at + 1) >= 0xA0) return 0;
  if (length == 4 && (first > 0xF4 || (first == 0xF0 && byte(at + 1) < 0x90) || (first == 0xF4 && byte(at + 1) >= 0x90)))
    return 0;
  return length;
}

std::string grouped(double value) {
  std::string digits = std::to_string((long long)std::llround(value));
  const bool negative = digits[0] == '-';
  std::string shown;
  const std::size_t start = negative ? 1 : 0;
  for (std::size_t i = start; i < digits.size(); ++i) {
    if (i > start && (digits.size() - i) % 3 == 0) shown += ',';
    shown += digits[i];
  }
  return negative ? "-" + shown : shown;
}

}  // namespace

std::string plain_number(float value) {
  // Without an exponent even for the largest and smallest singles (some 50
  // characters at most), as a spreadsheet takes it.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

std::string utf8_name(std::string_view name) {
  std::string shown;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = utf8_sequence(name, at);
    if (length == 0) {
      shown += "\xEF\xBF\xBD";
      ++at;
      continue;
    }
    const unsigned char c = (unsigned char)name[at];
    if (length == 1 && (c < 0x20 || c == 0x7F))
      shown += '?';
    else
      shown.append(name.substr(at, length));
    at += length;
  }
  return shown;
}

std::string saved_date(const std::timespec& saved) {
  if (saved.tv_sec == 0 && saved.tv_nsec == 0) return {};
  std::tm local {};
  if (!::localtime_r(&saved.tv_sec, &local)) return {};
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local));
}

void write_review_csv(const BookReview& review, std::ostream& out) {
  out << "client,read,reason,mode,annuity,last_saved,current_age";
  for (const auto& figure : review_figures)
    out << ",current_" << figure.name << ",proposed_" << figure.name << ",change_" << figure.name;
  out << "\r\n";
  for (const auto& client : review.clients) {
    out << csv_field(utf8_name(client.name));
    if (!client.figures) {
      out << ",no," << csv_field(client.reason) << ",,,,";
      for (std::size_t i = 0; i < std::size(review_figures); ++i) out << ",,,";
      out << "\r\n";
      continue;
    }
    const ClientFigures& f = *client.figures;
    out << ",yes,," << (f.compare_mode ? "current-vs-proposed" : "current") << ',' << (f.annuity ? "yes" : "no") << ','
        << saved_date(f.saved) << ',' << plain_number(f.current_age);
    for (const auto& figure : review_figures) {
      const float current = f.current.*figure.figure;
      const float proposed = f.proposed.*figure.figure;
      out << ',' << plain_number(current) << ',' << plain_number(proposed) << ',';
      if (f.compare_mode) out << plain_number(change_of(current, proposed));
    }
    out << "\r\n";
  }
}

std::string review_summary(const BookReview& review) {
  std::string summary = std::to_string(review.reviewed) + (review.reviewed == 1 ? " client" : " clients") +
                        " reviewed, " + std::to_string(review.short_of_income) +
                        " short, total capital needed " + grouped(review.total_capital_needed);
  if (review.not_read > 0) summary += "; " + std::to_string(review.not_read) + " not read";
  return summary;
}
