// The flush of the client directory after a save's renames, failed through
// the fault library (only directory flushes counted): a failure is a failed
// save, except from a file system that cannot flush a directory at all; and
// a set of five files is flushed once, not once a file.
#include <gtest/gtest.h>

#include "data/data_records.hpp"
#include "faults/fault_run.hpp"
#include "flow/control_file.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

void make_client() {
  Session s;
  s.ctl.run_mode = 4;
  s.ctl.analysis_mode = 1;
  write_control_file(s.ctl);
  s.client.current_age = 50;
  s.current.retirement_age = 65;
  s.current.desired_income = 4000;
  for (int file = 1; file <= 5; ++file) write_data_file(s, file);
}

TEST(DirectoryFlush, AFailedFlushFailsTheSaveAndEachSetIsFlushedOnce) {
  const std::string save = "5\n";
  const std::string help_and_back = "2\n5\n\n3\n";  // the working copy, then leaving without a save
  struct Case {
    const std::string& answers;
    int at;  // the directory flush that fails
    const char* fault;
    bool struck;
    int exit_status;
    const char* errors;
  } cases[] = {
      {save, 1, "5", true, 1, "Device I/O error (RET5.DAT) in save_analysis\n"},
      {save, 1, "28", true, 1, "Disk full (RET5.DAT) in save_analysis\n"},
      {save, 1, "22", true, 0, ""},  // EINVAL: no flush of a directory on this file system
      {save, 1, "95", true, 0, ""},  // ENOTSUP: the same
      {save, 2, "5", true, 1, "Device I/O error (OPNS.CTR) in exit_to_menu\n"},
      {save, 3, "5", false, 0, ""},  // the set and the control file: two flushes in all
      {help_and_back, 1, "5", true, 1, "Device I/O error (RET10.DAT) in save_working_copy\n"},
      {help_and_back, 2, "5", true, 1, "Device I/O error (OPNS.CTR) in hand_over_to_second_module\n"},
      {help_and_back, 4, "5", false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("answers \"" + c.answers + "\", flush " + std::to_string(c.at) + " failing with " + c.fault);
    ScratchDir dir;
    make_client();
    const fs::path mark = dir.path().parent_path() / (dir.path().filename().string() + "-struck");
    RunOptions options = with_fault(RunOptions{}, c.at, c.fault, mark);
    options.environment.push_back("RETPLAN_FAULT_CALLS=directory-fsync");
    const ProgramResult run = run_program(dir.path(), c.answers, options);
    EXPECT_EQ(fs::exists(mark), c.struck);
    EXPECT_EQ(run.exit_status, c.exit_status);
    EXPECT_EQ(run.errors, c.errors);
    if (c.exit_status == 1) {
      EXPECT_NE(run.screen.find(run.errors + "Hit any key to return to system\n"), std::string::npos) << run.screen;
    }
    fs::remove(mark);
  }
}

}  // namespace
