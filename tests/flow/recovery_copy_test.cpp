// The recovery copy's file: what it holds, how a damaged one is told and set
// aside, and when a session writes and removes it.
#include "flow/recovery_copy.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>

#include "console/fatal_fault.hpp"
#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "flow/steps.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

namespace fs = std::filesystem;

Session edited_client() {
  Session s;
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = AnalysisMode::compare;
  s.client.current_age = 55;
  s.current.retirement_age = 62;
  s.current.desired_income = 6000;
  s.proposed.desired_income = 6500;
  s.proposed.annuity_amount = 1234;
  s.current.inflation_rate = 5;
  return s;
}

// 2027-01-03 05:10 UTC; the stamp is local time, so only its form is fixed.
constexpr std::time_t kept_at = 1799219400;

std::string records_of(const Session& s) {
  std::string records;
  for (int file = 1; file <= 5; ++file) records += data_record(s, file);
  return records;
}

TEST(RecoveryCopy, HoldsItsStampAndTheFiveRecordsInTheirOwnLayouts) {
  const Session s = edited_client();
  const std::string bytes = recovery_copy_bytes(s, KeptBecause::hang_up, kept_at);
  const std::size_t header_end = bytes.find("records 44 108 84 80 60\n");
  ASSERT_NE(header_end, std::string::npos) << bytes;
  const std::string header = bytes.substr(0, header_end);
  EXPECT_TRUE(header.starts_with("VORNA RECOVERY COPY 1\nkept 20")) << header;
  EXPECT_TRUE(header.ends_with("\nwhy hang-up\nmode 2\n")) << header;
  const std::string body = bytes.substr(header_end + std::string("records 44 108 84 80 60\n").size());
  EXPECT_EQ(body, records_of(s) + "end\n");

  const auto copy = parse_recovery_copy(bytes);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->why, KeptBecause::hang_up);
  EXPECT_EQ(copy->mode, AnalysisMode::compare);
  EXPECT_EQ(copy->kept_at.size(), std::string("2027-01-03 05:10").size());
  for (int file = 1; file <= 5; ++file) EXPECT_EQ(copy->records[std::size_t(file - 1)], data_record(s, file));
}

// A later version may add lines before the records and give other reasons:
// the lines are skipped, the reason read as an end without a save.
TEST(RecoveryCopy, ALaterVersionsLinesAndReasonsAreReadAsWellAsTheyCanBe) {
  const Session s = edited_client();
  std::string bytes = recovery_copy_bytes(s, KeptBecause::interrupt, kept_at);
  bytes.replace(0, std::string("VORNA RECOVERY COPY 1").size(), "VORNA RECOVERY COPY 2");
  bytes.replace(bytes.find("why interrupt"), std::string("why interrupt").size(), "why power-cut\nuser jo");
  const auto copy = parse_recovery_copy(bytes);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->why, KeptBecause::unknown);
  EXPECT_EQ(kept_because_text(copy->why), "THE SESSION ENDED WITHOUT SAVING");
  EXPECT_EQ(copy->records[1], data_record(s, 2));
}

TEST(RecoveryCopy, ADamagedCopyIsNoCopy) {
  const std::string good = recovery_copy_bytes(edited_client(), KeptBecause::fault, kept_at);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another file", "RET1.DAT is not this\n"},
      {"no version", "VORNA RECOVERY COPY \n" + good.substr(good.find('\n') + 1)},
      {"cut in the records", good.substr(0, good.size() - 40)},
      {"no last line", good.substr(0, good.size() - 4)},
      {"a byte too many", good.substr(0, good.size() - 4) + "x" + "end\n"},
      {"records of another layout", [&] {
         std::string other = good;
         other.replace(other.find("records 44"), 10, "records 48");
         return other;
       }()},
      {"no records line", good.substr(0, good.find("records"))},
  };
  for (const auto& c : cases) EXPECT_FALSE(parse_recovery_copy(c.bytes).has_value()) << c.what;
  EXPECT_TRUE(parse_recovery_copy(good).has_value());
  // A shorter copy written over a longer one: the longer one's end stays.
  EXPECT_TRUE(parse_recovery_copy(good + "ffer copy\nend\n").has_value());
}

