// However a session ends without a save, the adviser's work is there at the
// next start: the built module, ended by each way a session ends, then
// started again in the same client directory.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>
#include <sys/wait.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "faults/fault_run.hpp"
#include "flow/control_file.hpp"
#include "flow/recovery_copy.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"
#include "support/terminal_run.hpp"
#include "support/transcript.hpp"

namespace {

namespace fs = std::filesystem;

const std::string options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";
const std::string clear = "\x1b[H\x1b[2J";

// A client saved in current mode: 55 now, retiring at 62 on 5500 a month.
void make_client() {
  Session s;
  s.client.current_age = 55;
  s.current.retirement_age = 62;
  s.current.retirement_age_entered = 62;
  s.current.desired_income = 5500;
  s.current.inflation_rate = 5;
  s.current.before_tax_yield = 10;
  s.current.tax_bracket = 35;
  save_regular_client(s);
}

// The folder "client" of the scratch folder, holding that client, made the
// current directory.
fs::path client_folder_in(const ScratchDir& dir) {
  const fs::path client = dir.path() / "client";
  fs::create_directory(client);
  fs::current_path(client);
  make_client();
  return client;
}

// The lines of the module screen in a screen's text, from its header to the
// end of its options block.
std::vector<std::string> module_screen(const std::string& screen) {
  std::vector<std::string> lines;
  bool in = false;
  for (std::string line : lines_of(screen)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("RETIREMENT PLANNING MODULE")) in = true;
    if (line.starts_with("TYPE OPTION")) break;
    if (in) lines.push_back(line);
  }
  return lines;
}

std::string without_returns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// H3 to 6000 at the edit menu (no averaging), then edit complete.
struct Answer {
  std::string prompt;
  std::string keys;
};
const std::vector<Answer> edit_income = {
    {options_prompt, "2"},
    {"LINE NUMBER FROM QUESTIONNAIRE TO EDIT: ", "H3"},
    {"ENTER AMOUNT DESIRED IN CURRENT DOLLARS:......... $ ", "6000"},
    {"FUTURE AGE TO USE WITH RETIREMENT AGE FOR AVERAGE:.... ", ""},
    {"Press Return to Continue  ", ""},
    {"LINE NUMBER FROM QUESTIONNAIRE TO EDIT: ", "2"},
};
const std::string edit_income_piped = "2\nH3\n6000\n\n\n2\n";

// What session 1 leaves behind: the module screen before its end, and the
// saved set's module screen of its start.
struct FirstSession {
  std::vector<std::string> saved_screen;
  std::vector<std::string> edited_screen;
  int status = -1;  // how the run at a terminal ended
};

// The next start, piped: the offer, then `answer`; then the answers end at
// the module screen.
struct NextStart {
  std::vector<std::string> offer;
  std::vector<std::string> module;
  ProgramResult result;
};

NextStart start_again(const fs::path& client, const std::string& answer) {
  NextStart next;
  next.result = run_program(client, answer, RunOptions{});
  for (const std::string& screen : next.result.screens()) {
    if (screen.find("UNSAVED WORK FOUND") != std::string::npos) next.offer = lines_of(screen);
    if (screen.find("RETIREMENT PLANNING MODULE") != std::string::npos) next.module = module_screen(screen);
  }
  return next;
}

std::string why_word(const fs::path& copy) {
  const std::string bytes = file_bytes(copy);
  const auto at = bytes.find("\nwhy ");
  if (at == std::string::npos) return "(no copy)";
  return bytes.substr(at + 5, bytes.find('\n', at + 5) - at - 5);
}

