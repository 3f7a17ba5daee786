#include "data/record_file.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/fatal_fault.hpp"
#include "support/scratch_dir.hpp"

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

TEST(ReadRecord, UnreadableFileIsAFault) {
  ScratchDir dir;
  fs::create_directory("RET2.DAT");
  EXPECT_THROW(read_record("RET2.DAT", 108), FatalFault);
}

TEST(WriteRecord, ReplacesTheWholeFileAndLeavesNoTemporary) {
  ScratchDir dir;
  write_file("RET1.DAT", old_record);
  write_record("RET1.DAT", "new");
  EXPECT_EQ(file_bytes("RET1.DAT"), "new");
  EXPECT_FALSE(fs::exists("RET1.DAT.new"));
  write_record("RET9.DAT", std::string("\0\x01 ", 3));  // an absent file is created
  EXPECT_EQ(file_bytes("RET9.DAT"), std::string("\0\x01 ", 3));
}

TEST(WriteRecord, StaleTemporaryFromAKilledRunIsOverwritten) {
  ScratchDir dir;
  write_file("RET1.DAT.new", "left over by a run that was killed");
  write_record("RET1.DAT", "new");
  EXPECT_EQ(file_bytes("RET1.DAT"), "new");
  EXPECT_FALSE(fs::exists("RET1.DAT.new"));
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
  EXPECT_EQ(file_bytes("RET3.DAT"), "new");
  EXPECT_FALSE(fs::exists(fs::symlink_status("RET3.DAT.new")));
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
  EXPECT_EQ(fault.text(), "Device I/O error");
  EXPECT_EQ(file_bytes("RET2.DAT"), old_record);
  EXPECT_FALSE(fs::exists("RET2.DAT.new"));
}

TEST(WriteRecord, FailedRenameRemovesTheTemporary) {
  ScratchDir dir;
  fs::create_directory("RET4.DAT");  // nothing can be renamed over a directory
  failing_write("RET4.DAT", std::string(80, 'x'));
  EXPECT_TRUE(fs::is_directory("RET4.DAT"));
  EXPECT_FALSE(fs::exists("RET4.DAT.new"));
}

TEST(WriteRecord, WriteProtectedFileIsRefusedNotReplaced) {
  ScratchDir dir;
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through any protection";
  write_file("RET1.DAT", old_record);
  ASSERT_EQ(::chmod("RET1.DAT", 0444), 0);
  EXPECT_EQ(failing_write("RET1.DAT", "new").text(), "Permission denied");
  EXPECT_EQ(file_bytes("RET1.DAT"), old_record);
  EXPECT_FALSE(fs::exists("RET1.DAT.new"));
}

TEST(WriteRecord, WriteProtectedDirectoryKeepsTheOldFile) {
  ScratchDir dir;
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through any protection";
  write_file("RET1.DAT", old_record);
  ASSERT_EQ(::chmod(".", 0555), 0);
  FatalFault fault = failing_write("RET1.DAT", "new");
  ::chmod(".", 0755);
  EXPECT_EQ(fault.text(), "Permission denied");
  EXPECT_EQ(file_bytes("RET1.DAT"), old_record);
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

TEST(FloatField, WrittenAndReadBackBitIdentical) {
  for (float value : {0.1f, -0.0f, 1e-40f, 65.25f, 3.4e38f, -123456.789f}) {
    std::string record(6, '\0');
    put_float(record, 0, 6, value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(get_float(record, 0)), std::bit_cast<std::uint32_t>(value));
  }
}

}  // namespace
