// The flush of the client directory after a save's renames, failed through
// the fault library (only directory flushes counted): a failure is a failed
// save, except from a file system that cannot flush a directory at all; and
// a set of five files is flushed once, not once a file.
#include <gtest/gtest.h>

#include "data/data_records.hpp"
#include "faults/fault_run.hpp"
#include "flow/control_file.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

// A failed flush is shown with the file, and the module screen comes back
// with the work kept: there the keyboard ends, or 3 leaves. A failed flush
// of the control file as the module leaves is shown, and it leaves.
TEST(DirectoryFlush, AFailedFlushFailsTheSaveAndEachSetIsFlushedOnce) {
  const std::string save = "5\n";
  const std::string help_and_back = "2\n5\n\n3\n";  // the working copy, then leaving without a save
  const std::string kept = "Input past end in run_options_menu\n";
  const std::string unconfirmed = "THE FILES HOLD THE NEW DATA, BUT THE DISK DID NOT CONFIRM IT";
  struct Case {
    const std::string& answers;
    int at;  // the directory flush that fails
    const char* fault;
    bool struck;
    std::string shown;  // the fault's lines on the screen, "" for none
    int exit_status;
    const std::string errors;
  } cases[] = {
      // Every file of the set was renamed: the disk's confirmation alone is missing.
      {save, 1, "5", true, "Device I/O error (RET5.DAT)\n" + unconfirmed + "\n3 AT THE MODULE SCREEN LEAVES WITHOUT SAVING", 1, kept},
      {save, 1, "28", true, "Disk full (RET5.DAT)\n" + unconfirmed + "\n3 AT THE MODULE SCREEN LEAVES WITHOUT SAVING", 1, kept},
      {save, 1, "22", true, "", 0, ""},  // EINVAL: no flush of a directory on this file system
      {save, 1, "95", true, "", 0, ""},  // ENOTSUP: the same
      // The control file as the module leaves: shown, and the module leaves.
      {save, 2, "5", true, "Device I/O error (OPNS.CTR)", 0, ""},
      {save, 3, "5", false, "", 0, ""},  // the set and the control file: two flushes in all
      {help_and_back, 1, "5", true, "Device I/O error (RET10.DAT)\n" + unconfirmed, 0, ""},
      {help_and_back, 2, "5", true, "Device I/O error (OPNS.CTR)", 0, ""},
      {help_and_back, 4, "5", false, "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("answers \"" + c.answers + "\", flush " + std::to_string(c.at) + " failing with " + c.fault);
    ScratchDir dir;
    save_regular_client(client_of_50());
    const fs::path mark = dir.path().parent_path() / (dir.path().filename().string() + "-struck");
    RunOptions options = with_fault(RunOptions{}, c.at, c.fault, mark);
    options.environment.push_back("RETPLAN_FAULT_CALLS=directory-fsync");
    const ProgramResult run = run_program(dir.path(), c.answers, options);
    EXPECT_EQ(fs::exists(mark), c.struck);
    EXPECT_EQ(run.exit_status, c.exit_status);
    EXPECT_EQ(run.errors, c.errors);
    if (!c.shown.empty()) {
      EXPECT_NE(run.screen.find(c.shown + "\nHit any key to continue\n"), std::string::npos) << run.screen;
    } else {
      EXPECT_EQ(run.screen.find("Hit any key"), std::string::npos) << run.screen;
    }
    fs::remove(mark);
  }
}

}  // namespace
