#include "flow/control_file.hpp"

#include <gtest/gtest.h>

#include <iterator>

#include "support/scratch_dir.hpp"

namespace {

TEST(ControlFile, AbsentFileIsCreatedEmptyAndReadsZeros) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.run_mode = 4;
  read_control_file(ctl);
  EXPECT_TRUE(std::filesystem::exists("OPNS.CTR"));
  EXPECT_EQ(file_bytes("OPNS.CTR"), "");
  EXPECT_EQ(ctl.run_mode, 0);
  EXPECT_EQ(ctl.analysis_mode, 0);
}

TEST(ControlFile, ShortFileReadsMissingBytesAsZero) {
  ScratchDir dir;
  write_file("OPNS.CTR", hex_bytes("01 00 01 00 06 00 02 00 0A"));
  ControlValues ctl;
  read_control_file(ctl);
  EXPECT_EQ(ctl.entry_mode, 1);
  EXPECT_EQ(ctl.auto_presentation, 1);
  EXPECT_EQ(ctl.module_number, 6);
  EXPECT_EQ(ctl.analysis_mode, 2);
  EXPECT_EQ(ctl.presentation_step, 10);  // its high byte is missing: zero
  EXPECT_EQ(ctl.run_mode, 0);
  EXPECT_EQ(ctl.printer_type, 0);
}

TEST(ControlFile, FieldsReadFromTheirFirstTwoBytesIgnoringPadding) {
  ScratchDir dir;
  write_file("OPNS.CTR", hex_bytes("01 00 00 00 06 00 02 00 0A 00 20 20 20 01 00 04 00 "
                                   "03 00 41 42 FF FF 43 44 01 00"));
  ControlValues ctl;
  read_control_file(ctl);
  EXPECT_EQ(ctl.presentation_step, 10);
  EXPECT_EQ(ctl.partial_load, 1);
  EXPECT_EQ(ctl.run_mode, 4);
  EXPECT_EQ(ctl.module_request, 3);
  EXPECT_EQ(ctl.value_9, -1);
  EXPECT_EQ(ctl.printer_type, 1);
}

TEST(ControlFile, WritesTwentySevenBytesWithSpacePadding) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.entry_mode = 1;
  ctl.module_number = 6;
  ctl.analysis_mode = 2;
  ctl.presentation_step = 10;
  ctl.run_mode = 4;
  ctl.module_request = 3;
  ctl.value_9 = -2;
  ctl.printer_type = 1;
  write_control_file(ctl);
  EXPECT_EQ(file_bytes("OPNS.CTR"), hex_bytes("01 00 00 00 06 00 02 00 0A 00 20 20 20 00 00 04 00 "
                                              "03 00 20 20 FE FF 20 20 01 00"));
}

TEST(ControlFile, ValuesAreRoundedHalvesToEven) {
  struct Case {
    float value;
    int stored;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-0.5f, 0}, {40000, 32767}, {-40000, -32768}};
  for (const auto& c : cases) {
    ScratchDir dir;
    ControlValues ctl;
    ctl.value_9 = c.value;
    write_control_file(ctl);
    ControlValues back;
    read_control_file(back);
    EXPECT_EQ(back.value_9, float(c.stored)) << "written from " << c.value;
  }
}

TEST(ControlFile, ReadThenWriteKeepsEveryValue) {
  ScratchDir dir;
  const std::string original = hex_bytes("00 00 01 00 05 00 01 00 07 00 20 20 20 00 00 04 00 "
                                         "01 00 20 20 39 30 20 20 02 00");
  write_file("OPNS.CTR", original);
  ControlValues ctl;
  read_control_file(ctl);
  write_control_file(ctl);
  EXPECT_EQ(file_bytes("OPNS.CTR"), original);
  // No temporary is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

}  // namespace
