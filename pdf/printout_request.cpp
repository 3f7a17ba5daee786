#include "pdf/printout_request.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace pdf {

namespace {

struct Reader {
  std::string_view rest;
  int line_number = 0;

  bool at_end() const { return rest.empty(); }

  // The next line without its LF; false when no complete line is left.
  bool next_line(std::string_view& line) {
    const auto end = rest.find('\n');
    // A last line without its LF counts as no line, so a request cut off inside "end" is refused.
    if (end == std::string_view::npos) return false;
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    ++line_number;
    return true;
  }

  std::string fault(std::string_view what) const { return "line " + std::to_string(line_number) + ": " + std::string(what); }
};

// "word rest of line" split at the first blank.
std::pair<std::string_view, std::string_view> split_word(std::string_view line) {
  // Only the first blank splits: "required 7739.84 $7,740" gives "required" and "7739.84 $7,740".
  // A second split then leaves the figure's text, which may hold blanks itself.
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos) return {line, {}};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

bool read_count(std::string_view text, std::size_t& count) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // The whole text must be digits that fit: "45x", "-1" and a number too large for size_t are all
  // refused.
  return error == std::errc() && end == text.data() + text.size();
}

// A value the module can have stored: a finite single-precision number.
// Anything else (an infinity, a NaN, 1e300) is no figure of a record.
bool read_value(std::string_view text, double& value) {
  if (text.empty()) return false;
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(value) &&
         std::fabs(value) <= double(std::numeric_limits<float>::max());
}

// Past these a request is no printout of the module's: it sends CURRENT
// and PROPOSED at most, and figures as a page prints them.
constexpr std::size_t most_name_bytes = printout_format::most_name_bytes;
constexpr std::size_t most_columns = 2;
constexpr std::size_t most_column_name_bytes = 16;
constexpr std::size_t most_figure_text_bytes = 40;
// A review of a book of far more clients than an office keeps is no review.
constexpr std::size_t most_review_rows = 200000;
constexpr std::size_t most_review_text_bytes = 400;
constexpr std::size_t most_what_if_rows =
    std::size_t(printout_format::what_if_years_before + printout_format::what_if_years_after + 1);

}  // namespace

bool drawable_text(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) return false;
      ++i;
      continue;
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2;
      code = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
      code = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4;
      code = byte & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates, past the last code point, C1 controls.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ||
        (code >= 0x80 && code <= 0x9F)) {
      return false;
    }
    i += length;
  }
  return true;
}

const Figure* ChartColumn::find(std::string_view key) const {
  for (const Figure& figure : figures) {
    if (figure.key == key) return &figure;
  }
  return nullptr;
}

