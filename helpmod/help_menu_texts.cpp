/*
 * Holds the help module's three menus and the frames of its explanation screens as constant
 * tables, and turns a typed number into the next screen. A menu joins its text, its prompt, the
 * place of its answer and a route table; route_of reads that table from the top and the first row
 * that fits wins, so the order of rows matters. The chosen step names a screen, a number within it
 * and how often to clear first. After an explanation, the step in its frame leads back to the menu
 * it belongs to, so the tables alone decide how the screens follow one another.
 */
#include "helpmod/help_menu_texts.hpp"

#include <stdexcept>

namespace {

using help_text::dots;
using help_text::empty_line;
using help_text::hyphens;

// The last value is the number of screen clears before the new screen, here one. The number
// selects among topics, options or items; a menu stands alone and keeps 0.
constexpr HelpStep screen(HelpScreen s, int number = 0) { return {s, number, 1}; }
// Used for option 6 alone; the number has no default because an option screen cannot be chosen
// without one.
constexpr HelpStep twice_cleared(HelpScreen s, int number) { return {s, number, 2}; }
// Leaving asks for no clear, and its number carries no meaning.
constexpr HelpStep back_to_module() { return {HelpScreen::leave, 0, 0}; }

// The help/training menu, printed below the title lines.
constexpr std::string_view help_menu_lines[] = {
    hyphens(78),
    "RETIREMENT PLANNING MODULE HELP/TRAINING MENU",
    "---------------------------------------------",
    empty_line,
    "       1. GENERAL:  EXPLAIN PURPOSE OF MODULE",
    empty_line,
    "       2. MODULE OPTIONS MENU: EXPLAIN SELECTED OPTION",
    empty_line,
    "       3. SPECIAL FEATURES: SPECIAL OPTION AND INPUT FEATURES",
    empty_line,
    "       4. UTILITIES/EDIT MENU: EXPLAIN SELECTED ITEM",
    empty_line,
    "       5. EXPLANATIONS: RATIONAL FOR COMPUTATIONS IN MODULE",
    empty_line,
    "       6. NORMAL PROBLEMS: WHAT USUALLY CAUSES INACCURATE RESULTS",
    empty_line,
    hyphens(78),
    "Type Number of OPTION DESIRED and Press Return or",
};

// Answer 0 is what the prompt offers as a bare Return. An answer over 6 shows this menu again, so
// 6.5 does too, while 2.5 and -1 fit no earlier row and fall through to topic 1. Answer 1 has no
// row of its own and relies on that last row, which must stay last.
constexpr AnswerRoute help_menu_routes[] = {
    {AnswerTest::equals, 0, back_to_module()},
    {AnswerTest::equals, 2, screen(HelpScreen::options_menu)},
    {AnswerTest::equals, 4, screen(HelpScreen::edit_menu)},
    {AnswerTest::above, 6, screen(HelpScreen::help_menu)},
    {AnswerTest::equals, 3, screen(HelpScreen::topic, 3)},
    {AnswerTest::equals, 5, screen(HelpScreen::topic, 5)},
    {AnswerTest::equals, 6, screen(HelpScreen::topic, 6)},
    {AnswerTest::any, 0, screen(HelpScreen::topic, 1)},  // 1, negative numbers, fractions
};

// A copy of the options menu of the module screen in both modes, the
// illustration numbered 7 where the module offers it as (CR).
constexpr std::string_view options_menu_lines[] = {
    hyphens(78),
    "MODULE HELP/TRAINING MENU OPTION #2: MODULE OPTIONS MENU:",
    " (Appears at Bottom of RETIREMENT PLANNING MODULE Screen)",
    "---------------------------------------------------------",
    dots(78),
    "//CURRENT MODE//",
    "OPTIONS: 7.   PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
    "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE",
    "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
    hyphens(78),
    empty_line,
    dots(78),
    "//CURRENT VS. PROPOSED MODE//",
    "OPTIONS: 7.   PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
    "         1. ENTER ALL INFORMATION       4. PRINT QUESTIONNAIRE WITH SAVED DATA",
    "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
    "            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION",
    hyphens(78),
    empty_line,
    empty_line,
    hyphens(78),
    "Type Number of OPTION DESIRED for EXPLANATION and Press Return or",
};

// The limit is 7, one higher than in the other two menus, because the illustration is numbered 7
// here. An answer of 8 shows this menu again, but 3.5 or -1 reaches the last row and opens the
// utilities/edit explanation menu instead.
constexpr AnswerRoute options_menu_routes[] = {
    {AnswerTest::equals, 0, screen(HelpScreen::help_menu)},
    {AnswerTest::above, 7, screen(HelpScreen::options_menu)},
    {AnswerTest::equals, 7, screen(HelpScreen::option, 7)},
    {AnswerTest::equals, 1, screen(HelpScreen::option, 1)},
    {AnswerTest::equals, 2, screen(HelpScreen::option, 2)},
    {AnswerTest::equals, 3, screen(HelpScreen::option, 3)},
    {AnswerTest::equals, 4, screen(HelpScreen::option, 4)},
    {AnswerTest::equals, 5, screen(HelpScreen::option, 5)},
    {AnswerTest::equals, 6, twice_cleared(HelpScreen::option, 6)},
    {AnswerTest::any, 0, screen(HelpScreen::edit_menu)},  // negative numbers, fractions
};

// A copy of the utilities/edit menu; its question is shown, not asked.
constexpr std::string_view edit_menu_lines[] = {
    hyphens(78),
    "MODULE HELP/TRAINING MENU OPTION #4: UTILITIES/EDIT MENU:",
    "---------------------------------------------------------",
    dots(78),
    "EDITING DATA FOR //CURRENT MODE (SEE #4)// RETIREMENT ANALYSIS",
    "--------------------------------------------------------------",
    "       1. ECONOMIC ASSUMPTIONS (F(1)-F(3))",
    "               (RATE OF RETURN - INFLATION RATE  - TAX BRACKET)",
    empty_line,
    "       2. EDIT COMPLETE - RETURN TO RETIREMENT MODULE MENU SCREEN",
    empty_line,
    "       3. DELETE ALL EXISTING DATA",
    empty_line,
    "       4. CHANGE MODE FROM //CURRENT MODE// TO //OTHER MODE// ANALYSIS",
    empty_line,
    "       5. HELP/TRAINING MENU",
    empty_line,
    "       6. NOTE: To Edit Specific Line Number - Refer to Questionnaire",
    "             and Enter Line Number WITHOUT the () i.e. H(4) as H4",
    hyphens(78),
    "ENTER ITEM DESIRED OR LINE NUMBER FROM QUESTIONNAIRE TO EDIT: ",
    dots(78),
    "Type Number of ITEM DESIRED for EXPLANATION and Press Return or",
};

// The item numbers passed on are exactly those item_screen_lines has a case for. A seventh item
// needs its own row and a limit of 7; with only the limit raised, answer 7 would drop to the last
// row and show the empty screen.
constexpr AnswerRoute edit_menu_routes[] = {
    {AnswerTest::equals, 0, screen(HelpScreen::help_menu)},
    {AnswerTest::above, 6, screen(HelpScreen::edit_menu)},
    {AnswerTest::equals, 1, screen(HelpScreen::item, 1)},
    {AnswerTest::equals, 2, screen(HelpScreen::item, 2)},
    {AnswerTest::equals, 3, screen(HelpScreen::item, 3)},
    {AnswerTest::equals, 4, screen(HelpScreen::item, 4)},
    {AnswerTest::equals, 5, screen(HelpScreen::item, 5)},
    {AnswerTest::equals, 6, screen(HelpScreen::item, 6)},
    // Negative numbers and fractions get the frame of an option screen with
    // nothing in it, and its prompt leads to the module options menu.
    {AnswerTest::any, 0, screen(HelpScreen::empty_option)},
};

}  // namespace

