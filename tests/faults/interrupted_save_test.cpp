// A save stopped at every single file-changing call in turn, by a kill or
// by a failing disk: afterwards every file holds its old record or its new
// one, never a torn one; the files written before the stop hold the new
// record and the others the old; the fault report names the fault; and the
// next run saves as if nothing had happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <set>
#include <sstream>

#include "data/data_records.hpp"
#include "data/stored_fields.hpp"
#include "faults/fault_run.hpp"
#include "flow/control_file.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Answer 5 writes these, in this order.
const std::vector<std::string> save_order = {"RET2.DAT", "RET3.DAT", "RET4.DAT", "RET1.DAT", "RET5.DAT", "OPNS.CTR"};

// A client saved earlier, in files whose every record a new save changes:
// padding of wide fields and reserved bytes not as this module writes them,
// a NaN that loads as 0, a control file and a data file longer than their
// records, and a data file reached through a link into another directory.
void make_saved_client(const fs::path& dir, bool protected_directory) {
  fs::create_directories(dir / "shared");
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  Session s;
  for (Column* column : {&s.current, &s.proposed}) {
    column->before_tax_yield = 9;
    column->tax_bracket = 28;
    column->inflation_rate = 4;
    column->retirement_age = 65;
    column->desired_income = 4800;
    column->social_security_base = 1250;
    column->social_security_increase = 3;
    column->cash_investments = 82000;
    column->yearly_savings = 5000;
    column->ira_balance = 41000;
    column->ira_yield = 8;
    column->pension_balance = 120000;
    column->pension_yield = 7.5f;
  }
  s.proposed.retirement_age = 63;
  s.client.current_age = 48;
  s.current.capital_needed = 250000;  // kept as saved: the load reads it last
  s.current.note_1 = {'B', 'R', 'O', 'W', 'N', ' ', 'J', '.', ' ', ' '};
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = AnalysisMode::compare;
  s.ctl.value_9 = 7;
  write_control_file(s.ctl);
  for (int file = 1; file <= 5; ++file) write_data_file(s, file);
  for (const auto& number : stored_numbers()) {
    std::string bytes = file_bytes(data_file_name(number.file));
    for (std::size_t i = number.offset + 4; i < number.offset + number.width; ++i) bytes[i] = '~';
    write_file(data_file_name(number.file), bytes);
  }
  std::string assumptions = file_bytes("RET1.DAT");
  assumptions.replace(12, 4, hex_bytes("00 00 C0 7F"));  // proposed.tax_bracket
  write_file("RET1.DAT", assumptions);
  std::string contributions = file_bytes("RET3.DAT");
  contributions.replace(82, 2, "RR");
  write_file("RET3.DAT", contributions);
  write_file("RET2.DAT", file_bytes("RET2.DAT") + "AFTER THE RECORD");
  write_file("OPNS.CTR", file_bytes("OPNS.CTR") + "MENU PROGRAM NOTES");
  fs::rename("RET5.DAT", "shared/RET5.DAT");
  fs::create_symlink("shared/RET5.DAT", "RET5.DAT");
  if (protected_directory) {
    // A shared client directory: the files may be written, the folders not.
    for (const auto& name : save_order) ::chmod(name.c_str(), 0666);
    ::chmod("shared", 0555);
    ::chmod(".", 0555);
  }
  fs::current_path(previous);
}

void remove_client(const fs::path& dir) {
  std::error_code ignored;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::permissions(dir / "shared", fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(dir, ignored);
}

struct Stop {
  const char* fault;  // "kill" or an error number
  const char* text;   // the fault's text in the report
};

struct Setting {
  const char* name;
  bool protected_directory;
  bool unnamed_files = true;  // false: a file system without them (through the fault library)
};

// The names in the directory beyond the client's own and its lock file:
// temporaries a kill left.
std::vector<std::string> left_behind(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "shared" && name != "RETIRE.RAN" && name != "OPNS.LCK" && std::find(save_order.begin(), save_order.end(), name) == save_order.end())
      names.push_back(name);
  }
  return names;
}

