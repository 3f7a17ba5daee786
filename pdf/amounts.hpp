#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pdf/printout_request.hpp"

namespace pdf {

// "$7,740", "$-304": whole dollars with thousands marked, the minus sign
// after the dollar sign as the printed page has it. Past what a whole
// number of dollars can be held in, a short form ("$1.00E+30").
std::string dollars(double amount);

// The figure as the chart page shows it: the printed page's own text where
// the page had room for it, else the value written for this page (the
// printer's overflow mark "%" never reaches the chart page); a dash for a
// figure not sent.
std::string shown_text(const ChartColumn& column, std::string_view key);

// The whole dollars a shown amount says ("$-1,234" is -1234), or none
// for a text that is no amount.
std::optional<long long> shown_dollars(std::string_view text);

}  // namespace pdf
