// The explanation screens of the module options, one table per screen.
#include "helpmod/help_texts.hpp"

#include <stdexcept>
#include <string>

namespace {

using help_text::dots;
using help_text::empty_line;
using help_text::hyphens;

// Option 7, print illustration: the option the options menu offers as (CR),
// with a copy of the illustration set-up screen.
constexpr std::string_view option_7[] = {
    "MODULE OPTION MENU OPTION #7: PRINT ILLUSTRATION:",
    "(Will appear as (CR) which means just Press Return)",
    hyphens(51),
    "  WHEN THIS OPTION IS CHOOSEN, THE FOLLOWING ITEMS APPEAR-",
    dots(78),
    "        --------------------------------------------------------",
    "        PRINTER SET-UP FOR:  (REGULAR OR LASER PRINTER)",
    "        (Can Change at MAIN UTILITIES MENU Option #3)",
    empty_line,
    "        WILL PRINT (CURRENT or CURRENT VS PROPOSED) ILLUSTRATION",
    "        (Can Change at UTILITIES/EDIT MENU Option #4)",
    empty_line,
    "        This Illustration is One Page",
    empty_line,
    "        (To CANCEL this PRINT - Type 1 and Press Return)",
    "        --------------------------------------------------------",
    "        - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION -",
    dots(78),
    "MAKE SURE PRINTER IS ON AND PAPER IS READY - PRESS RETURN & REPORT WILL PRINT",
};

// Option 1, enter all information.
constexpr std::string_view option_1[] = {
    "MODULE OPTION MENU OPTION #1: ENTER ALL INFORMATION:",
    hyphens(52),
    empty_line,
    "   THIS OPTION REQUIRES THE INPUT OF ALL INFORMATION FOR THIS MODULE.",
    empty_line,
    "   AT THE END OF EACH INPUT SCREEN YOU HAVE THE FOLLOWING OPTION:",
    empty_line,
    "        CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN",
    empty_line,
    "   IF YOU HAVE MADE A MISTAKE IN DATA INPUT - YOU ARE ALLOWED TO (MUST)",
    "   REENTER THE DATA FOR THE WHOLE SCREEN. IF YOU PASS THE SCREEN OR DESIRE",
    "   YOU CAN CONTINUE TO THE MAIN SCREEN AND EDIT THE LINE(S) USING OPTION 2",
    "   (EDIT SELECTED DATA) TO CORRECT THE ITEM.",
    empty_line,
};

// Option 2, the utilities/edit menu.
constexpr std::string_view option_2[] = {
    "MODULE OPTION MENU OPTION #2: UTILITIES/EDIT MENU:",
    hyphens(50),
    empty_line,
    "   YOU MAY EDIT DATA AS NOTED ON EDIT MENU. INFORMATION ASKED FOR MUST BE",
    "   BE ENTERED IN TOTAL.",
    empty_line,
    "   IF YOU EXIT WITHOUT SAVING (OPTION 3) CHANGES WILL NOT BE SAVED.",
    "   TO SAVE CHANGED DATA USE EXIT SAVING (OPTION 5) AT THE MAIN SCREEN.",
    empty_line,
    "   THIS IS WHERE YOU CAN CHANGE MODES (CURRENT TO PROPOSED OR PROPOSED TO",
    "   CURRENT) WITH OPTION 4 AND DELETE ALL EXISTING DATA FOR A NEW MODULE",
    "   WITH OPTION 3.",
    empty_line,
    "   AN ERROR MESSAGE WITH POSSIBLE ERROR CAUSE WILL APPEAR IF IMPROPER",
    "   INPUT IS MADE.",
    empty_line,
    "   EACH UTILITIES/EDIT OPTION IS EXPLAINED IN DETAIL AT OPTION 4 OF THIS",
    "   PROGRAMS MODULE HELP/TRAINING MENU.",
    empty_line,
};

// Option 3, to the main menu without saving.
constexpr std::string_view option_3[] = {
    "MODULE OPTION MENU OPTION #3: RETURN TO MAIN MENU (NOT SAVING NEW DATA):",
    hyphens(72),
    empty_line,
    "   IF YOU DO NOT WANT TO SAVE NEW/CHANGED DATA",
    "     AND RETURN TO THE MAIN MENU - TYPE 3 AND PRESS RETURN",
    empty_line,
    "   NOTE: THIS WILL NOT SAVE ANY NEW/CHANGED DATA FOR THE MAIN PROGRAM",
    "         BUT THE DATA SAVED WILL BE THE LAST DATA SAVED WITH OPTION 5.",
    "         MAKE SURE YOU WANT TO DO THIS",
    empty_line,
};

// Option 4, print the questionnaire, with a copy of its set-up screen.
constexpr std::string_view option_4[] = {
    "MODULE OPTION MENU OPTION #4: PRINT //  // QUESTIONNAIRE:",
    hyphens(57),
    empty_line,
    "  WHEN THIS OPTION IS CHOOSEN, THE QUESTIONNAIRE PRINT MODULE WILL LOAD",
    "  AND THE FOLLOWING INFORMATION WILL APPEAR:",
    dots(78),
    "          -----------------------------------------------------------",
    "          PRINTER SET-UP FOR: REGULAR (or LASER) PRINTER",
    "          (Can Change at MAIN UTILITIES MENU Option #3)",
    empty_line,
    "          WILL PRINT BLANK (or with Data Noted) QUESTIONNAIRE",
    "          (Can Change at UTILITIES/EDIT MENU Option #4)",
    empty_line,
    "          (To EXIT WITHOUT PRINTING - Type 1 and Press Return)",
    empty_line,
    "          Questionnaire is 2 Pages & Printer will STOP Between Pages.",
    "          -----------------------------------------------------------",
    "          - PRINTER READY? - PRESS RETURN TO PRINT FIRST PAGE -",
    dots(78),
    "  Make sure your printer is ON and paper is ready or Type 1 to Cancel.",
    "  The RETIREMENT MODULE SCREEN Will Return after Printing.",
};

// Option 5, to the main menu saving the data.
constexpr std::string_view option_5[] = {
    "MODULE OPTION MENU OPTION #5: TO MAIN MENU (SAVES NEW DATA):",
    hyphens(60),
    empty_line,
    "   IF YOU WANT TO ACTUALLY SAVE NEW/CHANGED DATA",
    "     AND RETURN TO THE MAIN MENU - TYPE 5 AND PRESS RETURN",
    empty_line,
    "   NOTE: THIS WILL SAVE NEW/CHANGED DATA FOR THE MAIN PROGRAM NOW IN VORNA",
    "         MAKE SURE YOU WANT TO DO THIS - FOR MAIN HELP MENU USE OPTION 3",
    "         TO NOT SAVE ANY NEW/CHANGED DATA.",
    empty_line,
};

// Option 6, the annuity option: a worked example of its screen with fixed
// figures, not the client's.
constexpr std::string_view option_6[] = {
    "OPTION=6. ANNUITY OPTION CONSIDERATION ANALYSIS //AVAILABLE IN PROPOSED ONLY//",
    hyphens(47),
    "AT RETIREMENT REQUIREMENTS TO FUND/MO:.. $ 1,234 //FUNDING SHORTAGE//",
    "AT RETIREMENT TOTAL TO HAVE:............ $ 123,456 //TOTAL NEEDED//",
    "INCLUDES DEDUCTION FOR SALE OF ASSETS:.. $  50,000",
    "LUMP-SUM NOW TO INVEST:................. $  99,999 //LUMP-SUM AMOUNT//",
    "                         (BASED ON AFTER TAX  9.00% RATE OF RETURN)",
    "YEARLY DEPOSIT REQUIRED TO MEET GOAL:... $  11,111",
    hyphens(78),
    "BASED ON FUNDING NEED OF: $ 1,234 PER MONTH OR $ 14,808 PER YEAR //1234 X 12//",
    "AT RETIREMENT AND A CURRENT AFTER-TAX RATE OF RETURN OF:..... 9.00%",
    "ENTER COST FOR PROPOSED ANNUITY TO FUND INCOME REQUIREMENTS AT",
    "RETIREMENT (PRESS RETURN TO CANCEL ANNUITY OPTION):.......... $",
    empty_line,
    " //PRESS RETURN AND NO ANNUITY OPTION WILL ILLUSTRATE. TO DETERMINE THE AMOUNT",
    "   FOR THE ANNUITY OPTION: FROM AN INSURANCE FIRM= AMOUNT TODAY TO FUND THE",
    "   1,234 PER MONTH FOR THE TYPE IMMEDIATE ANNUITY THE CLIENT WOULD DESIRE",
    "   (JOINT/SURVIVOR, STRAIGHT LIFE, PERIOD CERTAIN, ETC.). THE PROGRAM WILL",
    "   COMPUTE THE AMOUNT FOR A LUMP-SUM TODAY AND YEARLY AMOUNT TO HAVE THE",
    "   REQUIRED AMOUNT AT RETIREMENT. YOU WILL NEED TO UPDATE AS RATES ON",
    "   ANNUITIES CHANGE. (ANOTHER GOOD REASON FOR AT LEAST YEARLY UPDATES)//",
};

}  // namespace

