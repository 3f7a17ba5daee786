#include "entry/edit_menu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/mode_names.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

// The menu is ruled with 78 dashes, while the delete question further down is ruled with 79.
const std::string short_rule(78, '-');
const std::string menu_prompt = "ENTER ITEM DESIRED OR LINE NUMBER FROM QUESTIONNAIRE TO EDIT: ";

// Builds the whole menu screen as it stands after the answer. Only the heading and item 4 vary
// with the analysis mode, and typed is the answer as it appears behind the prompt.
std::vector<std::string> menu_lines(const std::string& heading, const std::string& item_4, const std::string& typed) {
  return {
      short_rule,
      heading,
      "----------------------------------------------------",
      "",
      "",
      "       1. ECONOMIC ASSUMPTIONS (F(1)-F(3))",
      "               (RATE OF RETURN - INFLATION RATE  - TAX BRACKET)",
      "",
      "       2. EDIT COMPLETE - RETURN TO RETIREMENT MODULE MENU SCREEN",
      "",
      "       3. DELETE ALL EXISTING DATA",
      "",
      item_4,
      "",
      "       5. MODULE HELP/TRAINING MENU",
      "",
      "       NOTE: To Edit Specific Line Number - Refer to Questionnaire",
      "             and Enter Line Number WITHOUT the () i.e. H(4) as H4",
      "",
      "",
      short_rule,
      menu_prompt + typed,
  };
}

// Stands at the top of the screen that follows a line code, item 1 or a refused answer. The two
// blank lines belong to it, so whatever comes next is appended directly.
const std::vector<std::string> editing_heading = {"EDITING DATA ITEMS:", "-------------------", "", ""};

const std::string recheck_prompt = "     PRESS RETURN FOR EDIT MENU AND RECHECK INPUT:.......... ";

// Here typed is the answer at the recheck prompt, not the refused menu answer, which is on the
// screen before.
std::vector<std::string> entry_error_lines(const std::string& typed) {
  std::vector<std::string> lines = editing_heading;
  lines.insert(lines.end(), {
                                "     **** ENTRY ERROR ****",
                                "",
                                "          ------------------------------------------------------------",
                                "          Possible Error:       1. Questionnaire Line Number Incorrect",
                                "",
                                "                                2. Not an Option (Use 1 - 5  or Valid",
                                "                                   Questionnaire Line Variable)",
                                "",
                                "                                3. Use Option #2 for Main Screen",
                                "          ------------------------------------------------------------",
                                "",
                                recheck_prompt + typed,
                            });
  return lines;
}

