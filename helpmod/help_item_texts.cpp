// The explanation screens of the utilities/edit menu items, one table per screen.
#include "helpmod/help_texts.hpp"

#include <stdexcept>
#include <string>

namespace {

using help_text::dots;
using help_text::empty_line;
using help_text::hyphens;

// Item 1, the economic assumptions.
constexpr std::string_view item_1[] = {
    "UTILITIES/EDIT MENU ITEM #1: ECONOMIC ASSUMPTIONS (F(1)-F(3):",
    hyphens(62),
    empty_line,
    "     This Option will require entering the three Economic Assumptions:",
    empty_line,
    "          F(1) BEFORE-TAX Yield Rate",
    "          F(2) Annual Inflation Rate",
    "          F(3) Marginal Tax Bracket",
    empty_line,
    "     The calculated AFTER-TAX RATE (Except for IRA/Pension/Annuity) will",
    "     be shown.",
    empty_line,
    "     Guidelines for these items are found on the Questionnaire.",
    empty_line,
};

// Item 2, edit complete.
constexpr std::string_view item_2[] = {
    "UTILITIES/EDIT MENU ITEM #2:",
    "             EDIT COMPLETE - RETURN TO RETIREMENT MODULE MENU SCREEN:",
    hyphens(69),
    empty_line,
    "     This Option is used when the UTILITIES/EDIT items are completed to",
    "     Return to the Retirement Planning Module Screen and Options Menu.",
    empty_line,
    empty_line,
};

// Item 3, delete all existing data, with a copy of its question.
constexpr std::string_view item_3[] = {
    "UTILITIES/EDIT MENU ITEM #3: DELETE ALL EXISTING DATA:",
    hyphens(54),
    empty_line,
    "  When this OPTION is choosen, the following question appears:",
    dots(78),
    "ARE YOU SURE YOU WANT TO DELETE EXISTING DATA?",
    hyphens(78),
    "TYPE 1 AND PRESS RETURN TO DELETE DATA or",
    "                         Just Press Return for Utilities Menu:....",
    dots(78),
    empty_line,
    "   If you are not sure, just press return and no data will be erased. If",
    "   you want all data erased, Type 1 and press return. The following message",
    "   will appear:   ******  DELETING DATA FILES - WAIT ******",
    empty_line,
    "   When all data has been erased, the module screen will appear. There will",
    "   be some 1's noted which you can ignore.",
    empty_line,
};

// Item 4, change of mode.
constexpr std::string_view item_4[] = {
    "UTILITIES/EDIT MENU ITEM #4:",
    "            CHANGE MODE FROM //CURRENT MODE// TO //OTHER MODE// ANALYSIS:",
    hyphens(73),
    "   You can determine which MODE the program is in two ways:",
    empty_line,
    "      1. The MAIN SCREEN will have ONE COLUMN OF NUMBERS for CURRENT MODE.",
    "         It will have THREE COLUMNS (CURRENT-PROPOSED-CHANGE) for the",
    "         CURRENT VS. PROPOSED MODE.",
    empty_line,
    "      2. The UTILITIES/EDIT MENU heading (OPTION 2) will state - EDITING DATA",
    "         FOR - (Mode the program is in).",
    "   You would ALWAYS start with the CURRENT SITUATION MODE.",
    empty_line,
    "   You would enter the information AS IS and NOT AS PLANNED FOR to show the",
    "   effects after the PROPOSED has been implemented. The QUESTIONNAIRE printed",
    "   in this MODE will be a BLANK QUESTIONNAIRE.",
    empty_line,
    "   PROPOSED SITUATION is used once data has been entered already for the",
    "   CURRENT SITUATION. Proposed data will be compared with the CURRENT to",
    "   show the effect of the change. The QUESTIONNAIRE printed in this MODE will",
    "   print CURRENT NUMBERS on the QUESTIONNAIRE for reference.",
};

// Item 5, this help/training menu.
constexpr std::string_view item_5[] = {
    "UTILITIES/EDIT MENU ITEM #5: HELP/TRAINING MENU:",
    hyphens(48),
    empty_line,
    "     This Option activates Help/Training for the Retirement Planning",
    "     Module. (This Program) General Items Help is available at the Main",
    "     Menu Utilities Option #4.",
    empty_line,
    empty_line,
};

// Item 6, editing one line by its line code.
constexpr std::string_view item_6[] = {
    "UTILITIES/EDIT MENU ITEM #6: To Edit Specific Line Number:",
    hyphens(58),
    empty_line,
    "     To Edit Specific Line Number, Refer to the Questionnaire",
    "         and Enter Line Number WITHOUT the () i.e. H(4) as H4.",
    "         (DO NOT ENTER - H 4 - H( 4) - H/4 - ETC.)",
    empty_line,
    "     With the MODE as CURRENT, you will edit CURRENT DATA ONLY.",
    empty_line,
    "     With the MODE as CURRENT VS. PROPOSED, you will edit PROPOSED DATA ONLY.",
    empty_line,
    "     You may edit as many Line Numbers as desired. When finished use OPTION",
    "     2 (Edit Complete) to Return to the Retirement Menu.",
    empty_line,
    "     If you enter a Non-Valid Line Number, **** ENTRY ERROR **** will",
    "     appear on screen with a list of possible errors. Just Press Return",
    "     for the EDIT MENU and Input Correct Item to Continue.",
    empty_line,
};

}  // namespace

// Gives the text of one item's explanation screen, chosen by the number that the last member of a
// row in edit_menu_routes carries, not by the typed answer itself. An answer of 2.5 is therefore
// not cut down to 2: it matches no equals row there and goes to the empty option screen. The
// tables are constants that last as long as the program, and each is returned whole with its own
// length, 14 rows for item 1 and 8 for item 2.
HelpLines item_screen_lines(int item) {
  switch (item) {
    // The number also stands as text in the first row of each table ("ITEM #1"), because
    // item_frame has an empty heading and adds none. Renumbering an item therefore means changing
    // the case here, that heading, the row in edit_menu_routes and the line in edit_menu_lines
    // together.
    case 1: return item_1;
    case 2: return item_2;
    case 3: return item_3;
    // This is the longest of the six, 21 rows against 18 for items 3 and 6, and the only one that
    // does not end in an empty line, so the prompt follows its last sentence directly. A row added
    // here is the first to push the heading off a short screen.
    case 4: return item_4;
    case 5: return item_5;
    case 6: return item_6;
    // Throws instead of returning an empty screen, since a wrong number can only come from the
    // calling code: edit_menu_routes sends just 1 to 6. Number 0 ends here too, and that is what
    // screen() fills in when a step to an item is written without its number. For 7 the message
    // reads "item_screen_lines: no screen 7". An item added to the menu needs its case here as
    // well as its route.
    default: throw std::logic_error("item_screen_lines: no screen " + std::to_string(item));
  }
}