// "RET2.DAT.new-1234-5": a temporary of its own, named after the file, the
// process and a count.
bool temporary_of_its_own(const std::string& name) {
  const auto at = name.find(".new-");
  if (at == std::string::npos || std::find(save_order.begin(), save_order.end(), name.substr(0, at)) == save_order.end())
    return false;
  const std::string rest = name.substr(at + 5);
  const auto dash = rest.find('-');
  const auto digits = [](const std::string& part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
  };
  return dash != std::string::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

std::ostream& operator<<(std::ostream& out, const Stop& stop) { return out << "fault " << stop.fault; }
std::ostream& operator<<(std::ostream& out, const Setting& setting) { return out << setting.name; }

class InterruptedSave : public ::testing::TestWithParam<std::tuple<Stop, Setting>> {};

TEST_P(InterruptedSave, EveryFileHoldsItsOldRecordOrItsNewOne) {
  const auto [stop, setting] = GetParam();
  ScratchDir scratch;
  RunOptions options;
  options.unprivileged = setting.protected_directory;
  if (!setting.unnamed_files) options.environment.push_back("RETPLAN_NO_UNNAMED_FILES=1");

  const fs::path reference = scratch.path() / "reference";
  make_saved_client(reference, setting.protected_directory);
  const std::vector<std::string> old_files = files_now(reference, save_order);
  const ProgramResult clean = run_program(reference, "5\n", options);
  ASSERT_EQ(clean.exit_status, 0) << clean.errors;
  const std::vector<std::string> new_files = files_now(reference, save_order);
  for (std::size_t i = 0; i < save_order.size(); ++i) ASSERT_NE(old_files[i], new_files[i]) << save_order[i];
  EXPECT_EQ(new_files[0].substr(108), "AFTER THE RECORD");
  EXPECT_EQ(new_files[5].substr(27), "MENU PROGRAM NOTES");
  EXPECT_TRUE(fs::is_symlink(reference / "RET5.DAT"));

  // A fault at start-up, before anything was typed, ends the run with the
  // fault's text, one of the files and the activity.
  std::set<std::string> start_up_reports;
  // A fault of the save or of the leaving is shown, and the module screen
  // comes back: the answers go on with a key and 3, leaving without saving.
  std::set<std::string> kept_work_reports;
  for (const auto& file : save_order) {
    for (const char* place : {"start_module", "load_analysis"}) {
      start_up_reports.insert(std::string(stop.text) + " (" + file + ") in " + place + "\n");
    }
    kept_work_reports.insert(std::string(stop.text) + " (" + file + ")\n");
  }
  const fs::path client = scratch.path() / "client";
  // Where the fault library, run as the user nobody too, can leave its mark.
  const ReachableFolder marks(scratch.path(), "-marks", true);
  const fs::path mark = marks.path() / "struck";
  const std::string saved_note = "THE SAVE STOPPED PART-WAY. SAVED: ";
  int stops = 0;
  int temporaries_left = 0;
  for (int at = 1;; ++at) {
    ASSERT_LT(at, 1000) << "the fault never stopped missing";
    remove_client(client);
    fs::remove(mark);
    make_saved_client(client, setting.protected_directory);
    const ProgramResult run = run_program(client, "5\n\n3\n", with_fault(options, at, stop.fault, mark));
    const auto files = files_now(client, save_order);
    if (!fs::exists(mark)) {  // every call of the save was passed: the end
      EXPECT_EQ(run.exit_status, 0) << run.errors;
      EXPECT_EQ(files, new_files);
      break;
    }
    ++stops;
    SCOPED_TRACE("stopped at call " + std::to_string(at));
    std::size_t checked = files.size();
    if (std::string(stop.fault) == "kill") {
      EXPECT_EQ(run.signal, SIGKILL);
    } else if (run.exit_status != 0) {
      EXPECT_EQ(run.exit_status, 1);
      EXPECT_TRUE(start_up_reports.contains(run.errors)) << run.errors;
      EXPECT_NE(run.screen.find(run.errors + "Hit any key to return to system\n"), std::string::npos) << run.screen;
    } else if (const auto key = run.screen.find("Hit any key to continue\n"); key != std::string::npos) {
      EXPECT_EQ(run.errors, "");
      const auto fault_line = run.screen.rfind("\n", run.screen.rfind(" (", key)) + 1;
      const std::string fault = run.screen.substr(fault_line, run.screen.find('\n', fault_line) + 1 - fault_line);
      EXPECT_TRUE(kept_work_reports.contains(fault)) << run.screen;
      // The files the screen calls saved hold the new records.
      if (const auto note = run.screen.find(saved_note, fault_line); note != std::string::npos && note < key) {
        std::istringstream names(run.screen.substr(note + saved_note.size(),
                                                   run.screen.find('\n', note) - note - saved_note.size()));
        for (std::string name; names >> name;) {
          const auto i = std::size_t(std::find(save_order.begin(), save_order.end(), name) - save_order.begin());
          ASSERT_LT(i, save_order.size()) << name;
          EXPECT_EQ(files[i], new_files[i]) << name << " is called saved";
        }
      }
      // The leave with 3 wrote the control file at last. A fault of the
      // control file itself, as the module left after the save, ended the
      // session there: the control file is as it was, or new where only the
      // flush after its rename failed.
      if (fault.find("(OPNS.CTR)") != std::string::npos) {
        EXPECT_TRUE(files.back() == old_files.back() || files.back() == new_files.back());
      } else {
        EXPECT_EQ(files.back(), new_files.back());
      }
      checked = files.size() - 1;
    }
    // New records up to some file of the save, old ones from there on.
    std::size_t written = 0;
    while (written < checked && files[written] == new_files[written]) ++written;
    for (std::size_t i = written; i < checked; ++i) {
      EXPECT_EQ(files[i], old_files[i]) << save_order[i] << " is neither old nor new, or new after an old one";
    }
    // A kill may leave one temporary of its own, never another session's
    // name; an unnamed temporary is named only for its rename, so only a
    // kill at a rename leaves one.
    const auto left = left_behind(client);
    EXPECT_LE(left.size(), 1u);
    for (const auto& name : left) EXPECT_TRUE(temporary_of_its_own(name)) << name;
    if (!left.empty()) ++temporaries_left;
    // Whatever was left behind, the next run saves the whole set.
    const ProgramResult again = run_program(client, "5\n", options);
    EXPECT_EQ(again.exit_status, 0) << again.errors;
    EXPECT_EQ(files_now(client, save_order), new_files);
  }
  EXPECT_GT(stops, 20) << "the save's calls were not reached";
  if (setting.unnamed_files) {
    EXPECT_LE(temporaries_left, int(save_order.size())) << "a temporary left by more than the renames";
  }
  remove_client(client);
  remove_client(reference);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, InterruptedSave,
    ::testing::Combine(::testing::Values(Stop{"kill", ""}, Stop{"28", "Disk full"}, Stop{"5", "Device I/O error"}),
                       ::testing::Values(Setting{"WritableDirectory", false}, Setting{"ProtectedDirectory", true},
                                         Setting{"WritableDirectoryWithoutUnnamedFiles", false, false})),
    [](const auto& test) {
      const Stop& stop = std::get<0>(test.param);
      const std::string how = std::string(stop.fault) == "kill" ? "Killed" : std::string(stop.fault) == "28" ? "DiskFull" : "IoError";
      return how + std::get<1>(test.param).name;
    });

}  // namespace
