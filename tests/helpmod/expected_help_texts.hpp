/*
 * Holds the expected wording of the help screens as lists of lines, so a test can compare each
 * screen character by character, leading spaces and blank lines included. The three menu bodies
 * carry their own rules and lack just the prompt. The topic, option and item texts are the inside
 * of a screen: the test puts a 78-dash rule above and below them and adds the closing prompt.
 * Prompts stand apart because the typed answer follows on the same line. The constants are inline,
 * so test sources that include the header share one set.
 */
#pragma once

#include <string>
#include <vector>

// The texts of the help/training screens as the adviser reads them, kept
// apart from the program's own tables so that a wrong character in either
// shows.

namespace expected_help {

using Lines = std::vector<std::string>;

// Builds a rule of n dashes. The parentheses matter: braces would make the compiler read the count
// and the character as a list of characters. Pass no negative n, since the cast to an unsigned
// size turns it into a huge length and the string constructor throws.
inline std::string dashes(int n) { return std::string(std::size_t(n), '-'); }
// Works like dashes, with dots. In the texts below, dotted rules of 78 set off a sample of another
// screen from the explanation around it, while dashes close a heading or a frame.
inline std::string dotted(int n) { return std::string(std::size_t(n), '.'); }

// The help/training menu below its two title lines, up to its prompt.
inline const Lines help_menu_body = {
    dashes(78),
    "RETIREMENT PLANNING MODULE HELP/TRAINING MENU",
    "---------------------------------------------",
    "",
    "       1. GENERAL:  EXPLAIN PURPOSE OF MODULE",
    "",
    "       2. MODULE OPTIONS MENU: EXPLAIN SELECTED OPTION",
    "",
    "       3. SPECIAL FEATURES: SPECIAL OPTION AND INPUT FEATURES",
    "",
    "       4. UTILITIES/EDIT MENU: EXPLAIN SELECTED ITEM",
    "",
    "       5. EXPLANATIONS: RATIONAL FOR COMPUTATIONS IN MODULE",
    "",
    "       6. NORMAL PROBLEMS: WHAT USUALLY CAUSES INACCURATE RESULTS",
    "",
    dashes(78),
    "Type Number of OPTION DESIRED and Press Return or",
};

// The text ends in one space, and the answer is expected straight after it: typing 7 must leave
// this string followed by 7 as the last line of the screen. Dropping or adding a space here
// therefore fails the comparison even though the wording looks unchanged.
inline const std::string help_menu_prompt = "                    Just Press Return for RETIREMENT MODULE Screen & Menu:. ";

// The module options explanation menu up to its prompt.
inline const Lines options_menu_body = {
    dashes(78),
    "MODULE HELP/TRAINING MENU OPTION #2: MODULE OPTIONS MENU:",
    " (Appears at Bottom of RETIREMENT PLANNING MODULE Screen)",
    "---------------------------------------------------------",
    dotted(78),
    "//CURRENT MODE//",
    "OPTIONS: 7.   PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
    "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE",
    "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
    dashes(78),
    "",
    dotted(78),
    "//CURRENT VS. PROPOSED MODE//",
    "OPTIONS: 7.   PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
    "         1. ENTER ALL INFORMATION       4. PRINT QUESTIONNAIRE WITH SAVED DATA",
    "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
    "            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION",
    dashes(78),
    "",
    "",
    dashes(78),
    "Type Number of OPTION DESIRED for EXPLANATION and Press Return or",
};

inline const std::string options_menu_prompt = "                         Just Press Return for MODULE HELP/TRAINING MENU:.. ";

// The utilities/edit explanation menu up to its prompt.
inline const Lines edit_menu_body = {
    dashes(78),
    "MODULE HELP/TRAINING MENU OPTION #4: UTILITIES/EDIT MENU:",
    "---------------------------------------------------------",
    dotted(78),
    "EDITING DATA FOR //CURRENT MODE (SEE #4)// RETIREMENT ANALYSIS",
    "--------------------------------------------------------------",
    "       1. ECONOMIC ASSUMPTIONS (F(1)-F(3))",
    "               (RATE OF RETURN - INFLATION RATE  - TAX BRACKET)",
    "",
    "       2. EDIT COMPLETE - RETURN TO RETIREMENT MODULE MENU SCREEN",
    "",
    "       3. DELETE ALL EXISTING DATA",
    "",
    "       4. CHANGE MODE FROM //CURRENT MODE// TO //OTHER MODE// ANALYSIS",
    "",
    "       5. HELP/TRAINING MENU",
    "",
    "       6. NOTE: To Edit Specific Line Number - Refer to Questionnaire",
    "             and Enter Line Number WITHOUT the () i.e. H(4) as H4",
    dashes(78),
    "ENTER ITEM DESIRED OR LINE NUMBER FROM QUESTIONNAIRE TO EDIT: ",
    dotted(78),
    "Type Number of ITEM DESIRED for EXPLANATION and Press Return or",
};

inline const std::string edit_menu_prompt = "                         Just Press Return for MODULE HELP/TRAINING Menu:.. ";

// The explanation screens: the lines between their opening and closing rules.
inline const std::string topic_heading = "MODULE HELP/TRAINING MENU OPTION #";
// Closes the four topic screens, after which the help/training menu is expected again. The dots
// and the two spaces at the end are part of the compared text; the menu prompts end in a single
// space instead.
inline const std::string topic_prompt = "Press Return for MODULE HELP/TRAINING MENU:.................  ";
// Closes the option screens and names the menu that comes next. It also closes the empty frame
// that answer 0.5 at the utilities/edit menu brings up, which is why the options menu follows that
// frame and not the edit menu.
inline const std::string option_prompt = "Press Return for MODULE OPTIONS MENU:....  ";
// Closes the item screens. The capital F in For sets it apart from the two prompts above, so it
// has to be kept as a text of its own.
inline const std::string item_prompt = "Press Return For UTILITIES/EDIT MENU:....  ";

// The first line holds the number and title alone; the test puts topic_heading in front. The rule
// is as long as the complete heading: 34 characters of topic_heading plus 11 here make 45. A
// changed title needs a changed count, because the number is not computed.
inline const Lines topic_1 = {
    "1: GENERAL:",
    dashes(45),
    "",
    "           THIS MODULE WILL SHOW RETIREMENT INCOME REQUIRED ADJUSTED FOR",
    "           INFLATION. GROWTH OF RETIREMENT ITEMS AND FUTURE INCOME. NET",
    "           AMOUNT BASED ON RATE OF RETURN ASSUMTIONS AND IF SHORT, THE",
    "           THE AMOUNT OF FUNDING REQUIRED BOTH AS A LUMP SUM AND YEARLY",
    "           DEPOSIT AMOUNT. AN ANNUITY OPTION IS OFFERED IN THE PROPOSED",
    "           MODE.",
    "",
};

inline const Lines topic_3 = {
    "3: SPECIAL FEATURES:",
    dashes(54),
    "",
    "   AFTER INPUT OF ECONOMIC ASSUMPTIONS (F1-F3), THE AFTER-TAX RATE USED",
    "        IN COMPUTATIONS WILL BE DISPLAYED. THIS RATE IS APPLIED TO THE",
    "        EARNINGS ON ANY NON-QUALIFIED (OTHER THAN PENSIONS, IRAS, ANNUITIES,",
    "        ETC.) AMOUNTS AND AFTER RETIREMENT DISTRIBUTIONS.",
    "",
    "   AT INPUT H(3) INCOME DESIRED CAN BE ADJUSTED FOR FUTURE INFLATION AFTER",
    "        RETIREMENT USING AVERAGE OF AGE AT RETIREMENT AND A FUTURE AGE.",
    "",
    "   AT INPUT H(4) SOCIAL SECURITY AND H(5) RETIRE INCOME, CAN ADJUST FOR ANY",
    "        INFLATION RATE FOR INCREASE IN BENEFITS AMOUNTS.",
    "",
    "   AT INPUT H(11) SALE OF ASSETS AT RETIREMENT (HOME, BUSINESS, ETC.):.. $",
    "        INPUT NET PROCEEDS OF SALE AMOUNT AT TIME OF RETIREMENT.",
    "",
    "   IN THE PROPOSED MODE, IF THERE IS A SHORTAGE, OPTION 6 ALLOWS TO CHOOSE",
    "        AN ANNUITY TO FUND THE RETIREMENT SHORTAGE AMOUNT. WILL RECOMPUTE",
    "        LUMP-SUM AND YEARLY DEPOSIT AMOUNTS BASED ON THIS COST.",
    "",
};

// Also 21 lines long and so at the limit. It gets there without the blank line that the other
// topics have after the heading rule or at the end, so adding either for the sake of uniformity
// would break the fit. Answer 4 opens the utilities/edit menu, hence no topic_4.
inline const Lines topic_5 = {
    "5: EXPLANATIONS:",
    dashes(50),
    "   AFTER TAX RATE FOR CALCULATIONS: THE ASSUMED BEFORE TAX RATE OF RETURN",
    "              TIMES 1-THE ASSUMED MARGINAL TAX BRACKET.",
    "   MARGINAL TAX BRACKET: THE RATE THE NEXT DOLLAR OF INCOME IS TAXED AT.",
    "",
    "   BALANCE OF CASH.../IRA.../PENSION.... : IS CURRENT AMOUNTS ADJUSTED FOR",
    "               GROWTH RATES AS INDICATED WITH BALANCE AT RETIREMENT. INCLUDES",
    "               ANY YEARLY ADDITIONS INDICATED.",
    "",
    "   MONTHLY EARNINGS ON CASH.../IRA.../PENSION... : IS FUTURE AMOUNT AT THE",
    "               COMPUTED AFTER TAX RATE OF RETURN.",
    "",
    "   NET AMOUNT: AMOUNT IN FUTURE DOLLARS THAT SOURCES ARE -SHORT OR OVER",
    "               INCOME DESIRED IN FUTURE INFLATION ADJUSTED DOLLARS.",
    "",
    "   AT RETIREMENT MONTHLY INCOME TO FUND: INFLATION ADJUSTED SHORTAGE AMOUNT",
    "",
    "   TO PROVIDE FOR DESIRED INCOME NEEDED IS: TOTAL AMOUNT AT RETIREMENT THAT",
    "         IS NEEDED TO FUND MONTHLY AMOUNT WITHOUT DEPLETEING ASSETS. (TO",
    "         SHOW DEPLETION, USE THE ANNUITY OPTION)",
};

inline const Lines topic_6 = {
    "6: NORMAL PROBLEMS:",
    dashes(53),
    "",
    "     INPUT OF DECIMALS i.e. .28 INSTEAD OF WHOLE NUMBERS i.e. 28",
    "",
    "     INPUT OF CURRENT AGE EQUAL TO OR OLDER THAN AGE TO RETIRE.",
    "",
    "     USING YEARLY FIGURES INSTEAD OF MONTHLY FIGURES.",
    "",
    "     INPUT OF H(11) SALE OF ASSETS USING NET PROCEEDS AS OF TODAY INSTEAD",
    "         OF CORRECTLY ADJUSTING FOR NET PROCEEDS AT RETIREMENT.",
    "",
};

// Option texts carry their complete heading, so nothing is put in front of the first line. Here
// the heading takes two lines and the rule follows the second one, which is 51 characters long
// against 49 for the first. The dotted rules enclose the sample of the print screen.
inline const Lines option_7 = {
    "MODULE OPTION MENU OPTION #7: PRINT ILLUSTRATION:",
    "(Will appear as (CR) which means just Press Return)",
    dashes(51),
    "  WHEN THIS OPTION IS CHOOSEN, THE FOLLOWING ITEMS APPEAR-",
    dotted(78),
    "        --------------------------------------------------------",
    "        PRINTER SET-UP FOR:  (REGULAR OR LASER PRINTER)",
    "        (Can Change at MAIN UTILITIES MENU Option #3)",
    "",
    "        WILL PRINT (CURRENT or CURRENT VS PROPOSED) ILLUSTRATION",
    "        (Can Change at UTILITIES/EDIT MENU Option #4)",
    "",
    "        This Illustration is One Page",
    "",
    "        (To CANCEL this PRINT - Type 1 and Press Return)",
    "        --------------------------------------------------------",
    "        - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION -",
    dotted(78),
    "MAKE SURE PRINTER IS ON AND PAPER IS READY - PRESS RETURN & REPORT WILL PRINT",
};

// The rule matches the heading: 30 characters up to the title and 22 for the title give 52. The
// same sum holds for options 2 to 5, so retitling one of them means recounting its rule by hand.
inline const Lines option_1 = {
    "MODULE OPTION MENU OPTION #1: ENTER ALL INFORMATION:",
    dashes(52),
    "",
    "   THIS OPTION REQUIRES THE INPUT OF ALL INFORMATION FOR THIS MODULE.",
    "",
    "   AT THE END OF EACH INPUT SCREEN YOU HAVE THE FOLLOWING OPTION:",
    "",
    "        CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN",
    "",
    "   IF YOU HAVE MADE A MISTAKE IN DATA INPUT - YOU ARE ALLOWED TO (MUST)",
    "   REENTER THE DATA FOR THE WHOLE SCREEN. IF YOU PASS THE SCREEN OR DESIRE",
    "   YOU CAN CONTINUE TO THE MAIN SCREEN AND EDIT THE LINE(S) USING OPTION 2",
    "   (EDIT SELECTED DATA) TO CORRECT THE ITEM.",
    "",
};

inline const Lines option_2 = {
    "MODULE OPTION MENU OPTION #2: UTILITIES/EDIT MENU:",
    dashes(50),
    "",
    "   YOU MAY EDIT DATA AS NOTED ON EDIT MENU. INFORMATION ASKED FOR MUST BE",
    "   BE ENTERED IN TOTAL.",
    "",
    "   IF YOU EXIT WITHOUT SAVING (OPTION 3) CHANGES WILL NOT BE SAVED.",
    "   TO SAVE CHANGED DATA USE EXIT SAVING (OPTION 5) AT THE MAIN SCREEN.",
    "",
    "   THIS IS WHERE YOU CAN CHANGE MODES (CURRENT TO PROPOSED OR PROPOSED TO",
    "   CURRENT) WITH OPTION 4 AND DELETE ALL EXISTING DATA FOR A NEW MODULE",
    "   WITH OPTION 3.",
    "",
    "   AN ERROR MESSAGE WITH POSSIBLE ERROR CAUSE WILL APPEAR IF IMPROPER",
    "   INPUT IS MADE.",
    "",
    "   EACH UTILITIES/EDIT OPTION IS EXPLAINED IN DETAIL AT OPTION 4 OF THIS",
    "   PROGRAMS MODULE HELP/TRAINING MENU.",
    "",
};

// The ten lines match option_5 in layout but describe the opposite outcome, leaving without
// saving. The key named in the text, 3, has to agree with the number in the heading and with the
// entry in options_menu_body.
inline const Lines option_3 = {
    "MODULE OPTION MENU OPTION #3: RETURN TO MAIN MENU (NOT SAVING NEW DATA):",
    dashes(72),
    "",
    "   IF YOU DO NOT WANT TO SAVE NEW/CHANGED DATA",
    "     AND RETURN TO THE MAIN MENU - TYPE 3 AND PRESS RETURN",
    "",
    "   NOTE: THIS WILL NOT SAVE ANY NEW/CHANGED DATA FOR THE MAIN PROGRAM",
    "         BUT THE DATA SAVED WILL BE THE LAST DATA SAVED WITH OPTION 5.",
    "         MAKE SURE YOU WANT TO DO THIS",
    "",
};

inline const Lines option_4 = {
    "MODULE OPTION MENU OPTION #4: PRINT //  // QUESTIONNAIRE:",
    dashes(57),
    "",
    "  WHEN THIS OPTION IS CHOOSEN, THE QUESTIONNAIRE PRINT MODULE WILL LOAD",
    "  AND THE FOLLOWING INFORMATION WILL APPEAR:",
    dotted(78),
    "          -----------------------------------------------------------",
    "          PRINTER SET-UP FOR: REGULAR (or LASER) PRINTER",
    "          (Can Change at MAIN UTILITIES MENU Option #3)",
    "",
    "          WILL PRINT BLANK (or with Data Noted) QUESTIONNAIRE",
    "          (Can Change at UTILITIES/EDIT MENU Option #4)",
    "",
    "          (To EXIT WITHOUT PRINTING - Type 1 and Press Return)",
    "",
    "          Questionnaire is 2 Pages & Printer will STOP Between Pages.",
    "          -----------------------------------------------------------",
    "          - PRINTER READY? - PRESS RETURN TO PRINT FIRST PAGE -",
    dotted(78),
    "  Make sure your printer is ON and paper is ready or Type 1 to Cancel.",
    "  The RETIREMENT MODULE SCREEN Will Return after Printing.",
};

// Counterpart of option_3: the text sends the reader to key 5 to save and to option 3 to leave
// without saving. A change to what either key is said to do has to be made in both texts and in
// both halves of options_menu_body.
inline const Lines option_5 = {
    "MODULE OPTION MENU OPTION #5: TO MAIN MENU (SAVES NEW DATA):",
    dashes(60),
    "",
    "   IF YOU WANT TO ACTUALLY SAVE NEW/CHANGED DATA",
    "     AND RETURN TO THE MAIN MENU - TYPE 5 AND PRESS RETURN",
    "",
    "   NOTE: THIS WILL SAVE NEW/CHANGED DATA FOR THE MAIN PROGRAM NOW IN VORNA",
    "         MAKE SURE YOU WANT TO DO THIS - FOR MAIN HELP MENU USE OPTION 3",
    "         TO NOT SAVE ANY NEW/CHANGED DATA.",
    "",
};

// The rule of 47 covers the heading up to the word ANALYSIS and leaves out the remark between
// slashes. The sample figures depend on each other: 1,234 per month times 12 gives the 14,808 per
// year, and the 1,234 returns in the closing remark. The text takes the full 21 lines. On the way
// to this screen one extra clear is expected, which the tests state separately.
inline const Lines option_6 = {
    "OPTION=6. ANNUITY OPTION CONSIDERATION ANALYSIS //AVAILABLE IN PROPOSED ONLY//",
    dashes(47),
    "AT RETIREMENT REQUIREMENTS TO FUND/MO:.. $ 1,234 //FUNDING SHORTAGE//",
    "AT RETIREMENT TOTAL TO HAVE:............ $ 123,456 //TOTAL NEEDED//",
    "INCLUDES DEDUCTION FOR SALE OF ASSETS:.. $  50,000",
    "LUMP-SUM NOW TO INVEST:................. $  99,999 //LUMP-SUM AMOUNT//",
    "                         (BASED ON AFTER TAX  9.00% RATE OF RETURN)",
    "YEARLY DEPOSIT REQUIRED TO MEET GOAL:... $  11,111",
    dashes(78),
    "BASED ON FUNDING NEED OF: $ 1,234 PER MONTH OR $ 14,808 PER YEAR //1234 X 12//",
    "AT RETIREMENT AND A CURRENT AFTER-TAX RATE OF RETURN OF:..... 9.00%",
    "ENTER COST FOR PROPOSED ANNUITY TO FUND INCOME REQUIREMENTS AT",
    "RETIREMENT (PRESS RETURN TO CANCEL ANNUITY OPTION):.......... $",
    "",
    " //PRESS RETURN AND NO ANNUITY OPTION WILL ILLUSTRATE. TO DETERMINE THE AMOUNT",
    "   FOR THE ANNUITY OPTION: FROM AN INSURANCE FIRM= AMOUNT TODAY TO FUND THE",
    "   1,234 PER MONTH FOR THE TYPE IMMEDIATE ANNUITY THE CLIENT WOULD DESIRE",
    "   (JOINT/SURVIVOR, STRAIGHT LIFE, PERIOD CERTAIN, ETC.). THE PROGRAM WILL",
    "   COMPUTE THE AMOUNT FOR A LUMP-SUM TODAY AND YEARLY AMOUNT TO HAVE THE",
    "   REQUIRED AMOUNT AT RETIREMENT. YOU WILL NEED TO UPDATE AS RATES ON",
    "   ANNUITIES CHANGE. (ANOTHER GOOD REASON FOR AT LEAST YEARLY UPDATES)//",
};

// Item texts, like option texts, start with their complete heading, but they are closed by
// item_prompt. The three assumptions listed are the ones edit_menu_body names in its first entry
// as F(1)-F(3).
inline const Lines item_1 = {
    "UTILITIES/EDIT MENU ITEM #1: ECONOMIC ASSUMPTIONS (F(1)-F(3):",
    dashes(62),
    "",
    "     This Option will require entering the three Economic Assumptions:",
    "",
    "          F(1) BEFORE-TAX Yield Rate",
    "          F(2) Annual Inflation Rate",
    "          F(3) Marginal Tax Bracket",
    "",
    "     The calculated AFTER-TAX RATE (Except for IRA/Pension/Annuity) will",
    "     be shown.",
    "",
    "     Guidelines for these items are found on the Questionnaire.",
    "",
};

// The heading runs over two lines and the rule follows the second: 13 leading spaces plus 56
// characters give 69. Both blank lines at the end are expected on the screen, so removing one as a
// duplicate would shift the closing rule up and fail the comparison.
inline const Lines item_2 = {
    "UTILITIES/EDIT MENU ITEM #2:",
    "             EDIT COMPLETE - RETURN TO RETIREMENT MODULE MENU SCREEN:",
    dashes(69),
    "",
    "     This Option is used when the UTILITIES/EDIT items are completed to",
    "     Return to the Retirement Planning Module Screen and Options Menu.",
    "",
    "",
};

// The sample question contains a 78-dash rule equal to the frame's own. A rule therefore does not
// mark the end of a screen, and the comparison has to go by line position instead of searching for
// the closing rule.
inline const Lines item_3 = {
    "UTILITIES/EDIT MENU ITEM #3: DELETE ALL EXISTING DATA:",
    dashes(54),
    "",
    "  When this OPTION is choosen, the following question appears:",
    dotted(78),
    "ARE YOU SURE YOU WANT TO DELETE EXISTING DATA?",
    dashes(78),
    "TYPE 1 AND PRESS RETURN TO DELETE DATA or",
    "                         Just Press Return for Utilities Menu:....",
    dotted(78),
    "",
    "   If you are not sure, just press return and no data will be erased. If",
    "   you want all data erased, Type 1 and press return. The following message",
    "   will appear:   ******  DELETING DATA FILES - WAIT ******",
    "",
    "   When all data has been erased, the module screen will appear. There will",
    "   be some 1's noted which you can ignore.",
    "",
};

// Uses all 21 lines. The two-line heading takes one line more than usual, and the text begins
// directly below the rule without a blank line. The rule of 73 is the length of the second heading
// line, 12 spaces included.
inline const Lines item_4 = {
    "UTILITIES/EDIT MENU ITEM #4:",
    "            CHANGE MODE FROM //CURRENT MODE// TO //OTHER MODE// ANALYSIS:",
    dashes(73),
    "   You can determine which MODE the program is in two ways:",
    "",
    "      1. The MAIN SCREEN will have ONE COLUMN OF NUMBERS for CURRENT MODE.",
    "         It will have THREE COLUMNS (CURRENT-PROPOSED-CHANGE) for the",
    "         CURRENT VS. PROPOSED MODE.",
    "",
    "      2. The UTILITIES/EDIT MENU heading (OPTION 2) will state - EDITING DATA",
    "         FOR - (Mode the program is in).",
    "   You would ALWAYS start with the CURRENT SITUATION MODE.",
    "",
    "   You would enter the information AS IS and NOT AS PLANNED FOR to show the",
    "   effects after the PROPOSED has been implemented. The QUESTIONNAIRE printed",
    "   in this MODE will be a BLANK QUESTIONNAIRE.",
    "",
    "   PROPOSED SITUATION is used once data has been entered already for the",
    "   CURRENT SITUATION. Proposed data will be compared with the CURRENT to",
    "   show the effect of the change. The QUESTIONNAIRE printed in this MODE will",
    "   print CURRENT NUMBERS on the QUESTIONNAIRE for reference.",
};

inline const Lines item_5 = {
    "UTILITIES/EDIT MENU ITEM #5: HELP/TRAINING MENU:",
    dashes(48),
    "",
    "     This Option activates Help/Training for the Retirement Planning",
    "     Module. (This Program) General Items Help is available at the Main",
    "     Menu Utilities Option #4.",
    "",
    "",
};

inline const Lines item_6 = {
    "UTILITIES/EDIT MENU ITEM #6: To Edit Specific Line Number:",
    dashes(58),
    "",
    "     To Edit Specific Line Number, Refer to the Questionnaire",
    "         and Enter Line Number WITHOUT the () i.e. H(4) as H4.",
    "         (DO NOT ENTER - H 4 - H( 4) - H/4 - ETC.)",
    "",
    "     With the MODE as CURRENT, you will edit CURRENT DATA ONLY.",
    "",
    "     With the MODE as CURRENT VS. PROPOSED, you will edit PROPOSED DATA ONLY.",
    "",
    "     You may edit as many Line Numbers as desired. When finished use OPTION",
    "     2 (Edit Complete) to Return to the Retirement Menu.",
    "",
    "     If you enter a Non-Valid Line Number, **** ENTRY ERROR **** will",
    "     appear on screen with a list of possible errors. Just Press Return",
    "     for the EDIT MENU and Input Correct Item to Continue.",
    "",
};

}  // namespace expected_help