// Damaged or no plain file at all: renamed aside, never loaded, and the
// next look finds nothing.
TEST(RecoveryCopy, ADamagedCopyIsSetAsideUnderItsOwnName) {
  ScratchDir dir;
  write_file(recovery_copy_name, "VORNA RECOVERY COPY 1\nkept 2027-01-03 05:10\n");
  EXPECT_EQ(find_recovery_copy().found, FoundCopy::damaged);
  EXPECT_FALSE(fs::exists(recovery_copy_name));
  EXPECT_EQ(file_bytes(damaged_recovery_copy_name), "VORNA RECOVERY COPY 1\nkept 2027-01-03 05:10\n");
  EXPECT_EQ(find_recovery_copy().found, FoundCopy::none);
  // Not a plain file: set aside as well (over the earlier damaged one).
  fs::remove(damaged_recovery_copy_name);
  fs::create_directory(recovery_copy_name);
  EXPECT_EQ(find_recovery_copy().found, FoundCopy::damaged);
  EXPECT_TRUE(fs::is_directory(damaged_recovery_copy_name));
}

// An answer that changes nothing keeps no copy; one that changes the record
// writes it; changed back, the copy goes. Only in regular mode.
TEST(RecoveryCopy, WrittenWhileTheAnswersDifferFromTheSavedOnes) {
  ScratchDir dir;
  Session s = edited_client();
  note_saved_set(s);
  before_answer(s);
  note_answer_and_keep_copy(s);
  EXPECT_FALSE(fs::exists(recovery_copy_name));
  s.current.desired_income = 7000;
  note_answer_and_keep_copy(s);
  ASSERT_TRUE(fs::exists(recovery_copy_name));
  const auto copy = parse_recovery_copy(file_bytes(recovery_copy_name));
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->why, KeptBecause::answer);
  Session taken;
  take_data_record(taken, 2, copy->records[1]);
  EXPECT_EQ(taken.current.desired_income, 7000);
  s.current.desired_income = 6000;
  note_answer_and_keep_copy(s);
  EXPECT_FALSE(fs::exists(recovery_copy_name));

  Session demo = edited_client();
  demo.ctl.run_mode = RunMode::demonstration;
  before_answer(demo);
  demo.current.desired_income = 9000;
  note_answer_and_keep_copy(demo);
  keep_recovery_copy(demo, KeptBecause::interrupt);
  EXPECT_FALSE(fs::exists(recovery_copy_name));
}

}  // namespace

namespace {

// A screen that takes `room` bytes and then fails, as a terminal that has
// gone does.
class ScreenThatFails : public std::streambuf {
 public:
  explicit ScreenThatFails(std::size_t room) : room_(room) {}

 protected:
  int overflow(int c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    if (std::size_t(n) > room_) {
      room_ = 0;
      return 0;
    }
    room_ -= std::size_t(n);
    return n;
  }

 private:
  std::size_t room_;
};

const std::string edit_income = "2\nH3\n6000\n\n\n2\n";
const std::string prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";

// A fatal fault after the start (the screen fails) ends the run, and the
// work is kept with it; the next start offers it back, and taken back it is
// the record of before the fault.
TEST(RecoveryCopy, AFaultThatEndsTheRunKeepsTheWork) {
  ScratchDir dir;
  save_regular_client(client_of_55());
  // Where the last prompt starts on the screen: the screen fails there.
  std::size_t last_prompt = 0;
  {
    ScriptedRun run(edit_income + "3\n");
    run.run();
    last_prompt = run.screen_stream.str().rfind(prompt);
    ASSERT_NE(last_prompt, std::string::npos);
    fs::remove(recovery_copy_name);
  }
  save_regular_client(client_of_55());
  ScreenThatFails failing(last_prompt);
  std::ostream screen(&failing);
  std::istringstream keys(edit_income + "3\n");
  PrinterCapture printer;
  Console console({keys, screen, false, false}, printer);
  Session s;
  try {
    run_module(s, console);
    ADD_FAILURE() << "the run went on without a screen";
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.text(), "Screen write fault");
    EXPECT_EQ(fault.place(), "run_options_menu");
  }
  EXPECT_EQ(keys.tellg(), std::streampos(std::streamoff(edit_income.size()))) << "the answers read";
  const auto copy = parse_recovery_copy(file_bytes(recovery_copy_name));
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->why, KeptBecause::fault);

  ScriptedRun next("1\n");
  EXPECT_THROW(next.run(), FatalFault);
  EXPECT_NE(next.screen_stream.str().find("A FAULT ENDED THE SESSION\n"), std::string::npos);
  EXPECT_EQ(next.session.current.desired_income, 6000);
  EXPECT_NE(next.screen_stream.str().find("MONTHLY INCOME IN CURRENT DOLLARS:........ $    6,000\n"), std::string::npos)
      << next.screen_stream.str();
}

}  // namespace
