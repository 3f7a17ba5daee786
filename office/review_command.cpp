#include "office/review_command.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>

#include "console/printable_text.hpp"
#include "office/book_review.hpp"
#include "office/review_table.hpp"

namespace {

// A rate in percent as an adviser would type it; a tax bracket within 0-100.
bool take_rate(std::string_view text, bool bracket, std::optional<float>& rate) {
  rate = parse_rate(text, bracket);
  return rate.has_value();
}

}  // namespace

std::optional<float> parse_rate(std::string_view text, bool tax_bracket) {
  const std::string copy(text);
  if (copy.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (*end != '\0' || errno != 0 || !std::isfinite(value)) return std::nullopt;
  if (tax_bracket ? (value < 0 || value > 100) : (value <= -100 || value > 1000)) return std::nullopt;
  return float(value);
}

std::optional<ReviewArguments> parse_review_arguments(const std::vector<std::string_view>& arguments,
                                                      std::string& refusal) {
  ReviewArguments parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view option = arguments[i];
    std::optional<std::string_view> value;
    if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string_view::npos) {
      value = option.substr(equals + 1);
      option = option.substr(0, equals);
    }
    const bool known = option == "--book" || option == "--csv" || option == "--yield" || option == "--inflation" ||
                       option == "--tax-bracket";
    if (!known) {
      refusal = "unknown argument '" + printable_text(arguments[i]) + "'";
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 == arguments.size()) {
        refusal = std::string(option) + " needs a value";
        return std::nullopt;
      }
      value = arguments[++i];
    }
    bool good = !value->empty();
    if (option == "--book") parsed.book = *value;
    if (option == "--csv") parsed.csv_file = *value;
    if (option == "--yield") good = take_rate(*value, false, parsed.assumptions.before_tax_yield);
    if (option == "--inflation") good = take_rate(*value, false, parsed.assumptions.inflation_rate);
    if (option == "--tax-bracket") good = take_rate(*value, true, parsed.assumptions.tax_bracket);
    if (!good) {
      refusal = std::string(option) + ": '" + printable_text(*value) + "' is not " +
                (option == "--tax-bracket" ? "a percentage from 0 to 100"
                 : option == "--yield" || option == "--inflation" ? "a rate in percent"
                                                                    : "a name");
      return std::nullopt;
    }
  }
  return parsed;
}

int run_review_command(const std::vector<std::string_view>& arguments, const OfficeSettings& settings,
                       std::ostream& out, std::ostream& errors) {
  std::string refusal;
  const std::optional<ReviewArguments> parsed = parse_review_arguments(arguments, refusal);
  if (!parsed) {
    errors << "RETIRE: " << refusal << "\n"
           << "Usage: RETIRE --review [--book DIR] [--csv FILE] [--yield X] [--inflation X] [--tax-bracket X]\n";
    return 2;
  }
  const std::string book_path = parsed->book.empty() ? settings.book_folder : parsed->book;
  if (book_path.empty()) {
    errors << "RETIRE: no book of clients: give --book DIR, or set book in the settings file\n";
    return 2;
  }
  BookFolder book;
  if (std::string reason; !open_book_folder(book_path, book, reason)) {
    errors << "RETIRE: cannot open the book " << printable_text(book_path) << ": " << reason << '\n';
    return 1;
  }
  const BookReview review = review_book(book, parsed->assumptions, review_threads());
  close_book_folder(book);
  if (parsed->csv_file.empty()) {
    write_review_csv(review, out);
    out.flush();
    if (!out) {
      errors << "RETIRE: cannot write the review to standard output\n";
      return 1;
    }
  } else {
    std::ofstream file(parsed->csv_file, std::ios::binary | std::ios::trunc);
    if (file) write_review_csv(review, file);
    file.close();
    if (!file) {
      errors << "RETIRE: cannot write the review to " << printable_text(parsed->csv_file) << ": "
             << std::strerror(errno) << '\n';
      return 1;
    }
  }
  errors << "RETIRE: review of " << printable_text(book_path) << ": " << review_summary(review) << '\n';
  return review.not_read > 0 ? 1 : 0;
}
