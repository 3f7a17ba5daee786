// Two sessions in one client's directory, as two advisers (or one adviser
// with two windows) open it: real processes of the built programs. The
// first session has the client until it leaves; the second is told so and
// reads or writes nothing; the saved set always comes whole from one session.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>

#include "data/data_records.hpp"
#include "data/stored_fields.hpp"
#include "faults/fault_run.hpp"
#include "flow/control_file.hpp"
#include "helpmod/expected_help_texts.hpp"
#include "support/live_program.hpp"
#include "support/program_run.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

const std::string options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";
const std::string menu_prompt = "TYPE OPTION DESIRED AND PRESS RETURN:.. ";
const std::string in_use_screen =
    "\f\n\n\nTHIS CLIENT IS IN USE BY ANOTHER SESSION\n\n"
    "WHEN IT HAS LEFT, 1 TRIES AGAIN. JUST PRESS RETURN TO LEAVE.\n\n" +
    menu_prompt;
const std::string in_use_error = ": the client in this directory is in use by another session\n";

// Answer 5 writes these, in this order.
const std::vector<std::string> save_order = {"RET2.DAT", "RET3.DAT", "RET4.DAT", "RET1.DAT", "RET5.DAT"};

// A client saved earlier, in current mode, its records padded otherwise
// than this module pads them, so that every save changes every file.
void make_saved_client(const fs::path& dir) {
  const fs::path previous = fs::current_path();
  fs::create_directories(dir);
  fs::current_path(dir);
  Session s = client_of_55();
  s.current.cash_investments = 82000;
  save_regular_client(s);
  for (const auto& number : stored_numbers()) {
    std::string bytes = file_bytes(data_file_name(number.file));
    for (std::size_t i = number.offset + 4; i < number.offset + number.width; ++i) bytes[i] = '~';
    write_file(data_file_name(number.file), bytes);
  }
  fs::current_path(previous);
}

// Every file of the directory with its bytes.
std::map<std::string, std::string> directory_files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = file_bytes(entry.path());
  return files;
}

ProgramLaunch module_launch() { return ProgramLaunch{}; }

// RETIRE with a stub module that leaves its mark.
ProgramLaunch menu_launch() {
  ProgramLaunch launch;
  launch.executable = RETIRE_EXECUTABLE;
  launch.stub_name = "retplan";
  launch.stub_body = "#!/bin/sh\ntrue > RETPLAN.RAN\n";
  return launch;
}

// An edit of the desired income (H3) and the yearly IRA addition (H7),
// then edit complete: the session's own figures in RET2-RET4.
std::string edit_answers(int income, int ira_addition) {
  return "2\nH3\n" + std::to_string(income) + "\n\n\nH7\n" + std::to_string(ira_addition) + "\n2\n";
}

TEST(ClientSessions, SecondSessionIsTurnedAwayAndReadsOrWritesNothing) {
  struct Case {
    const char* program;
    std::string answers;
    std::string transcript;
  } cases[] = {
      {"retplan", "", in_use_screen + "\f"},
      {"retplan", "\n", in_use_screen + "\n\f"},
      {"retplan", "5\n0\n", in_use_screen + "5\n" + in_use_screen + "0\n\f"},
      {"RETIRE", "", in_use_screen + "\f"},
      {"RETIRE", "1\n5\n\n", in_use_screen + "1\n" + in_use_screen + "5\n" + in_use_screen + "\n\f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " answering \"" + c.answers + "\"");
    ScratchDir dir;
    make_saved_client(dir.path());
    LiveProgram first(dir.path(), module_launch(), "first");
    ASSERT_TRUE(first.read_until(options_prompt)) << first.screen();
    const auto before = directory_files(dir.path());
    const bool menu = std::string(c.program) == "RETIRE";
    const ProgramResult second = run_program(dir.path(), c.answers, menu ? menu_launch() : module_launch());
    EXPECT_EQ(second.exit_status, 1);
    EXPECT_EQ(second.errors, c.program + in_use_error);
    EXPECT_EQ(second.screen, c.transcript);
    EXPECT_EQ(directory_files(dir.path()), before);
    // The first session goes on as if nothing had happened.
    first.type("3\n");
    const ProgramResult result = first.finish();
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_TRUE(fs::exists("RETIRE.RAN"));
  }
}