ReadRequest read_printout_request(std::string_view bytes) {
  Reader reader{bytes};
  std::string_view line;
  namespace format = printout_format;
  namespace entry = printout_format::entry;
  if (!reader.next_line(line) || line != format::first_line) return {std::nullopt, "not a printout request"};
  PrintoutRequest request;
  bool kind_given = false;
  while (reader.next_line(line)) {
    const auto [word, rest] = split_word(line);
    if (word == entry::end) {
      if (!reader.at_end()) return {std::nullopt, reader.fault("bytes after the end")};
      if (!kind_given) return {std::nullopt, "no kind given"};
      if (request.kind == PrintoutKind::review) {
        // A review is drawn from its rows alone (a book may hold none).
        if (!request.pages.empty() || !request.columns.empty())
          return {std::nullopt, "a review has rows, not pages or columns"};
        return {std::move(request), {}};
      }
      if (!request.rows.empty() || !request.summary.empty())
        return {std::nullopt, "rows and a summary are a review's"};
      if (request.pages.empty()) return {std::nullopt, "no page given"};
      return {std::move(request), {}};
    }
    if (word == entry::kind) {
      if (rest == format::kind_word(PrintoutKind::illustration)) {
        request.kind = PrintoutKind::illustration;
      } else if (rest == format::kind_word(PrintoutKind::questionnaire)) {
        request.kind = PrintoutKind::questionnaire;
      } else if (rest == format::kind_word(PrintoutKind::review)) {
        request.kind = PrintoutKind::review;
      } else {
        return {std::nullopt, reader.fault("unknown kind '" + std::string(rest) + "'")};
      }
      kind_given = true;
    } else if (word == entry::sample) {
      if (rest != "0" && rest != "1") return {std::nullopt, reader.fault("sample is 0 or 1")};
      request.sample = rest == "1";
    } else if (word == entry::client || word == entry::firm || word == entry::adviser || word == entry::notice) {
      if (rest.empty() || rest.size() > most_name_bytes || !drawable_text(rest)) {
        return {std::nullopt, reader.fault("a name that is not plain UTF-8 text")};
      }
      std::string& name = word == entry::client   ? request.client
                          : word == entry::firm   ? request.firm
                          : word == entry::adviser ? request.adviser
                                                   : request.notice;
      name = rest;
    } else if (word == entry::book || word == entry::assumptions || word == entry::summary) {
      if (rest.size() > most_review_text_bytes || !drawable_text(rest))
        return {std::nullopt, reader.fault("a review's text that is not plain UTF-8 text")};
      (word == entry::book ? request.book : word == entry::assumptions ? request.assumptions : request.summary) = rest;
    } else if (word == entry::row || word == entry::unread) {
      if (request.rows.size() >= most_review_rows) return {std::nullopt, reader.fault("too many rows")};
      ReviewRow row;
      if (word == entry::unread) {
        const auto tab = rest.find('\t');
        row.read = false;
        row.name = rest.substr(0, tab);
        if (tab != std::string_view::npos) row.reason = rest.substr(tab + 1);
      } else {
        auto [mode, values] = split_word(rest);
        if (mode != format::current_mode_word && mode != format::compare_mode_word)
          return {std::nullopt, reader.fault("a row's mode is CUR or C-P")};
        row.compare_mode = mode == format::compare_mode_word;
        double* const figures[format::review_row_values] = {&row.retirement_age, &row.to_fund, &row.capital,
                                                            &row.lump_sum,       &row.deposit, &row.net};
        bool read = true;
        for (std::size_t i = 0; i < format::review_row_values && read; ++i) {
          const auto [value, after] = split_word(values);
          read = read_value(value, *figures[i]);
          values = after;
        }
        if (!read) return {std::nullopt, reader.fault("a row is a mode, six figures and a name")};
        row.name = values;
      }
      if (row.name.empty() || row.name.size() > most_name_bytes || !drawable_text(row.name) ||
          row.reason.size() > most_review_text_bytes || !drawable_text(row.reason))
        return {std::nullopt, reader.fault("a row's name or reason that is not plain UTF-8 text")};
      request.rows.push_back(std::move(row));
    } else if (word == entry::column) {
      if (rest.empty()) return {std::nullopt, reader.fault("a column needs a name")};
      if (!drawable_text(rest)) return {std::nullopt, reader.fault("a name that is not plain UTF-8 text")};
      if (rest.size() > most_column_name_bytes) return {std::nullopt, reader.fault("a column's name too long")};
      if (request.columns.size() >= most_columns) return {std::nullopt, reader.fault("more than two columns")};
      request.columns.push_back({std::string(rest), {}, {}});
    } else if (word == entry::figure) {
      if (request.columns.empty()) return {std::nullopt, reader.fault("a figure before any column")};
      const auto [key, after_key] = split_word(rest);
      const auto [value_text, text] = split_word(after_key);
      Figure figure{std::string(key), 0, std::string(text)};
      if (key.empty() || !read_value(value_text, figure.value) || text.empty()) {
        return {std::nullopt, reader.fault("a figure is a key, a value and its text")};
      }
      if (!drawable_text(key) || !drawable_text(text)) {
        return {std::nullopt, reader.fault("a figure that is not plain UTF-8 text")};
      }
      if (text.size() > most_figure_text_bytes) return {std::nullopt, reader.fault("a figure's text too long")};
      if (format::find_figure(key) == nullptr) {
        return {std::nullopt, reader.fault("unknown figure '" + std::string(key) + "'")};
      }
      request.columns.back().figures.push_back(std::move(figure));
    } else if (word == entry::what_if) {
      if (request.columns.empty()) return {std::nullopt, reader.fault("a what-if row before any column")};
      WhatIfRow row;
      std::string_view values = rest;
      bool read = true;
      for (std::size_t i = 0; i <= row.values.size() && read; ++i) {
        const auto [value, after] = split_word(values);
        read = read_value(value, i == 0 ? row.age : row.values[i - 1]);
        values = after;
      }
      if (!read || !values.empty()) {
        return {std::nullopt, reader.fault("a what-if row is an age and " + std::to_string(row.values.size()) + " values")};
      }
      if (request.columns.back().what_if.size() >= most_what_if_rows) {
        return {std::nullopt, reader.fault("too many what-if rows")};
      }
      request.columns.back().what_if.push_back(row);
    } else if (word == entry::page) {
      std::size_t count = 0;
      if (!read_count(rest, count)) return {std::nullopt, reader.fault("a page needs its byte count")};
      if (count > reader.rest.size()) return {std::nullopt, reader.fault("the page is cut short")};
      request.pages.emplace_back(reader.rest.substr(0, count));
      reader.rest.remove_prefix(count);
    } else {
      return {std::nullopt, reader.fault("unknown entry '" + std::string(word) + "'")};
    }
  }
  return {std::nullopt, "the request has no end line"};
}

}  // namespace pdf
