// The built module on a terminal of its own (a pseudo-terminal), as an
// adviser meets it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"
#include "support/terminal_run.hpp"

namespace {

const std::string options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";

// A stub RETIRE beside the module run, so that leaving does not start the
// real one, and alone on PATH, wherever the package is installed.
std::string stub_path(const ScratchDir& dir) {
  const auto bin = install_stub_program(dir.path() / "stub-bin", "RETIRE", stub_menu_program);
  return bin.string();
}
std::string module_beside_stub(const ScratchDir& dir) {
  return program_beside_stub(RETPLAN_EXECUTABLE, dir.path() / "stub-bin", "RETIRE");
}

// What the program wrote after the first `from` bytes of its output.
std::string written_since(const TerminalRun& run, std::size_t from) { return run.output().substr(from); }

bool line_input_restored(const struct termios& settings) {
  return (settings.c_lflag & ICANON) != 0 && (settings.c_lflag & ECHO) != 0;
}

TEST(TerminalProgram, ScreenIsClearedWithEscapesUnlessTheTerminalIsDumb) {
  struct Case {
    std::string term;
    std::string clear;
  } cases[] = {
      {"xterm", "\x1b[H\x1b[2J"},
      {"dumb", "\f"},
      {"", "\f"},  // no TERM at all
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::filesystem::create_directory("client");
    TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), c.term);
    ASSERT_TRUE(run.wait_for(options_prompt)) << "TERM=" << c.term << "\n" << run.output();
    // Start-up clears the screen twice before it draws the module screen.
    EXPECT_EQ(run.output().substr(0, 2 * c.clear.size()), c.clear + c.clear) << "TERM=" << c.term;
    const std::string other = c.clear == "\f" ? "\x1b[" : "\f";
    EXPECT_EQ(run.output().find(other), std::string::npos) << "TERM=" << c.term;
    run.type("3\r");
    const int status = run.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << "TERM=" << c.term;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "client" / "RETIRE.RAN"));
  }
}

// A directory where the control file should be: the start-up cannot read
// it and ends on the fault report.
void make_unreadable_control_file(const ScratchDir& dir) {
  std::filesystem::create_directories(dir.path() / "client" / "OPNS.CTR");
}

TEST(TerminalProgram, HitAnyKeyTakesOneKeyWithoutReturn) {
  ScratchDir dir;
  make_unreadable_control_file(dir);
  TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), "xterm");
  ASSERT_TRUE(run.wait_for("Hit any key to return to system\r\n")) << run.output();
  ASSERT_TRUE(run.wait_for_single_key_mode());
  run.type("x");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << "still waiting after one key; screen:\n" << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(line_input_restored(run.settings()));
  // The key is not shown.
  EXPECT_EQ(run.output().substr(run.output().size() - 33), "Hit any key to return to system\r\n");
}

TEST(TerminalProgram, AnArrowKeyForHitAnyKeyLeavesNoBytesBehindForTheShell) {
  ScratchDir dir;
  make_unreadable_control_file(dir);
  TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), "xterm");
  ASSERT_TRUE(run.wait_for("Hit any key to return to system\r\n")) << run.output();
  ASSERT_TRUE(run.wait_for_single_key_mode());
  run.type("\x1b[D");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(run.unread_input(), 0);
}

TEST(TerminalProgram, CtrlZWhileWaitingForAKeyDrawsTheFaultScreenAgain) {
  ScratchDir dir;
  make_unreadable_control_file(dir);
  TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), "xterm");
  ASSERT_TRUE(run.wait_for("Hit any key to return to system\r\n")) << run.output();
  ASSERT_TRUE(run.wait_for_single_key_mode());
  // The report, printed where the start-up stood, comes back on a cleared
  // screen.
  const std::string report = run.output();
  run.type("\x1a");
  ASSERT_TRUE(run.wait_for(report + "\x1b[H\x1b[2J" + report)) << run.output();
  EXPECT_EQ(written_since(run, report.size()), "\x1b[H\x1b[2J" + report);
  ASSERT_TRUE(run.wait_for_single_key_mode());
  run.type("x");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(line_input_restored(run.settings()));
}