TEST(ClientSessions, TryingAgainGetsInOnceTheOtherSessionHasLeft) {
  ScratchDir dir;
  make_saved_client(dir.path());
  LiveProgram first(dir.path(), module_launch(), "first");
  ASSERT_TRUE(first.read_until(options_prompt));
  LiveProgram second(dir.path(), module_launch(), "second");
  ASSERT_TRUE(second.read_until(in_use_screen));
  second.type("1\n");  // still in use
  ASSERT_TRUE(second.read_until(in_use_screen));
  EXPECT_EQ(second.screen(), in_use_screen + "1\n" + in_use_screen);
  first.type("3\n");
  EXPECT_EQ(first.finish().exit_status, 0);
  second.type("1\n");
  ASSERT_TRUE(second.read_until(options_prompt));
  EXPECT_NE(second.screen().find(in_use_screen + "1\n\f"), std::string::npos) << second.screen();
  EXPECT_NE(second.screen().find("CURRENT AGE:..  55          RETIREMENT AGE:....  62 \n"), std::string::npos);
  second.type("3\n");
  const ProgramResult result = second.finish();
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
}

// Session A has edited an item and gone to the help menus (the working copy
// holds the edit); session B, opening the same client, would have saved
// over A's client or written its own working copy over A's.
TEST(ClientSessions, EditKeptInTheHelpMenusWhileAnotherSessionIsTurnedAway) {
  const std::string second_answers[] = {
      "5\n",          // save
      "2\n5\n0\n3\n",  // the help menus and back, then leave
  };
  for (const auto& answers : second_answers) {
    SCOPED_TRACE("second session answering \"" + answers + "\"");
    ScratchDir dir;
    make_saved_client(dir.path());
    LiveProgram first(dir.path(), module_launch(), "first");
    ASSERT_TRUE(first.read_until(options_prompt));
    first.type("2\nH3\n6000\n\n\n5\n");  // the edit, then help from the edit menu
    ASSERT_TRUE(first.read_until(expected_help::help_menu_prompt)) << first.screen();
    const auto in_help = directory_files(dir.path());
    ASSERT_TRUE(in_help.contains("RET7.DAT"));

    const ProgramResult second = run_program(dir.path(), answers, module_launch());
    EXPECT_EQ(second.exit_status, 1);
    EXPECT_EQ(second.errors, "retplan" + in_use_error);
    EXPECT_EQ(directory_files(dir.path()), in_help);

    first.type("0\n");  // back to the module screen, from the working copy
    ASSERT_TRUE(first.read_until(options_prompt));
    EXPECT_NE(first.screen().rfind("MONTHLY INCOME IN CURRENT DOLLARS:........ $    6,000\n"), std::string::npos)
        << first.screen();
    first.type("5\n");
    const ProgramResult result = first.finish();
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_EQ(file_bytes("RET2.DAT"), file_bytes("RET7.DAT"));  // the saved set is A's edit
    EXPECT_EQ(file_bytes("RET2.DAT").substr(18, 4), hex_bytes("00 80 BB 45"));  // current.desired_income 6000
  }
}