// Item 4 is typed in each case, yet the expected screen shows the mode from before the change,
// because the menu is printed before the answer is read.
TEST(EditMenu, ScreenFollowsTheAnalysisMode) {
  struct Case {
    float mode;
    const char* heading;
    const char* item_4;
  } cases[] = {
      {1, "UTILITIES/EDIT MENU FOR CURRENT RETIREMENT ANALYSIS",
       "       4. CHANGE MODE FROM CURRENT TO CURRENT VS. PROPOSED ANALYSIS"},
      {2, "UTILITIES/EDIT MENU FOR PROPOSED RETIREMENT ANALYSIS",
       "       4. CHANGE MODE FROM CURRENT VS PROPOSED TO CURRENT ONLY ANALYSIS"},
      // Neither mode: the heading says PROPOSED, item 4 offers the comparison.
      {0, "UTILITIES/EDIT MENU FOR PROPOSED RETIREMENT ANALYSIS",
       "       4. CHANGE MODE FROM CURRENT TO CURRENT VS. PROPOSED ANALYSIS"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    ScriptedRun run("4\n");
    run.session.ctl.analysis_mode = analysis_mode_numbered(c.mode);
    run_edit_menu(run.session, run.console);
    const auto screens = run.screens();
    ASSERT_EQ(screens.size(), 3u) << "mode " << c.mode;
    EXPECT_EQ(screens[0], "");
    // The last piece is empty because item 4 clears the screen and prints nothing more in this
    // call.
    EXPECT_EQ(lines_of(screens[1]), menu_lines(c.heading, c.item_4, "4")) << "mode " << c.mode;
    EXPECT_EQ(screens[2], "") << "mode " << c.mode;
  }
}

// Two calls share one console, so their screens add up: empty, first menu, empty, second menu at
// index 3. The column flag has to change together with the mode, on with compare and off with
// current.
TEST(EditMenu, ModeChangeShowsTheMenuAgainWithTheNewHeading) {
  ScratchDir dir;
  ScriptedRun run("4\n4\n");
  Session& s = run.session;
  s.ctl.analysis_mode = AnalysisMode::current;
  ASSERT_EQ(run_edit_menu(s, run.console), Step::edit_menu);
  EXPECT_EQ(s.ctl.analysis_mode, AnalysisMode::compare);
  EXPECT_EQ(s.state.compare_columns, true);
  ASSERT_EQ(run_edit_menu(s, run.console), Step::edit_menu);
  EXPECT_EQ(lines_of(run.screens()[3]),
            menu_lines("UTILITIES/EDIT MENU FOR PROPOSED RETIREMENT ANALYSIS",
                       "       4. CHANGE MODE FROM CURRENT VS PROPOSED TO CURRENT ONLY ANALYSIS", "4"));
  EXPECT_EQ(s.ctl.analysis_mode, AnalysisMode::current);
  EXPECT_EQ(s.state.compare_columns, false);
}

// Answers that are neither a menu item nor a whole line code, each followed
// by a Return at the recheck prompt.
TEST(EditMenu, AnythingElseGivesTheEntryErrorBelowTheHeading) {
  // Matching goes by the text, not its value: 2.0 is refused although it equals item 2, and H5a is
  // refused for its mixed case. The empty answer is an error here too, not a way out of the menu.
  for (const std::string typed : {"", "6", "0", "2.0", "H 4", "H(4)", "H5a", "h5A", "D12a", "H12", "F1 F2", "HELP"}) {
    ScratchDir dir;
    ScriptedRun run(typed + "\n\n");
    Session& s = run.session;
    s.ctl.analysis_mode = AnalysisMode::current;
    s.current.desired_income = 5500;
    EXPECT_EQ(run_edit_menu(s, run.console), Step::edit_menu) << typed;
    const auto screens = run.screens();
    ASSERT_EQ(screens.size(), 3u) << typed;
    EXPECT_EQ(lines_of(screens[2]), entry_error_lines("")) << "answer '" << typed << "'";
    // A refused answer is kept exactly as typed, so h5A is not raised to H5A as an accepted code
    // would be.
    EXPECT_EQ(s.entry.edit_choice, typed);
    EXPECT_EQ(s.ctl.analysis_mode, AnalysisMode::current) << typed;
    EXPECT_EQ(s.current.desired_income, 5500) << typed;
  }
}

// The recheck prompt takes a number. OK is answered with Redo from start and the prompt is
// repeated on the same screen; 7 is then accepted and stored, and the menu comes next just as it
// does after a bare Return.
TEST(EditMenu, TextAtTheRecheckPromptIsAskedAgain) {
  ScratchDir dir;
  ScriptedRun run("H(4)\nOK\n7\n");
  EXPECT_EQ(run_edit_menu(run.session, run.console), Step::edit_menu);
  std::vector<std::string> expected = entry_error_lines("OK");
  expected.insert(expected.end(), {"", "Redo from start", recheck_prompt + "7"});
  EXPECT_EQ(lines_of(run.screens()[2]), expected);
  EXPECT_EQ(run.session.entry.recheck_answer, 7);
}

// None of these choices may print the EDITING DATA ITEMS heading. A single empty string means that
// nothing followed the menu's clear; the delete question and the computing notice each come after
// a further clear.
TEST(EditMenu, ItemsThatLeaveOrActOnTheWholeDataPrintNoHeading) {
  struct Case {
    const char* typed;
    Step next;
    std::vector<std::string> after_menu;  // the screens after the menu's own clear
  } cases[] = {
      {"5\n", Step::hand_over_help, {""}},
      {"4\n", Step::edit_menu, {""}},
      {"3\n\n", Step::edit_menu,
       {"", std::string(79, '-') + "\n\nARE YOU SURE YOU WANT TO DELETE EXISTING DATA?\n\n" + std::string(79, '-') +
                "\nTYPE 1 AND PRESS RETURN TO DELETE DATA or\n"
                "                         Just Press Return for Utilities Menu:....  \n"}},
      {"2\n", Step::module_screen, {"", "\n\n\nCOMPUTING - WAIT FOR NEW SCREEN\n"}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    ScriptedRun run(c.typed);
    run.session.ctl.analysis_mode = AnalysisMode::current;
    EXPECT_EQ(run_edit_menu(run.session, run.console), c.next) << c.typed;
    auto screens = run.screens();
    ASSERT_GE(screens.size(), 2u);
    // Drops the empty piece before the first clear and the menu itself, which other tests compare.
    // The size check above keeps this erase within the vector.
    screens.erase(screens.begin(), screens.begin() + 2);
    EXPECT_EQ(screens, c.after_menu) << c.typed;
  }
}

// The hand-over names request 2 itself, after the working copy is written;
// a hand-over that fails leaves the edit menu's request in memory, which
// no reload takes for the working copy's.
TEST(EditMenu, HelpItemHandsOverWithTheEditMenusRequest) {
  ScratchDir dir;
  ScriptedRun run("5\n");
  run.session.ctl.module_request = ModuleRequest::returning;
  ASSERT_EQ(run_edit_menu(run.session, run.console), Step::hand_over_help);
  EXPECT_EQ(run.session.ctl.module_request, ModuleRequest::edit_menu);
}

// H(5A) typed in either case, in both modes: only the column the mode
// selects is written, and the compare mode shows the CURRENT amount first.
TEST(EditMenu, LineCodeEditsOnlyTheColumnOfTheMode) {
  struct Case {
    const char* typed;
    float mode;
    std::vector<std::string> item_lines;
    float current_after;
    float proposed_after;
  } cases[] = {
      {"h5a", 1,
       {"H(5A) CURRENT Cash & Investments set aside for Retirement",
        "      (In addition to IRA/Keogh, Pension & Annuities): $ 9000", ""},
       9000, 7000},
      {"H5A", 1,
       {"H(5A) CURRENT Cash & Investments set aside for Retirement",
        "      (In addition to IRA/Keogh, Pension & Annuities): $ 9000", ""},
       9000, 7000},
      {"h5a", 2,
       {"H(5A) CURRENT Cash & Investments set aside for Retirement",
        "      (In addition to IRA/Keogh, Pension & Annuities): $ 5000 ",
        "      PROPOSED Amounts (TYPE 1 IF SAME):.............. $ 9000", ""},
       5000, 9000},
      {"H5A", 2,
       {"H(5A) CURRENT Cash & Investments set aside for Retirement",
        "      (In addition to IRA/Keogh, Pension & Annuities): $ 5000 ",
        "      PROPOSED Amounts (TYPE 1 IF SAME):.............. $ 9000", ""},
       5000, 9000},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    ScriptedRun run(std::string(c.typed) + "\n9000\n");
    Session& s = run.session;
    s.ctl.run_mode = RunMode::regular;
    s.ctl.analysis_mode = analysis_mode_numbered(c.mode);
    s.state.compare_columns = c.mode - 1 != 0;
    s.current.cash_investments = 5000;
    s.proposed.cash_investments = 7000;

    EXPECT_EQ(run_edit_menu(s, run.console), Step::edit_menu) << c.typed << " in mode " << c.mode;

    const auto screens = run.screens();
    ASSERT_EQ(screens.size(), 3u) << c.typed << " in mode " << c.mode;
    std::vector<std::string> expected = editing_heading;
    expected.insert(expected.end(), c.item_lines.begin(), c.item_lines.end());
    EXPECT_EQ(lines_of(screens[2]), expected) << c.typed << " in mode " << c.mode;
    EXPECT_EQ(s.current.cash_investments, c.current_after) << c.typed << " in mode " << c.mode;
    EXPECT_EQ(s.proposed.cash_investments, c.proposed_after) << c.typed << " in mode " << c.mode;
    EXPECT_EQ(s.entry.edit_choice, "H5A");
  }
}

// H(3) and H(5) wait for a Return before the menu comes back; H(4) does not.
TEST(EditMenu, SomeItemsWaitBeforeTheMenuReturns) {
  // Each script holds exactly the answers its item reads. The last Return for H3 and h5 is the one
  // for the continue prompt, while H4 has no such Return.
  struct Case {
    const char* answers;
    bool waits;
  } cases[] = {
      {"H3\n6000\n\n\n", true},
      {"H4\n1000\n\n", false},
      {"h5\n400\n\n\n", true},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    ScriptedRun run(c.answers);
    Session& s = run.session;
    s.ctl.run_mode = RunMode::regular;
    s.ctl.analysis_mode = AnalysisMode::current;
    s.client.current_age = 55;
    s.current.retirement_age = 62;
    EXPECT_EQ(run_edit_menu(s, run.console), Step::edit_menu) << c.answers;
    const auto lines = lines_of(run.screens().back());
    ASSERT_GE(lines.size(), 2u);
    if (c.waits) {
      // The prompt is the last line because the Return typed there adds no visible text. The size
      // check above allows stepping back two lines.
      EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
                (std::vector<std::string>{"", "Press Return to Continue  "}))
          << c.answers;
    } else {
      EXPECT_EQ(lines.back(), "") << c.answers;
      EXPECT_EQ(std::count(lines.begin(), lines.end(), "Press Return to Continue  "), 0) << c.answers;
    }
    // Proves that every scripted answer was read: an item that skipped its wait would leave a
    // Return behind, even if the text looked right.
    EXPECT_TRUE(run.keyboard.peek() == EOF) << "answers left over after " << c.answers;
  }
}

TEST(EditMenu, ItemOneRunsTheWholeAssumptionsScreenAndComesBack) {
  ScratchDir dir;
  ScriptedRun run("1\n\n\n\n\n");
  Session& s = run.session;
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = AnalysisMode::current;
  s.entry.option = 2;
  s.current.before_tax_yield = 10;
  s.current.tax_bracket = 35;
  // Item 1 prints only the heading in this call and names a further step. The loop below runs the
  // steps, and it also stops at the module screen so that a wrong way back fails the check after
  // it instead of running on.
  Step next = run_edit_menu(s, run.console);
  EXPECT_EQ(lines_of(run.screens()[2]), editing_heading);
  while (next != Step::edit_menu && next != Step::module_screen) next = run_step(next, s, run.console);
  EXPECT_EQ(next, Step::edit_menu);
  const std::string last = run.screens().back();
  EXPECT_EQ(lines_of(last).at(1), "ECONOMIC ASSUMPTIONS");
  // The hint that points to item 1 of this menu must not appear when the screen was reached
  // through that item.
  EXPECT_EQ(last.find("  (NOTE: This Can Be Changed in EDIT DATA # 1)"), std::string::npos);
  // The bare Returns keep the yield and bracket set above: 10 x (1 - 0.35) = 6.5.
  EXPECT_EQ(s.current.after_tax_rate, 6.5f);
}

// A failed age check after H(2) enters the goal screen again, which asks
// only H(1) because the item is still being entered, then the menu returns.
TEST(EditMenu, FailedAgeCheckAsksTheAgeAloneThenReturns) {
  ScratchDir dir;
  // 55 as the retirement age of a client who is 55 now fails the check. The final 2 is left unread
  // by the item and serves the second call of the menu.
  ScriptedRun run("H2\n55\n\n\n2\n");
  Session& s = run.session;
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = AnalysisMode::current;
  s.client.current_age = 55;
  s.current.retirement_age = 62;
  Step next = run_edit_menu(s, run.console);
  // Limits the loop to four steps, so a check that kept failing ends in a failed assertion rather
  // than an endless test.
  int passes = 0;
  while (next != Step::edit_menu && ++passes < 5) next = run_step(next, s, run.console);
  ASSERT_EQ(next, Step::edit_menu);
  const auto lines = lines_of(run.screens().back());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "     INPUT NEW AGE (TYPE 1 IF SAME AS CURRENT):.....  ");
  // Edit complete clears the single-item mark. While it is set, the goal screen asks for one line
  // only.
  EXPECT_EQ(run_edit_menu(s, run.console), Step::module_screen);
  EXPECT_EQ(s.state.single_item_edit, 0);
}

