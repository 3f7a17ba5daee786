/*
 * Checks how a session is loaded from and saved to two sets of five files, the saved set in files
 * 1 to 5 and the working copy in files 6 to 10. Most tests put files on disk through
 * write_data_file, run a load or save, then compare the record, the bytes or the list of files
 * present. The module request picks the set to load, and an age of 99 can end a load or a save
 * early. Tests that run several rounds over the same files open a scratch directory for each
 * round, so that one round's files do not count in the next.
 */
#include "data/data_files.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "data/data_records.hpp"
#include "data/stored_fields.hpp"
#include "support/mode_names.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

// The load grows the benefits from their bases again. With no increase the
// grown benefit is the base itself, so a stored set survives a load unchanged.
void make_benefits_steady(Session& s) {
  for (Column* column : {&s.current, &s.proposed}) {
    column->social_security_increase = 0;
    column->other_benefits_increase = 0;
    column->social_security = column->social_security_base;
    column->other_benefits = column->other_benefits_base;
  }
}

// The form feed at the front clears the screen before the message is shown.
const std::string getting_message = "\f\n\n\nGETTING DATA FROM DATA FILES - WAIT FOR NEW SCREEN\n";
const std::string saving_message = "\f\n\n\nSAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN\n";

// Each test starts with an empty directory, a fresh Session and a console on string streams. The
// run mode is set to regular because demonstration mode keeps the working copy from being written;
// Sessions made inside a test need the same setting.
class DataFiles : public ::testing::Test {
 protected:
  DataFiles() { s.ctl.run_mode = RunMode::regular; }

  // Puts a whole set on disk as another session would have saved it.
  static void write_set(int first, const Session& from) {
    // The first file is 1 for the saved set and 6 for the working copy; the set is that file and
    // the four after it.
    for (int file = first; file < first + 5; ++file) write_data_file(from, file);
  }
  static std::vector<std::string> set_bytes(int first) {
    std::vector<std::string> bytes;
    for (int file = first; file < first + 5; ++file) bytes.push_back(file_bytes(data_file_name(file)));
    return bytes;
  }
  // Numbers come out in rising order, so a test can compare the result with a plain list.
  static std::vector<int> existing_files() {
    std::vector<int> files;
    for (int file = 1; file <= 10; ++file) {
      if (fs::exists(data_file_name(file))) files.push_back(file);
    }
    return files;
  }

  ScratchDir dir;
  Session s;
  std::istringstream keyboard;
  std::ostringstream screen;
  StringPrinter printer;
  // Members are built in the order they are declared, so the streams and the printer have to stand
  // above the console that is given them.
  Console console{{keyboard, screen, false, false}, printer};
};

// --- load_analysis ---------------------------------------------------------

TEST_F(DataFiles, LoadShowsItsMessageOnACleanScreen) {
  load_analysis(s, console);
  // Only the start of the screen is compared here; the test of the partial load is the one that
  // demands nothing after the message.
  EXPECT_EQ(screen.str().substr(0, getting_message.size()), getting_message);
}

TEST_F(DataFiles, FirstLoadInAnEmptyDirectoryCreatesTheSavedSetEmptyAndReadsZeros) {
  // The record is filled first, so the zeros found afterwards are the work of the load and not of
  // a fresh Session.
  fill_stored_fields(s);
  EXPECT_EQ(load_analysis(s, console), FileOutcome::carry_on);
  EXPECT_EQ(existing_files(), (std::vector<int>{1, 2, 3, 4, 5}));
  // A missing file is created with no bytes at all, and bytes that are missing read as zeros.
  for (int file = 1; file <= 5; ++file) EXPECT_EQ(fs::file_size(data_file_name(file)), 0u);
  for (const auto& number : stored_numbers()) EXPECT_EQ(number.field(s), 0) << number.name;
  EXPECT_EQ(s.current.note_1, NoteText{});
  EXPECT_EQ(s.current.after_tax_rate, 0);
}

TEST_F(DataFiles, ModuleRequestOneOrTwoLoadsTheWorkingCopy) {
  // Requests 1 and 2 load from file 6 on; 0, 3 and 4 load from file 1 on.
  struct Case {
    float module_request;
    int first;
  } cases[] = {{0, 1}, {1, 6}, {2, 6}, {3, 1}, {4, 1}};
  Session saved, working;
  // The two sets are filled from different starting values, so the loaded numbers tell which set
  // was read.
  fill_stored_fields(saved, 1.0f);
  fill_stored_fields(working, 500.0f);
  make_benefits_steady(saved);
  make_benefits_steady(working);
  write_set(1, saved);
  write_set(6, working);
  for (const auto& c : cases) {
    Session loaded;
    loaded.ctl.run_mode = RunMode::regular;
    loaded.ctl.module_request = module_request_numbered(c.module_request);
    load_analysis(loaded, console);
    Session& expected = c.first == 1 ? saved : working;
    for (const auto& number : stored_numbers()) {
      EXPECT_EQ(number.field(loaded), number.field(expected)) << number.name << ", request " << c.module_request;
    }
    EXPECT_EQ(loaded.current.note_2, expected.current.note_2);
  }
}