TEST(TerminalProgram, CtrlCWhileWaitingForAKeyLeavesTheTerminalAsItWas) {
  ScratchDir dir;
  make_unreadable_control_file(dir);
  TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), "xterm");
  const struct termios before = run.settings();
  ASSERT_TRUE(run.wait_for("Hit any key to return to system\r\n")) << run.output();
  ASSERT_TRUE(run.wait_for_single_key_mode());
  run.type("\x03");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFSIGNALED(status)) << run.output();
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  const struct termios after = run.settings();
  EXPECT_TRUE(line_input_restored(after));
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
}

TEST(TerminalProgram, ArrowAndFunctionKeysInAnAnswerShowNothingAndAreNotPartOfIt) {
  ScratchDir dir;
  std::filesystem::create_directory("client");
  TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), "xterm");
  ASSERT_TRUE(run.wait_for(options_prompt)) << run.output();
  ASSERT_TRUE(run.wait_for_single_key_mode());
  const std::size_t before = run.output().size();
  // Left, F1, Ctrl+Right and Delete around the 3 that leaves for the menu.
  run.type("\x1b[D\x1bOP3\x1b[1;5C\x1b[3~\r");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "client" / "RETIRE.RAN"));
  // Only the 3 was shown, then the line end, then the module leaves.
  EXPECT_EQ(written_since(run, before).substr(0, 3), "3\r\n");
}

// Esc pressed on its own is dropped, and the key typed after it counts.
TEST(TerminalProgram, AnEscapePressedAloneLeavesTheNextKeyInTheAnswer) {
  ScratchDir dir;
  std::filesystem::create_directory("client");
  TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), "xterm");
  ASSERT_TRUE(run.wait_for(options_prompt)) << run.output();
  ASSERT_TRUE(run.wait_for_single_key_mode());
  const std::size_t before = run.output().size();
  run.type("\x1b");
  // Far longer than a terminal takes between the bytes of one key.
  ::usleep(500000);
  run.type("3\r");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "client" / "RETIRE.RAN"));
  EXPECT_EQ(written_since(run, before).substr(0, 3), "3\r\n");
}

// The module screen of a new client with `typed` after its prompt, as the
// console draws it again: each line ended for the terminal by CR LF, the
// note (if any) on its own line above the prompt.
std::string new_client_screen_drawn_again(const std::string& note, const std::string& typed) {
  ScratchDir dir;
  std::filesystem::create_directory("client");
  TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), "xterm");
  run.wait_for(options_prompt);
  std::string screen = run.output().substr(run.output().rfind("\x1b[H\x1b[2J"));
  // Each line as the model holds it: without its trailing blanks.
  std::string lines;
  std::size_t start = std::string("\x1b[H\x1b[2J").size();
  for (std::size_t end; (end = screen.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line = screen.substr(start, end - start);
    line.erase(line.find_last_not_of(' ') + 1);
    lines += line + "\r\n";
  }
  if (!note.empty()) lines += note + "\r\n";
  return "\x1b[H\x1b[2J" + lines + screen.substr(start) + typed;
}

