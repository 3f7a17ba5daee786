#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "office/client_figures.hpp"
#include "office/office_settings.hpp"

// RETIRE --review [--book DIR] [--csv FILE] [--yield X] [--inflation X]
// [--tax-bracket X]: the review of the book (DIR, or the settings' book
// folder) as CSV on standard output or into FILE, its summary on standard
// error.
struct ReviewArguments {
  std::string book;  // empty: the settings' book folder
  std::string csv_file;  // empty: standard output
  NewAssumptions assumptions;
};

// A rate in percent as an adviser types it (a tax bracket from 0 to 100,
// any other rate above -100 and up to 1000); nothing when it is not one.
std::optional<float> parse_rate(std::string_view text, bool tax_bracket);

// The arguments after --review; nothing, with the reason in `refusal`,
// when one is wrong.
std::optional<ReviewArguments> parse_review_arguments(const std::vector<std::string_view>& arguments,
                                                      std::string& refusal);

// Exit status: 0 when every client was read, 1 when one could not be (the
// others are reviewed all the same) or the book or the CSV file could not
// be opened, 2 for a wrong argument.
int run_review_command(const std::vector<std::string_view>& arguments, const OfficeSettings& settings,
                       std::ostream& out, std::ostream& errors);
