/*
 * Checks how the control values go to and from OPNS.CTR, by comparing them with file bytes written
 * out in hexadecimal. The tests give no path: each ScratchDir supplies the current directory and
 * so has to be made before the first read or write. A complete file is 27 bytes of 16-bit numbers,
 * low byte first, at offsets 0, 2, 4, 6, 8, 13, 15, 17, 21 and 25, with padding in the gaps.
 * Reading accepts a missing or short file and takes what is absent as zero; writing gives the full
 * length.
 */
#include "flow/control_file.hpp"

#include <gtest/gtest.h>

#include <iterator>

#include "support/scratch_dir.hpp"

namespace {

TEST(ControlFile, AbsentFileIsCreatedEmptyAndReadsZeros) {
  ScratchDir dir;
  ControlValues ctl;
  // Set to something other than zero first, so that a read which left the field alone would be
  // noticed.
  ctl.run_mode = RunMode::regular;
  read_control_file(ctl);
  EXPECT_TRUE(std::filesystem::exists("OPNS.CTR"));
  // Reading creates the file but puts nothing in it: zero bytes long, not 27 zero bytes.
  EXPECT_EQ(file_bytes("OPNS.CTR"), "");
  EXPECT_EQ(ctl.run_mode, RunMode::demonstration);
  EXPECT_EQ(ctl.analysis_mode, AnalysisMode{0});
}

TEST(ControlFile, ShortFileReadsMissingBytesAsZero) {
  ScratchDir dir;
  // Nine bytes, so the file breaks off in the middle of the fifth number: the low byte 0A at
  // offset 8 is there, its high byte is not.
  write_file("OPNS.CTR", hex_bytes("01 00 01 00 06 00 02 00 0A"));
  ControlValues ctl;
  read_control_file(ctl);
  EXPECT_EQ(ctl.entry_mode, EntryMode::assumptions_supplied);
  EXPECT_EQ(ctl.auto_presentation, Presentation::automatic);
  EXPECT_EQ(ctl.module_number, 6);
  EXPECT_EQ(ctl.analysis_mode, AnalysisMode::compare);
  EXPECT_EQ(ctl.presentation_step, 10);  // its high byte is missing: zero
  EXPECT_EQ(ctl.run_mode, RunMode::demonstration);
  EXPECT_EQ(ctl.printer_type, PrinterType::regular);
}

TEST(ControlFile, FieldsReadFromTheirFirstTwoBytesIgnoringPadding) {
  ScratchDir dir;
  // The padding after the eighth and ninth numbers holds letters here instead of spaces. If a
  // field were read wider than two bytes they would change its value; FF FF has to give -1
  // whatever follows.
  write_file("OPNS.CTR", hex_bytes("01 00 00 00 06 00 02 00 0A 00 20 20 20 01 00 04 00 "
                                   "03 00 41 42 FF FF 43 44 01 00"));
  ControlValues ctl;
  read_control_file(ctl);
  EXPECT_EQ(ctl.presentation_step, 10);
  EXPECT_EQ(ctl.partial_load, LoadExtent::partial);
  EXPECT_EQ(ctl.run_mode, RunMode::regular);
  EXPECT_EQ(ctl.module_request, ModuleRequest::returning);
  EXPECT_EQ(ctl.value_9, -1);
  EXPECT_EQ(ctl.printer_type, PrinterType::laser);
}

TEST(ControlFile, WritesTwentySevenBytesWithSpacePadding) {
  ScratchDir dir;
  // The presentation and the partial load are not set below, so their zero bytes in the expected
  // file also depend on the defaults of ControlValues.
  ControlValues ctl;
  ctl.entry_mode = EntryMode::assumptions_supplied;
  ctl.module_number = 6;
  ctl.analysis_mode = AnalysisMode::compare;
  ctl.presentation_step = 10;
  ctl.run_mode = RunMode::regular;
  ctl.module_request = ModuleRequest::returning;
  ctl.value_9 = -2;
  ctl.printer_type = PrinterType::laser;
  write_control_file(ctl);
  EXPECT_EQ(file_bytes("OPNS.CTR"), hex_bytes("01 00 00 00 06 00 02 00 0A 00 20 20 20 00 00 04 00 "
                                              "03 00 20 20 FE FF 20 20 01 00"));
}

TEST(ControlFile, ValuesAreRoundedHalvesToEven) {
  struct Case {
    // The halves show the rule: 2.5 goes down to 2 and 3.5 up to 4, each to the even neighbour.
    // Beyond 16 bits the value stops at the nearest limit: 40000 is stored as 32767, where plain
    // wrapping would give -25536.
    float value;
    int stored;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-0.5f, 0}, {40000, 32767}, {-40000, -32768}};
  for (const auto& c : cases) {
    ScratchDir dir;
    ControlValues ctl;
    ctl.value_9 = c.value;
    write_control_file(ctl);
    // Read into a second object, so the number compared has come from the file and not from the
    // float assigned above.
    ControlValues back;
    read_control_file(back);
    EXPECT_EQ(back.value_9, float(c.stored)) << "written from " << c.value;
  }
}

