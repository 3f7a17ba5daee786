// A file fault after the adviser has started to work keeps the work: the
// fault is shown with the file and the system's reason, the module screen
// comes back with every value as it was, and a later save writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_records.hpp"
#include "faults/fault_run.hpp"
#include "flow/control_file.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

float saved_desired_income() {
  Session s;
  read_data_file(s, 2);
  return s.current.desired_income;
}

// H3 edited to 6000 (no averaging, Return to go on), then edit complete.
const std::string edit_income = "2\nH3\n6000\n\n\n2\n";
const std::string edited_line = "MONTHLY INCOME IN CURRENT DOLLARS:........ $    6,000";

struct KeptWorkCase {
  const char* name;
  std::string answers;  // after the edit: the failing activity, a key, what follows
  const char* file;     // the fault strikes the change numbered `at` of this file
  int at;
  const char* error;
  std::string shown;    // the fault's lines up to "Hit any key to continue"
  int exit_status;
  bool menu_program_started;
  float saved_income;   // RET2.DAT at the end
};

TEST(KeptWork, AFaultAfterStartUpIsShownAndTheModuleScreenComesBackWithTheEdits) {
  const KeptWorkCase cases[] = {
      // The start-up's load opened RET2.DAT once already, and the save
      // looks at every file of the set before it writes the first.
      // A save that failed says how to leave without it.
      {"the save's first file", "5\n\n5\n", "RET2.DAT", 3, "28",
       "Disk full (RET2.DAT)\n3 AT THE MODULE SCREEN LEAVES WITHOUT SAVING\n", 0, true, 6000},
      {"a save stopped part-way", "5\n\n5\n", "RET4.DAT", 3, "5",
       "Device I/O error (RET4.DAT)\n"
       "THE SAVE STOPPED PART-WAY. SAVED: RET2.DAT RET3.DAT\n"
       "NOT SAVED: RET4.DAT RET1.DAT RET5.DAT\n"
       "3 AT THE MODULE SCREEN LEAVES WITHOUT SAVING\n",
       0, true, 6000},
      // The questionnaire's hand-over writes the working copy first; an
      // absent file is made whole and then named, its first change.
      {"the working copy at a hand-over", "4\n\n5\n", "RET7.DAT", 1, "5", "Device I/O error (RET7.DAT)\n", 0, true,
       6000},
      // OPNS.CTR was read twice at start-up; then the hand-over writes the
      // request after the working copy.
      {"the control file at the questionnaire's request", "4\n\n5\n", "OPNS.CTR", 3, "28",
       "Disk full (OPNS.CTR)\n", 0, true, 6000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    fs::create_directory("client");
    fs::current_path("client");
    save_regular_client(client_of_55());
    const auto mark = dir.path() / "struck";
    const ProgramResult result = run_program(fs::current_path(), edit_income + c.answers,
                                             with_fault_on_file(RunOptions{}, c.file, c.at, c.error, mark));
    EXPECT_TRUE(fs::exists(mark));
    EXPECT_EQ(result.exit_status, c.exit_status) << result.errors;
    EXPECT_EQ(result.errors, c.exit_status == 0 ? "" : "Input past end in run_options_menu\n");
    // The fault's lines start a line: after what the activity showed, or
    // on the screen a menu has just cleared.
    const auto shown = result.screen.find(c.shown + "Hit any key to continue\n\n\f");
    ASSERT_NE(shown, std::string::npos) << result.screen;
    ASSERT_GT(shown, 0u);
    EXPECT_TRUE(result.screen[shown - 1] == '\n' || result.screen[shown - 1] == '\f') << result.screen;
    // The module screen after the fault shows the edit.
    const auto next_screen = result.screen.find("RETIREMENT PLANNING MODULE", shown);
    ASSERT_NE(next_screen, std::string::npos) << result.screen;
    EXPECT_NE(result.screen.find("\n" + edited_line + "\n", next_screen), std::string::npos) << result.screen;
    EXPECT_EQ(fs::exists("RETIRE.RAN"), c.menu_program_started);
    EXPECT_EQ(saved_desired_income(), c.saved_income);
  }
}

// Leaving always leaves: where the control file cannot be written as the
// module leaves, the fault is shown once and the session still ends, with
// the control file as it was for the menu program; a save that went well
// stays saved.
TEST(KeptWork, LeavingAlwaysLeavesWhenTheControlFileCannotBeWritten) {
  struct Case {
    const char* name;
    std::string answers;  // after the edit
    const char* error;
    std::string shown;
    float saved_income;
  } cases[] = {
      {"after a save", "5\n\n", "30", "Read-only file system (OPNS.CTR)\n", 6000},
      {"leaving without saving", "3\n\n", "13", "Permission denied (OPNS.CTR)\n", 5500},
      // Where 3 used to come back for ever.
      {"leaving without saving, the file system gone read-only", "3\n\n", "30",
       "Read-only file system (OPNS.CTR)\n", 5500},
      // No key after the fault: the end of the answers is as good as one.
      {"and no more answers", "3\n", "28", "Disk full (OPNS.CTR)\n", 5500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    fs::create_directory("client");
    fs::current_path("client");
    save_regular_client(client_of_55());
    const std::string control_before = file_bytes("OPNS.CTR");
    const ProgramResult result = run_program(fs::current_path(), edit_income + c.answers,
                                             with_fault_on_file(RunOptions{}, "OPNS.CTR", 3, c.error, dir.path() / "struck"));
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    const std::string report = c.shown + "Hit any key to continue\n";
    const auto shown = result.screen.find(report);
    ASSERT_NE(shown, std::string::npos) << result.screen;
    EXPECT_EQ(result.screen.find(report, shown + 1), std::string::npos) << "shown twice:\n" << result.screen;
    // No module screen after it: the session has ended.
    EXPECT_EQ(result.screen.find("RETIREMENT PLANNING MODULE", shown), std::string::npos) << result.screen;
    EXPECT_TRUE(fs::exists("RETIRE.RAN"));
    EXPECT_EQ(file_bytes("OPNS.CTR"), control_before);
    EXPECT_EQ(saved_desired_income(), c.saved_income);
  }
}

// The wait notice is on the screen before the files are read or written:
// a run killed at the first change of a file has already shown it.
TEST(KeptWork, TheLoadAndSaveNoticesReachTheScreenBeforeTheFiles) {
  struct Case {
    const char* name;
    const char* answers;
    const char* file;
    int at;
    const char* notice;
  } cases[] = {
      {"load", "", "RET1.DAT", 1, "GETTING DATA FROM DATA FILES - WAIT FOR NEW SCREEN\n"},
      {"save", "5\n", "RET2.DAT", 2, "SAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    fs::create_directory("client");
    fs::current_path("client");
    save_regular_client(client_of_55());
    const ProgramResult result =
        run_program(fs::current_path(), c.answers, with_fault_on_file(RunOptions{}, c.file, c.at, "kill", dir.path() / "struck"));
    EXPECT_EQ(result.signal, SIGKILL);
    const std::string ending = std::string("\f\n\n\n") + c.notice;
    ASSERT_GE(result.screen.size(), ending.size()) << result.screen;
    EXPECT_EQ(result.screen.substr(result.screen.size() - ending.size()), ending) << result.screen;
  }
}

// Any answer at the edit menu sets the request to 4: after a help hand-over
// (request 2, working copy written) and edit complete, a reload through the
// options prompt reads the saved set, not the working copy.
TEST(KeptWork, AReloadAfterTheEditMenuReadsTheSavedSet) {
  ScratchDir dir;
  fs::create_directory("client");
  fs::current_path("client");
  save_regular_client(client_of_55());
  // Edit H3, help from the edit menu (Return leaves it), edit menu, edit
  // complete, 7 reloads, then leave without saving.
  const ProgramResult result = run_program(fs::current_path(), "2\nH3\n6000\n\n\n5\n\n2\n2\n7\n3\n", RunOptions{});
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  std::vector<std::string> incomes;
  for (const std::string& screen : result.screens()) {
    if (screen.find("RETIREMENT PLANNING MODULE") == std::string::npos) continue;
    const auto at = screen.find("MONTHLY INCOME IN CURRENT DOLLARS:");
    if (at != std::string::npos) incomes.push_back(screen.substr(at, screen.find('\n', at) - at));
  }
  EXPECT_EQ(incomes, (std::vector<std::string>{
                         "MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500",  // start
                         edited_line,                                               // back from help
                         edited_line,                                               // edit complete
                         "MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500",  // the reload
                     }));
}

}  // namespace