// The session is RETIRE, then the module in its place, then RETIRE again:
// the client stays taken throughout, and a session killed at any of them
// leaves the client free.
TEST(ClientSessions, LockGoesWithTheHandOverAndDiesWithTheSession) {
  struct Stage {
    const char* name;
    const char* answers;      // typed to reach the stage
    const std::string* prompt;  // shown there
  };
  const Stage stages[] = {
      {"menu", "", &menu_prompt},
      {"module", "1\n", &options_prompt},
      {"menu again", "5\n", &menu_prompt},
  };
  for (std::size_t killed_at = 0; killed_at < std::size(stages); ++killed_at) {
    ScratchDir dir;
    make_saved_client(dir.path());
    ProgramLaunch session_launch;
    session_launch.executable = RETIRE_EXECUTABLE;
    session_launch.stub_name.clear();  // the built module beside RETIRE
    LiveProgram session(dir.path(), session_launch, "session");
    for (std::size_t stage = 0; stage <= killed_at; ++stage) {
      SCOPED_TRACE(std::string("at the ") + stages[stage].name);
      session.type(stages[stage].answers);
      ASSERT_TRUE(session.read_until(*stages[stage].prompt)) << session.screen();
      for (const bool menu : {false, true}) {
        const ProgramResult other = run_program(dir.path(), "", menu ? menu_launch() : module_launch());
        EXPECT_EQ(other.exit_status, 1);
        EXPECT_EQ(other.screen, in_use_screen + "\f");
      }
    }
    session.kill_now();
    SCOPED_TRACE(std::string("killed at the ") + stages[killed_at].name);
    const ProgramResult next = run_program(dir.path(), "3\n", module_launch());
    EXPECT_EQ(next.exit_status, 0) << next.errors;
    EXPECT_EQ(next.screen.find("IN USE"), std::string::npos);
    EXPECT_TRUE(fs::exists("RETIRE.RAN"));
  }
}

// Started with standard error closed, the first file the session opens
// would take descriptor 2; the lock must still pass to the module and back.
TEST(ClientSessions, LockPassesOnWhenTheSessionStartsWithStandardErrorClosed) {
  ScratchDir dir;
  ProgramLaunch launch;
  launch.executable = "/bin/sh";
  launch.arguments = {"-c", std::string("exec ") + RETIRE_EXECUTABLE + " 2>&-"};
  launch.stub_name.clear();  // the built module beside RETIRE
  const ProgramResult result = run_program(dir.path(), "1\n3\n5\n", launch);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.screen.find("IN USE"), std::string::npos) << result.screen;
  EXPECT_EQ(lines_of(result.screens()[result.screens().size() - 2]).back(), menu_prompt + "5");
}

// A demonstration writes the control file too, so it has the client as well.
TEST(ClientSessions, DemonstrationHasTheClientToo) {
  for (const bool control_file : {true, false}) {
    SCOPED_TRACE(control_file ? "run mode 0" : "no control file");
    ScratchDir dir;
    if (control_file) {
      ControlValues ctl;
      ctl.run_mode = RunMode::demonstration;
      write_control_file(ctl);
    }
    LiveProgram demonstration(dir.path(), module_launch(), "demonstration");
    ASSERT_TRUE(demonstration.read_until(options_prompt));
    ASSERT_NE(demonstration.screen().find("RETIREMENT PLANNING DEMO MODULE"), std::string::npos);
    const ProgramResult other = run_program(dir.path(), "", module_launch());
    EXPECT_EQ(other.exit_status, 1);
    EXPECT_EQ(other.screen, in_use_screen + "\f");
    demonstration.type("3\n");
    EXPECT_EQ(demonstration.finish().exit_status, 0);
  }
}

