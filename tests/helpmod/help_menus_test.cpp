/*
 * Drives the help menus with typed answers and compares what they write, screen by screen, with
 * the expected texts. Small builders turn those texts into full screens including the answer as
 * echoed after the prompt; HelpRun feeds the answers in and cuts the output at each form feed. One
 * test walks through the screens in a single run, a table covers odd answers, and two more tests
 * check the title line and the screens that fill the text area.
 */
#include "helpmod/help_menus.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_rig.hpp"
#include "console/fatal_fault.hpp"
#include "helpmod/expected_help_texts.hpp"
#include "support/mode_names.hpp"
#include "support/transcript.hpp"

namespace {

using namespace expected_help;
using Screens = std::vector<Lines>;

const Lines regular_titles = {repeated('-', 79), "VORNA - RETIREMENT PLANNER - REGULAR MODE"};
// Stands for the stretch before the first clear and for two clears in a row. Such a stretch must
// count as no lines at all, not as one blank line.
const Lines nothing_between_clears = {};
const Lines return_notice = {"", "", "", "-----  RETURNING TO RETIREMENT PLANNING MODULE, WAIT FOR NEW SCREEN  -----"};

// Serves for lines and for whole screens. Both parameters share one type, which the compiler
// deduces from the argument that is not a braced list, so at least one of the two must be a real
// container. The first is taken by value and extended, leaving the caller's constants untouched.
template <class Items>
Items joined(Items first, const Items& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Each screen as it stands once the answer has been typed after its prompt.
Lines help_menu(const std::string& typed, const Lines& titles = regular_titles) {
  return joined(joined(titles, help_menu_body), {help_menu_prompt + typed});
}
Lines options_menu(const std::string& typed) { return joined(options_menu_body, {options_menu_prompt + typed}); }
Lines edit_menu(const std::string& typed) { return joined(edit_menu_body, {edit_menu_prompt + typed}); }

Lines framed(Lines lines, const std::string& prompt, const std::string& typed) {
  return joined(joined({dashes(78)}, lines), {dashes(78), prompt + typed});
}
// Takes a copy because the first line is rewritten: "1: GENERAL:" becomes "MODULE HELP/TRAINING
// MENU OPTION #1: GENERAL:". The text must not be empty, as front needs a first line.
Lines topic(Lines lines, const std::string& typed) {
  lines.front() = topic_heading + lines.front();
  return framed(lines, topic_prompt, typed);
}
Lines option(const Lines& lines, const std::string& typed) { return framed(lines, option_prompt, typed); }
Lines item(const Lines& lines, const std::string& typed) { return framed(lines, item_prompt, typed); }

// The help/training menus driven through a console over strings, as the
// help module runs them in regular mode.
struct HelpRun {
  // The whole input is fixed here, before the menus start. Tests that want other control values
  // set them in help between construction and run.
  explicit HelpRun(const std::vector<std::string>& answers) : rig(typed_lines(answers)) {
    help.ctl.run_mode = RunMode::regular;
  }

  // Ends each answer with a line end, so an empty string becomes a bare Return. It is static
  // because the constructor calls it while rig is still being built.
  static std::string typed_lines(const std::vector<std::string>& answers) {
    std::string typed;
    for (const std::string& a : answers) typed += a + "\n";
    return typed;
  }

  void run() { show_help_menu(help, rig.console); }

  // One entry per cleared screen; the first holds what came before the first clear.
  Screens screens() const {
    // Cuts at form feeds, the sign of a cleared screen. The echoed answers are in these bytes too,
    // which is why the expected prompts carry them.
    Screens result;
    for (const std::string& part : split_at_form_feeds(rig.bytes())) result.push_back(lines_of(part));
    return result;
  }

  HelpModuleState help;
  ConsoleRig rig;
};

// Reports the first differing screen, at its first differing line with both
// versions; the screens after it would only differ in turn.
void expect_screens(const Screens& actual, const Screens& expected) {
  // Compares just the screens both sides have; a surplus on either side is left to the count at
  // the end, so a wrong text is reported ahead of a wrong total.
  for (std::size_t s = 0; s < std::min(actual.size(), expected.size()); ++s) {
    const Lines& a = actual[s];
    const Lines& e = expected[s];
    for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i) {
      if (a[i] != e[i]) {
        // Screens are numbered from 0, the stretch before the first clear, so screen 1 is the
        // first menu. Lines are numbered from 1. The brackets make trailing spaces visible.
        ADD_FAILURE() << "screen " << s << ", line " << i + 1 << "\n  shown:    [" << a[i] << "]\n  expected: [" << e[i]
                      << "]";
        return;
      }
    }
    // Reached when the shared lines agree, so one side merely has more lines. Without this check a
    // screen cut short would pass.
    if (a.size() != e.size()) {
      ADD_FAILURE() << "screen " << s << " has " << a.size() << " lines, expected " << e.size();
      return;
    }
  }
  EXPECT_EQ(actual.size(), expected.size()) << "cleared screens";
}

TEST(HelpMenus, WalkThroughEveryScreen) {
  // The 40 answers lead to 44 entries: one screen for each answer, three empty stretches and the
  // return notice. An empty answer closes an explanation. Leaving one out shifts the later answers
  // to the wrong prompts, so add answers and expected screens together.
  HelpRun run({"1", "", "3", "", "5", "", "6", "",                     // the topics
               "2", "7", "", "1", "", "2", "", "3", "", "4", "", "5", "", "6", "",  // the options
               "-2",                                                   // on to the utilities/edit menu
               "1", "", "2", "", "3", "", "4", "", "5", "", "6", "",   // the items
               "0.5", "",                                              // the option frame with nothing in it
               "0", "0"});
  run.run();
  expect_screens(run.screens(), {
                                    nothing_between_clears,
                                    help_menu("1"),
                                    topic(topic_1, ""),
                                    help_menu("3"),
                                    topic(topic_3, ""),
                                    help_menu("5"),
                                    topic(topic_5, ""),
                                    help_menu("6"),
                                    topic(topic_6, ""),
                                    help_menu("2"),
                                    options_menu("7"),
                                    option(option_7, ""),
                                    options_menu("1"),
                                    option(option_1, ""),
                                    options_menu("2"),
                                    option(option_2, ""),
                                    options_menu("3"),
                                    option(option_3, ""),
                                    options_menu("4"),
                                    option(option_4, ""),
                                    options_menu("5"),
                                    option(option_5, ""),
                                    options_menu("6"),
                                    nothing_between_clears,
                                    option(option_6, ""),
                                    options_menu("-2"),
                                    edit_menu("1"),
                                    item(item_1, ""),
                                    edit_menu("2"),
                                    item(item_2, ""),
                                    edit_menu("3"),
                                    item(item_3, ""),
                                    edit_menu("4"),
                                    item(item_4, ""),
                                    edit_menu("5"),
                                    item(item_5, ""),
                                    edit_menu("6"),
                                    item(item_6, ""),
                                    edit_menu("0.5"),
                                    option({}, ""),
                                    options_menu("0"),
                                    nothing_between_clears,
                                    help_menu("0"),
                                    return_notice,
                                });
}

struct AnswerCase {
  const char* what;
  std::vector<std::string> answers;
  Screens screens;  // after the empty text before the first clear
};

// Lets the test library print the description of a failed case instead of its raw bytes. It has to
// be in the same namespace as AnswerCase to be found.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.what; }

class HelpMenuAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(HelpMenuAnswers, LeadToTheirScreens) {
  HelpRun run(GetParam().answers);
  run.run();
  // The empty stretch before the first clear is common to the cases, so it is added here and left
  // out of the table.
  expect_screens(run.screens(), joined(Screens{nothing_between_clears}, GetParam().screens));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HelpMenuAnswers,
    testing::Values(
        AnswerCase{"help menu 7 shows the menu again",
                   {"7", "0"},
                   {help_menu("7"), nothing_between_clears, help_menu("0"), return_notice}},
        AnswerCase{"help menu 99 shows the menu again",
                   {"99", "0"},
                   {help_menu("99"), nothing_between_clears, help_menu("0"), return_notice}},
        AnswerCase{"help menu 6.5 is above 6",
                   {"6.5", "0"},
                   {help_menu("6.5"), nothing_between_clears, help_menu("0"), return_notice}},
        AnswerCase{"help menu 2.5 is the general topic",
                   {"2.5", "", "0"},
                   {help_menu("2.5"), topic(topic_1, ""), help_menu("0"), return_notice}},
        AnswerCase{"help menu -1 is the general topic",
                   {"-1", "", "0"},
                   {help_menu("-1"), topic(topic_1, ""), help_menu("0"), return_notice}},
        AnswerCase{"a line that is no number is asked again",
                   {"ONE", "0"},
                   {joined(help_menu("ONE"), {"", "Redo from start", help_menu_prompt + "0"}), return_notice}},
        AnswerCase{"options menu 6 clears once more before the annuity example",
                   {"2", "6", "", "0", "0"},
                   {help_menu("2"), options_menu("6"), nothing_between_clears, option(option_6, ""),
                    options_menu("0"), nothing_between_clears, help_menu("0"), return_notice}},
        AnswerCase{"options menu -2 is the utilities/edit menu",
                   {"2", "-2", "0", "0"},
                   {help_menu("2"), options_menu("-2"), edit_menu("0"), nothing_between_clears, help_menu("0"),
                    return_notice}},
        AnswerCase{"options menu 6.5 is a fraction, the utilities/edit menu",
                   {"2", "6.5", "0", "0"},
                   {help_menu("2"), options_menu("6.5"), edit_menu("0"), nothing_between_clears, help_menu("0"),
                    return_notice}},
        AnswerCase{"options menu 8 shows the menu again",
                   {"2", "8", "0", "0"},
                   {help_menu("2"), options_menu("8"), options_menu("0"), nothing_between_clears, help_menu("0"),
                    return_notice}},
        AnswerCase{"utilities/edit menu 0.5 is an empty option screen, then the options menu",
                   {"4", "0.5", "", "0", "0"},
                   {help_menu("4"), edit_menu("0.5"), {dashes(78), dashes(78), option_prompt}, options_menu("0"),
                    nothing_between_clears, help_menu("0"), return_notice}},
        AnswerCase{"utilities/edit menu 7 shows the menu again",
                   {"4", "7", "0", "0"},
                   {help_menu("4"), edit_menu("7"), edit_menu("0"), nothing_between_clears, help_menu("0"),
                    return_notice}},
        AnswerCase{"any answer at a closing prompt goes on to the menu it names",
                   {"1", "1", "2", "3", "1", "-2", "5", "1", "0", "0", "0"},
                   {help_menu("1"), topic(topic_1, "1"), help_menu("2"), options_menu("3"), option(option_3, "1"),
                    options_menu("-2"), edit_menu("5"), item(item_5, "1"), edit_menu("0"), nothing_between_clears,
                    help_menu("0"), return_notice}}),
    [](const testing::TestParamInfo<AnswerCase>& test) { return "case_" + std::to_string(test.index); });

TEST(HelpMenus, TitlesFollowTheControlValues) {
  struct Case {
    float run_mode;
    float auto_presentation;
    const char* title;
  };
  // The first row shows that regular mode wins over the presentation value, which is 1 there. The
  // last shows that run mode 3 gives the same demonstration title as 0.
  const Case cases[] = {
      {4, 1, "VORNA - RETIREMENT PLANNER - REGULAR MODE"},
      {0, 1, "VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE -        AUTOMATIC PRESENTATION"},
      {0, 0, "VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE"},
      {3, 0, "VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE"},
  };
  for (const Case& c : cases) {
    HelpRun run({"0"});
    // Replaces the regular mode set by the constructor, so it must come before run.
    run.help.ctl.run_mode = run_mode_numbered(c.run_mode);
    run.help.ctl.auto_presentation = presentation_numbered(c.auto_presentation);
    run.run();
    expect_screens(run.screens(),
                   {nothing_between_clears, help_menu("0", {repeated('-', 79), c.title}), return_notice});
  }
}

// The longest screens fill the text area: their prompt stands on line 24,
// read from the screen while the answer is awaited.
TEST(HelpMenus, LongestScreensPutTheirPromptOnLine24) {
  struct Case {
    std::vector<std::string> answers;  // up to the screen, whose prompt finds no more input
    std::string heading;               // line 2, below the opening rule
    std::string prompt;
  };
  // The first lines of topics need topic_heading in front, as they are stored without it. The edit
  // menu body has its own opening rule, so its heading is element 1, not the front.
  const Case cases[] = {
      {{"3"}, topic_heading + topic_3.front(), topic_prompt},
      {{"5"}, topic_heading + topic_5.front(), topic_prompt},
      {{"2", "4"}, option_4.front(), option_prompt},
      {{"2", "6"}, option_6.front(), option_prompt},
      {{"4"}, edit_menu_body[1], edit_menu_prompt},
      {{"4", "4"}, item_4.front(), item_prompt},
  };
  for (const Case& c : cases) {
    HelpRun run(c.answers);
    // Running out of input is how the test stops at the prompt: the exception leaves the screen as
    // it was while waiting, ready to be read below.
    EXPECT_THROW(run.run(), FatalFault);  // the input ends at the awaited answer
    EXPECT_EQ(run.rig.trimmed_row(1), dashes(78));
    EXPECT_EQ(run.rig.trimmed_row(2), c.heading);
    // Compares the full 80 columns, so the prompt's trailing spaces and the blank rest of the row
    // are checked as well. A prompt longer than 80 would make the unsigned subtraction wrap
    // around.
    EXPECT_EQ(run.rig.console.row(24), c.prompt + std::string(80 - c.prompt.size(), ' '));
    EXPECT_EQ(run.rig.console.cursor_line(), 24);
  }
}

}  // namespace