// The offer screen, but for the time the work was kept.
std::vector<std::string> expected_offer(const std::string& kept_at, const std::string& why) {
  return {
      std::string(79, '-'),
      "VORNA - RETIREMENT PLANNER - UNSAVED WORK FOUND",
      std::string(79, '-'),
      "",
      "THE UNSAVED WORK OF AN EARLIER SESSION WAS KEPT ON " + kept_at + ":",
      why,
      "",
      "                                                   SAVED         UNSAVED",
      "CURRENT",
      "  RETIREMENT AGE:..........................        62.00           62.00",
      "  DESIRED MONTHLY INCOME:..................  $     5,500     $     6,000",
      // As the module screen before and after the edit shows them.
      "  REQUIREMENTS TO FUND/MO. AT RETIREMENT:..  $     7,739     $     8,443",
      "  TOTAL TO HAVE AT RETIREMENT:.............  $ 1,428,748     $ 1,558,634",
      "",
      "  1. TAKE THE UNSAVED WORK BACK (ONLY 5 AT THE MODULE SCREEN SAVES IT)",
      "  2. THROW THE UNSAVED WORK AWAY (THE SAVED DATA STAY AS THEY ARE)",
      std::string(79, '-'),
      "TYPE OPTION DESIRED AND PRESS RETURN:.. 1",
  };
}

std::string kept_at_of(const std::vector<std::string>& offer) {
  const std::string lead = "THE UNSAVED WORK OF AN EARLIER SESSION WAS KEPT ON ";
  for (const std::string& line : offer)
    if (line.starts_with(lead)) return line.substr(lead.size(), line.size() - lead.size() - 1);
  return "(none)";
}

// How the first session ends.
enum class Ending {
  signal_from_outside,  // a signal sent to the module
  keys_typed,           // keys typed at the terminal
  terminal_closed,      // the terminal goes away (its master side closed)
  terminal_closed_hang_up_ignored,  // the same, the module started under nohup
  piped_answers_end,    // a piped run whose answers run out
};

struct EndCase {
  const char* name;
  Ending ending;
  int signal_number;  // the signal that ends the run, or 0 for an exit
  std::string keys;   // typed to end it
  const char* why_word;
  const char* why_text;
};

// A session at a terminal that edits the income, then ends as `c` says.
// The run must end of itself: a wait for a key that no terminal will
// give is a hang, caught by the bounded wait for its end.
FirstSession edit_at_a_terminal_and_end(const fs::path& client, const fs::path& bin, const EndCase& c) {
  FirstSession seen;
  std::string program = program_beside_stub(RETPLAN_EXECUTABLE, bin, "RETIRE");
  if (c.ending == Ending::terminal_closed_hang_up_ignored) {
    // As nohup starts it: the hang-up ignored, so only the failing reads
    // tell the module that the terminal has gone.
    const fs::path nohup = bin.parent_path() / "retplan-nohup";
    write_file(nohup, "#!/bin/sh\ntrap '' HUP\nexec '" + program + "'\n");
    fs::permissions(nohup, fs::perms::owner_all);
    program = nohup.string();
  }
  TerminalRun run(program, client, bin.string(), "xterm");
  std::size_t from = 0;
  for (const Answer& answer : edit_income) {
    EXPECT_TRUE(run.wait_for(answer.prompt, from)) << run.output();
    EXPECT_TRUE(run.wait_for_single_key_mode());
    if (seen.saved_screen.empty())
      seen.saved_screen = module_screen(without_returns(run.output().substr(run.output().rfind(clear))));
    from = run.output().size();
    run.type(answer.keys + "\r");
  }
  EXPECT_TRUE(run.wait_for(options_prompt, from)) << run.output();
  EXPECT_TRUE(run.wait_for_single_key_mode());
  seen.edited_screen = module_screen(without_returns(run.output().substr(run.output().rfind(clear))));
  switch (c.ending) {
    case Ending::keys_typed: run.type(c.keys); break;
    case Ending::signal_from_outside: run.send_signal(c.signal_number); break;
    case Ending::terminal_closed:
    case Ending::terminal_closed_hang_up_ignored: run.close_terminal(); break;
    case Ending::piped_answers_end: ADD_FAILURE() << "not a terminal's end"; break;
  }
  seen.status = run.wait_for_end();
  EXPECT_NE(seen.status, -1) << "still running: " << run.output();
  return seen;
}