TEST_F(DataFiles, WorkingCopyLoadLeavesTheSavedSetUntouched) {
  s.ctl.module_request = ModuleRequest::help;
  load_analysis(s, console);
  // The load creates the missing files of the set it reads, so a touched saved set would show up
  // here as files 1 to 5.
  EXPECT_EQ(existing_files(), (std::vector<int>{6, 7, 8, 9, 10}));
}

TEST_F(DataFiles, AfterTaxRatesAreWorkedOutFromTheLoadedAssumptions) {
  // The rate is the yield less the share taken by the tax bracket: 10 at 28 percent gives 7.2, and
  // 9 at 50 percent gives 4.5.
  Session on_disk;
  on_disk.current.tax_bracket = 28;
  on_disk.current.before_tax_yield = 10;
  on_disk.proposed.tax_bracket = 50;
  on_disk.proposed.before_tax_yield = 9;
  on_disk.client.current_age = 50;
  write_set(1, on_disk);
  struct Case {
    float entry_mode;
    float age_before_load;
    bool worked_out;
  } cases[] = {{0, 40, true}, {1, 40, true}, {0, 99, true}, {1, 99, false}, {2, 99, true}};
  // The rates are left alone only when entry mode 1 meets an age of 99 already in memory before
  // the load. The age on disk is 50 throughout, so a decision based on the age just read would
  // fail the fourth row.
  for (const auto& c : cases) {
    Session loaded;
    loaded.ctl.run_mode = RunMode::regular;
    loaded.ctl.partial_load = LoadExtent::partial;  // nothing but the load may touch the rates
    loaded.ctl.entry_mode = entry_mode_numbered(c.entry_mode);
    loaded.client.current_age = c.age_before_load;
    // 3 and 4 differ from the worked-out 7.2 and 4.5, so rates left alone can be told from rates
    // worked out.
    loaded.current.after_tax_rate = 3;
    loaded.proposed.after_tax_rate = 4;
    load_analysis(loaded, console);
    EXPECT_EQ(loaded.current.after_tax_rate, c.worked_out ? 7.2f : 3.0f) << c.entry_mode << " " << c.age_before_load;
    EXPECT_EQ(loaded.proposed.after_tax_rate, c.worked_out ? 4.5f : 4.0f) << c.entry_mode << " " << c.age_before_load;
    EXPECT_EQ(loaded.client.current_age, 50);
  }
}