// The lock goes on only to the program that takes the module's place: the
// PDF maker it starts after a printout gets no descriptor of it, or a maker
// that outlived a killed session would keep the client locked.
TEST(ClientSessions, ThePdfMakerGetsNoDescriptorOfTheLock) {
  ScratchDir dir;
  ProgramLaunch launch;
  launch.stub_name = "retplan-pdf";
  // Beside the client's folder, by its name: other runs share TMPDIR.
  const fs::path descriptors = dir.path().parent_path() / (dir.path().filename().string() + "-maker-descriptors");
  launch.stub_body = "#!/bin/sh\ncat >/dev/null\nfor fd in /proc/$$/fd/*; do readlink \"$fd\"; done > '" +
                     descriptors.string() + "'\nexit 0\n";
  // The demonstration's illustration, then leaving for the menu program
  // beside the module, and out of it.
  const ProgramResult result = run_program(dir.path(), "\n\n3\n5\n", launch);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const std::string seen = file_bytes(descriptors.string());
  fs::remove(descriptors);
  ASSERT_FALSE(seen.empty());
  for (const std::string& target : lines_of(seen)) EXPECT_NE(target, fs::canonical(dir.path()).string()) << seen;
}

// The fault library's stand-in for file systems without locks.
ProgramLaunch without_locks(const char* where) {
  ProgramLaunch launch;
  launch.environment = {std::string("LD_PRELOAD=") + RETPLAN_WRITE_FAULTS, std::string("RETPLAN_NO_LOCKS=") + where,
                        "ASAN_OPTIONS=verify_asan_link_order=0"};
  return launch;
}

// A network file system locks no directory; the lock is on the lock file
// beside the data anyway, never removed and never written.
TEST(ClientSessions, WhereTheDirectoryCannotBeLockedTheLockFileStillIs) {
  ScratchDir dir;
  make_saved_client(dir.path());
  LiveProgram first(dir.path(), without_locks("directories"), "first");
  ASSERT_TRUE(first.read_until(options_prompt));
  const ProgramResult second = run_program(dir.path(), "3\n", without_locks("directories"));
  EXPECT_EQ(second.exit_status, 1) << second.errors;
  EXPECT_EQ(second.screen, in_use_screen + "3\n" + in_use_screen + "\f");
  first.type("3\n");
  EXPECT_EQ(first.finish().exit_status, 0);
  EXPECT_EQ(file_bytes("OPNS.LCK"), "");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("OPNS.LCK")));
}

// Where nothing can be locked at all, no session gets in: two would both
// have written the client.
TEST(ClientSessions, WhereNothingCanBeLockedNoSessionGetsIn) {
  for (const char* program : {"retplan", "RETIRE"}) {
    SCOPED_TRACE(program);
    ScratchDir dir;
    make_saved_client(dir.path());
    const auto before = directory_files(dir.path());
    ProgramLaunch launch = std::string(program) == "RETIRE" ? menu_launch() : module_launch();
    launch.environment = without_locks("all").environment;
    const ProgramResult run = run_program(dir.path(), "1\n3\n", launch);
    const std::string fault = std::string("Locks not supported (OPNS.LCK)") + (launch.executable == RETIRE_EXECUTABLE ? " in main menu" : "");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, fault + "\n");
    EXPECT_EQ(run.screen, fault + "\nHit any key to return to system\n1\n");
    auto after = directory_files(dir.path());
    EXPECT_EQ(after.extract("OPNS.LCK").mapped(), "");
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists("RETPLAN.RAN"));
  }
}

// One session's complete save, made alone from the saved client.
std::vector<std::string> saved_alone(const fs::path& dir, const std::string& answers) {
  make_saved_client(dir);
  const ProgramResult run = run_program(dir, answers, module_launch());
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  return files_now(dir, save_order);
}

// The file is one of these sets' own.
bool from_one_of(std::size_t file, const std::string& bytes, const std::vector<std::vector<std::string>>& sets) {
  return std::any_of(sets.begin(), sets.end(), [&](const auto& set) { return set[file] == bytes; });
}

// The first files of the save hold `session`'s records, the rest `rest`'s:
// what a save stopped part-way over `rest` leaves.
bool written_over(const std::vector<std::string>& files, const std::vector<std::string>& session,
                  const std::vector<std::string>& rest) {
  std::size_t i = 0;
  while (i < files.size() && files[i] == session[i]) ++i;
  for (; i < files.size(); ++i) {
    if (files[i] != rest[i]) return false;
  }
  return true;
}