// A closed terminal both hangs up and fails the reads: whichever the module
// meets first says why it ended, with the exit that goes with it.
EndCase as_the_module_met_it(const EndCase& c, const std::string& why) {
  if (c.ending != Ending::terminal_closed || why != "terminal-gone") return c;
  EndCase met = c;
  met.signal_number = 0;
  met.why_word = "terminal-gone";
  met.why_text = "THE TERMINAL WENT AWAY";
  return met;
}

void PrintTo(const EndCase& end, std::ostream* out) { *out << end.name; }

class SessionEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(SessionEnds, TheWorkIsOfferedBackAtTheNextStartTakenBackOrThrownAway) {
  const EndCase& c = GetParam();
  ScratchDir dir;
  const fs::path client = client_folder_in(dir);
  const fs::path bin = install_stub_program(dir.path() / "stub-bin", "RETIRE", stub_menu_program);

  FirstSession first;
  if (c.ending != Ending::piped_answers_end) {
    first = edit_at_a_terminal_and_end(client, bin, c);
  } else {
    const ProgramResult ended = run_program(client, edit_income_piped, RunOptions{});
    EXPECT_EQ(ended.exit_status, 1);
    EXPECT_EQ(ended.errors, "Input past end in run_options_menu\n");
    for (const std::string& screen : ended.screens()) {
      if (screen.find("RETIREMENT PLANNING MODULE") == std::string::npos) continue;
      if (first.saved_screen.empty()) first.saved_screen = module_screen(screen);
      first.edited_screen = module_screen(screen);
    }
  }
  ASSERT_FALSE(first.edited_screen.empty());
  ASSERT_NE(first.edited_screen, first.saved_screen);
  const EndCase ended = as_the_module_met_it(GetParam(), why_word(recovery_copy_name));
  if (ended.ending != Ending::piped_answers_end) {
    if (ended.signal_number != 0) {
      EXPECT_TRUE(WIFSIGNALED(first.status));
      EXPECT_EQ(WTERMSIG(first.status), ended.signal_number);
    } else {
      EXPECT_TRUE(WIFEXITED(first.status));
      EXPECT_EQ(WEXITSTATUS(first.status), 1);
    }
  }
  EXPECT_EQ(why_word(recovery_copy_name), ended.why_word);
  // Nothing of it is taken for the saved set.
  EXPECT_EQ(file_bytes("RET2.DAT").substr(18, 4), std::string("\0\xe0\xab\x45", 4));  // 5500

  // Thrown away, in a copy of the folder: the saved set's screen, no copy.
  const fs::path other = dir.path() / "other";
  fs::copy(client, other, fs::copy_options::recursive);
  const NextStart thrown = start_again(other, "2\n");
  EXPECT_EQ(thrown.module, first.saved_screen);
  EXPECT_FALSE(fs::exists(other / recovery_copy_name));

  // Taken back: the screen from before the end, and the work unsaved still,
  // kept again as the answers end.
  const NextStart taken = start_again(client, "1\n");
  EXPECT_EQ(taken.offer, expected_offer(kept_at_of(taken.offer), ended.why_text));
  EXPECT_EQ(taken.module, first.edited_screen);
  EXPECT_EQ(taken.result.errors, "Input past end in run_options_menu\n");
  EXPECT_EQ(why_word(recovery_copy_name), "input-end");
  EXPECT_EQ(file_bytes("RET2.DAT").substr(18, 4), std::string("\0\xe0\xab\x45", 4));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SessionEnds,
    ::testing::Values(EndCase{"CtrlC", Ending::keys_typed, SIGINT, "\x03", "interrupt", "CTRL+C ENDED THE SESSION"},
                      EndCase{"HangUp", Ending::signal_from_outside, SIGHUP, "", "hang-up",
                              "THE TERMINAL HUNG UP (WINDOW CLOSED OR CONNECTION LOST)"},
                      EndCase{"Terminated", Ending::signal_from_outside, SIGTERM, "", "terminated",
                              "THE SESSION WAS ENDED FROM OUTSIDE (A SHUTDOWN OR A KILL)"},
                      EndCase{"TerminalClosed", Ending::terminal_closed, SIGHUP, "", "hang-up",
                              "THE TERMINAL HUNG UP (WINDOW CLOSED OR CONNECTION LOST)"},
                      EndCase{"TerminalClosedHangUpIgnored", Ending::terminal_closed_hang_up_ignored, 0, "",
                              "terminal-gone", "THE TERMINAL WENT AWAY"},
                      EndCase{"PipedAnswersEnd", Ending::piped_answers_end, 0, "", "input-end",
                              "THE TYPED ANSWERS RAN OUT"}),
    [](const ::testing::TestParamInfo<EndCase>& end) { return std::string(end.param.name); });

