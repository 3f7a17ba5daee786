// The client's files as the built module leaves them: private modes, a
// bounded save of a file grown huge, a delete that happens whole or not at
// all, what a killed run left tidied away, and faults that say truly what
// the files hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/data_records.hpp"
#include "faults/fault_run.hpp"
#include "support/program_run.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

void make_client() {
  Session s = client_of_50();
  s.current.inflation_rate = 4;
  save_regular_client(s);
}

mode_t mode_of(const fs::path& file) {
  struct stat status {};
  ::lstat(file.c_str(), &status);
  return status.st_mode & 07777;
}

std::set<std::string> names_here() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

// Desired income 6000 (H3), edit complete, then the save: RET2.DAT bytes
// 18-21 then hold 6000.
const std::string edit_and_save = "2\nH3\n6000\n\n\n2\n5\n";
const std::string income_6000("\x00\x80\xBB\x45", 4);

// The client's figures are for the adviser and the office group: a new file
// is made 0660 before the umask (the printed pages too), and a file that is
// there keeps the mode it has through every save.
TEST(ClientFiles, NewFilesAreForTheUserAndTheGroupAndOldOnesKeepTheirMode) {
  for (const mode_t mask : {mode_t(022), mode_t(002), mode_t(077)}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    ScratchDir dir;
    write_control_file([] {
      ControlValues ctl;
      ctl.run_mode = RunMode::regular;
      ctl.analysis_mode = AnalysisMode::current;
      return ctl;
    }());
    ::chmod("OPNS.CTR", 0644);
    write_file("RET1.DAT", "");
    ::chmod("RET1.DAT", 0604);
    const mode_t before = ::umask(mask);
    // The illustration printed, then the save.
    const ProgramResult result = run_program(dir.path(), "\n\n5\n");
    ::umask(before);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_EQ(mode_of("OPNS.CTR"), 0644u);
    EXPECT_EQ(mode_of("RET1.DAT"), 0604u);
    for (const char* name : {"RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT", "PRINTER.TXT"})
      EXPECT_EQ(mode_of(name), 0660u & ~mask) << name;
    EXPECT_EQ(fs::file_size("RET2.DAT"), 108u);
    EXPECT_GT(fs::file_size("PRINTER.TXT"), 0u);
  }
}

