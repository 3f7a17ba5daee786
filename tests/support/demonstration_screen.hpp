/*
 * Gives the expected screen as fixed text, one string per line without line ends, so a comparison
 * has to split the program's output first.
 */
#pragma once

#include <string>
#include <vector>

// The module screen of the demonstration sample in current mode, as the
// adviser sees it, up to its options prompt.
inline std::vector<std::string> demonstration_module_screen() {
  // This rule is 79 dashes wide, two more than page_rule on the printed page.
  const std::string rule(79, '-');
  // The amounts are the ones on the printed current-mode page and have to change with it. They
  // also agree among themselves: 62 - 55 gives the 7 years to go, and 7,591 - 7,739 gives -148.
  return {
      rule,
      "RETIREMENT PLANNING DEMO MODULE              CURRENT",
      "-------------------------------            ------------",
      "CURRENT AGE:..  55          RETIREMENT AGE:....  62 ",
      "                            YEARS TO GO:.......  7 ",
      "MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500",
      "MONTHLY INCOME IN FUTURE DOLLARS:          $    7,739",
      "                           (AMOUNT ADJUSTED FOR  5.00% RATE OF INFLATION)",
      "         TOTAL FUTURE INCOME AMOUNTS:..... $    7,591",
      "                                           ------------",
      "         FUTURE NET AMOUNT (OVER/-SHORT):. $     -148",
      rule,
      "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $       148",
      "AT RETIREMENT TOTAL TO HAVE:............. $    27,298",
      "LUMP-SUM NOW TO INVEST:.................. $    17,566",
      "                            (BASED ON AFTER-TAX  6.50% RATE OF RETURN)",
      "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $     3,203",
      rule,
      "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
      "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE",
      "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
      "            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION",
  };
}
