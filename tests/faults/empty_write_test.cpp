// A write that takes no bytes, as a device can return, is a fault of the
// device: the save reports it and keeps the work, the file keeps its old
// record, and the module does not wait forever for the bytes to go. Every
// write from the struck one on takes nothing, so a loop that tried again
// would never end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_records.hpp"
#include "faults/fault_run.hpp"
#include "flow/control_file.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> client_files = {"RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT", "OPNS.CTR"};

// A client saved in current mode, 55 now, retiring at 62; in a folder the
// module may not change (only its files), the save writes in place.
void make_client(const fs::path& dir, bool protected_directory) {
  fs::create_directory(dir);
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  Session s;
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = AnalysisMode::current;
  write_control_file(s.ctl);
  s.client.current_age = 55;
  s.current.retirement_age = 62;
  s.current.desired_income = 5500;
  for (int file = 1; file <= 5; ++file) write_data_file(s, file);
  if (protected_directory) {
    for (const auto& name : client_files) ::chmod(name.c_str(), 0666);
    ::chmod(".", 0555);
  }
  fs::current_path(previous);
}

TEST(EmptyWrite, TheSaveReportsADeviceFaultAndTheFileKeepsItsRecord) {
  struct Case {
    const char* name;
    bool protected_directory;
    int at;                     // the first write that takes nothing
    std::string shown;          // the fault's lines up to "Hit any key to continue"
    std::vector<bool> changed;  // RET1..RET5, OPNS.CTR (the edit of H3 changes RET2.DAT's record alone)
  } cases[] = {
      // The recovery copy of the edit takes the first two writes (after the
      // H3 screen and after edit complete); in the protected directory it
      // cannot be made at all.
      {"a new file beside the old",
       false,
       3,
       "Device I/O error (RET2.DAT)\n",
       {false, false, false, false, false, false}},
      {"the save's third file",
       false,
       5,
       "Device I/O error (RET4.DAT)\n"
       "THE SAVE STOPPED PART-WAY. SAVED: RET2.DAT RET3.DAT\n"
       "NOT SAVED: RET4.DAT RET1.DAT RET5.DAT\n",
       {false, true, false, false, false, false}},
      {"written in place", true, 1, "Device I/O error (RET2.DAT)\n", {false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch;
    const fs::path client = scratch.path() / "client";
    make_client(client, c.protected_directory);
    const std::vector<std::string> before = files_now(client, client_files);
    // Where the fault library, run as the user nobody too, can leave its mark.
    const ReachableFolder marks(scratch.path(), "-marks", true);
    const fs::path mark = marks.path() / "struck";
    RunOptions options;
    options.unprivileged = c.protected_directory;
    options = with_fault(options, c.at, "0", mark);
    options.environment.push_back("RETPLAN_FAULT_CALLS=empty-writes");
    options.environment.push_back("RETPLAN_FAULT_COUNT=1000000");
    // H3 edited to 6000, edit complete, then save with 5 and a key.
    const ProgramResult result = run_program(client, "2\nH3\n6000\n\n\n2\n5\n\n", options);
    EXPECT_TRUE(fs::exists(mark));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.errors, "Input past end in run_options_menu\n");
    EXPECT_NE(result.screen.find("\nSAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN\n" + c.shown +
                                 "3 AT THE MODULE SCREEN LEAVES WITHOUT SAVING\nHit any key to continue\n\n\f"),
              std::string::npos)
        << result.screen;
    const std::vector<std::string> after = files_now(client, client_files);
    for (std::size_t i = 0; i < client_files.size(); ++i) {
      if (c.changed[i]) {
        EXPECT_NE(after[i], before[i]) << client_files[i];
      } else {
        EXPECT_EQ(after[i], before[i]) << client_files[i];
      }
    }
    ::chmod(client.c_str(), 0755);
  }
}

}  // namespace
