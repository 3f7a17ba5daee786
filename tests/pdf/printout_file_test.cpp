// The copy is filed whole or not at all, under a name no earlier copy holds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <utime.h>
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

// The working directory held open, as the program holds it.
class HeldDirectory {
 public:
  HeldDirectory() : fd_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~HeldDirectory() { ::close(fd_); }
  HeldDirectory(const HeldDirectory&) = delete;
  HeldDirectory& operator=(const HeldDirectory&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string store(const std::string& folder, std::string_view kind, const std::function<bool(int, std::string&)>& write,
                  std::string& fault) {
  const HeldDirectory here;
  return pdf::store_printout_file(here.fd(), folder, "2026-12-21-1530", kind, write, fault);
}

mode_t mode_of(const fs::path& file) {
  struct stat entry {};
  if (::lstat(file.c_str(), &entry) != 0) return 0;
  return entry.st_mode & 07777;
}

TEST(StorePrintoutFile, ACopyInTheSameMinuteTakesTheNextNameAndTheEarlierStays) {
  ScratchDir dir;
  std::string fault;
  EXPECT_EQ(store("PRINTOUTS", "ILLUSTRATION", writes("first"), fault), "PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF");
  EXPECT_EQ(store("PRINTOUTS", "ILLUSTRATION", writes("second"), fault), "PRINTOUTS/2026-12-21-1530-ILLUSTRATION-2.PDF");
  EXPECT_EQ(store("PRINTOUTS", "QUESTIONNAIRE", writes("third"), fault), "PRINTOUTS/2026-12-21-1530-QUESTIONNAIRE.PDF");
  EXPECT_EQ(store("PRINTOUTS", "ILLUSTRATION", writes("fourth"), fault), "PRINTOUTS/2026-12-21-1530-ILLUSTRATION-3.PDF");
  EXPECT_EQ(fault, "");
  EXPECT_EQ(file_bytes("PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF"), "first");
  EXPECT_EQ(file_bytes("PRINTOUTS/2026-12-21-1530-ILLUSTRATION-2.PDF"), "second");
  EXPECT_EQ(file_bytes("PRINTOUTS/2026-12-21-1530-ILLUSTRATION-3.PDF"), "fourth");
  EXPECT_EQ(names_in("PRINTOUTS"), (std::vector<std::string>{"2026-12-21-1530-ILLUSTRATION-2.PDF",
                                                             "2026-12-21-1530-ILLUSTRATION-3.PDF",
                                                             "2026-12-21-1530-ILLUSTRATION.PDF",
                                                             "2026-12-21-1530-QUESTIONNAIRE.PDF"}));
}

// A copy holds the client's figures: its owner and the office's group may
// read it, nobody else, whatever the umask lets through beyond that.
TEST(StorePrintoutFile, CopiesAndTheirFolderAreForTheOwnerAndTheGroupOnly) {
  const struct {
    mode_t umask;
    mode_t copy, folder;
  } cases[] = {{022, 0640, 0750}, {002, 0660, 0770}, {077, 0600, 0700}, {0, 0660, 0770}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.umask));
    ScratchDir dir;
    const mode_t previous = ::umask(c.umask);
    std::string fault;
    const std::string stored = store("PRINTOUTS", "ILLUSTRATION", writes("x"), fault);
    ::umask(previous);
    ASSERT_EQ(stored, "PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF") << fault;
    EXPECT_EQ(mode_of(stored), c.copy);
    EXPECT_EQ(mode_of("PRINTOUTS"), c.folder);
  }
}

TEST(StorePrintoutFile, AFailedWriteLeavesNoFileBehind) {
  ScratchDir dir;
  std::string fault;
  const auto failing = [](int fd, std::string& why) {
    [[maybe_unused]] ssize_t ignored = ::write(fd, "half", 4);
    why = "cannot write the copy: No space left on device";
    return false;
  };
  EXPECT_EQ(store("PRINTOUTS", "ILLUSTRATION", failing, fault), "");
  EXPECT_EQ(fault, "cannot write the copy: No space left on device");
  EXPECT_TRUE(fs::is_empty("PRINTOUTS"));
}

TEST(StorePrintoutFile, AFolderThatCannotBeMadeOrWrittenSaysSo) {
  ScratchDir dir;
  write_file("NOT-A-FOLDER", "x");
  std::string fault;
  EXPECT_EQ(store("NOT-A-FOLDER", "ILLUSTRATION", writes("x"), fault), "");
  EXPECT_EQ(fault, "cannot make the folder NOT-A-FOLDER: a file of that name is in the way");

  // The user's own folder, which the user may not write in; and a client
  // directory in which the folder cannot be made.
  fs::create_directory("LOCKED");
  fs::create_directory("CLOSED");
  ::chmod(".", 0777);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown("LOCKED", unprivileged_id, unprivileged_id), 0);
  }
  const std::string result = run_in_child(
      [] {
        ::chmod("LOCKED", 0555);
        ::chmod("CLOSED", 0555);
        std::string in_locked;
        std::string in_closed;
        const std::string stored = store("LOCKED", "ILLUSTRATION", writes("x"), in_locked);
        std::string made;
        if (::chdir("CLOSED") == 0) made = store("PRINTOUTS", "ILLUSTRATION", writes("x"), in_closed);
        return stored + "|" + in_locked + "|" + made + "|" + in_closed;
      },
      true);
  EXPECT_EQ(result,
            "|cannot write in the folder LOCKED: Permission denied||cannot make the folder PRINTOUTS: Permission denied");
  ::chmod("LOCKED", 0755);
  ::chmod("CLOSED", 0755);
}

