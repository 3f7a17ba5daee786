#include "data/record_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <set>
#include <span>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/fatal_fault.hpp"
#include "support/scratch_dir.hpp"
#include "support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

const std::string old_record = "old record, longer than the new one";

// Runs a write that must fail and returns its fault.
FatalFault failing_write(const std::string& name, const std::string& record) {
  try {
    write_record(name, record);
  } catch (const FatalFault& fault) {
    return fault;
  }
  ADD_FAILURE() << "write_record did not fail";
  return FatalFault("");
}

// The fault text of a write or read in a child without privileges, or
// "written" / the bytes read when there was none.
std::string unprivileged_write(const std::string& name, const std::string& record) {
  return run_unprivileged([&] {
    try {
      write_record(name, record);
      return std::string("written");
    } catch (const FatalFault& fault) {
      return fault.text();
    }
  });
}
std::string unprivileged_read(const std::string& name, std::size_t length) {
  return run_unprivileged([&] {
    try {
      return read_record(name, length);
    } catch (const FatalFault& fault) {
      return fault.text();
    }
  });
}

FatalFault failing_read(const std::string& name, std::size_t length) {
  try {
    read_record(name, length);
  } catch (const FatalFault& fault) {
    return fault;
  }
  ADD_FAILURE() << "read_record did not fail";
  return FatalFault("");
}

std::set<std::string> names_in(const char* directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

ino_t inode_of(const char* name) {
  struct stat status {};
  ::stat(name, &status);
  return status.st_ino;
}

TEST(ReadRecord, AbsentFileIsCreatedEmptyAndReadsZeros) {
  ScratchDir dir;
  EXPECT_EQ(read_record("RET1.DAT", 44), std::string(44, '\0'));
  ASSERT_TRUE(fs::exists("RET1.DAT"));
  EXPECT_EQ(fs::file_size("RET1.DAT"), 0u);
}

TEST(ReadRecord, ShortFileIsFilledWithZerosAndLongFileCut) {
  ScratchDir dir;
  write_file("SHORT.DAT", "abc");
  EXPECT_EQ(read_record("SHORT.DAT", 6), std::string("abc\0\0\0", 6));
  EXPECT_EQ(file_bytes("SHORT.DAT"), "abc");  // reading never extends a file
  write_file("LONG.DAT", "abcdefgh");
  EXPECT_EQ(read_record("LONG.DAT", 4), "abcd");
}

// The caller's bytes may hold anything before the read (a buffer on the
// stack): what the file lacks must still read as zeros, and nothing past the
// record may be touched.
TEST(ReadRecord, IntoTheCallersBytesShortFilesReadZerosWhateverTheBytesHeld) {
  ScratchDir dir;
  const std::string file = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij";  // 46 bytes
  for (std::size_t size : {0u, 1u, 3u, 4u, 43u, 44u, 45u, 46u}) {
    write_file("RET1.DAT", file.substr(0, size));
    std::string bytes(50, '\xEE');
    read_record("RET1.DAT", std::span(bytes.data(), 44));
    const std::size_t held = std::min<std::size_t>(size, 44);
    EXPECT_EQ(bytes.substr(0, held), file.substr(0, held)) << size << " bytes";
    EXPECT_EQ(bytes.substr(held, 44 - held), std::string(44 - held, '\0')) << size << " bytes";
    EXPECT_EQ(bytes.substr(44), std::string(6, '\xEE')) << size << " bytes";
    EXPECT_EQ(file_bytes("RET1.DAT"), file.substr(0, size));  // reading never changes the file
  }
}

TEST(ReadRecord, IntoTheCallersBytesFollowsTheSameRules) {
  ScratchDir dir;
  std::array<char, 27> bytes;
  bytes.fill('x');
  read_record("OPNS.CTR", bytes);  // absent: created empty
  EXPECT_EQ(std::string(bytes.data(), bytes.size()), std::string(27, '\0'));
  EXPECT_EQ(file_bytes("OPNS.CTR"), "");
  ASSERT_EQ(::mkfifo("RET3.DAT", 0644), 0);
  try {
    read_record("RET3.DAT", bytes);
    ADD_FAILURE() << "a FIFO was read";
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.text(), "Not a regular file (RET3.DAT)");
  }
}

