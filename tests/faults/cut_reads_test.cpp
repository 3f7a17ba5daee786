// A read of a file may take less than it asked for, or be interrupted by a
// signal before it takes anything, and neither is a fault: the module reads
// on until it has the record. A regular client's session whose every read
// is cut short (by the fault library) shows the same screens and leaves the
// same files as one whose reads take all they ask for; so does the save,
// which reads what follows a record in its file to write it again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "faults/fault_run.hpp"
#include "support/program_run.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Two reloads (any other answer at the options prompt reads the saved set
// again), then a desired income of 6000 (H3) and the save, made from the
// record as the reads left it.
const std::string reloads_edit_and_save = "8\n7\n2\nH3\n6000\n\n\n2\n5\n";

const std::vector<std::string> client_files = {"OPNS.CTR", "RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT"};

struct Outcome {
  ProgramResult result;
  std::vector<std::string> files;
};

// The session in a folder of its own, its reads cut as `cut` says ("" for
// reads that take all): its screen and the client's files after it.
Outcome session_with_reads(const std::string& cut) {
  ScratchDir dir;
  save_regular_client(client_of_55());
  // Bytes after the records, which the save keeps.
  for (const char* file : {"RET2.DAT", "RET4.DAT"}) {
    std::ofstream tail(file, std::ios::binary | std::ios::app);
    for (int i = 0; i < 40; ++i) tail << "after the record " << i << '\n';
  }
  RunOptions options;
  if (!cut.empty()) {
    options.preload = RETPLAN_WRITE_FAULTS;
    options.environment.push_back("RETPLAN_CUT_READS=" + cut);
    options.environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  }
  Outcome outcome;
  outcome.result = run_program(dir.path(), reloads_edit_and_save, options);
  outcome.files = files_now(dir.path(), client_files);
  return outcome;
}

TEST(CutReads, ReloadsAndTheSaveReadOnUntilEachRecordIsWhole) {
  const Outcome plain = session_with_reads("");
  ASSERT_EQ(plain.result.exit_status, 0) << plain.result.errors;
  // The client's figures are on the screen, so a record read in part would show.
  ASSERT_NE(plain.result.screen.find("RETIREMENT AGE:....  62"), std::string::npos) << plain.result.screen;
  for (const char* cut : {"bytes", "interrupted", "bytes,interrupted"}) {
    SCOPED_TRACE(cut);
    const Outcome cut_short = session_with_reads(cut);
    EXPECT_EQ(cut_short.result.exit_status, 0);
    EXPECT_EQ(cut_short.result.errors, "");
    EXPECT_EQ(cut_short.result.screen, plain.result.screen);
    EXPECT_EQ(cut_short.files, plain.files);
  }
}

}  // namespace