// The result is a span, a pointer with a length, over a constexpr array that lasts for the whole
// run, so no text is copied and the caller has nothing to free. The length is taken from the
// array: a line added to option_1 makes its screen 15 lines instead of 14, with no count to
// update. The number must name a table, since the caller in show_help_menu evaluates this before
// explain prints its opening rule.
HelpLines option_screen_lines(int option) {
  switch (option) {
    // The rule under a heading is as wide as a count written by hand: this heading has 52
    // characters and is followed by hyphens(52). Nothing compares the two, so a reworded heading
    // needs a new count.
    case 1: return option_1;
    // The text of option_2 names other choices by number, such as 3 and 5 for leaving without and
    // with saving, and option 4 of the help/training menu. These numbers are plain text, so
    // renumbering a menu does not change them.
    case 2: return option_2;
    // Options 3 and 5 describe opposite outcomes, discarding and saving, and each text refers to
    // the other by number. Both tables have 10 lines and the same type, so exchanging the two
    // returns would compile and tell the adviser the reverse.
    case 3: return option_3;
    case 4: return option_4;
    case 5: return option_5;
    // The figures of the example depend on each other: 1,234 a month times 12 gives the 14,808 a
    // year shown. The monthly figure stands in four places in option_6, so a change to it must be
    // made in all four and in the yearly product. The rule of 47 hyphens ends under ANALYSIS and
    // leaves the note between the double slashes without an underline.
    case 6: return option_6;
    // Here the rule of 51 hyphens follows the width of the second line, which is longer than the
    // 49 characters of the heading.
    case 7: return option_7;
    // A route that leads to an option screen but leaves its number at the default 0 ends up here.
    // An option screen without an option does not: HelpScreen::empty_option passes an empty list
    // to explain and never calls this function.
    default: throw std::logic_error("option_screen_lines: no screen " + std::to_string(option));
  }
}
