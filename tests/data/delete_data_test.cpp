#include "data/delete_data.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/fatal_fault.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"
#include "support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

const std::string rule(79, '-');

// Every name below `folder`, sorted, with "/" after a directory, "@" after a
// symbolic link and "|" after a pipe, so one comparison shows what is left.
std::vector<std::string> entries_below(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    std::string name = fs::relative(it->path(), folder).string();
    // Asks about the entry itself. Plain status() would follow a link and report its target.
    const fs::file_status status = it->symlink_status();
    if (fs::is_symlink(status)) name += "@";
    else if (fs::is_directory(status)) name += "/";
    else if (fs::is_fifo(status)) name += "|";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The delete in a child process run as the user nobody: "deleted", or the
// fault's text.
std::string delete_as_nobody() {
  return run_unprivileged([] {
    try {
      delete_data_files();
      return std::string("deleted");
    } catch (const FatalFault& fault) {
      return fault.text();
    }
  });
}

// The number of a process that has ended, as a killed run's was.
pid_t ended_process() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(DeleteDataFiles, RemovesDataFilesAndLinksOnlyAndNeverFollowsALink) {
  ScratchDir dir;
  fs::create_directory("work");
  fs::create_directory("elsewhere");
  write_file("elsewhere/RET2.DAT", "kept");
  // From here "elsewhere" is a sibling folder, so the links made below lead out of the directory
  // being cleared.
  fs::current_path("work");
  // These must go: upper and lower case count the same, and only the part after the last dot
  // decides, as A.B.DAT shows.
  for (const char* name : {"RET1.DAT", "RET10.DAT", "ret7.dat", "Notes.Dat", "A.B.DAT"}) write_file(name, "x");
  // Near misses that must stay: DAT before another extension, without a dot, or as the start of a
  // longer extension.
  for (const char* name : {"OPNS.CTR", "RET1.DAT.BAK", "DATA", "X.DATA", "RET1DAT", "PRINTER.TXT"})
    write_file(name, "x");
  // A directory stays even with a data file's name, and neither it nor "sub" is entered to look
  // for more.
  fs::create_directory("OLD.DAT");
  write_file("OLD.DAT/RET1.DAT", "kept");
  fs::create_directory("sub");
  write_file("sub/RET3.DAT", "kept");
  // Three links that must go themselves: to a file, to a directory and to nothing. What they point
  // to must survive.
  fs::create_symlink("../elsewhere/RET2.DAT", "LINK.DAT");
  fs::create_symlink("../elsewhere", "FOLDER.DAT");
  fs::create_symlink("nowhere", "GONE.DAT");
  // A pipe is neither a plain file nor a link, so it stays despite its name.
  ASSERT_EQ(::mkfifo("PIPE.DAT", 0644), 0);

  delete_data_files();

  // Listed from the parent so that both folders are covered. The names must stand in byte order:
  // capitals before small letters, and "RET1.DAT.BAK" before "RET1DAT" because a dot sorts before
  // D.
  EXPECT_EQ(entries_below(".."), (std::vector<std::string>{
                                     "elsewhere/",
                                     "elsewhere/RET2.DAT",
                                     "work/",
                                     "work/DATA",
                                     "work/OLD.DAT/",
                                     "work/OLD.DAT/RET1.DAT",
                                     "work/OPNS.CTR",
                                     "work/PIPE.DAT|",
                                     "work/PRINTER.TXT",
                                     "work/RET1.DAT.BAK",
                                     "work/RET1DAT",
                                     "work/X.DATA",
                                     "work/sub/",
                                     "work/sub/RET3.DAT",
                                 }));
  // The listing shows names only, so the contents of the link's target are checked separately.
  EXPECT_EQ(file_bytes("../elsewhere/RET2.DAT"), "kept");
}

// A run killed between naming a temporary and its rename left one, which
// may hold the client's record: it goes with the data files. Another
// process's, still at work, and other programs' names stay.
TEST(DeleteDataFiles, TheModulesOwnStaleTemporariesGoToo) {
  ScratchDir dir;
  const std::string gone = std::to_string(ended_process());
  const std::string alive = std::to_string(::getppid());
  for (const std::string& name : {std::string("RET2.DAT"), "RET2.DAT.new-" + gone + "-1", "ret7.dat.new-" + gone + "-12",
                                   "OPNS.CTR.new-" + gone + "-2", "RET3.DAT.new-" + alive + "-1",
                                   "NOTES.TXT.new-" + gone + "-1", std::string("RET4.DAT.new-x-1")})
    write_file(name, "x");
  delete_data_files();
  EXPECT_EQ(entries_below("."), (std::vector<std::string>{"NOTES.TXT.new-" + gone + "-1", "RET3.DAT.new-" + alive + "-1",
                                                          "RET4.DAT.new-x-1"}));
}

TEST(DeleteDataFiles, NoDataFileIsNoFault) {
  ScratchDir dir;
  write_file("OPNS.CTR", "x");
  delete_data_files();
  EXPECT_EQ(entries_below("."), (std::vector<std::string>{"OPNS.CTR"}));
}

// All or none: a data file that may not go is found before any file is
// removed. Run as the user nobody, so that root meets the protections too.
TEST(DeleteDataFiles, OneFileThatMayNotGoKeepsThemAll) {
  struct Case {
    const char* what;
    const char* protected_file;  // made read-only, or nothing
    mode_t directory_mode;
    std::string fault;
  } cases[] = {
      {"a write-protected file last in name order", "ZZ.DAT", 0777, "Permission denied (ZZ.DAT)"},
      {"a directory that takes no change", nullptr, 0555, "Permission denied (A.DAT)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    fs::create_directory("client");
    fs::current_path("client");
    for (const char* name : {"A.DAT", "RET1.DAT", "RET6.DAT", "ZZ.DAT"}) {
      write_file(name, name);
      ::chmod(name, 0666);
    }
    if (c.protected_file) ::chmod(c.protected_file, 0444);
    ::chmod(".", c.directory_mode);
    const std::string outcome = delete_as_nobody();
    ::chmod(".", 0755);
    EXPECT_EQ(outcome, c.fault);
    EXPECT_EQ(entries_below("."), (std::vector<std::string>{"A.DAT", "RET1.DAT", "RET6.DAT", "ZZ.DAT"}));
  }
}

// A shared directory with the sticky bit: another user's data file may not
// be removed there, so none is.
TEST(DeleteDataFiles, AnotherUsersFileInASharedStickyDirectoryKeepsThemAll) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can leave files of another user here";
  ScratchDir dir;
  fs::create_directory("shared");
  fs::current_path("shared");
  write_file("MINE.DAT", "mine");
  write_file("THEIRS.DAT", "theirs");
  ASSERT_EQ(::chown("MINE.DAT", unprivileged_id, unprivileged_id), 0);
  ::chmod("THEIRS.DAT", 0666);
  ::chmod(".", 01777);
  const std::string outcome = delete_as_nobody();
  ::chmod(".", 0755);
  EXPECT_EQ(outcome, "Permission denied (THEIRS.DAT)");
  EXPECT_EQ(entries_below("."), (std::vector<std::string>{"MINE.DAT", "THEIRS.DAT"}));
}

// Another user's stale temporary in a sticky directory is not the
// deleting user's to remove, and holds up no delete: a colleague cannot
// keep a client's data from being deleted by planting one.
TEST(DeleteDataFiles, AnotherUsersStaleTemporaryInAStickyDirectoryHoldsUpNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can leave files of another user here";
  ScratchDir dir;
  fs::create_directory("shared");
  fs::current_path("shared");
  const std::string theirs = "RET1.DAT.new-" + std::to_string(ended_process()) + "-1";
  write_file("RET1.DAT", "mine");
  ASSERT_EQ(::chown("RET1.DAT", unprivileged_id, unprivileged_id), 0);
  write_file(theirs, "theirs");
  ::chmod(".", 01777);
  const std::string outcome = delete_as_nobody();
  ::chmod(".", 0755);
  EXPECT_EQ(outcome, "deleted");
  EXPECT_EQ(entries_below("."), std::vector<std::string>{theirs});
}

// The confirmation screen up to the answer, as the adviser sees it.
std::vector<std::string> confirmation_lines(const std::string& echoed) {
  return {rule,
          "",
          "ARE YOU SURE YOU WANT TO DELETE EXISTING DATA?",
          "",
          rule,
          "TYPE 1 AND PRESS RETURN TO DELETE DATA or",
          "                         Just Press Return for Utilities Menu:....  " + echoed};
}

// Gives the computed sums of both columns a known value, so the test can tell sums that were
// cleared from sums left alone.
void set_computed_sums(Session& s, float value) {
  for (Column* column : {&s.current, &s.proposed}) {
    column->cash_additions_value = value;
    column->ira_additions_value = value;
    column->pension_additions_value = value;
    column->total_future_income = value;
  }
}

TEST(DeleteAllData, AnyNonZeroAnswerDeletesAndRestartsReturnKeepsEverything) {
  // The answer is taken as a number and compared with zero: -1 and .5 delete, so it is not cut to
  // a whole number first, and a bare Return counts like 0.
  struct Case {
    const char* typed;
    bool deletes;
  } cases[] = {
      {"1", true}, {"2", true}, {"-1", true}, {".5", true}, {"", false}, {"0", false},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_file("RET1.DAT", "saved");
    write_file("OPNS.CTR", "control");
    ScriptedRun run(std::string(c.typed) + "\n");
    Session& s = run.session;
    s.ctl.run_mode = RunMode::regular;  // a client's own data, not the demonstration
    set_computed_sums(s, 250);
    // One entered value in each column, to show whether the session is emptied along with the
    // files.
    s.current.desired_income = 5500;
    s.proposed.ira_yearly_addition = 4000;
    // Set beforehand because both outcomes have to reset it.
    s.state.single_item_edit = 1;

    const Step next = delete_all_data(s, run.console);

    const auto screens = run.screens();
    // An ASSERT, since screens[1] is read below. The first screen is empty because nothing is
    // printed ahead of the confirmation.
    ASSERT_EQ(screens.size(), 2u) << c.typed;
    EXPECT_EQ(screens[0], "");
    std::vector<std::string> expected = confirmation_lines(c.typed);
    if (c.deletes) {
      expected.push_back("");
      expected.push_back(" ******  DELETEING DATA FILES - WAIT ******");
    }
    EXPECT_EQ(lines_of(screens[1]), expected) << c.typed;
    // After a deletion the module starts afresh; otherwise control goes back to the edit menu.
    EXPECT_EQ(next, c.deletes ? Step::start_module : Step::edit_menu) << c.typed;
    EXPECT_EQ(fs::exists("RET1.DAT"), !c.deletes) << c.typed;
    EXPECT_EQ(file_bytes("OPNS.CTR"), "control") << c.typed;
    EXPECT_EQ(s.state.single_item_edit, 0) << c.typed;
    const float sums = c.deletes ? 0 : 250;
    for (const Column* column : {&s.current, &s.proposed}) {
      EXPECT_EQ(column->cash_additions_value, sums) << c.typed;
      EXPECT_EQ(column->ira_additions_value, sums) << c.typed;
      EXPECT_EQ(column->pension_additions_value, sums) << c.typed;
      EXPECT_EQ(column->total_future_income, sums) << c.typed;
    }
    // Nothing of the deleted client is left for the next save.
    EXPECT_EQ(s.current.desired_income, c.deletes ? 0 : 5500) << c.typed;
    EXPECT_EQ(s.proposed.ira_yearly_addition, c.deletes ? 0 : 4000) << c.typed;
  }
}

TEST(DeleteAllData, TextAtTheConfirmationIsAskedAgain) {
  ScratchDir dir;
  write_file("RET1.DAT", "saved");
  // The first line is text and is refused; the empty second line is the answer that counts.
  ScriptedRun run("YES\n\n");
  EXPECT_EQ(delete_all_data(run.session, run.console), Step::edit_menu);
  std::vector<std::string> expected = confirmation_lines("YES");
  // Only the last prompt line is repeated after the refusal, on the same screen and not on a new
  // one.
  expected.insert(expected.end(), {"", "Redo from start", "                         Just Press Return for Utilities Menu:....  "});
  EXPECT_EQ(lines_of(run.screens()[1]), expected);
  EXPECT_TRUE(fs::exists("RET1.DAT"));
}

}  // namespace