TEST_F(DataFiles, StoredAgeNinetyNineWithEntryModeOneLeavesAfterTheSecondFile) {
  // With entry mode 1, an age of 99 read from RET2.DAT ends the load before the third file is
  // opened, so files 3 to 5 are not created. With modes 0 and 2 the same age is plain data and the
  // load creates the rest.
  struct Case {
    float entry_mode;
    FileOutcome outcome;
    std::vector<int> files;
  } cases[] = {
      {1, FileOutcome::leave_module, {1, 2}},
      {0, FileOutcome::carry_on, {1, 2, 3, 4, 5}},
      {2, FileOutcome::carry_on, {1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    ScratchDir own_dir;
    Session on_disk;
    on_disk.client.current_age = 99;
    write_data_file(on_disk, 2);
    write_file("RET1.DAT", "");
    Session loaded;
    loaded.ctl.run_mode = RunMode::regular;
    loaded.ctl.entry_mode = entry_mode_numbered(c.entry_mode);
    EXPECT_EQ(load_analysis(loaded, console), c.outcome) << "entry mode " << c.entry_mode;
    EXPECT_EQ(existing_files(), c.files) << "entry mode " << c.entry_mode;
  }
}

TEST_F(DataFiles, OnlyTheAgeReadFromTheSecondFileLeaves) {
  Session on_disk;
  on_disk.client.current_age = 60;
  write_set(1, on_disk);
  // RET2.DAT keeps the age 60 and only RET4.DAT is rewritten with 99. The check for 99 comes after
  // the second file, so the later 99 is stored without ending the load.
  on_disk.client.current_age = 99;
  write_data_file(on_disk, 4);
  s.ctl.entry_mode = EntryMode::assumptions_supplied;
  EXPECT_EQ(load_analysis(s, console), FileOutcome::carry_on);
  EXPECT_EQ(s.client.current_age, 99);  // the funding file still has the last word
}

TEST_F(DataFiles, PartialLoadReadsTwoFilesAndKeepsEverythingElse) {
  for (int first : {1, 6}) {
    ScratchDir own_dir;
    Session on_disk;
    fill_stored_fields(on_disk, 7.0f);
    // Just the two files that a partial load reads are put on disk. The list of files checked
    // below then also shows that the load does not create the other three.
    write_data_file(on_disk, first);
    write_data_file(on_disk, first + 1);
    Session loaded;
    loaded.ctl.run_mode = RunMode::regular;
    loaded.ctl.partial_load = LoadExtent::partial;
    // The request has to match the set on disk: questionnaire selects files 6 and 7, none selects
    // files 1 and 2.
    loaded.ctl.module_request = first == 6 ? ModuleRequest::questionnaire : ModuleRequest::none;
    fill_stored_fields(loaded, 2.0f);
    loaded.current.future_monthly_income = 777;
    loaded.proposed.monthly_shortfall = 55;
    const Session before = loaded;
    // The screen is shared by both rounds, so it is emptied to leave only this round's output for
    // the exact comparison at the end.
    screen.str("");
    EXPECT_EQ(load_analysis(loaded, console), FileOutcome::carry_on);
    EXPECT_EQ(existing_files(), (std::vector<int>{first, first + 1}));
    for (const auto& number : stored_numbers()) {
      // The snapshot is const, and the field is reached through a Session that can be changed,
      // hence the copy.
      Session copy_before = before;
      // RET4 also holds the current age and the proposed retirement age, but
      // a partial load takes them from RET2 only.
      float expected = number.file <= 2 ? number.field(on_disk) : number.field(copy_before);
      if (number.file == 4 && (number.name == std::string("client.current_age") ||
                               number.name == std::string("proposed.retirement_age"))) {
        expected = number.field(on_disk);
      }
      EXPECT_EQ(number.field(loaded), expected) << number.name;
    }
    EXPECT_EQ(loaded.current.future_monthly_income, 777);
    EXPECT_EQ(loaded.proposed.monthly_shortfall, 55);
    EXPECT_EQ(screen.str(), getting_message);  // no computation notice
  }
}

TEST_F(DataFiles, StoredFundingResultsHaveTheLastWord) {
  // These inputs are not zero, so the load has something to work results out from; the results
  // stored in RET4.DAT must still win.
  Session on_disk;
  on_disk.current.inflation_rate = 5;
  on_disk.current.tax_bracket = 28;
  on_disk.current.before_tax_yield = 10;
  on_disk.client.current_age = 40;
  on_disk.current.retirement_age = 65;
  on_disk.proposed.retirement_age = 62;
  on_disk.current.desired_income = 3000;
  on_disk.proposed.desired_income = 3500;
  write_set(1, on_disk);
  Session funding;
  funding.current.capital_needed = 12345;
  funding.proposed.capital_needed = 23456;
  funding.current.lump_sum_now = 111;
  funding.proposed.lump_sum_now = 222;
  funding.current.yearly_deposit = 333;
  funding.proposed.yearly_deposit = 444;
  funding.proposed.annuity_amount = 555;
  funding.client.current_age = 41;
  funding.proposed.retirement_age = 63;
  // Only the fourth file is replaced, so the set now disagrees with itself: age 40 against 41, and
  // proposed retirement age 62 against 63.
  write_data_file(funding, 4);

  s.current.capital_needed = 1;
  load_analysis(s, console);
  EXPECT_EQ(s.current.capital_needed, 12345);
  EXPECT_EQ(s.proposed.capital_needed, 23456);
  EXPECT_EQ(s.current.lump_sum_now, 111);
  EXPECT_EQ(s.proposed.lump_sum_now, 222);
  EXPECT_EQ(s.current.yearly_deposit, 333);
  EXPECT_EQ(s.proposed.yearly_deposit, 444);
  EXPECT_EQ(s.proposed.annuity_amount, 555);
  EXPECT_EQ(s.client.current_age, 41);
  EXPECT_EQ(s.proposed.retirement_age, 63);
  // RET4.DAT carries the proposed retirement age but not the current one, so 65 stays while the
  // proposed 62 has become 63.
  EXPECT_EQ(s.current.retirement_age, 65);
}

// --- save_analysis and save_working_copy -----------------------------------

TEST_F(DataFiles, SaveShowsItsMessageAndWritesTheFiveFiles) {
  fill_stored_fields(s);
  EXPECT_EQ(save_analysis(s, console), FileOutcome::carry_on);
  // The whole screen is compared, so a save may show nothing beyond its message.
  EXPECT_EQ(screen.str(), saving_message);
  EXPECT_EQ(existing_files(), (std::vector<int>{1, 2, 3, 4, 5}));
  for (int file = 1; file <= 5; ++file) EXPECT_EQ(fs::file_size(data_file_name(file)), expected_length(file));
}

TEST_F(DataFiles, WorkingCopyIsWrittenWithoutAMessage) {
  fill_stored_fields(s);
  EXPECT_EQ(save_working_copy(s), FileOutcome::carry_on);
  EXPECT_EQ(screen.str(), "");
  EXPECT_EQ(existing_files(), (std::vector<int>{6, 7, 8, 9, 10}));
  for (int file = 6; file <= 10; ++file) EXPECT_EQ(fs::file_size(data_file_name(file)), expected_length(file));
}

TEST_F(DataFiles, WorkingCopyIsNeverWrittenInDemonstrationMode) {
  s.ctl.run_mode = RunMode::demonstration;
  fill_stored_fields(s);
  // The outcome is the same as after a real save, so a caller cannot tell from it that nothing was
  // written.
  EXPECT_EQ(save_working_copy(s), FileOutcome::carry_on);
  EXPECT_EQ(existing_files(), std::vector<int>{});
}

TEST_F(DataFiles, SavingLeavesTheRecordInMemoryAsItWas) {
  fill_stored_fields(s);
  s.current.after_tax_rate = 7.25f;
  s.proposed.future_monthly_income = 4321;
  // The snapshot is taken before both saves, so a field changed by either of them is found.
  const Session before = s;
  save_analysis(s, console);
  save_working_copy(s);
  for (const auto& number : stored_numbers()) {
    Session copy_before = before;
    EXPECT_EQ(number.field(s), number.field(copy_before)) << number.name;
  }
  EXPECT_EQ(s.current.note_1, before.current.note_1);
  EXPECT_EQ(s.current.after_tax_rate, 7.25f);
  EXPECT_EQ(s.proposed.future_monthly_income, 4321);
}

TEST_F(DataFiles, SavedAndLoadedBackBitIdenticalAndByteIdentical) {
  struct Case {
    const char* what;
    int first;
    float module_request;
  } cases[] = {{"saved set", 1, 0}, {"working copy", 6, 2}};
  for (const auto& c : cases) {
    ScratchDir own_dir;
    Session original;
    original.ctl.run_mode = RunMode::regular;
    fill_stored_fields(original);
    // 0.1 has no exact binary form and -1e-40 lies below the normal float range, so rounding
    // through text or flushing tiny values to zero would show in the bits.
    original.current.social_security_base = 0.1f;
    original.proposed.sale_of_assets = -1e-40f;
    original.client.current_age = 45.5f;
    // This has to follow the new social security base: it copies the bases into the benefits, and
    // an earlier call would leave the benefit at the old base while the load grows it from 0.1.
    make_benefits_steady(original);
    if (c.first == 1) save_analysis(original, console);
    else save_working_copy(original);
    const auto written = set_bytes(c.first);

    Session loaded;
    loaded.ctl.run_mode = RunMode::regular;
    loaded.ctl.module_request = module_request_numbered(c.module_request);
    load_analysis(loaded, console);
    for (const auto& number : stored_numbers()) {
      // Bits are compared because == would accept -0 for 0.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(number.field(loaded)), std::bit_cast<std::uint32_t>(number.field(original)))
          << number.name << " in the " << c.what;
    }
    if (c.first == 1) save_analysis(loaded, console);
    else save_working_copy(loaded);
    // Saving what was just loaded must give the same bytes, which also covers bytes in the files
    // that no number in the list accounts for.
    EXPECT_EQ(set_bytes(c.first), written) << c.what;
  }
}

TEST_F(DataFiles, NotesAreWrittenBackByteForByte) {
  // The file is 44 bytes long, with the notes in the last 20. The explicit length 20 in the first
  // row is needed because a string built from a plain literal would end at its NUL byte.
  struct Case {
    const char* what;
    std::string assumptions;
  } cases[] = {
      {"any bytes", std::string(24, '\x01') + std::string("NOTE ONE  \0\xFF\x80 x\x7F\t\n\r ", 20)},
      {"space padded", std::string(24, '\0') + "SMITH     JONES     "},
      {"short file", std::string(24, '\x02')},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    ScratchDir own_dir;
    write_file("RET1.DAT", c.assumptions);
    Session loaded;
    loaded.ctl.run_mode = RunMode::regular;
    load_analysis(loaded, console);
    save_analysis(loaded, console);
    std::string expected = c.assumptions;
    expected.resize(44, '\0');  // missing bytes read, and so are written, as zeros
    EXPECT_EQ(file_bytes("RET1.DAT"), expected) << c.what;
  }
}

TEST_F(DataFiles, AgeNinetyNineStopsTheSaveAfterTheThirdFile) {
  struct Case {
    const char* what;
    int first;
  } cases[] = {{"saved set", 1}, {"working copy", 6}};
  for (const auto& c : cases) {
    ScratchDir own_dir;
    // Three bytes of old content in each file make it plain afterwards which files the save has
    // rewritten.
    for (int file = c.first; file < c.first + 5; ++file) write_file(data_file_name(file), "old");
    Session marked;
    marked.ctl.run_mode = RunMode::regular;
    fill_stored_fields(marked);
    marked.client.current_age = 99;
    FileOutcome outcome = c.first == 1 ? save_analysis(marked, console) : save_working_copy(marked);
    EXPECT_EQ(outcome, FileOutcome::leave_module) << c.what;
    EXPECT_EQ(file_bytes(data_file_name(c.first)), "old") << c.what;
    EXPECT_EQ(file_bytes(data_file_name(c.first + 4)), "old") << c.what;
    // The three files written before the stop are the second, third and fourth of the set. The
    // first and fifth keep their old content, so a save does not begin with the first file.
    for (int file = c.first + 1; file <= c.first + 3; ++file) {
      EXPECT_EQ(fs::file_size(data_file_name(file)), expected_length(file)) << c.what;
    }
    // The age 99 as a 4-byte float, lowest byte first, is 00 00 C6 42, so the mark itself has
    // reached the disk before the save stops.
    EXPECT_EQ(file_bytes(data_file_name(c.first + 1)).substr(0, 6), hex_bytes("00 00 C6 42 20 20"));
  }
}

// --- faults ------------------------------------------------------------------

TEST_F(DataFiles, AFaultNamesTheFileOperationAndKeepsWhatWasWritten) {
  enum class Operation { load, save, save_working_copy };
  struct Case {
    Operation operation;
    const char* blocked;  // a directory where this file should be
    const char* place;
    // Numbers of the files that may have changed when the fault is raised. An empty list demands
    // that the nine files other than the blocked one keep their old content.
    std::vector<int> rewritten;
  } cases[] = {
      {Operation::load, "RET3.DAT", "load_analysis", {}},
      // A file that cannot be written is found before the first is written.
      {Operation::save, "RET3.DAT", "save_analysis", {}},
      {Operation::save, "RET5.DAT", "save_analysis", {}},
      {Operation::save_working_copy, "RET8.DAT", "save_working_copy", {}},
  };
  for (const auto& c : cases) {
    ScratchDir own_dir;
    for (int file = 1; file <= 10; ++file) write_file(data_file_name(file), "old");
    // The file has to go first, since a directory cannot be created under a name that a file
    // holds. A directory can be neither read nor written as a file, which forces the fault.
    fs::remove(c.blocked);
    fs::create_directory(c.blocked);
    Session session;
    session.ctl.run_mode = RunMode::regular;
    fill_stored_fields(session);
    try {
      switch (c.operation) {
        case Operation::load: load_analysis(session, console); break;
        case Operation::save: save_analysis(session, console); break;
        case Operation::save_working_copy: save_working_copy(session); break;
      }
      // Reached only when the operation returns normally; without it a missing fault would pass
      // unnoticed.
      ADD_FAILURE() << "no fault in " << c.place;
    } catch (const FatalFault& fault) {
      EXPECT_EQ(fault.place(), c.place);
      EXPECT_FALSE(fault.text().empty());
    }
    for (int file = 1; file <= 10; ++file) {
      // The blocked name is a directory here, so it has no bytes to compare.
      if (data_file_name(file) == c.blocked) continue;
      bool rewritten = std::find(c.rewritten.begin(), c.rewritten.end(), file) != c.rewritten.end();
      // 3 is the length of the old content, so a file that was emptied, cut or written anew fails
      // the check.
      EXPECT_EQ(file_bytes(data_file_name(file)).size(), rewritten ? expected_length(file) : 3u)
          << data_file_name(file) << " in " << c.place;
    }
  }
}

}  // namespace
