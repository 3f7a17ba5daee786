// The copy is filed whole or not at all, under a name no earlier copy holds.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "pdf/printout_file.hpp"
#include "support/scratch_dir.hpp"
#include "support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

// A count of 1 leaves the name plain; from 2 on it stands before the extension, without leading
// zeros.
TEST(PrintoutFileName, DateTimeKindAndACountOnAClash) {
  EXPECT_EQ(pdf::printout_file_name("2026-12-21-1530", "ILLUSTRATION", 1), "2026-12-21-1530-ILLUSTRATION.PDF");
  EXPECT_EQ(pdf::printout_file_name("2026-12-21-1530", "QUESTIONNAIRE", 2), "2026-12-21-1530-QUESTIONNAIRE-2.PDF");
  EXPECT_EQ(pdf::printout_file_name("2026-12-21-1530", "ILLUSTRATION", 10), "2026-12-21-1530-ILLUSTRATION-10.PDF");
}

// The expected texts are UTC, so the zone is set first and tzset makes the C library take it up.
// The setting outlives this test, since the environment belongs to the whole process.
TEST(PrintoutFileName, LocalStampSortsByDateAndTime) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  EXPECT_EQ(pdf::local_stamp(1798212660), "2026-12-25-1531");  // 2026-12-25 15:31:00 UTC
  EXPECT_EQ(pdf::local_stamp(0), "1970-01-01-0000");
}

// The chart page names the time of the file name as a reader writes it;
// a stamp of another form is named as it was given.
TEST(PrintoutFileName, ReadableStampForTheChartPage) {
  // The first three stamps are rewritten, the others must come back unchanged: one digit short,
  // one digit over, slashes for dashes, a colon among the digits, and nothing at all. The slash
  // and colon cases have the right length of 15, so a check of length alone would let them
  // through.
  const struct {
    std::string_view stamp;
    std::string_view readable;
  } cases[] = {
      {"2026-12-21-1530", "2026-12-21 15:30"},
      {"2026-01-05-0907", "2026-01-05 09:07"},
      {"1970-01-01-0000", "1970-01-01 00:00"},
      {"2026-12-21-153", "2026-12-21-153"},
      {"2026-12-21-15300", "2026-12-21-15300"},
      {"2026/12/21-1530", "2026/12/21-1530"},
      {"2026-12-21-15:3", "2026-12-21-15:3"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pdf::readable_stamp(c.stamp), c.readable) << c.stamp;
  }
}

// A writer for store_printout_file that puts the bytes out in one call and counts a short write as
// a failure. It holds its own copy of the bytes, because the reference it was made from may be to
// a temporary that is gone when the writer runs.
std::function<bool(int, std::string&)> writes(const std::string& bytes) {
  return [bytes](int fd, std::string&) { return ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()); };
}