// The last row of help_menu_lines ends in "or" and this prompt finishes the sentence, so the two
// must be reworded together. What the prompt promises for Return is kept by the row for 0 in the
// routes.
constexpr HelpMenu help_training_menu = {
    help_menu_lines,
    "                    Just Press Return for RETIREMENT MODULE Screen & Menu:. ",
    &HelpMenuAnswers::help_menu,
    help_menu_routes,
};

// Return leads up one level to the help/training menu, not out of the help, through the row for 0.
// Its answer has a member of its own, apart from those of the other two menus.
constexpr HelpMenu options_explanation_menu = {
    options_menu_lines,
    "                         Just Press Return for MODULE HELP/TRAINING MENU:.. ",
    &HelpMenuAnswers::options_explanation_menu,
    options_menu_routes,
};

// Reached by answer 4 of the help/training menu, by the last row of options_menu_routes and by
// Return from an item's screen.
constexpr HelpMenu edit_explanation_menu = {
    edit_menu_lines,
    "                         Just Press Return for MODULE HELP/TRAINING Menu:.. ",
    &HelpMenuAnswers::edit_explanation_menu,
    edit_menu_routes,
};

// Gives the step of the first row that fits the answer. For 7 in options_menu_routes, the rows for
// 0 and above 7 fail and the third row gives option 7. Comparing floats for equality works here
// because small whole numbers are held exactly.
HelpStep route_of(float answer, std::span<const AnswerRoute> routes) {
  for (const AnswerRoute& route : routes) {
    switch (route.test) {
      case AnswerTest::equals:
        if (answer == route.value) return route.next;
        // Goes on to the next row; a break would only leave the switch and run into the throw
        // below it.
        continue;
      case AnswerTest::above:
        // Strictly greater, so the limit itself is still a valid choice and can have its own row.
        if (answer > route.value) return route.next;
        continue;
      // Ignores the row's value, so rows placed after this one would never be reached.
      case AnswerTest::any: return route.next;
    }
    // The three known tests either return or continue, so only a value outside them gets this far.
    throw std::logic_error("route_of: unknown answer test");
  }
  // Reached when no row fits, as with an empty table. The three tables here each end in a row that
  // takes any answer.
  throw std::logic_error("route_of: a menu's answer table has no last route");
}

// Topics return to the help/training menu, which clears the screen itself.
constexpr ExplanationFrame topic_frame = {
    "MODULE HELP/TRAINING MENU OPTION #",
    "Press Return for MODULE HELP/TRAINING MENU:.................  ",
    {HelpScreen::help_menu, 0, 0},
};

// The heading is empty, unlike that of topic_frame, and the step back asks for one clear where a
// topic's asks for none.
constexpr ExplanationFrame option_frame = {
    "",
    "Press Return for MODULE OPTIONS MENU:....  ",
    {HelpScreen::options_menu, 0, 1},
};

// Like every screen, the utilities/edit explanation menu that follows an
// item starts from a cleared screen.
constexpr ExplanationFrame item_frame = {
    "",
    "Press Return For UTILITIES/EDIT MENU:....  ",
    {HelpScreen::edit_menu, 0, 1},
};