TEST(TerminalProgram, TakenUpAfterAStopTheScreenIsDrawnAgainWithTheAnswerSoFar) {
  const std::string expected = new_client_screen_drawn_again("", "3");
  ASSERT_EQ(expected.substr(expected.size() - options_prompt.size() - 1), options_prompt + "3");
  struct Case {
    const char* what;
    std::function<void(TerminalRun&)> stop_and_go_on;
  } cases[] = {
      // The program is alone in its session here, where no shell takes the
      // stop: Ctrl+Z puts the terminal back and the program goes on.
      {"Ctrl+Z", [](TerminalRun& run) { run.type("\x1a"); }},
      {"a stop and a continue from outside",
       [](TerminalRun& run) {
         run.send_signal(SIGSTOP);
         run.send_signal(SIGCONT);
       }},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::filesystem::create_directory("client");
    TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), "xterm");
    ASSERT_TRUE(run.wait_for(options_prompt)) << c.what;
    ASSERT_TRUE(run.wait_for_single_key_mode()) << c.what;
    run.type("3");
    ASSERT_TRUE(run.wait_for(options_prompt + "3")) << c.what;
    const std::size_t before = run.output().size();
    c.stop_and_go_on(run);
    ASSERT_TRUE(run.wait_for(options_prompt + "3" + expected)) << c.what << "\n" << written_since(run, before);
    EXPECT_EQ(written_since(run, before), expected) << c.what;
    ASSERT_TRUE(run.wait_for_single_key_mode()) << c.what;
    // The 3 typed before the stop is still the answer.
    run.type("\r");
    const int status = run.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << c.what << "\n" << run.output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "client" / "RETIRE.RAN")) << c.what;
    EXPECT_TRUE(line_input_restored(run.settings())) << c.what;
  }
}

TEST(TerminalProgram, AWindowTooSmallIsNamedOnceAtTheStartAndOnceForEveryNewSize) {
  ScratchDir dir;
  std::filesystem::create_directory("client");
  TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), "xterm", 60, 25);
  const std::string note_at_start = "WINDOW 60 X 25 TOO SMALL - NEED 80 X 24";
  const std::string at_start = new_client_screen_drawn_again(note_at_start, "");
  ASSERT_TRUE(run.wait_for(at_start)) << run.output();
  // After the screen as drawn, the same again with the note.
  EXPECT_EQ(run.output().substr(run.output().size() - at_start.size() - options_prompt.size(), options_prompt.size()),
            options_prompt);
  ASSERT_TRUE(run.wait_for_single_key_mode());

  struct Case {
    unsigned short columns, lines;
    std::string note;
  } cases[] = {
      {80, 20, "WINDOW 80 X 20 TOO SMALL - NEED 80 X 24"},
      {80, 24, ""},   // the text area's own size: drawn again, nothing said
      {100, 30, ""},  // bigger: the same
      {40, 25, "WINDOW 40 X 25 TOO SMALL - NEED 80 X 24"},
  };
  run.type("3");
  ASSERT_TRUE(run.wait_for(options_prompt + "3"));
  for (const auto& c : cases) {
    const std::size_t before = run.output().size();
    run.resize(c.columns, c.lines);
    const std::string expected = new_client_screen_drawn_again(c.note, "3");
    ASSERT_TRUE(run.wait_for(expected, before)) << c.columns << " x " << c.lines << "\n" << written_since(run, before);
    EXPECT_EQ(written_since(run, before), expected) << c.columns << " x " << c.lines;
  }
  // The answer typed before the resizes goes on; each size was named once.
  run.type("\r");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "client" / "RETIRE.RAN"));
  std::size_t notes = 0;
  for (std::size_t at = 0; (at = run.output().find("TOO SMALL", at)) != std::string::npos; ++at) ++notes;
  EXPECT_EQ(notes, 3u) << run.output();
}

