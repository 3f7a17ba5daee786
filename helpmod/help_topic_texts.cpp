// The explanation screens of the help/training menu topics, one table per screen.
#include "helpmod/help_texts.hpp"

#include <stdexcept>
#include <string>

namespace {

using help_text::dots;
using help_text::empty_line;
using help_text::hyphens;

// Topic 1, general: the purpose of the module. Every topic's first line
// completes the heading "MODULE HELP/TRAINING MENU OPTION #".
constexpr std::string_view topic_1[] = {
    "1: GENERAL:",
    hyphens(45),
    empty_line,
    "           THIS MODULE WILL SHOW RETIREMENT INCOME REQUIRED ADJUSTED FOR",
    "           INFLATION. GROWTH OF RETIREMENT ITEMS AND FUTURE INCOME. NET",
    "           AMOUNT BASED ON RATE OF RETURN ASSUMTIONS AND IF SHORT, THE",
    "           THE AMOUNT OF FUNDING REQUIRED BOTH AS A LUMP SUM AND YEARLY",
    "           DEPOSIT AMOUNT. AN ANNUITY OPTION IS OFFERED IN THE PROPOSED",
    "           MODE.",
    empty_line,
};

// Topic 3, special features of options and input.
constexpr std::string_view topic_3[] = {
    "3: SPECIAL FEATURES:",
    hyphens(54),
    empty_line,
    "   AFTER INPUT OF ECONOMIC ASSUMPTIONS (F1-F3), THE AFTER-TAX RATE USED",
    "        IN COMPUTATIONS WILL BE DISPLAYED. THIS RATE IS APPLIED TO THE",
    "        EARNINGS ON ANY NON-QUALIFIED (OTHER THAN PENSIONS, IRAS, ANNUITIES,",
    "        ETC.) AMOUNTS AND AFTER RETIREMENT DISTRIBUTIONS.",
    empty_line,
    "   AT INPUT H(3) INCOME DESIRED CAN BE ADJUSTED FOR FUTURE INFLATION AFTER",
    "        RETIREMENT USING AVERAGE OF AGE AT RETIREMENT AND A FUTURE AGE.",
    empty_line,
    "   AT INPUT H(4) SOCIAL SECURITY AND H(5) RETIRE INCOME, CAN ADJUST FOR ANY",
    "        INFLATION RATE FOR INCREASE IN BENEFITS AMOUNTS.",
    empty_line,
    "   AT INPUT H(11) SALE OF ASSETS AT RETIREMENT (HOME, BUSINESS, ETC.):.. $",
    "        INPUT NET PROCEEDS OF SALE AMOUNT AT TIME OF RETIREMENT.",
    empty_line,
    "   IN THE PROPOSED MODE, IF THERE IS A SHORTAGE, OPTION 6 ALLOWS TO CHOOSE",
    "        AN ANNUITY TO FUND THE RETIREMENT SHORTAGE AMOUNT. WILL RECOMPUTE",
    "        LUMP-SUM AND YEARLY DEPOSIT AMOUNTS BASED ON THIS COST.",
    empty_line,
};

// Topic 5, how the figures on the module screen are computed.
constexpr std::string_view topic_5[] = {
    "5: EXPLANATIONS:",
    hyphens(50),
    "   AFTER TAX RATE FOR CALCULATIONS: THE ASSUMED BEFORE TAX RATE OF RETURN",
    "              TIMES 1-THE ASSUMED MARGINAL TAX BRACKET.",
    "   MARGINAL TAX BRACKET: THE RATE THE NEXT DOLLAR OF INCOME IS TAXED AT.",
    empty_line,
    "   BALANCE OF CASH.../IRA.../PENSION.... : IS CURRENT AMOUNTS ADJUSTED FOR",
    "               GROWTH RATES AS INDICATED WITH BALANCE AT RETIREMENT. INCLUDES",
    "               ANY YEARLY ADDITIONS INDICATED.",
    empty_line,
    "   MONTHLY EARNINGS ON CASH.../IRA.../PENSION... : IS FUTURE AMOUNT AT THE",
    "               COMPUTED AFTER TAX RATE OF RETURN.",
    empty_line,
    "   NET AMOUNT: AMOUNT IN FUTURE DOLLARS THAT SOURCES ARE -SHORT OR OVER",
    "               INCOME DESIRED IN FUTURE INFLATION ADJUSTED DOLLARS.",
    empty_line,
    "   AT RETIREMENT MONTHLY INCOME TO FUND: INFLATION ADJUSTED SHORTAGE AMOUNT",
    empty_line,
    "   TO PROVIDE FOR DESIRED INCOME NEEDED IS: TOTAL AMOUNT AT RETIREMENT THAT",
    "         IS NEEDED TO FUND MONTHLY AMOUNT WITHOUT DEPLETEING ASSETS. (TO",
    "         SHOW DEPLETION, USE THE ANNUITY OPTION)",
};

// Topic 6, what usually causes inaccurate results.
constexpr std::string_view topic_6[] = {
    "6: NORMAL PROBLEMS:",
    hyphens(53),
    empty_line,
    "     INPUT OF DECIMALS i.e. .28 INSTEAD OF WHOLE NUMBERS i.e. 28",
    empty_line,
    "     INPUT OF CURRENT AGE EQUAL TO OR OLDER THAN AGE TO RETIRE.",
    empty_line,
    "     USING YEARLY FIGURES INSTEAD OF MONTHLY FIGURES.",
    empty_line,
    "     INPUT OF H(11) SALE OF ASSETS USING NET PROCEEDS AS OF TODAY INSTEAD",
    "         OF CORRECTLY ADJUSTING FOR NET PROCEEDS AT RETIREMENT.",
    empty_line,
};

}  // namespace

// The topic number doubles as the choice printed in the heading, so the cases keep the gaps at 2
// and 4 instead of running from 1 to 4. As with the option screens, the span points into a
// constexpr array and stays valid for the whole run.
HelpLines topic_screen_lines(int topic) {
  switch (topic) {
    // The rule in each topic table covers the start of the heading as well as the table's own
    // first line: "MODULE HELP/TRAINING MENU OPTION #" has 34 characters and "1: GENERAL:" has 11,
    // which gives hyphens(45). A change to either part needs a new count.
    case 1: return topic_1;
    case 3: return topic_3;
    // The first rule explained in topic_5 can be checked by hand: 8% before tax in a 25% bracket
    // gives 8 x (1 - 0.25) = 6% after tax. This table has no empty line after its rule or at its
    // end, so its 21 lines are followed directly by the closing rule.
    case 5: return topic_5;
    // The advice in topic_6 to enter 28 and not .28 fits the percent pictures of the
    // questionnaire, which have two places before the decimal point.
    case 6: return topic_6;
    // Numbers 2 and 4 are refused like 0 or 7. The exception is not caught in show_help_menu, so a
    // wrong route stops the menus instead of showing an empty screen.
    default: throw std::logic_error("topic_screen_lines: no screen " + std::to_string(topic));
  }
}