TEST(ReadRecord, AnythingButAPlainFileIsRefusedWithoutWaiting) {
  ScratchDir dir;
  fs::create_directory("RET2.DAT");
  ASSERT_EQ(::mkfifo("RET3.DAT", 0644), 0);  // an open or a read of a FIFO would wait for a writer
  fs::create_symlink("/dev/null", "RET4.DAT");
  fs::create_symlink("/dev/zero", "OPNS.CTR");
  for (const char* name : {"RET2.DAT", "RET3.DAT", "RET4.DAT", "OPNS.CTR"}) {
    EXPECT_EQ(failing_read(name, 60).text(), std::string("Not a regular file (") + name + ")");
  }
}

TEST(ReadRecord, LinkToElsewhereReadsTheFileItPointsTo) {
  ScratchDir dir;
  fs::create_directory("shared");
  write_file("shared/RET1.DAT", "abc");
  fs::create_symlink("shared/RET1.DAT", "RET1.DAT");
  EXPECT_EQ(read_record("RET1.DAT", 4), std::string("abc\0", 4));
}

TEST(ReadRecord, ProtectionsAsAnOrdinaryUserMeetsThem) {
  ScratchDir dir;
  write_file("READONLY.DAT", "abcd");
  ASSERT_EQ(::chmod("READONLY.DAT", 0444), 0);
  write_file("HIDDEN.DAT", "abcd");
  ASSERT_EQ(::chmod("HIDDEN.DAT", 0), 0);
  ASSERT_EQ(::chmod(".", 0555), 0);
  // A file that may only be read reads; one that may not is refused; and
  // an absent file in a directory that takes no new file names that
  // refusal, not the absence.
  EXPECT_EQ(unprivileged_read("READONLY.DAT", 4), "abcd");
  EXPECT_EQ(unprivileged_read("HIDDEN.DAT", 4), "Permission denied (HIDDEN.DAT)");
  EXPECT_EQ(unprivileged_read("OPNS.CTR", 27), "Permission denied (OPNS.CTR)");
  EXPECT_FALSE(fs::exists("OPNS.CTR"));
  ::chmod(".", 0755);
}

TEST(WriteRecord, ReplacesTheRecordKeepsWhatFollowsAndLeavesNoTemporary) {
  ScratchDir dir;
  write_file("RET1.DAT", old_record);
  write_record("RET1.DAT", "new");
  EXPECT_EQ(file_bytes("RET1.DAT"), "new record, longer than the new one");
  write_record("RET9.DAT", std::string("\0\x01 ", 3));  // an absent file is created
  EXPECT_EQ(file_bytes("RET9.DAT"), std::string("\0\x01 ", 3));
  EXPECT_EQ(names_in("."), (std::set<std::string>{"RET1.DAT", "RET9.DAT"}));
}

// A file beside the target that looks like a temporary: another session's
// save half-way through, or one left by a killed run. Neither may be
// renamed, removed or written: that would install or lose someone else's
// half-written record.
TEST(WriteRecord, AnotherWritersTemporaryIsLeftAlone) {
  ScratchDir dir;
  write_file("RET1.DAT", old_record);
  const std::vector<std::string> others = {"RET1.DAT.new", "RET1.DAT.new-" + std::to_string(::getpid()) + "-1"};
  for (const auto& other : others) write_file(other, "another session's half-written record");
  write_record("RET1.DAT", "new");
  write_record("RET1.DAT", "NEW");
  EXPECT_EQ(file_bytes("RET1.DAT"), "NEW record, longer than the new one");
  for (const auto& other : others) EXPECT_EQ(file_bytes(other), "another session's half-written record") << other;
  EXPECT_EQ(names_in("."), (std::set<std::string>{"RET1.DAT", others[0], others[1]}));
}