// Someone sharing the folder made RET2.DAT a sparse file of 2 GiB: a save
// copies no more than a bounded tail, so the file is written in place and
// nothing near its size is ever written or allocated. A file size limit of
// 1 MiB would stop any copy of the tail.
TEST(ClientFiles, AHugeSparseFileIsSavedInPlaceWithoutCopyingItsTail) {
  ScratchDir dir;
  make_client();
  constexpr std::uintmax_t huge = std::uintmax_t(2) << 30;
  fs::resize_file("RET2.DAT", huge);
  RunOptions options;
  options.file_size_limit = 1 << 20;
  options.screen_file = "/dev/null";
  const ProgramResult result = run_program(dir.path(), edit_and_save, options);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(fs::file_size("RET2.DAT"), huge);
  std::string head(108, '\0');
  FILE* file = std::fopen("RET2.DAT", "rb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fread(head.data(), 1, head.size(), file), head.size());
  std::fclose(file);
  EXPECT_EQ(head.substr(18, 4), income_6000);
  struct stat status {};
  ASSERT_EQ(::stat("RET2.DAT", &status), 0);
  EXPECT_LT(std::uintmax_t(status.st_blocks) * 512, std::uintmax_t(1) << 20);
}

// The delete of all data, with a disk fault at each of its renames and
// removals in turn: either every data file is gone or every one is there
// as it was, and the screen says which. The answers read on either way:
// after a fault, the key, edit complete and out with 3; after the delete,
// out with 3 from the module screen.
TEST(ClientFiles, TheDeleteOfAllDataIsWholeOrNoneWhereverTheDiskFails) {
  const std::vector<std::string> data_files = {"RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT",
                                               "RET5.DAT", "RET6.DAT", "RET7.DAT", "NOTES.DAT"};
  const std::string answers = "2\n3\n1\n3\n2\n3\n";
  int deleted_runs = 0, kept_runs = 0;
  for (int at = 1;; ++at) {
    SCOPED_TRACE("the name change numbered " + std::to_string(at) + " fails");
    ScratchDir dir;
    fs::create_directory("client");
    fs::current_path("client");
    make_client();
    for (const char* name : {"RET6.DAT", "RET7.DAT", "NOTES.DAT"}) write_file(name, name);
    const std::vector<std::string> before = files_now(".", data_files);
    const fs::path mark = dir.path() / "struck";
    RunOptions options = with_fault(RunOptions{}, at, "5", mark);
    options.environment.push_back("RETPLAN_FAULT_CALLS=names");
    const ProgramResult result = run_program(fs::current_path(), answers, options);
    if (!fs::exists(mark)) break;  // fewer such calls than `at`: every one was tried
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    const std::vector<std::string> now = files_now(".", data_files);
    if (now == before) {
      ++kept_runs;
      EXPECT_NE(result.screen.find("Device I/O error ("), std::string::npos) << result.screen;
      EXPECT_NE(result.screen.find("\nHit any key to continue\n"), std::string::npos) << result.screen;
    } else {
      ++deleted_runs;
      // Gone; the restart's load then makes the saved set anew, empty.
      EXPECT_EQ(now, (std::vector<std::string>{"", "", "", "", "", "(absent)", "(absent)", "(absent)"}));
    }
    // Nothing of the delete's own is left for long: what a failed removal
    // left goes with the next session.
    run_program(fs::current_path(), "3\n");
    for (const auto& name : names_here()) EXPECT_NE(name.front(), '.') << name;
    EXPECT_EQ(files_now(".", data_files), now);
  }
  EXPECT_GT(kept_runs, 0);
  EXPECT_GT(deleted_runs, 0);
}

// A run killed between naming a temporary and the rename leaves it; the
// next session that holds the client's lock removes the module's own
// temporaries whose process is gone, puts back what a delete killed before
// it happened had moved away, and finishes one killed after. A delete's
// folder holds its mark, named as the folder was made; a folder of that
// name without the mark is not the delete's, and stays as it is.
TEST(ClientFiles, WhatAKilledRunLeftIsTidiedByTheNextSession) {
  ScratchDir dir;
  make_client();
  const std::string gone = std::to_string(gone_process());
  const std::string alive = std::to_string(::getpid());
  write_file("RET2.DAT.new-" + gone + "-1", "a record half written");
  write_file("OPNS.CTR.new-" + gone + "-7", "a control file half written");
  write_file("RET9.DAT.new-" + alive + "-1", "another process's, still at work");
  write_file("NOTES.TXT.new-" + gone + "-1", "not the module's");
  const auto hidden_folder = [](const std::string& name, const std::string& mark) {
    fs::create_directory(name);
    ::chmod(name.c_str(), 0700);
    if (!mark.empty()) write_file(name + "/" + mark, "");
  };
  hidden_folder(".deleted-" + gone + "-1", ".deleting-" + gone + "-1");
  write_file(".deleted-" + gone + "-1/RET6.DAT", "deleted");
  hidden_folder(".deleting-" + gone + "-2", ".deleting-" + gone + "-2");
  write_file(".deleting-" + gone + "-2/RET7.DAT", "not yet deleted");
  hidden_folder(".deleted-" + gone + "-3", "");
  write_file(".deleted-" + gone + "-3/RET6.DAT", "an unmarked folder's");
  hidden_folder(".deleting-" + gone + "-4", ".deleting-" + gone + "-1");
  write_file(".deleting-" + gone + "-4/RET8.DAT", "marked for another folder");
  const ProgramResult result = run_program(dir.path(), "3\n");
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(names_here(),
            (std::set<std::string>{"NOTES.TXT.new-" + gone + "-1", "OPNS.CTR", "OPNS.LCK", "RET1.DAT", "RET2.DAT",
                                   "RET3.DAT", "RET4.DAT", "RET5.DAT", "RET7.DAT", "RET9.DAT.new-" + alive + "-1",
                                   "RETIRE.RAN", ".deleted-" + gone + "-3", ".deleting-" + gone + "-4"}));
  EXPECT_EQ(file_bytes("RET7.DAT"), "not yet deleted");
  EXPECT_EQ(file_bytes(".deleted-" + gone + "-3/RET6.DAT"), "an unmarked folder's");
  EXPECT_EQ(file_bytes(".deleting-" + gone + "-4/RET8.DAT"), "marked for another folder");
}

// The same with a run really killed there: at the rename of the save's
// first file, once its temporary has its name.
TEST(ClientFiles, ATemporaryLeftByASaveKilledBeforeItsRenameGoesWithTheNextSession) {
  ScratchDir dir;
  fs::create_directory("client");
  fs::current_path("client");
  make_client();
  const auto before = names_here();
  RunOptions options = with_fault_on_file(RunOptions{}, "RET2.DAT", 2, "kill", dir.path() / "struck");
  options.environment.push_back("RETPLAN_FAULT_CALLS=names");
  const ProgramResult killed = run_program(fs::current_path(), "5\n", options);
  EXPECT_EQ(killed.signal, SIGKILL);
  std::set<std::string> left = names_here();
  left.erase("OPNS.LCK");  // the lock file the first session made stays
  ASSERT_EQ(left.size(), before.size() + 1);
  EXPECT_TRUE(
      std::any_of(left.begin(), left.end(), [](const std::string& name) { return name.starts_with("RET2.DAT.new-"); }));
  const ProgramResult next = run_program(fs::current_path(), "3\n");
  EXPECT_EQ(next.exit_status, 0) << next.errors;
  auto names = before;
  names.insert("RETIRE.RAN");
  names.insert("OPNS.LCK");
  EXPECT_EQ(names_here(), names);
}

// A failed flush after an in-place write: the file holds the new record,
// and the screen says so instead of "not saved". The folder takes no new
// file, so the records are written in place.
TEST(ClientFiles, AFailedFlushAfterAnInPlaceWriteCountsThatFileAsSaved) {
  ScratchDir dir;
  fs::create_directory("client");
  fs::current_path("client");
  make_client();
  for (const auto& entry : fs::directory_iterator(".")) ::chmod(entry.path().c_str(), 0666);
  ::chmod(".", 0555);
  RunOptions options = with_fault_on_file(RunOptions{}, "RET2.DAT", 1, "5", dir.path() / "struck");
  options.environment.push_back("RETPLAN_FAULT_CALLS=file-fsync");
  options.unprivileged = true;
  const ProgramResult result = run_program(fs::current_path(), edit_and_save + "\n3\n", options);
  ::chmod(".", 0755);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_NE(result.screen.find("SAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN\n"
                               "Device I/O error (RET2.DAT)\n"
                               "THE SAVE STOPPED PART-WAY. SAVED: RET2.DAT\n"
                               "NOT SAVED: RET3.DAT RET4.DAT RET1.DAT RET5.DAT\n"
                               "3 AT THE MODULE SCREEN LEAVES WITHOUT SAVING\n"
                               "Hit any key to continue\n"),
            std::string::npos)
      << result.screen;
  EXPECT_EQ(file_bytes("RET2.DAT").substr(18, 4), income_6000);
}

// A working-copy file that was not there, whose write fails (here at a file
// size limit below its 108 bytes): no empty file is left in its place.
TEST(ClientFiles, AFailedWriteOfANewFileLeavesNoEmptyFile) {
  ScratchDir dir;
  make_client();
  auto names = names_here();
  names.insert("RETIRE.RAN");
  names.insert("OPNS.LCK");
  RunOptions options;
  options.file_size_limit = 100;
  options.screen_file = "/dev/null";
  // The questionnaire's hand-over, its fault and key, then out with 3.
  const ProgramResult result = run_program(dir.path(), "4\n\n3\n", options);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(names_here(), names);
}

}  // namespace