TEST(EditMenu, LowerCaseCodesAreKeptInUpperCase) {
  ScratchDir dir;
  ScriptedRun run("d12a\n5\n");
  run_edit_menu(run.session, run.console);
  EXPECT_EQ(run.session.entry.edit_choice, "D12A");
}

// Checks the parser alone, without a screen. A code counts when it is wholly upper case or wholly
// lower case, and both forms give the same LineCode.
TEST(EditMenu, TypedLineCodes) {
  struct Case {
    const char* upper;
    const char* lower;
    LineCode code;
  } codes[] = {
      {"F1", "f1", LineCode::F1},       {"F2", "f2", LineCode::F2},     {"F3", "f3", LineCode::F3},
      {"H1", "h1", LineCode::H1},       {"H2", "h2", LineCode::H2},     {"H3", "h3", LineCode::H3},
      {"H4", "h4", LineCode::H4},       {"H5", "h5", LineCode::H5},     {"H5A", "h5a", LineCode::H5A},
      {"H6", "h6", LineCode::H6},       {"D12A", "d12a", LineCode::D12A}, {"H7", "h7", LineCode::H7},
      {"H8", "h8", LineCode::H8},       {"D12B", "d12b", LineCode::D12B}, {"H9", "h9", LineCode::H9},
      {"H10", "h10", LineCode::H10},    {"H11", "h11", LineCode::H11},
  };
  for (const auto& c : codes) {
    EXPECT_EQ(typed_line_code(c.upper), c.code) << c.upper;
    EXPECT_EQ(typed_line_code(c.lower), c.code) << c.lower;
  }
  // Near misses give no code at all: a bare letter, a number just past the range such as H12 or
  // F4, D12 without its letter, mixed case, inner spaces or brackets. Menu item 1 is not a line
  // code either.
  for (const char* typed : {"H5a", "h5A", "D12b", "d12B", "H", "H0", "H12", "F4", "D12", "H 4", "H(4)", "1", ""})
    EXPECT_EQ(typed_line_code(typed), std::nullopt) << typed;
}

TEST(EditMenu, EditCompleteRestoresTheEntryModeAndRecomputes) {
  ScratchDir dir;
  ScriptedRun run("2\n");
  Session& s = run.session;
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = AnalysisMode::current;
  // The saved mode and the active one differ, as they do while the menu has the entry mode parked,
  // so the check below can tell a restored mode from one left alone.
  s.state.saved_entry_mode = EntryMode::assumptions_supplied;
  s.ctl.entry_mode = EntryMode::with_assumptions;
  s.client.current_age = 55;
  s.current.retirement_age = 62;
  s.current.inflation_rate = 5;
  s.current.desired_income = 5500;
  ASSERT_EQ(run_edit_menu(s, run.console), Step::module_screen);
  EXPECT_EQ(s.ctl.entry_mode, EntryMode::assumptions_supplied);
  EXPECT_EQ(s.state.single_item_edit, 0);
  // 5500 x 1.05^7 = 7739.05, in future dollars at the retirement age.
  EXPECT_NEAR(s.current.future_monthly_income, 7739.05, 0.01);
  // 62 - 55 = 7, the same count of years that compounds the income above.
  EXPECT_EQ(s.current.years_to_go, 7);
}

}  // namespace