// Nobody who may write the client's directory can have the copies filed
// where that user wants them: a folder of the copies that is a link, or
// another user's folder, is refused and nothing is written in it.
TEST(StorePrintoutFile, ALinkOrAnotherUsersFolderIsRefused) {
  ScratchDir dir;
  fs::create_directory("ELSEWHERE");
  fs::create_directory_symlink("ELSEWHERE", "PRINTOUTS");
  std::string fault;
  EXPECT_EQ(store("PRINTOUTS", "ILLUSTRATION", writes("x"), fault), "");
  EXPECT_EQ(fault, "the folder PRINTOUTS is a link, not a folder of the client's");
  EXPECT_TRUE(fs::is_empty("ELSEWHERE"));

  fs::create_symlink("NOWHERE", "DANGLING");
  EXPECT_EQ(store("DANGLING", "ILLUSTRATION", writes("x"), fault), "");
  EXPECT_EQ(fault, "the folder DANGLING is a link, not a folder of the client's");
  EXPECT_FALSE(fs::exists("NOWHERE"));

  // Root's folder in a directory anybody may write, used by another user;
  // and another user's folder used by root.
  fs::create_directory("ROOTS");
  ::chmod("ROOTS", 0777);
  ::chmod(".", 0777);
  const std::string theirs = run_in_child(
      [] {
        std::string why;
        return store("ROOTS", "ILLUSTRATION", writes("x"), why) + "|" + why;
      },
      true);
  if (::geteuid() != 0) GTEST_SKIP() << "the folders of two users need root to make";
  EXPECT_EQ(theirs, "|the folder ROOTS belongs to another user");
  EXPECT_TRUE(fs::is_empty("ROOTS"));
  fs::create_directory("NOBODYS");
  ASSERT_EQ(::chown("NOBODYS", unprivileged_id, unprivileged_id), 0);
  EXPECT_EQ(store("NOBODYS", "ILLUSTRATION", writes("x"), fault), "");
  EXPECT_EQ(fault, "the folder NOBODYS belongs to another user");
  EXPECT_TRUE(fs::is_empty("NOBODYS"));
}

// The folder is opened once: swapped for a link to another folder while
// the copy is written, it still receives the copy, and the other nothing.
TEST(StorePrintoutFile, TheCopyGoesIntoTheFolderFirstOpenedWhateverItsNameComesToMean) {
  ScratchDir dir;
  fs::create_directory("ELSEWHERE");
  std::string fault;
  const auto swap_then_write = [](int fd, std::string& why) {
    fs::rename("PRINTOUTS", "MOVED");
    fs::create_directory_symlink("ELSEWHERE", "PRINTOUTS");
    return writes("copy")(fd, why);
  };
  EXPECT_EQ(store("PRINTOUTS", "ILLUSTRATION", swap_then_write, fault), "PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF");
  EXPECT_EQ(fault, "");
  EXPECT_EQ(names_in("MOVED"), (std::vector<std::string>{"2026-12-21-1530-ILLUSTRATION.PDF"}));
  EXPECT_EQ(file_bytes("MOVED/2026-12-21-1530-ILLUSTRATION.PDF"), "copy");
  EXPECT_TRUE(fs::is_empty("ELSEWHERE"));
}

// Set a file's times back by `seconds`.
void age(const fs::path& file, long seconds) {
  const std::time_t then = std::time(nullptr) - seconds;
  const utimbuf times{then, then};
  ::utime(file.c_str(), &times);
}

// A maker killed while it wrote leaves its temporary; the next run removes
// it, but not one that a live maker still holds, nor one just made, nor
// anything that is not a temporary of a copy.
TEST(StorePrintoutFile, TemporariesOfKilledMakersAreRemovedByTheNextRun) {
  ScratchDir dir;
  fs::create_directory("PRINTOUTS");
  for (const char* name : {".printout-dead01", ".printout-alive1", ".printout-fresh1", ".printout-longer-name", "NOTES.TXT"}) {
    write_file(fs::path("PRINTOUTS") / name, "half");
  }
  fs::create_directory("PRINTOUTS/.printout-folder");
  for (const char* name : {".printout-dead01", ".printout-alive1", ".printout-longer-name", "NOTES.TXT", ".printout-folder"}) {
    age(fs::path("PRINTOUTS") / name, 3600);
  }
  // A maker still at work holds its temporary's lock.
  int held[2];
  ASSERT_EQ(::pipe(held), 0);
  const pid_t maker = ::fork();
  if (maker == 0) {
    const int fd = ::open("PRINTOUTS/.printout-alive1", O_RDONLY);
    ::flock(fd, LOCK_EX);
    char ready = 'x';
    [[maybe_unused]] ssize_t ignored = ::write(held[1], &ready, 1);
    ::pause();
    ::_exit(0);
  }
  char ready = 0;
  ASSERT_EQ(::read(held[0], &ready, 1), 1);
  std::string fault;
  EXPECT_EQ(store("PRINTOUTS", "ILLUSTRATION", writes("x"), fault), "PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF");
  ::kill(maker, SIGKILL);
  ::waitpid(maker, nullptr, 0);
  EXPECT_EQ(names_in("PRINTOUTS"),
            (std::vector<std::string>{".printout-alive1", ".printout-folder", ".printout-fresh1", ".printout-longer-name",
                                      "2026-12-21-1530-ILLUSTRATION.PDF", "NOTES.TXT"}));
}

}  // namespace