TEST(ControlFile, ReadThenWriteKeepsEveryValue) {
  ScratchDir dir;
  // The padding is spaces, as the writer puts it, so the whole file can be compared. The bytes 39
  // 30 are 0x3039, which is 12345.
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

// The modes are kept as the numbers the file holds: a value outside the
// named ones, negative or at the ends of the 16-bit range, goes back byte for
// byte, and so do the bytes around it.
TEST(ControlFile, AnyModeValueIsWrittenBackAsItWasRead) {
  struct Case {
    const char* what;
    std::size_t offset;  // where the mode's two bytes stand
    const char* bytes;
    int value;
    // Turns the mode into an int, so that one table can serve fields of different enum types. The
    // lambdas capture nothing and therefore convert to this plain function pointer.
    int (*held)(const ControlValues&);
  } cases[] = {
      {"entry mode 2", 0, "02 00", 2, [](const ControlValues& c) { return int(c.entry_mode); }},
      {"entry mode -1", 0, "FF FF", -1, [](const ControlValues& c) { return int(c.entry_mode); }},
      {"presentation 2", 2, "02 00", 2, [](const ControlValues& c) { return int(c.auto_presentation); }},
      {"analysis mode 0", 6, "00 00", 0, [](const ControlValues& c) { return int(c.analysis_mode); }},
      {"analysis mode 3", 6, "03 00", 3, [](const ControlValues& c) { return int(c.analysis_mode); }},
      {"analysis mode -1", 6, "FF FF", -1, [](const ControlValues& c) { return int(c.analysis_mode); }},
      {"analysis mode 32767", 6, "FF 7F", 32767, [](const ControlValues& c) { return int(c.analysis_mode); }},
      {"analysis mode -32768", 6, "00 80", -32768, [](const ControlValues& c) { return int(c.analysis_mode); }},
      {"partial load 7", 13, "07 00", 7, [](const ControlValues& c) { return int(c.partial_load); }},
      {"run mode 1", 15, "01 00", 1, [](const ControlValues& c) { return int(c.run_mode); }},
      {"run mode 5", 15, "05 00", 5, [](const ControlValues& c) { return int(c.run_mode); }},
      {"run mode -4", 15, "FC FF", -4, [](const ControlValues& c) { return int(c.run_mode); }},
      {"run mode 256", 15, "00 01", 256, [](const ControlValues& c) { return int(c.run_mode); }},
      {"module request 5", 17, "05 00", 5, [](const ControlValues& c) { return int(c.module_request); }},
      {"module request -1", 17, "FF FF", -1, [](const ControlValues& c) { return int(c.module_request); }},
      {"module request 1000", 17, "E8 03", 1000, [](const ControlValues& c) { return int(c.module_request); }},
      {"printer type 2", 25, "02 00", 2, [](const ControlValues& c) { return int(c.printer_type); }},
      {"printer type -1", 25, "FF FF", -1, [](const ControlValues& c) { return int(c.printer_type); }},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::string original = hex_bytes(
        "01 00 00 00 06 00 02 00 0A 00 20 20 20 00 00 04 00 "
        "03 00 20 20 FE FF 20 20 01 00");
    // Exactly two bytes are exchanged, so the length and the other fields stay as they were. For
    // "module request 1000" offset 17 gets E8 03, which is 0x03E8. Run mode 256, stored as 00 01,
    // would read as 0 if the high byte were lost.
    original.replace(c.offset, 2, hex_bytes(c.bytes));
    write_file("OPNS.CTR", original);
    ControlValues ctl;
    read_control_file(ctl);
    EXPECT_EQ(c.held(ctl), c.value) << c.what;
    write_control_file(ctl);
    EXPECT_EQ(file_bytes("OPNS.CTR"), original) << c.what;
  }
}

// The two meanings of a regular run: any run mode but 0 keeps the client's
// files, only 4 prints the client's name.
TEST(ControlFile, RunModesDemonstrationAndTitledClientRun) {
  // The two answers are not opposites: 1, 3, 5 and the negative modes are neither a demonstration
  // nor a titled run. Code that needs one of them cannot test for the absence of the other.
  struct Case {
    int value;
    bool demonstration;
    bool titled;
  } cases[] = {{0, true, false},  {4, false, true},   {1, false, false},     {3, false, false},
               {5, false, false}, {-4, false, false}, {-32768, false, false}};
  for (const auto& c : cases) {
    const RunMode mode = RunMode(std::int16_t(c.value));
    EXPECT_EQ(demonstration_run(mode), c.demonstration) << c.value;
    EXPECT_EQ(titled_client_run(mode), c.titled) << c.value;
  }
}

}  // namespace