// The menu and the module hand the window size they looked at on to each
// other: a small window named by one is not named again by the next in the
// same window, only at a new size; and each hands on what it looked at.
TEST(TerminalProgram, ASmallWindowNamedByOneProgramIsNotNamedAgainByTheNext) {
  const std::string stub_notes = "#!/bin/sh\nprintf %s \"$RETPLAN_NOTED_WINDOW\" > NOTED\nexit 0\n";
  struct Case {
    const char* program;
    std::string executable, stub, prompt, leave;
  } cases[] = {
      {"retplan", RETPLAN_EXECUTABLE, "RETIRE", options_prompt, "3\r"},
      {"RETIRE", RETIRE_EXECUTABLE, "retplan", "TYPE OPTION DESIRED AND PRESS RETURN:.. ", "1\r"},
  };
  struct Handed {
    std::vector<std::string> environment;  // what the earlier program handed on
    bool named_at_start;
  } handed[] = {
      {{"RETPLAN_NOTED_WINDOW=60x25"}, false},  // this very window: named already
      {{"RETPLAN_NOTED_WINDOW=80x25"}, true},   // another size
      {{}, true},                               // the session's first program
      {{"RETPLAN_NOTED_WINDOW=60by25"}, true},  // not a size
  };
  for (const auto& c : cases) {
    for (const auto& h : handed) {
      const std::string what = std::string(c.program) + (h.environment.empty() ? "" : " after " + h.environment[0]);
      ScratchDir dir;
      std::filesystem::create_directory("client");
      const auto bin = install_stub_program(dir.path() / "stub-bin", c.stub, stub_notes);
      TerminalRun run(program_beside_stub(c.executable, bin, c.stub), dir.path() / "client", bin.string(), "xterm", 60,
                      25, h.environment);
      ASSERT_TRUE(run.wait_for(c.prompt)) << what << "\n" << run.output();
      ASSERT_TRUE(run.wait_for_single_key_mode()) << what;
      const std::string note = "WINDOW 60 X 25 TOO SMALL - NEED 80 X 24";
      if (h.named_at_start) {
        ASSERT_TRUE(run.wait_for(note)) << what << "\n" << run.output();
      }
      // A new size is named all the same, and handed on.
      run.resize(40, 25);
      ASSERT_TRUE(run.wait_for("WINDOW 40 X 25 TOO SMALL - NEED 80 X 24")) << what << "\n" << run.output();
      run.type(c.leave);
      const int status = run.wait_for_end();
      ASSERT_TRUE(WIFEXITED(status)) << what << "\n" << run.output();
      EXPECT_EQ(run.output().find(note) != std::string::npos, h.named_at_start) << what << "\n" << run.output();
      EXPECT_EQ(file_bytes(dir.path() / "client" / "NOTED"), "40x25") << what;
    }
  }
}

// Stopped by Ctrl+Z as a shell's job, the program has put the terminal
// back as it found it, so the shell's own line editing and echo work while
// it waits; taken up again with SIGCONT, it takes the keys one by one again
// and goes on with the answer typed so far.
TEST(TerminalProgram, StoppedByCtrlZTheTerminalIsAsItWasUntilTheProgramGoesOn) {
  ScratchDir dir;
  std::filesystem::create_directory("client");
  TerminalRun run(module_beside_stub(dir), dir.path() / "client", stub_path(dir), "xterm", 80, 25, {}, true);
  const struct termios before = run.settings();
  ASSERT_TRUE(run.wait_for(options_prompt)) << run.output();
  ASSERT_TRUE(run.wait_for_single_key_mode());
  run.type("3");
  ASSERT_TRUE(run.wait_for(options_prompt + "3"));
  run.type("\x1a");
  ASSERT_TRUE(run.wait_until_stopped()) << run.output();
  const struct termios stopped = run.settings();
  EXPECT_TRUE(line_input_restored(stopped));
  EXPECT_EQ(stopped.c_lflag, before.c_lflag);
  EXPECT_EQ(stopped.c_iflag, before.c_iflag);
  EXPECT_EQ(stopped.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_EQ(stopped.c_cc[VTIME], before.c_cc[VTIME]);

  const std::size_t at_stop = run.output().size();
  run.send_signal(SIGCONT);
  const std::string drawn_again = new_client_screen_drawn_again("", "3");
  ASSERT_TRUE(run.wait_for(drawn_again, at_stop)) << written_since(run, at_stop);
  ASSERT_TRUE(run.wait_for_single_key_mode());
  run.type("\r");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "client" / "RETIRE.RAN"));
  EXPECT_TRUE(line_input_restored(run.settings()));
}

}  // namespace
