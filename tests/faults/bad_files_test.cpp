// Control and data files as they may be found: short, long, holding values
// no entry could make, or not files at all. The run either works with what
// they hold or ends through the fault report naming the cause and the file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>

#include "data/data_records.hpp"
#include "data/stored_fields.hpp"
#include "flow/control_file.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

void write_regular_control_file() {
  ControlValues ctl;
  ctl.run_mode = RunMode::regular;
  ctl.analysis_mode = AnalysisMode::current;
  write_control_file(ctl);
}

std::string float_bits(std::uint32_t bits) { return field_bytes(std::bit_cast<float>(bits), 4); }

// "inf" or "NAN" as a word of its own: how a stray infinity or NaN would
// print. "INFORMATION" on the options block is no such word.
bool shows_non_finite_number(const std::string& text) {
  for (const char* word : {"inf", "INF", "Inf", "nan", "NAN", "NaN"}) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      const bool letter_before = at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]));
      const bool letter_after = at + 3 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 3]));
      if (!letter_before && !letter_after) return true;
    }
  }
  return false;
}

// Every number of the saved set, read as stored: none is a NaN or infinity.
void expect_saved_numbers_finite() {
  for (const auto& number : stored_numbers()) {
    const std::string bytes = file_bytes(data_file_name(number.file));
    ASSERT_GE(bytes.size(), number.offset + 4) << number.name;
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits |= std::uint32_t(std::uint8_t(bytes[number.offset + i])) << (8 * i);
    EXPECT_NE(bits & 0x7F800000u, 0x7F800000u) << number.name << " is not finite";
  }
}

bool has_line(const std::string& transcript, const std::string& line) {
  return ("\n" + transcript).find("\n" + line + "\n") != std::string::npos;
}

struct WorkingCase {
  const char* name;
  std::function<void()> make_files;
  const char* screen_line;  // a line the module screen shows
  std::function<void()> check_saved;
};