// A signal that comes while the module works (here while the PDF maker
// runs) only marks the run: the work goes on to the next wait for the
// keyboard, where the run ends with the work kept.
TEST(SessionEnds, ASignalWhileTheModuleWorksEndsTheRunAtTheNextWait) {
  ScratchDir dir;
  const fs::path client = client_folder_in(dir);
  const fs::path bin = install_stub_program(dir.path() / "stub-bin", "RETIRE", stub_menu_program);
  install_stub_program(bin, "retplan-pdf",
                       "#!/bin/sh\ncat > /dev/null\n: > maker-started\nwhile [ ! -e maker-may-end ]; do sleep 0.01; done\nexit 0\n");
  TerminalRun run(program_beside_stub(RETPLAN_EXECUTABLE, bin, "RETIRE"), client, bin.string(), "xterm");
  std::size_t from = 0;
  std::vector<Answer> answers = edit_income;
  answers.push_back({options_prompt, ""});
  answers.push_back({" - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION - ", ""});
  for (const Answer& answer : answers) {
    ASSERT_TRUE(run.wait_for(answer.prompt, from)) << run.output();
    ASSERT_TRUE(run.wait_for_single_key_mode());
    from = run.output().size();
    run.type(answer.keys + "\r");
  }
  bool started = false;
  for (int look = 0; look < 1000 && !started; ++look) {
    started = fs::exists("maker-started");
    if (!started) ::usleep(10000);
  }
  ASSERT_TRUE(started);
  run.send_signal(SIGTERM);
  write_file("maker-may-end", "");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFSIGNALED(status)) << run.output();
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  // The printout was finished, and the work kept.
  EXPECT_NE(file_bytes("PRINTER.TXT").find("6,000"), std::string::npos);
  EXPECT_EQ(why_word(recovery_copy_name), "terminated");
}

// At a terminal Ctrl+D is a key like any other that edits nothing: dropped,
// at any prompt, and the session goes on.
TEST(SessionEnds, CtrlDAtATerminalIsDroppedAndTheSessionGoesOn) {
  ScratchDir dir;
  const fs::path client = client_folder_in(dir);
  const fs::path bin = install_stub_program(dir.path() / "stub-bin", "RETIRE", stub_menu_program);
  TerminalRun run(program_beside_stub(RETPLAN_EXECUTABLE, bin, "RETIRE"), client, bin.string(), "xterm");
  ASSERT_TRUE(run.wait_for(options_prompt)) << run.output();
  ASSERT_TRUE(run.wait_for_single_key_mode());
  const std::size_t before = run.output().size();
  // On an empty line, then within an answer.
  run.type("\x04");
  run.type("3\x04\r");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists("RETIRE.RAN"));
  EXPECT_TRUE(run.output().substr(before).starts_with("3\r\n")) << run.output().substr(before);
  EXPECT_FALSE(fs::exists(recovery_copy_name));
}

