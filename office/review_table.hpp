#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "office/book_review.hpp"

// The review written out: as CSV (RFC 4180: a header row, CR LF line ends,
// UTF-8, plain numbers), and as the summary line.

// Every figure of the module screen's columns, by its CSV name; each comes
// as current_NAME, proposed_NAME and change_NAME (the last only for a
// client in current-vs-proposed mode).
struct ReviewFigure {
  std::string_view name;
  float ScreenColumn::*figure;
};
inline constexpr ReviewFigure review_figures[] = {
    {"retirement_age", &ScreenColumn::retirement_age},
    {"years_to_go", &ScreenColumn::years_to_go},
    {"monthly_income_current_dollars", &ScreenColumn::monthly_income},
    {"monthly_income_future_dollars", &ScreenColumn::future_monthly_income},
    {"inflation_rate", &ScreenColumn::inflation_rate},
    {"average_to_age", &ScreenColumn::average_to_age},
    {"total_future_income", &ScreenColumn::total_future_income},
    {"future_net_amount", &ScreenColumn::future_net_amount},
    {"monthly_income_to_fund", &ScreenColumn::monthly_shortfall},
    {"capital_needed", &ScreenColumn::capital_needed},
    {"sale_of_assets", &ScreenColumn::sale_of_assets},
    {"lump_sum_now", &ScreenColumn::lump_sum_now},
    {"after_tax_rate", &ScreenColumn::after_tax_rate},
    {"yearly_deposit", &ScreenColumn::yearly_deposit},
};

// The shortest text without an exponent that reads back as the same
// single-precision number: "1150.25", "-72", "0.0001".
std::string plain_number(float value);

// A folder name as valid UTF-8: control characters as "?", bytes that are
// no UTF-8 as U+FFFD.
std::string utf8_name(std::string_view name);

// "2027-01-03 09:41" in local time; empty for a client never saved.
std::string saved_date(const std::timespec& saved);

void write_review_csv(const BookReview& review, std::ostream& out);

// "12 clients reviewed, 5 short, total capital needed 1,234,567; 1 not read"
std::string review_summary(const BookReview& review);