TEST(WriteRecord, KeepsThePermissionsOfTheFileItReplaces) {
  ScratchDir dir;
  write_file("RET5.DAT", old_record);
  ASSERT_EQ(::chmod("RET5.DAT", 0600), 0);
  write_record("RET5.DAT", "new");
  EXPECT_EQ(fs::status("RET5.DAT").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(WriteRecord, StaleTemporaryLinkIsNotWrittenThrough) {
  ScratchDir dir;
  write_file("elsewhere.txt", "not ours");
  ASSERT_EQ(::chmod("elsewhere.txt", 0644), 0);
  write_file("RET3.DAT", old_record);
  ASSERT_EQ(::chmod("RET3.DAT", 0600), 0);
  fs::create_symlink("elsewhere.txt", "RET3.DAT.new");
  write_record("RET3.DAT", "new");
  EXPECT_EQ(file_bytes("elsewhere.txt"), "not ours");
  EXPECT_EQ(fs::status("elsewhere.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(fs::is_symlink("RET3.DAT"));
  EXPECT_EQ(file_bytes("RET3.DAT"), "new record, longer than the new one");
  EXPECT_TRUE(fs::is_symlink("RET3.DAT.new"));
  EXPECT_EQ(names_in("."), (std::set<std::string>{"elsewhere.txt", "RET3.DAT", "RET3.DAT.new"}));
}

TEST(WriteRecord, WriteStoppedHalfWayKeepsTheOldFile) {
  ScratchDir dir;
  write_file("RET2.DAT", old_record);
  // A file size limit lets the first 10 bytes through and fails the rest,
  // whoever runs the test.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  FatalFault fault = failing_write("RET2.DAT", std::string(108, 'x'));
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &previous), 0);
  EXPECT_EQ(fault.text(), "File too large (RET2.DAT)");
  EXPECT_EQ(file_bytes("RET2.DAT"), old_record);
  EXPECT_EQ(names_in("."), std::set<std::string>{"RET2.DAT"});
}

TEST(WriteRecord, FailedRenameRemovesTheTemporary) {
  ScratchDir dir;
  fs::create_directory("RET4.DAT");  // nothing can be renamed over a directory
  EXPECT_EQ(failing_write("RET4.DAT", std::string(80, 'x')).text(), "Not a regular file (RET4.DAT)");
  EXPECT_TRUE(fs::is_directory("RET4.DAT"));
  EXPECT_EQ(names_in("."), std::set<std::string>{"RET4.DAT"});
}

TEST(WriteRecord, WriteProtectedFileIsRefusedNotReplaced) {
  ScratchDir dir;
  write_file("RET1.DAT", old_record);
  ASSERT_EQ(::chmod("RET1.DAT", 0444), 0);
  ASSERT_EQ(::chmod(".", 0777), 0);  // the rename would be allowed
  EXPECT_EQ(unprivileged_write("RET1.DAT", "new"), "Permission denied (RET1.DAT)");
  EXPECT_EQ(file_bytes("RET1.DAT"), old_record);
  EXPECT_EQ(names_in("."), std::set<std::string>{"RET1.DAT"});
}

TEST(WriteRecord, WriteProtectedDirectoryKeepsTheOldFile) {
  ScratchDir dir;
  write_file("RET1.DAT", old_record);
  ASSERT_EQ(::chmod("RET1.DAT", 0644), 0);  // the owner's, not ours
  ASSERT_EQ(::chmod(".", 0555), 0);
  const std::string outcome = unprivileged_write("RET1.DAT", "new");
  ::chmod(".", 0755);
  EXPECT_EQ(outcome, "Permission denied (RET1.DAT)");
  EXPECT_EQ(file_bytes("RET1.DAT"), old_record);
}

// A shared client directory: the files may be written, the directory not.
TEST(WriteRecord, WritableFileInAProtectedDirectoryIsWrittenInPlace) {
  ScratchDir dir;
  write_file("RET1.DAT", old_record);
  ASSERT_EQ(::chmod("RET1.DAT", 0666), 0);
  const ino_t before = inode_of("RET1.DAT");
  ASSERT_EQ(::chmod(".", 0555), 0);
  EXPECT_EQ(unprivileged_write("RET1.DAT", "new"), "written");
  EXPECT_EQ(unprivileged_write("RET6.DAT", "new"), "Permission denied (RET6.DAT)");  // nowhere to create it
  ::chmod(".", 0755);
  EXPECT_EQ(file_bytes("RET1.DAT"), "new record, longer than the new one");
  EXPECT_EQ(inode_of("RET1.DAT"), before);
  EXPECT_EQ(names_in("."), std::set<std::string>{"RET1.DAT"});
}

TEST(WriteRecord, InPlaceWriteStoppedHalfWayPutsTheOldBytesBack) {
  ScratchDir dir;
  write_file("RET2.DAT", "abcd");
  ASSERT_EQ(::chmod("RET2.DAT", 0666), 0);
  ASSERT_EQ(::chmod(".", 0555), 0);
  const std::string outcome = run_unprivileged([] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small{10, 10};
    ::setrlimit(RLIMIT_FSIZE, &small);
    try {
      write_record("RET2.DAT", std::string(108, 'x'));
      return std::string("written");
    } catch (const FatalFault& fault) {
      return fault.text();
    }
  });
  ::chmod(".", 0755);
  EXPECT_EQ(outcome, "File too large (RET2.DAT)");
  EXPECT_EQ(file_bytes("RET2.DAT"), "abcd");
}

// Another adviser's file in a shared directory: replacing it would make it
// ours and could lock them out, so it is written in place and stays theirs.
TEST(WriteRecord, FileOfAnotherOwnerKeepsItsOwner) {
  ScratchDir dir;
  if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another owner, which only root can make";
  write_file("RET5.DAT", old_record);
  ASSERT_EQ(::chmod("RET5.DAT", 0666), 0);
  ASSERT_EQ(::chmod(".", 0777), 0);
  const ino_t before = inode_of("RET5.DAT");
  EXPECT_EQ(unprivileged_write("RET5.DAT", "new"), "written");
  struct stat status {};
  ASSERT_EQ(::stat("RET5.DAT", &status), 0);
  EXPECT_EQ(status.st_uid, 0u);
  EXPECT_EQ(status.st_ino, before);
  EXPECT_EQ(file_bytes("RET5.DAT"), "new record, longer than the new one");
  EXPECT_EQ(names_in("."), std::set<std::string>{"RET5.DAT"});
  // Root can hand the new file to the old owner, so it replaces as usual.
  ASSERT_EQ(::chown("RET5.DAT", unprivileged_id, unprivileged_id), 0);
  write_record("RET5.DAT", "NEW");
  ASSERT_EQ(::stat("RET5.DAT", &status), 0);
  EXPECT_EQ(status.st_uid, unprivileged_id);
  EXPECT_EQ(status.st_gid, unprivileged_id);
  EXPECT_NE(status.st_ino, before);
  EXPECT_EQ(file_bytes("RET5.DAT"), "NEW record, longer than the new one");
}

// The adviser's own links: written through to the file they point to.
TEST(WriteRecord, LinkIsWrittenThroughToTheFileItPointsTo) {
  ScratchDir dir;
  fs::create_directory("shared");
  write_file("shared/OPNS.CTR", "old");
  write_file("shared/RET2.DAT", old_record);
  fs::create_symlink("shared/OPNS.CTR", "OPNS.CTR");                 // relative
  fs::create_symlink(dir.path() / "shared/RET2.DAT", "RET2.DAT");    // absolute
  fs::create_symlink("RET2.DAT", "shared/RET7.DAT");                 // a link to a link
  struct Case {
    const char* name;
    const char* record;
    const char* target;
    const char* target_bytes;
  } cases[] = {
      {"OPNS.CTR", "new", "shared/OPNS.CTR", "new"},
      {"RET2.DAT", "new", "shared/RET2.DAT", "new record, longer than the new one"},
      {"shared/RET7.DAT", "NEW", "shared/RET2.DAT", "NEW record, longer than the new one"},
  };
  for (const auto& c : cases) {
    write_record(c.name, c.record);
    EXPECT_TRUE(fs::is_symlink(c.name)) << c.name;
    EXPECT_EQ(file_bytes(c.target), c.target_bytes) << c.name;
  }
  // No temporary is left beside a target or a link.
  EXPECT_EQ(names_in("shared"), (std::set<std::string>{"OPNS.CTR", "RET2.DAT", "RET7.DAT"}));
  EXPECT_EQ(names_in("."), (std::set<std::string>{"OPNS.CTR", "RET2.DAT", "shared"}));
}

// Nothing is made through a link, not even the adviser's own: a link whose
// target is missing reads as an absent file and is refused by a write,
// and its target is never created.
TEST(WriteRecord, NothingIsMadeThroughALinkWhoseTargetIsMissing) {
  ScratchDir dir;
  fs::create_directory("shared");
  fs::create_symlink("RET3.DAT", "shared/LINK3");  // dangling, relative to shared/
  fs::create_symlink("shared/LINK3", "RET3.DAT");
  fs::create_symlink("shared/OPNS.CTR", "OPNS.CTR");
  EXPECT_EQ(failing_write("RET3.DAT", "created").text(), "Path not found (RET3.DAT)");
  EXPECT_EQ(read_record("RET3.DAT", 4), std::string(4, '\0'));
  EXPECT_EQ(read_record("OPNS.CTR", 27), std::string(27, '\0'));
  EXPECT_EQ(names_in("shared"), std::set<std::string>{"LINK3"});
  EXPECT_EQ(names_in("."), (std::set<std::string>{"OPNS.CTR", "RET3.DAT", "shared"}));
}

// A link that another user made is never followed, in any folder, for a
// read or a write; a second hard name of a file is written only where it is
// the user's own in a folder no one else may write. Each is refused with
// the file's name, and nothing is read, written or made.
TEST(ClientFileRules, AnotherUsersLinkAndASharedSecondNameAreNotTheClientsOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a link of another user, which only root can make";
  ScratchDir dir;
  write_file("mine", old_record);
  fs::create_symlink("mine", "RET1.DAT");
  fs::create_symlink("missing", "RET2.DAT");
  fs::create_directory("sub");
  fs::create_symlink("..", "sub/up");
  fs::create_symlink("sub/up/mine", "RET3.DAT");  // another user's link on the way
  for (const char* link : {"RET1.DAT", "RET2.DAT", "sub/up"})
    ASSERT_EQ(::lchown(link, unprivileged_id, unprivileged_id), 0);
  for (const char* name : {"RET1.DAT", "RET2.DAT", "RET3.DAT"}) {
    const std::string refused = std::string("Not the client's own file (") + name + ")";
    EXPECT_EQ(failing_read(name, 4).text(), refused);
    EXPECT_EQ(failing_write(name, "new").text(), refused);
    try {
      check_record_writable(name);
      ADD_FAILURE() << name << " passed the check";
    } catch (const FatalFault& fault) {
      EXPECT_EQ(fault.text(), refused);
    }
  }
  EXPECT_EQ(file_bytes("mine"), old_record);
  EXPECT_FALSE(fs::exists("missing"));
  // A second name, in a folder that others may write.
  fs::create_hard_link("mine", "RET4.DAT");
  ASSERT_EQ(::chmod(".", 01777), 0);
  EXPECT_EQ(failing_write("RET4.DAT", "new").text(), "Not the client's own file (RET4.DAT)");
  EXPECT_EQ(failing_read("RET4.DAT", 4).text(), "Not the client's own file (RET4.DAT)");
  ASSERT_EQ(::chmod(".", 0755), 0);
  EXPECT_EQ(file_bytes("mine"), old_record);
}

TEST(ClientFileRules, ALinkLoopIsRefusedWithoutWaiting) {
  ScratchDir dir;
  fs::create_symlink("RET2.DAT", "RET1.DAT");
  fs::create_symlink("RET1.DAT", "RET2.DAT");
  EXPECT_EQ(failing_read("RET1.DAT", 4).text(), "Too many symbolic links (RET1.DAT)");
  EXPECT_EQ(failing_write("RET2.DAT", "new").text(), "Too many symbolic links (RET2.DAT)");
}

// The record and at most 64 KiB after it are copied to the new file; a
// longer tail is kept where it is by writing the record in place.
TEST(WriteRecord, ALongTailIsKeptByWritingInPlace) {
  ScratchDir dir;
  for (const std::size_t tail : {std::size_t(65536), std::size_t(65537)}) {
    SCOPED_TRACE(tail);
    write_file("RET2.DAT", "old" + std::string(tail, 't'));
    const ino_t before = inode_of("RET2.DAT");
    write_record("RET2.DAT", "new");
    EXPECT_EQ(file_bytes("RET2.DAT"), "new" + std::string(tail, 't'));
    EXPECT_EQ(inode_of("RET2.DAT") == before, tail > 65536);
  }
}

TEST(WriteRecord, FileWithASecondNameIsWrittenUnderBoth) {
  ScratchDir dir;
  write_file("RET1.DAT", old_record);
  fs::create_hard_link("RET1.DAT", "BACKUP.DAT");
  write_record("RET1.DAT", "new");
  EXPECT_EQ(file_bytes("RET1.DAT"), "new record, longer than the new one");
  EXPECT_EQ(file_bytes("BACKUP.DAT"), "new record, longer than the new one");
}

TEST(WriteRecord, AnythingButAPlainFileIsRefusedWithoutWaiting) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo("RET1.DAT", 0644), 0);  // nobody reads it: a write would wait for ever
  fs::create_symlink("/dev/null", "RET2.DAT");
  for (const char* name : {"RET1.DAT", "RET2.DAT"}) {
    EXPECT_EQ(failing_write(name, "new").text(), std::string("Not a regular file (") + name + ")");
  }
  EXPECT_TRUE(fs::is_fifo("RET1.DAT"));
  EXPECT_TRUE(fs::is_symlink("RET2.DAT"));
}