// Where the keyboard is a terminal and the screen goes to a file, the
// terminal reads whole lines: Ctrl+D is no end of the answers there either.
TEST(SessionEnds, CtrlDAtATerminalWhoseScreenGoesElsewhereIsDropped) {
  ScratchDir dir;
  const fs::path client = client_folder_in(dir);
  const fs::path bin = install_stub_program(dir.path() / "stub-bin", "RETIRE", stub_menu_program);
  const fs::path screen_to_file = dir.path() / "retplan-to-file";
  write_file(screen_to_file,
             "#!/bin/sh\nexec '" + program_beside_stub(RETPLAN_EXECUTABLE, bin, "RETIRE") + "' > screen.txt\n");
  fs::permissions(screen_to_file, fs::perms::owner_all);
  TerminalRun run(screen_to_file.string(), client, bin.string(), "xterm");
  // The screen is a file: the prompt is looked for there, a bounded number
  // of times.
  bool prompted = false;
  for (int look = 0; look < 1000 && !prompted; ++look) {
    prompted = file_bytes("screen.txt").find(options_prompt) != std::string::npos;
    if (!prompted) ::usleep(10000);
  }
  ASSERT_TRUE(prompted) << file_bytes("screen.txt");
  run.type("\x04");
  run.type("3\x04\r");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << file_bytes("screen.txt");
  EXPECT_EQ(WEXITSTATUS(status), 0) << file_bytes("screen.txt");
  EXPECT_TRUE(fs::exists("RETIRE.RAN"));
}

// Which ends keep a copy: a save and a leave without saving remove it, and
// a demonstration never writes one.
TEST(SessionEnds, ASaveOrALeaveRemovesTheCopyAndADemonstrationWritesNone) {
  struct Case {
    const char* name;
    bool demonstration;
    std::string answers;  // after the edit
    bool copy_left;
  } cases[] = {
      {"saved with 5", false, "5\n", false},
      {"left with 3", false, "3\n", false},
      {"the answers end", false, "", true},
      // The delete removes every .DAT file, the copy with them.
      {"all data deleted", false, "2\n3\n1\n", false},
      {"a demonstration whose answers end", true, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path client = dir.path() / "client";
    fs::create_directory(client);
    fs::current_path(client);
    if (c.demonstration) {
      write_control_file(ControlValues{});
    } else {
      make_client();
    }
    const ProgramResult result = run_program(client, edit_income_piped + c.answers, RunOptions{});
    EXPECT_EQ(fs::exists(recovery_copy_name), c.copy_left) << result.screen;
    EXPECT_EQ(result.exit_status, c.answers.empty() || c.answers.ends_with("1\n") ? 1 : 0) << result.errors;
  }
}

// A copy that cannot be read is named, set aside and never loaded: the
// saved set's screen follows.
TEST(SessionEnds, ADamagedCopyIsNamedAndSetAsideAtTheStart) {
  ScratchDir dir;
  make_client();
  write_file(recovery_copy_name, "VORNA RECOVERY COPY 1\nkept 2027-01-03 05:10\nwhy hang-up\n");
  const ProgramResult result = run_program(dir.path(), "\n3\n", RunOptions{});
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const auto screens = result.screens();
  std::vector<std::string> set_aside;
  for (const std::string& screen : screens)
    if (screen.find("UNSAVED WORK FOUND") != std::string::npos) set_aside = lines_of(screen);
  EXPECT_EQ(set_aside, (std::vector<std::string>{
                           std::string(79, '-'),
                           "VORNA - RETIREMENT PLANNER - UNSAVED WORK FOUND",
                           std::string(79, '-'),
                           "",
                           "THE RECOVERY COPY RECOVERY.DAT IS DAMAGED AND CANNOT BE TAKEN BACK.",
                           "IT WAS SET ASIDE AS RECOVERY-DAMAGED.DAT; THE SAVED DATA ARE SHOWN.",
                           "",
                           "Hit any key to continue",
                           "",
                       }));
  EXPECT_FALSE(fs::exists(recovery_copy_name));
  EXPECT_EQ(file_bytes(damaged_recovery_copy_name), "VORNA RECOVERY COPY 1\nkept 2027-01-03 05:10\nwhy hang-up\n");
  EXPECT_NE(result.screen.find("MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500\n"), std::string::npos);
}

}  // namespace