TEST(ClientSessions, TwoSessionsSavingAtOnceLeaveOneSessionsWholeSet) {
  ScratchDir scratch;
  const std::string first_answers = edit_answers(6000, 300) + "5\n";
  const std::string second_answers = edit_answers(7000, 400) + "5\n";
  make_saved_client(scratch.path() / "old");
  const auto old_set = files_now(scratch.path() / "old", save_order);
  const auto first_set = saved_alone(scratch.path() / "first", first_answers);
  const auto second_set = saved_alone(scratch.path() / "second", second_answers);
  // The two sessions' sets tell apart in the ages, contributions and funding files.
  for (std::size_t i = 0; i < 3; ++i) ASSERT_NE(first_set[i], second_set[i]) << save_order[i];
  for (std::size_t i = 0; i < save_order.size(); ++i) ASSERT_NE(first_set[i], old_set[i]) << save_order[i];

  fs::create_directory(scratch.path() / "marks");
  const fs::path mark = scratch.path() / "marks" / "struck";
  const fs::path client = scratch.path() / "client";
  int refusals = 0;
  // Rounds without a kill, then rounds where the first session is killed
  // at its nth file-changing call, which falls in its save.
  for (int round = 0; round < 40; ++round) {
    const bool with_kill = round >= 20;
    const int kill_at = 12 + (round - 20);  // past the load's creating opens, through the save
    SCOPED_TRACE("round " + std::to_string(round) + (with_kill ? ", first session killed at call " + std::to_string(kill_at) : ""));
    std::error_code ignored;
    fs::remove_all(client, ignored);
    fs::remove(mark, ignored);
    make_saved_client(client);
    ProgramLaunch first_launch = module_launch();
    if (with_kill) first_launch.environment = with_fault(RunOptions{}, kill_at, "kill", mark).environment;
    StartGate gate;
    LiveProgram first(client, first_launch, "first", &gate);
    LiveProgram second(client, module_launch(), "second", &gate);
    first.type(first_answers);
    second.type(second_answers);
    gate.open();
    const ProgramResult a = first.finish();
    const ProgramResult b = second.finish();
    const auto files = files_now(client, save_order);
    for (std::size_t i = 0; i < files.size(); ++i)
      EXPECT_TRUE(from_one_of(i, files[i], {old_set, first_set, second_set})) << save_order[i] << " is torn";

    // A session turned away says so and nothing else.
    for (const auto* run : {&a, &b}) {
      if (run->exit_status == 1) {
        ++refusals;
        EXPECT_EQ(run->errors, "retplan" + in_use_error);
        EXPECT_EQ(run->screen.rfind(in_use_screen, 0), 0u) << run->screen;
      } else if (run->signal == 0) {
        EXPECT_EQ(run->exit_status, 0) << run->errors;
      }
    }
    const bool a_saved = a.exit_status == 0;
    const bool b_saved = b.exit_status == 0;
    const bool a_killed = a.signal == SIGKILL;
    if (a_saved && b_saved) {
      // One after the other: the later set is there whole.
      EXPECT_TRUE(files == first_set || files == second_set);
    } else if (a_saved) {
      EXPECT_EQ(files, first_set);
    } else if (b_saved && !a_killed) {
      EXPECT_EQ(files, second_set);
    } else if (b_saved) {
      // The killed session died before the second took the client, or it
      // came after the second's whole save and was stopped in its own.
      EXPECT_TRUE(files == second_set || written_over(files, first_set, second_set))
          << "the second session's save is not on disk whole";
    } else {
      // The second was turned away while the first was killed in its save.
      EXPECT_TRUE(a_killed);
      EXPECT_TRUE(written_over(files, first_set, old_set));
    }
  }
  EXPECT_GT(refusals, 0) << "the two sessions never met";
}

}  // namespace