TEST(FloatField, LittleEndianInTheFirstFourBytesThenSpaces) {
  struct Case {
    float value;
    std::size_t width;
    const char* bytes;
  } cases[] = {
      {5, 4, "00 00 A0 40"},
      {62, 6, "00 00 78 42 20 20"},
      {-1, 8, "00 00 80 BF 20 20 20 20"},
      {0, 10, "00 00 00 00 20 20 20 20 20 20"},
      {NAN, 4, "00 00 00 00"},
      {INFINITY, 4, "FF FF 7F 7F"},
      {-INFINITY, 6, "FF FF 7F FF 20 20"},
  };
  for (const auto& c : cases) {
    std::string record(c.width + 2, '*');
    put_float(record, 1, c.width, c.value);
    EXPECT_EQ(record, "*" + hex_bytes(c.bytes) + "*") << "value " << c.value;
  }
}

TEST(FloatField, ReadsTheFirstFourBytesAndIgnoresTheRest) {
  struct Case {
    const char* bytes;
    float value;
  } cases[] = {
      {"00 00 A0 40 FF FF", 5},
      {"00 00 78 42 20 20", 62},
      {"00 00 00 00", 0},
      {"00 00 C0 7F", 0},           // NaN
      {"00 00 80 7F", FLT_MAX},     // infinity
      {"00 00 80 FF 41", -FLT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(get_float(hex_bytes(c.bytes), 0), c.value) << c.bytes;
}

// A field is decoded in line with a quick test of its exponent, as a value
// or straight into the field; both must give exactly what stored() gives
// the value the four bytes hold, for every kind of value: every exponent,
// both signs, NaNs of every payload, subnormals.
TEST(FloatField, QuickDecodeAgreesWithStoredOverEveryKindOfValue) {
  const auto slow = [](std::uint32_t bits) {
    return std::bit_cast<std::uint32_t>(stored(double(std::bit_cast<float>(bits))));
  };
  const auto quick = [](std::uint32_t bits) {
    const char bytes[4] = {char(bits & 0xFF), char((bits >> 8) & 0xFF), char((bits >> 16) & 0xFF), char(bits >> 24)};
    return std::bit_cast<std::uint32_t>(float_at(bytes));
  };
  const auto quick_into_field = [](std::uint32_t bits) {
    const char bytes[4] = {char(bits & 0xFF), char((bits >> 8) & 0xFF), char((bits >> 16) & 0xFF), char(bits >> 24)};
    float field = 12345.0f;
    take_float_at(field, bytes);
    return std::bit_cast<std::uint32_t>(field);
  };
  std::vector<std::uint32_t> patterns = {0x00000000, 0x80000000, 0x00000001, 0x807FFFFF, 0x00800000, 0x7F7FFFFF,
                                         0xFF7FFFFF, 0x7F800000, 0xFF800000, 0x7F800001, 0x7FC00000, 0xFFFFFFFF,
                                         0x7FBFFFFF, 0x3F800000, 0x42C60000};
  // Every exponent with both signs and a spread of mantissas.
  for (std::uint32_t exponent = 0; exponent < 256; ++exponent)
    for (std::uint32_t sign : {0u, 1u})
      for (std::uint32_t mantissa : {0u, 1u, 0x400000u, 0x7FFFFFu, 0x123457u})
        patterns.push_back(sign << 31 | exponent << 23 | mantissa);
  // And a walk over the whole range with an odd step.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) patterns.push_back(std::uint32_t(bits));
  for (std::uint32_t bits : patterns) {
    ASSERT_EQ(quick(bits), slow(bits)) << std::hex << bits;
    ASSERT_EQ(quick_into_field(bits), slow(bits)) << std::hex << bits;
  }
}

TEST(Int16Field, EveryValueReadsFromItsTwoBytes) {
  for (int value = -32768; value <= 32767; ++value) {
    const auto bits = std::uint16_t(value);
    const char bytes[2] = {char(bits & 0xFF), char(bits >> 8)};
    ASSERT_EQ(int16_at(bytes), value);
  }
}

TEST(FloatField, WrittenAndReadBackBitIdentical) {
  for (float value : {0.1f, -0.0f, 1e-40f, 65.25f, 3.4e38f, -123456.789f}) {
    std::string record(6, '\0');
    put_float(record, 0, 6, value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(get_float(record, 0)), std::bit_cast<std::uint32_t>(value));
  }
}

}  // namespace
