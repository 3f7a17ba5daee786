#pragma once

// The floor for a module screen round trip: the bytes the module writes for
// one answer at its options prompt in a demonstration run (the echo of the
// answer, the clears, the module screen and the prompt), formatted with
// snprintf into one buffer. Shared by the floor program and the benchmark.

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace screen_floor {

struct Figures {
  float current_age, retirement_age, years_to_go;
  float income_now, income_future, inflation, total_income, net_amount;
  float to_fund, total_to_have, lump_sum, after_tax_return, yearly_deposit;
};

// The demonstration client's figures as the module screen shows them.
constexpr Figures demonstration{55, 62, 7, 5500, 7739, 5, 7591, -148, 148, 27298, 17566, 6.5f, 3203};

// A whole dollar amount with its thousands separated, e.g. "-1,234".
inline const char* dollars(char (&text)[24], float value) {
  const long amount = std::lround(value);
  const long magnitude = std::labs(amount);
  if (magnitude >= 1000)
    std::snprintf(text, sizeof text, "%s%ld,%03ld", amount < 0 ? "-" : "", magnitude / 1000, magnitude % 1000);
  else
    std::snprintf(text, sizeof text, "%ld", amount);
  return text;
}

constexpr const char* rule =
    "-------------------------------------------------------------------------------\n";

// Returns the number of bytes written to `out` (at least 2048 long).
inline int format(char* out, std::size_t size, const char* echo, const Figures& f) {
  char a[24], b[24], c[24], d[24], e[24], g[24], h[24], i[24];
  return std::snprintf(
      out, size,
      "%s\f\f\f%s"
      "RETIREMENT PLANNING DEMO MODULE              CURRENT\n"
      "-------------------------------            ------------\n"
      "CURRENT AGE:.. %3.0f          RETIREMENT AGE:....%4.0f \n"
      "                            YEARS TO GO:.......%3.0f \n"
      "MONTHLY INCOME IN CURRENT DOLLARS:........ $%9s\n"
      "MONTHLY INCOME IN FUTURE DOLLARS:          $%9s\n"
      "                           (AMOUNT ADJUSTED FOR %5.2f%% RATE OF INFLATION)\n"
      "         TOTAL FUTURE INCOME AMOUNTS:..... $%9s\n"
      "                                           ------------\n"
      "         FUTURE NET AMOUNT (OVER/-SHORT):. $%9s\n"
      "%s"
      "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $%10s\n"
      "AT RETIREMENT TOTAL TO HAVE:............. $%10s\n"
      "LUMP-SUM NOW TO INVEST:.................. $%10s\n"
      "                            (BASED ON AFTER-TAX %5.2f%% RATE OF RETURN)\n"
      "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $%10s\n"
      "%s"
      "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)\n"
      "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE\n"
      "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)\n"
      "            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION\n"
      "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ",
      echo, rule, double(f.current_age), double(f.retirement_age), double(f.years_to_go),
      dollars(a, f.income_now), dollars(b, f.income_future), double(f.inflation), dollars(c, f.total_income),
      dollars(d, f.net_amount), rule, dollars(e, f.to_fund), dollars(g, f.total_to_have), dollars(h, f.lump_sum),
      double(f.after_tax_return), dollars(i, f.yearly_deposit), rule);
}

}  // namespace screen_floor