// Directory order is unspecified, hence the sort. A dash sorts before a full stop, so "-2.PDF" and
// "-3.PDF" come before the plain ".PDF" in the expected list.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The count belongs to stamp and kind together: the questionnaire, stored third, still gets its
// plain name, and the illustration after it gets 3 and not 4. Nothing here makes PRINTOUTS
// beforehand; the first call is expected to.
TEST(StorePrintoutFile, ACopyInTheSameMinuteTakesTheNextNameAndTheEarlierStays) {
  ScratchDir dir;
  std::string fault;
  EXPECT_EQ(pdf::store_printout_file("PRINTOUTS", "2026-12-21-1530", "ILLUSTRATION", writes("first"), fault),
            "PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF");
  EXPECT_EQ(pdf::store_printout_file("PRINTOUTS", "2026-12-21-1530", "ILLUSTRATION", writes("second"), fault),
            "PRINTOUTS/2026-12-21-1530-ILLUSTRATION-2.PDF");
  EXPECT_EQ(pdf::store_printout_file("PRINTOUTS", "2026-12-21-1530", "QUESTIONNAIRE", writes("third"), fault),
            "PRINTOUTS/2026-12-21-1530-QUESTIONNAIRE.PDF");
  EXPECT_EQ(pdf::store_printout_file("PRINTOUTS", "2026-12-21-1530", "ILLUSTRATION", writes("fourth"), fault),
            "PRINTOUTS/2026-12-21-1530-ILLUSTRATION-3.PDF");
  // A name already taken is no fault: the text is still empty after two clashes.
  EXPECT_EQ(fault, "");
  EXPECT_EQ(file_bytes("PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF"), "first");
  EXPECT_EQ(file_bytes("PRINTOUTS/2026-12-21-1530-ILLUSTRATION-2.PDF"), "second");
  EXPECT_EQ(file_bytes("PRINTOUTS/2026-12-21-1530-ILLUSTRATION-3.PDF"), "fourth");
  EXPECT_EQ(names_in("PRINTOUTS"), (std::vector<std::string>{"2026-12-21-1530-ILLUSTRATION-2.PDF",
                                                             "2026-12-21-1530-ILLUSTRATION-3.PDF",
                                                             "2026-12-21-1530-ILLUSTRATION.PDF",
                                                             "2026-12-21-1530-QUESTIONNAIRE.PDF"}));
  // An ordinary file for its owner and whoever the umask lets read it.
  struct stat entry {};
  ASSERT_EQ(::stat("PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF", &entry), 0);
  // The mask can be read only by setting a new one, so it is put back at once. With a mask of 022
  // the file must have mode 0644; one left at the 0600 that mkstemp gives would fail.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(entry.st_mode & 0777, 0666 & ~mask);
}

TEST(StorePrintoutFile, AFailedWriteLeavesNoFileBehind) {
  ScratchDir dir;
  std::string fault;
  // Half the copy reaches the file before the failure is reported, so there is something to clear
  // away.
  const auto failing = [](int fd, std::string& why) {
    [[maybe_unused]] ssize_t ignored = ::write(fd, "half", 4);
    why = "cannot write the copy: No space left on device";
    return false;
  };
  EXPECT_EQ(pdf::store_printout_file("PRINTOUTS", "2026-12-21-1530", "ILLUSTRATION", failing, fault), "");
  // The writer's reason comes through word for word, with nothing put before it.
  EXPECT_EQ(fault, "cannot write the copy: No space left on device");
  // is_empty throws for a path that does not exist, so this also needs the folder itself to remain
  // after the failure.
  EXPECT_TRUE(fs::is_empty("PRINTOUTS"));
}

TEST(StorePrintoutFile, AFolderThatCannotBeMadeOrWrittenSaysSo) {
  ScratchDir dir;
  write_file("NOT-A-FOLDER", "x");
  std::string fault;
  EXPECT_EQ(pdf::store_printout_file("NOT-A-FOLDER", "2026-12-21-1530", "ILLUSTRATION", writes("x"), fault), "");
  EXPECT_EQ(fault, "cannot make the folder NOT-A-FOLDER: a file of that name is in the way");

  // Mode 0555 lets the folder be read and entered but takes no new entry. Root would pass such a
  // check, so the two calls are made through run_in_child, and the scratch directory is opened to
  // other users.
  fs::create_directory("LOCKED");
  ::chmod("LOCKED", 0555);
  ::chmod(".", 0777);
  const std::string result = run_in_child(
      [] {
        std::string in_locked;
        std::string under_locked;
        const std::string stored =
            pdf::store_printout_file("LOCKED", "2026-12-21-1530", "ILLUSTRATION", writes("x"), in_locked);
        const std::string made =
            pdf::store_printout_file("LOCKED/NEW", "2026-12-21-1530", "ILLUSTRATION", writes("x"), under_locked);
        // The child hands back one string, so both results and both faults are joined with bars.
        // An empty piece before a fault means that no path was returned.
        return stored + "|" + in_locked + "|" + made + "|" + under_locked;
      },
      true);
  EXPECT_EQ(result,
            "|cannot write in the folder LOCKED: Permission denied||cannot make the folder LOCKED/NEW: Permission denied");
  ::chmod("LOCKED", 0755);
  // Neither a part of a copy nor the folder NEW may be left inside.
  EXPECT_TRUE(fs::is_empty("LOCKED"));
}

}  // namespace
