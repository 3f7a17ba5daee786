#pragma once

// The floor for a module screen round trip: the bytes the module writes for
// one answer 8 at its options prompt (the echo of the answer, the notices
// and clears, the module screen and the prompt), made with the least work
// there is: the fixed text copied, the 13 numbers formatted by hand into
// place, digit by digit from the right. Shared by the floor program and the
// benchmark, which checks that the module writes the same bytes.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace screen_floor {

struct Figures {
  float current_age, retirement_age, years_to_go;
  float income_now, income_future, inflation, total_income, net_amount;
  float to_fund, total_to_have, lump_sum, after_tax_return, yearly_deposit;
};

// What differs between the two sessions measured: the bytes between the
// echo and the screen's first rule, the title block, the figures and the
// options block.
struct Screen {
  std::string_view before;
  std::string_view title;
  Figures figures;
  std::string_view options;
};

#define SCREEN_FLOOR_RULE "-------------------------------------------------------------------------------\n"
#define SCREEN_FLOOR_OPTIONS                                                              \
  "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)\n"       \
  "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE\n"               \
  "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)\n"
#define SCREEN_FLOOR_PROMPT "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. "

// The demonstration client, as a demonstration run redraws it.
constexpr Screen demonstration{
    "\f\f\f" SCREEN_FLOOR_RULE,
    "RETIREMENT PLANNING DEMO MODULE              CURRENT\n"
    "-------------------------------            ------------\n",
    {55, 62, 7, 5500, 7739, 5, 7591, -148, 148, 27298, 17566, 6.5f, 3203},
    SCREEN_FLOOR_OPTIONS "            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION\n" SCREEN_FLOOR_PROMPT};

// The saved sample client in regular current mode: every answer 8 reads the
// saved set again, with its notices, before the screen.
constexpr Screen regular{
    "\f\f\n\n\nGETTING DATA FROM DATA FILES - WAIT FOR NEW SCREEN\n"
    "\f\n\n\nCOMPUTING - WAIT FOR NEW SCREEN\n\f\f" SCREEN_FLOOR_RULE,
    "RETIREMENT PLANNING MODULE                   CURRENT\n"
    "--------------------------                 ------------\n",
    {55, 62, 7, 5500, 7739, 5, 7667, -72, 72, 13299, 8558, 6.5f, 1560},
    SCREEN_FLOOR_OPTIONS SCREEN_FLOOR_RULE SCREEN_FLOOR_PROMPT};

// The files a regular redisplay reads: the saved set, then the control file.
constexpr const char* regular_files[] = {"RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT", "OPNS.CTR"};

inline char* copy(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// A whole number right-aligned in `width` places, its sign before the first
// digit and, with `grouping`, a "," before every three digits from the right.
inline char* whole(char* out, float value, int width, bool grouping = false) {
  const double rounded = value < 0 ? double(value) - 0.5 : double(value) + 0.5;
  const bool negative = rounded <= -1;
  unsigned long magnitude = (unsigned long)(negative ? -rounded : rounded);
  char* at = out + width;
  int digits = 0;
  do {
    if (grouping && digits > 0 && digits % 3 == 0) *--at = ',';
    *--at = char('0' + magnitude % 10);
    magnitude /= 10;
    ++digits;
  } while (magnitude != 0);
  if (negative) *--at = '-';
  while (at > out) *--at = ' ';
  return out + width;
}

// A rate with two decimals in 5 places, " 6.50".
inline char* hundredths(char* out, float value) {
  const auto scaled = (unsigned long)(double(value) * 100 + 0.5);
  out = whole(out, float(scaled / 100), 2);
  *out++ = '.';
  *out++ = char('0' + scaled / 10 % 10);
  *out++ = char('0' + scaled % 10);
  return out;
}

// Room enough for every screen here.
constexpr std::size_t most_bytes = 4096;

// Returns the number of bytes written to `out` (most_bytes long).
inline std::size_t format(char* out, std::string_view echo, const Screen& screen) {
  const Figures& f = screen.figures;
  char* p = copy(out, echo);
  p = copy(p, screen.before);
  p = copy(p, screen.title);
  p = copy(p, "CURRENT AGE:.. ");
  p = whole(p, f.current_age, 3);
  p = copy(p, "          RETIREMENT AGE:....");
  p = whole(p, f.retirement_age, 4);
  p = copy(p, " \n                            YEARS TO GO:.......");
  p = whole(p, f.years_to_go, 3);
  p = copy(p, " \nMONTHLY INCOME IN CURRENT DOLLARS:........ $");
  p = whole(p, f.income_now, 9, true);
  p = copy(p, "\nMONTHLY INCOME IN FUTURE DOLLARS:          $");
  p = whole(p, f.income_future, 9, true);
  p = copy(p, "\n                           (AMOUNT ADJUSTED FOR ");
  p = hundredths(p, f.inflation);
  p = copy(p, "% RATE OF INFLATION)\n         TOTAL FUTURE INCOME AMOUNTS:..... $");
  p = whole(p, f.total_income, 9, true);
  p = copy(p,
           "\n                                           ------------\n"
           "         FUTURE NET AMOUNT (OVER/-SHORT):. $");
  p = whole(p, f.net_amount, 9, true);
  p = copy(p, "\n" SCREEN_FLOOR_RULE "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $");
  p = whole(p, f.to_fund, 10, true);
  p = copy(p, "\nAT RETIREMENT TOTAL TO HAVE:............. $");
  p = whole(p, f.total_to_have, 10, true);
  p = copy(p, "\nLUMP-SUM NOW TO INVEST:.................. $");
  p = whole(p, f.lump_sum, 10, true);
  p = copy(p, "\n                            (BASED ON AFTER-TAX ");
  p = hundredths(p, f.after_tax_return);
  p = copy(p, "% RATE OF RETURN)\nYEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $");
  p = whole(p, f.yearly_deposit, 10, true);
  p = copy(p, "\n" SCREEN_FLOOR_RULE);
  p = copy(p, screen.options);
  return std::size_t(p - out);
}

#undef SCREEN_FLOOR_RULE
#undef SCREEN_FLOOR_OPTIONS
#undef SCREEN_FLOOR_PROMPT

}  // namespace screen_floor
