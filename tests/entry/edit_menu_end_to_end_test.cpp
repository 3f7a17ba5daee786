// The edit menu in the built program: the control file and data files made
// here, the answers on standard input, a stub RETIRE.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "support/mode_names.hpp"
#include "support/program_run.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

const std::string rule(79, '-');

void write_control(RunMode run_mode, AnalysisMode analysis_mode, EntryMode entry_mode = EntryMode::with_assumptions) {
  ControlValues ctl;
  ctl.run_mode = run_mode;
  ctl.analysis_mode = analysis_mode;
  ctl.entry_mode = entry_mode;
  write_control_file(ctl);
}

// The data files of the client of 55; each test writes its own control file.
void write_saved_client() {
  const Session s = client_of_55();
  for (int file = 1; file <= 5; ++file) write_data_file(s, file);
}

// The screens that start with the module screen's rule line and heading.
std::vector<std::vector<std::string>> module_screens(const ProgramResult& result) {
  std::vector<std::vector<std::string>> found;
  for (const std::string& screen : result.screens()) {
    const auto lines = lines_of(screen);
    if (lines.size() > 2 && lines[0] == rule && lines[1].rfind("RETIREMENT PLANNING", 0) == 0) found.push_back(lines);
  }
  return found;
}

// Every file of the current directory with its bytes, but the lock file
// that the session made (never removed, and no data file).
std::vector<std::pair<std::string, std::string>> directory_files() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::directory_iterator(".")) {
    if (entry.path().filename() != "OPNS.LCK") files.emplace_back(entry.path().filename().string(), file_bytes(entry.path()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

const std::string data_file_names[] = {"RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT",
                                       "RET6.DAT", "RET7.DAT", "RET8.DAT", "RET9.DAT", "RET10.DAT"};

TEST(EditMenuRun, ConfirmedDeleteRestartsOnTheEmptyAnalysis) {
  ScratchDir dir;
  write_control(RunMode::regular, AnalysisMode::current);
  write_saved_client();
  write_file("RET6.DAT", "working copy");
  write_file("OTHER.DAT", "x");
  write_file("notes.dat", "x");
  write_file("NOTES.TXT", "kept");

  const ProgramResult result = run_program(dir.path(), "2\n3\n1\n3\n");

  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const auto screens = module_screens(result);
  ASSERT_EQ(screens.size(), 2u) << result.screen;
  EXPECT_EQ(screens[0][3], "CURRENT AGE:..  55          RETIREMENT AGE:....  62 ");
  EXPECT_EQ(screens[1], (std::vector<std::string>{
                            rule,
                            "RETIREMENT PLANNING MODULE                   CURRENT",
                            "--------------------------                 ------------",
                            "CURRENT AGE:..  0           RETIREMENT AGE:....  0 ",
                            "                            YEARS TO GO:.......  1 ",
                            "MONTHLY INCOME IN CURRENT DOLLARS:........ $        0",
                            "MONTHLY INCOME IN FUTURE DOLLARS:          $        0",
                            "                           (AMOUNT ADJUSTED FOR  1.00% RATE OF INFLATION)",
                            "         TOTAL FUTURE INCOME AMOUNTS:..... $        0",
                            "                                           ------------",
                            "         FUTURE NET AMOUNT (OVER/-SHORT):. $        0",
                            rule,
                            "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $         0",
                            "AT RETIREMENT TOTAL TO HAVE:............. $         0",
                            "LUMP-SUM NOW TO INVEST:.................. $         0",
                            "                            (BASED ON AFTER-TAX  1.00% RATE OF RETURN)",
                            "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $         0",
                            rule,
                            "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
                            "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE",
                            "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
                            rule,
                            "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3",
                        }));
  // The restart's load recreates the saved set empty; nothing else comes back.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(fs::exists(data_file_names[i])) << data_file_names[i];
    EXPECT_EQ(fs::file_size(data_file_names[i]), 0u) << data_file_names[i];
  }
  for (const char* gone : {"RET6.DAT", "OTHER.DAT", "notes.dat"}) EXPECT_FALSE(fs::exists(gone)) << gone;
  EXPECT_EQ(file_bytes("NOTES.TXT"), "kept");
  EXPECT_TRUE(fs::exists("OPNS.CTR"));
}

// The demonstration started in a real client's directory: the delete starts
// the sample afresh and leaves the client's files byte for byte as they were.
TEST(EditMenuRun, ConfirmedDeleteInADemonstrationShowsTheSampleAgainAndKeepsEveryFile) {
  ScratchDir dir;
  write_control(RunMode::regular, AnalysisMode::current);
  write_saved_client();
  write_file("RET6.DAT", "working copy");
  write_file("X.DAT", "x");
  write_file("PRINTER.TXT", "EARLIER PAGE\r\n");
  write_control(RunMode::demonstration, AnalysisMode::current);
  const auto before = directory_files();

  const ProgramResult result = run_program(dir.path(), "2\n3\n1\n3\n");

  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const auto screens = module_screens(result);
  ASSERT_EQ(screens.size(), 2u) << result.screen;
  EXPECT_EQ(screens[0][1], "RETIREMENT PLANNING DEMO MODULE              CURRENT");
  EXPECT_EQ(screens[0][3], "CURRENT AGE:..  55          RETIREMENT AGE:....  62 ");
  // The same sample screen, up to the answer typed at its prompt.
  ASSERT_EQ(screens[1].size(), screens[0].size());
  for (std::size_t i = 0; i + 1 < screens[0].size(); ++i) EXPECT_EQ(screens[1][i], screens[0][i]) << "line " << i + 1;
  // Leaving rewrites the control file and the stub menu program leaves its
  // mark; nothing else changed.
  auto after = directory_files();
  const auto not_data = [](const auto& file) { return file.first == "OPNS.CTR" || file.first == "RETIRE.RAN"; };
  auto kept = before;
  std::erase_if(kept, not_data);
  std::erase_if(after, not_data);
  EXPECT_EQ(after, kept);
  EXPECT_EQ(after.size(), 8u);  // RET1-RET6, X.DAT and PRINTER.TXT
}

// With partial load the restart reads only the first two files; the rest of
// the deleted client, typed in or loaded, must not come back with the next
// save. After the
// delete the saved set is what a new client in an empty directory saves.
TEST(EditMenuRun, ConfirmedDeleteForgetsTheWholeClientWhateverThePartialLoad) {
  const auto save_in = [](const fs::path& dir, bool with_client, const std::string& answers) {
    fs::create_directory(dir);
    fs::current_path(dir);
    if (with_client) {
      Session s;
      s.client.current_age = 55;
      for (Column* column : {&s.current, &s.proposed}) {
        column->retirement_age = 62;
        column->desired_income = 5500;
        column->inflation_rate = 5;
        column->before_tax_yield = 10;
        column->yearly_savings = 7000;       // RET3.DAT
        column->ira_balance = 41000;         // RET5.DAT
        column->pension_balance = 120000;    // RET5.DAT
        column->capital_needed = 250000;     // RET4.DAT
      }
      for (int file = 1; file <= 5; ++file) write_data_file(s, file);
    }
    ControlValues ctl;
    ctl.run_mode = RunMode::regular;
    ctl.analysis_mode = AnalysisMode::current;
    ctl.partial_load = LoadExtent::partial;
    write_control_file(ctl);
    const ProgramResult result = run_program(dir, answers);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    std::vector<std::string> saved;
    for (int file = 1; file <= 5; ++file) saved.push_back(file_bytes(data_file_name(file)));
    fs::current_path(dir.parent_path());
    return saved;
  };
  ScratchDir dir;
  const auto new_client = save_in(dir.path() / "new", false, "5\n");
  // H7 typed in (a field of RET3.DAT, which the partial load never reads),
  // then the delete, then a save.
  const auto after_delete = save_in(dir.path() / "deleted", true, "2\nH7\n7000\n3\n1\n5\n");
  EXPECT_EQ(after_delete, new_client);
}

TEST(EditMenuRun, DeclinedDeleteTouchesNoFile) {
  ScratchDir dir;
  write_control(RunMode::regular, AnalysisMode::current);
  write_saved_client();
  write_file("RET6.DAT", "working copy");
  write_file("OTHER.DAT", "x");
  auto before = directory_files();

  const ProgramResult result = run_program(dir.path(), "2\n3\n\n2\n3\n");

  EXPECT_EQ(result.exit_status, 0) << result.errors;
  int menus = 0;
  for (const std::string& screen : result.screens()) {
    if (screen.find("UTILITIES/EDIT MENU FOR CURRENT RETIREMENT ANALYSIS\n") != std::string::npos) ++menus;
  }
  EXPECT_EQ(menus, 2) << "the menu did not come back after the declined delete";
  EXPECT_EQ(result.screen.find("DELETEING"), std::string::npos);
  // Leaving rewrites the control file and the stub menu program leaves its
  // mark; every data file stays as it was.
  auto after = directory_files();
  const auto not_data = [](const auto& file) { return file.first == "OPNS.CTR" || file.first == "RETIRE.RAN"; };
  std::erase_if(before, not_data);
  std::erase_if(after, not_data);
  EXPECT_EQ(after, before);
}

TEST(EditMenuRun, EditedLineIsRecomputedWhenEditingIsComplete) {
  ScratchDir dir;
  write_control(RunMode::regular, AnalysisMode::current);
  write_saved_client();
  const std::string saved_ages = file_bytes("RET2.DAT");
  // H3 with 6000, no averaging, Return to continue; then edit complete.
  const ProgramResult result = run_program(dir.path(), "2\nH3\n6000\n\n\n2\n3\n");
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const auto screens = module_screens(result);
  ASSERT_EQ(screens.size(), 2u) << result.screen;
  EXPECT_EQ(screens[0][5], "MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500");
  EXPECT_EQ(screens[1][5], "MONTHLY INCOME IN CURRENT DOLLARS:........ $    6,000");
  // 6000 x 1.05^7 = 8442.6
  EXPECT_EQ(screens[1][6], "MONTHLY INCOME IN FUTURE DOLLARS:          $    8,443");
  EXPECT_NE(result.screen.find("\f\n\n\nCOMPUTING - WAIT FOR NEW SCREEN\n"), std::string::npos);
  // Leaving without saving: the saved set still holds 5500.
  EXPECT_EQ(file_bytes("RET2.DAT"), saved_ages);
}

TEST(EditMenuRun, EntryModeParkedByTheMenuIsWhatTheHandOverWrites) {
  struct Case {
    const char* answers;
    float written_entry_mode;
  } cases[] = {
      {"2\n5\n\n3\n", 0},  // help hand-over from inside the menu (left at once): still parked
      {"2\n2\n3\n", 1},  // edit complete puts it back
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_control(RunMode::regular, AnalysisMode::current, EntryMode::assumptions_supplied);
    write_saved_client();
    const ProgramResult result = run_program(dir.path(), c.answers);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    ControlValues written;
    read_control_file(written);
    EXPECT_EQ(written.entry_mode, entry_mode_numbered(c.written_entry_mode)) << c.answers;
    EXPECT_EQ(written.module_request, ModuleRequest::returning) << c.answers;
  }
}

TEST(EditMenuRun, HelpItemHandsOverAndRestartsOnTheWorkingCopy) {
  ScratchDir dir;
  write_control(RunMode::regular, AnalysisMode::current, EntryMode::assumptions_supplied);
  write_saved_client();
  const ProgramResult result = run_program(dir.path(), "2\n5\n\n3\n");  // Return leaves the help menu
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_NE(result.screen.find("\f\n\n\n-------- LOADING MODULE HELP/TRAINING MODULE, WAIT FOR NEW SCREEN --------\n"),
            std::string::npos);
  for (int i = 5; i < 10; ++i) EXPECT_TRUE(fs::exists(data_file_names[i])) << data_file_names[i];
  const auto screens = module_screens(result);
  ASSERT_EQ(screens.size(), 2u) << result.screen;
  EXPECT_EQ(screens[1][3], "CURRENT AGE:..  55          RETIREMENT AGE:....  62 ");
}

TEST(EditMenuRun, ModeChangeShowsOnTheModuleScreenAndReachesTheControlFile) {
  struct Case {
    const char* answers;
    const char* heading;
    AnalysisMode written_mode;
  } cases[] = {
      {"2\n4\n2\n3\n", "RETIREMENT PLANNING MODULE                   CURRENT     PROPOSED     CHANGE",
       AnalysisMode::compare},
      {"2\n4\n4\n2\n3\n", "RETIREMENT PLANNING MODULE                   CURRENT", AnalysisMode::current},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_control(RunMode::regular, AnalysisMode::current);
    write_saved_client();
    const ProgramResult result = run_program(dir.path(), c.answers);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    const auto screens = module_screens(result);
    ASSERT_EQ(screens.size(), 2u) << result.screen;
    EXPECT_EQ(screens[1][1], c.heading) << c.answers;
    ControlValues written;
    read_control_file(written);
    EXPECT_EQ(written.analysis_mode, c.written_mode) << c.answers;
  }
}

// Run as an unprivileged user, so that the faults happen under root too.
// Every data file is checked before any is removed: one that may not go
// stops the delete before it starts, the fault is shown, and the edit menu
// comes back with the client's analysis still in memory and on disk.
TEST(EditMenuRun, DataFileThatCannotBeDeletedStopsTheDeleteBeforeAnyFileGoes) {
  struct Case {
    const char* what;
    mode_t directory_mode;
    std::string fault;
  } cases[] = {
      // A.DAT comes first in name order and could go: it stays all the same.
      {"write-protected file", 0777, "Permission denied (RET1.DAT)"},
      {"write-protected directory", 0555, "Permission denied (A.DAT)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    fs::create_directory("client");
    fs::current_path("client");
    write_control(RunMode::regular, AnalysisMode::current);
    write_saved_client();
    write_file("A.DAT", "x");
    write_file("ZZ.DAT", "x");
    for (const auto& entry : fs::directory_iterator(".")) ::chmod(entry.path().c_str(), 0666);
    ::chmod("RET1.DAT", c.directory_mode == 0777 ? 0444 : 0666);
    ::chmod(".", c.directory_mode);
    const auto before = directory_files();

    // Delete, a key after the fault, edit complete, leave without saving.
    const ProgramResult result =
        run_program(fs::current_path(), "2\n3\n1\n\n2\n3\n", MenuProgram::stub, Privileges::dropped);
    ::chmod(".", 0755);

    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    const auto screens = result.screens();
    ASSERT_GE(screens.size(), 5u) << result.screen;
    const auto delete_screen = std::find_if(screens.begin(), screens.end(), [](const std::string& screen) {
      return screen.rfind(rule + "\n\nARE YOU SURE", 0) == 0;
    });
    ASSERT_NE(delete_screen, screens.end()) << result.screen;
    EXPECT_EQ(*delete_screen, rule + "\n\nARE YOU SURE YOU WANT TO DELETE EXISTING DATA?\n\n" + rule +
                                  "\nTYPE 1 AND PRESS RETURN TO DELETE DATA or\n"
                                  "                         Just Press Return for Utilities Menu:....  1\n"
                                  "\n ******  DELETEING DATA FILES - WAIT ******\n" +
                                  c.fault + "\nHit any key to continue\n\n");
    ASSERT_NE(delete_screen + 1, screens.end());
    EXPECT_NE(delete_screen[1].find("UTILITIES/EDIT MENU FOR CURRENT RETIREMENT ANALYSIS\n"), std::string::npos)
        << delete_screen[1];
    // The module screen after edit complete still shows the client.
    const auto modules = module_screens(result);
    ASSERT_EQ(modules.size(), 2u) << result.screen;
    EXPECT_EQ(modules[1][3], "CURRENT AGE:..  55          RETIREMENT AGE:....  62 ");
    auto after = directory_files();
    const auto not_data = [](const auto& file) { return file.first == "OPNS.CTR" || file.first == "RETIRE.RAN"; };
    auto kept = before;
    std::erase_if(kept, not_data);
    std::erase_if(after, not_data);
    EXPECT_EQ(after, kept);
  }
}

}  // namespace
