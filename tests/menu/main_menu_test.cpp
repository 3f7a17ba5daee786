#include "menu/main_menu.hpp"

#include <gtest/gtest.h>

#include "console/console_rig.hpp"
#include "menu/menu_program.hpp"
#include "support/scratch_dir.hpp"
#include "support/transcript.hpp"

namespace {

const std::string rule_line(79, '-');

// The menu for the client directory `directory` as the menu shortens it
// to its line, however long the temporary folder the test runs in.
std::vector<std::string> menu_lines(const std::string& directory, const std::string& printer) {
  const std::string label = "CLIENT DIRECTORY:   ";
  return {
      rule_line,
      "VORNA FINANCIAL PLANNING                                    MAIN UTILITIES MENU",
      rule_line,
      "",
      label + shown_directory(directory, 79 - label.size()),
      "PRINTER SET-UP FOR: " + printer,
      "",
      "          1. RETIREMENT PLANNING MODULE (CLIENT IN THIS DIRECTORY)",
      "          2. RETIREMENT PLANNING DEMONSTRATION (SAMPLE CLIENT)",
      "          3. PRINTER SET-UP (REGULAR OR LASER PRINTER)",
      "          4. AUTOMATIC PRESENTATION",
      "          5. LEAVE VORNA (RETURN TO SYSTEM)",
      "",
      rule_line,
  };
}

const std::string menu_prompt = "TYPE OPTION DESIRED AND PRESS RETURN:.. ";

std::vector<std::string> with_answer(std::vector<std::string> lines, const std::string& prompt_and_answer) {
  lines.push_back(prompt_and_answer);
  return lines;
}

TEST(MainMenu, ShowsTheChoicesAndLeavesWithFiveTouchingNoFile) {
  ScratchDir dir;
  ConsoleRig rig("5\n");
  EXPECT_EQ(run_menu_program(rig.console), MenuOutcome::leave);
  const auto screens = split_at_form_feeds(rig.bytes());
  // The part before the first form feed counts as screens[0], so the menu is screens[1] and the
  // cleared screen after it makes three.
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(lines_of(screens[1]), with_answer(menu_lines(dir.path().string(), "REGULAR PRINTER"), menu_prompt + "5"));
  EXPECT_EQ(screens[2], "");  // leaving clears the screen
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(MainMenu, AnyOtherAnswerShowsTheMenuAgain) {
  ScratchDir dir;
  ConsoleRig rig("\n7\n1.5\n-1\n5\n");
  EXPECT_EQ(run_menu_program(rig.console), MenuOutcome::leave);
  const auto screens = split_at_form_feeds(rig.bytes());
  // Five answers draw five menus; the part before the first and the cleared screen at the end
  // bring it to 7. The answer 1.5 must not be cut down to 1, which would start the module.
  ASSERT_EQ(screens.size(), 7u);
  EXPECT_EQ(lines_of(screens[1]).back(), menu_prompt);
  EXPECT_EQ(lines_of(screens[4]).back(), menu_prompt + "-1");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(MainMenu, PrinterSetUpSavesTheChoiceAtOnce) {
  struct Case {
    std::string answer;
    std::string shown_after;
    std::string saved_type;  // bytes 25-26 of OPNS.CTR; empty when none is written
  } cases[] = {
      {"2", "LASER PRINTER", "01 00"},
      {"1", "REGULAR PRINTER", "00 00"},
      {"", "REGULAR PRINTER", ""},  // Return keeps it, and writes nothing
      {"3", "REGULAR PRINTER", ""},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    // The 3 opens the set-up screen, the case's answer goes there, and the 5 leaves from the menu
    // that follows, where the new printer must already be shown.
    ConsoleRig rig("3\n" + c.answer + "\n5\n");
    EXPECT_EQ(run_menu_program(rig.console), MenuOutcome::leave);
    const auto screens = split_at_form_feeds(rig.bytes());
    ASSERT_EQ(screens.size(), 5u) << c.answer;
    const std::vector<std::string> set_up = {
        rule_line,
        "VORNA FINANCIAL PLANNING                                    MAIN UTILITIES MENU",
        rule_line,
        "",
        "            PRINTER SET-UP FOR: REGULAR PRINTER",
        "",
        "          1. REGULAR PRINTER",
        "          2. LASER PRINTER",
        "",
        rule_line,
        "TYPE 1 OR 2 AND PRESS RETURN (Just Press Return to Keep):.. " + c.answer,
    };
    EXPECT_EQ(lines_of(screens[2]), set_up) << c.answer;
    EXPECT_EQ(lines_of(screens[3]), with_answer(menu_lines(dir.path().string(), c.shown_after), menu_prompt + "5"));
    if (c.saved_type.empty()) {
      EXPECT_FALSE(std::filesystem::exists("OPNS.CTR")) << c.answer;
    } else {
      EXPECT_EQ(file_bytes("OPNS.CTR"), hex_bytes("00 00 00 00 00 00 00 00 00 00 20 20 20 00 00 00 00 "
                                                  "00 00 20 20 00 00 20 20 " + c.saved_type))
          << c.answer;
    }
  }
}

TEST(MainMenu, PrinterSetUpKeepsWhatTheModuleWroteBack) {
  ScratchDir dir;
  const std::string returned = hex_bytes("01 00 00 00 06 00 02 00 0A 00 20 20 20 00 00 04 00 03 00 20 20 D2 04 20 20 00 00");
  write_file("OPNS.CTR", returned);
  ConsoleRig rig("3\n2\n5\n");
  run_menu_program(rig.console);
  // Offsets count from 0: the first 25 bytes must survive unchanged and the last two become the
  // laser printer's type, so saving has to start from the file's existing values.
  EXPECT_EQ(file_bytes("OPNS.CTR"), returned.substr(0, 25) + hex_bytes("01 00"));
}

TEST(MainMenu, ALongDirectoryIsShownByItsEnd) {
  // A room of 59 is what the 20-character caption leaves of a 79-column line. With a room of 11, a
  // path of 12 characters keeps its last 8 behind three dots. Control characters become one
  // question mark each, so a line feed or an escape sequence in a directory name cannot disturb
  // the screen.
  struct Case {
    std::string directory;
    std::size_t room;
    std::string shown;
  } cases[] = {
      {"/home/adviser/clients/smith", 59, "/home/adviser/clients/smith"},
      {"/abcdefghij", 11, "/abcdefghij"},
      {"/abcdefghijk", 11, "...defghijk"},
      {"/clients/new\nline", 59, "/clients/new?line"},
      {"/a\x1b[2Jb", 59, "/a?[2Jb"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_directory(c.directory, c.room), c.shown) << c.directory;
}

}  // namespace