TEST(BadDataFiles, TheRunWorksWithWhatTheyHoldAndSavesNoNonFiniteNumber) {
  const WorkingCase cases[] = {
      {"short file: its missing bytes read as zeros",
       [] { write_file("RET1.DAT", hex_bytes("00 00 A0 40")); },
       "                           (AMOUNT ADJUSTED FOR  5.00% RATE OF INFLATION)",
       [] {
         EXPECT_EQ(fs::file_size("RET1.DAT"), 44u);
         EXPECT_EQ(file_bytes("RET1.DAT").substr(0, 8), hex_bytes("00 00 A0 40 00 00 00 00"));
       }},
      {"file longer than its record: what follows is kept",
       [] { write_file("RET3.DAT", std::string(84, '\0') + "KEEP ME"); },
       "         TOTAL FUTURE INCOME AMOUNTS:..... $        0",
       [] {
         EXPECT_EQ(fs::file_size("RET3.DAT"), 91u);
         EXPECT_EQ(file_bytes("RET3.DAT").substr(84), "KEEP ME");
       }},
      {"NaNs read as zero (an inflation rate of 0 counts as 1 %)",
       [] { write_file("RET1.DAT", float_bits(0x7FC00000) + float_bits(0xFFC00001)); },
       "                           (AMOUNT ADJUSTED FOR  1.00% RATE OF INFLATION)",
       [] { EXPECT_EQ(file_bytes("RET1.DAT").substr(0, 8), hex_bytes("00 00 80 3F 00 00 00 00")); }},
      {"infinities read as the largest single values",
       [] {
         write_file("RET2.DAT", std::string(18, '\0') + float_bits(0x7F800000) + "  " + float_bits(0xFF800000));
       },
       "MONTHLY INCOME IN CURRENT DOLLARS:........ $%3.402823E+38",
       [] { EXPECT_EQ(file_bytes("RET2.DAT").substr(18, 12), hex_bytes("FF FF 7F 7F 20 20 FF FF 7F FF 20 20")); }},
      {"denormals are kept bit for bit",
       [] { write_file("RET4.DAT", std::string(8, '\0') + float_bits(0x000116C2)); },  // the annuity amount
       "         FUTURE NET AMOUNT (OVER/-SHORT):. $        0",
       [] { EXPECT_EQ(file_bytes("RET4.DAT").substr(8, 8), hex_bytes("C2 16 01 00 20 20 20 20")); }},
      // Cash grows for 65 years to the largest single value and earns 8 % of
      // it a year: 3.402823E+38 x 8 / 1200 = 2.268549E+36 a month.
      {"huge balances grow to the largest single value, no further",
       [] {
         write_file("RET1.DAT", std::string(16, '\0') + field_bytes(8, 4));
         write_file("RET2.DAT", std::string(6, '\0') + field_bytes(65, 6));
         write_file("RET5.DAT", std::string(30, '\0') + field_bytes(3e38f, 6));
       },
       "         TOTAL FUTURE INCOME AMOUNTS:..... $%2.268549E+36",
       [] { EXPECT_EQ(file_bytes("RET5.DAT").substr(30, 6), field_bytes(3e38f, 6)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_regular_control_file();
    c.make_files();
    const ProgramResult result = run_program(dir.path(), "5\n");
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_TRUE(has_line(result.screen, c.screen_line)) << result.screen;
    EXPECT_FALSE(shows_non_finite_number(result.screen)) << result.screen;
    EXPECT_TRUE(has_line(result.screen, "-----  RETURNING TO MAIN MENU, WAIT FOR NEW SCREEN  -----"));
    expect_saved_numbers_finite();
    c.check_saved();
  }
}

// The bytes of the control file and the saved set, where they are plain files.
std::map<std::string, std::string> plain_files() {
  std::map<std::string, std::string> files;
  for (const char* name : {"OPNS.CTR", "RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT"}) {
    if (fs::is_regular_file(fs::symlink_status(name))) files[name] = file_bytes(name);
  }
  return files;
}

struct RefusedCase {
  const char* name;
  std::function<void()> make_files;
  bool unprivileged;
  const char* report;
};

TEST(BadFiles, AreRefusedThroughTheFaultReportNamingTheCause) {
  const RefusedCase cases[] = {
      {"a directory in place of a data file", [] { fs::create_directory("RET3.DAT"); }, false,
       "Not a regular file (RET3.DAT) in load_analysis"},
      // The start-up would wait for ever on a FIFO that no one writes.
      {"a FIFO in place of a data file", [] { ::mkfifo("RET1.DAT", 0644); }, false,
       "Not a regular file (RET1.DAT) in load_analysis"},
      {"a link to a device", [] { fs::create_symlink("/dev/zero", "RET5.DAT"); }, false,
       "Not a regular file (RET5.DAT) in load_analysis"},
      {"a link into a directory that is not there", [] { fs::create_symlink("gone/RET4.DAT", "RET4.DAT"); }, false,
       "Path not found (RET4.DAT) in load_analysis"},
      {"a data file that may not be read",
       [] {
         // The control file is made for its owner and group alone: the user
         // who runs here may read it, as a colleague of the office would.
         ::chmod("OPNS.CTR", 0644);
         write_file("RET2.DAT", std::string(108, '\0'));
         ::chmod("RET2.DAT", 0);
       },
       true, "Permission denied (RET2.DAT) in load_analysis"},
      {"a directory in place of the control file",
       [] {
         fs::remove("OPNS.CTR");
         fs::create_directory("OPNS.CTR");
       },
       false, "Not a regular file (OPNS.CTR) in start_module"},
      {"a FIFO in place of the control file",
       [] {
         fs::remove("OPNS.CTR");
         ::mkfifo("OPNS.CTR", 0644);
       },
       false, "Not a regular file (OPNS.CTR) in start_module"},
      {"a control file that may not be read", [] { ::chmod("OPNS.CTR", 0); }, true,
       "Permission denied (OPNS.CTR) in start_module"},
      // Not "Path not found": the directory refused to create the file.
      {"no control file in a directory that takes no new file",
       [] {
         fs::remove("OPNS.CTR");
         ::chmod(".", 0555);
       },
       true, "Permission denied (OPNS.CTR) in start_module"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_regular_control_file();
    c.make_files();
    // The run must not reach a save; these would tell if it did.
    for (int file = 1; file <= 5; ++file) {
      if (!fs::exists(fs::symlink_status(data_file_name(file)))) write_file(data_file_name(file), "untouched");
    }
    const auto before = plain_files();
    RunOptions options;
    options.unprivileged = c.unprivileged;
    const ProgramResult result = run_program(dir.path(), "5\n", options);
    ::chmod(".", 0755);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.errors, std::string(c.report) + "\n");
    EXPECT_NE(result.screen.find(std::string(c.report) + "\nHit any key to return to system\n"), std::string::npos)
        << result.screen;
    EXPECT_EQ(plain_files(), before);
  }
}

struct ControlCase {
  const char* name;
  std::string bytes;
  std::string left_behind;  // OPNS.CTR after leaving with answer 3
};

TEST(BadControlFile, ShortAndLongFilesWork) {
  // Run mode 4 (bytes 15-16) with nothing after it: regular mode, the rest zeros.
  const std::string short_file = std::string(15, '\0') + hex_bytes("04 00");
  // The module number read back at the second reading (0), current mode,
  // request 3.
  const std::string left_by_short_run = hex_bytes("00 00 00 00 01 00 00 00 20 20 20 00 00 04 00 03 00 20 20 00 00 20 20 00 00");
  const ControlCase cases[] = {
      {"short", short_file, std::string(2, '\0') + left_by_short_run},
      {"longer than its record", short_file + std::string(10, '\0') + "MENU NOTES",
       std::string(2, '\0') + left_by_short_run + "MENU NOTES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file("OPNS.CTR", c.bytes);
    const ProgramResult result = run_program(dir.path(), "3\n");
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_TRUE(has_line(result.screen, "RETIREMENT PLANNING MODULE                   CURRENT")) << result.screen;
    EXPECT_EQ(file_bytes("OPNS.CTR"), c.left_behind);
  }
}

TEST(BadControlFile, ALinkIsWrittenThroughToTheMenuProgramsFile) {
  ScratchDir dir;
  fs::create_directories("menu");
  fs::current_path("menu");
  write_regular_control_file();
  fs::current_path(dir.path());
  fs::create_symlink("menu/OPNS.CTR", "OPNS.CTR");
  const ProgramResult result = run_program(dir.path(), "3\n");
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_TRUE(fs::is_symlink("OPNS.CTR"));
  EXPECT_EQ(file_bytes("menu/OPNS.CTR").substr(17, 4), hex_bytes("03 00 20 20"));
  // No temporary is left beside the file the link points to.
  EXPECT_EQ(std::distance(fs::directory_iterator("menu"), fs::directory_iterator()), 1);
}

}  // namespace
