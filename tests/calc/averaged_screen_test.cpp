// Averaging as the module screen shows it after a load: the figures of the
// first screen and of every later one, with no change of data in between.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "data/data_files.hpp"
#include "data/data_records.hpp"
#include "flow/module_screen.hpp"
#include "support/mode_names.hpp"
#include "support/sample_client.hpp"
#include "support/scratch_dir.hpp"
#include "support/transcript.hpp"

namespace {

// The sample client's questionnaire as an adviser would have saved it.
Session saved_sample(AnalysisMode analysis_mode) {
  Session s = saved_sample_client();
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = analysis_mode;
  return s;
}

// Saves the set, loads it into a fresh record as a regular start does, and
// draws the module screen `draws` times; one entry of lines per drawing.
std::vector<std::vector<std::string>> load_and_draw(const Session& saved, int draws) {
  for (int file = 1; file <= 5; ++file) write_data_file(saved, file);
  Session s;
  s.ctl = saved.ctl;
  std::istringstream keyboard;
  std::ostringstream screen;
  StringPrinter printer;
  Console console({keyboard, screen, false, false}, printer);
  load_analysis(s, console);
  std::vector<std::vector<std::string>> drawings;
  for (int i = 0; i < draws; ++i) {
    const std::size_t start = screen.str().size();
    show_module_screen(s, console);
    const auto parts = split_at_form_feeds(screen.str().substr(start));
    drawings.push_back(lines_of(parts.back()));
  }
  return drawings;
}

std::string line_starting(const std::vector<std::string>& lines, const std::string& label) {
  for (const auto& line : lines) {
    if (line.rfind(label, 0) == 0) return line;
  }
  return "";
}

// The retirement age on file (64) is not the one saved when averaging to 85
// was chosen (62). The income is averaged over (85 + 64) / 2 - 55 = 19.5
// years, 5500 x 1.05^19.5 = 14241.2; the age goes back to 62, so the
// sources grow over 7 years as in the plain sample: total 7667.02;
// shortfall 6578.44, capital 6578.44 x 1200 / 6.5 = 1214481.2,
// lump sum 1214481.2 / 1.065^7 = 781050.
TEST(AveragedScreen, StaleSavedAgeGivesTheSameFiguresOnEveryScreen) {
  ScratchDir dir;
  Session saved = saved_sample(AnalysisMode::current);
  saved.current.retirement_age = 64;
  saved.current.average_to_age = 85;
  saved.current.retirement_age_entered = 62;
  saved.current.retirement_age_before_average = 62;

  const auto drawings = load_and_draw(saved, 2);
  for (const auto& lines : drawings) {
    EXPECT_EQ(line_starting(lines, "CURRENT AGE:"), "CURRENT AGE:..  55          RETIREMENT AGE:....  62 ");
    EXPECT_EQ(line_starting(lines, "                            YEARS TO GO:"),
              "                            YEARS TO GO:.......  7 ");
    EXPECT_EQ(line_starting(lines, "MONTHLY INCOME IN FUTURE"), "MONTHLY INCOME IN FUTURE DOLLARS:          $   14,241");
    EXPECT_EQ(line_starting(lines, "         TOTAL FUTURE"), "         TOTAL FUTURE INCOME AMOUNTS:..... $    7,667");
    EXPECT_EQ(line_starting(lines, "LUMP-SUM NOW"), "LUMP-SUM NOW TO INVEST:.................. $   781,050");
  }
}

// Data sets as the module saves them: ages below, at and above the
// retirement ages, averaging on, off and left from an earlier choice, in
// both modes. A second drawing with nothing changed must match the first.
TEST(AveragedScreen, SecondDrawingMatchesTheFirstWhateverWasLoaded) {
  struct Averaging {
    float retirement_age, average_to_age, saved_age;
  };
  const Averaging averagings[] = {
      {62, 0, 0},  {62, 85, 62}, {64, 85, 62}, {70, 68, 62}, {62, 62, 62},
      {50, 80, 50}, {50, 0, 0},  {62.5f, 90, 62.5f}, {58, 85, 60},
  };
  const float current_ages[] = {55, 45};
  for (AnalysisMode mode : {AnalysisMode::current, AnalysisMode::compare}) {
    for (float age : current_ages) {
      for (const Averaging& cur : averagings) {
        for (const Averaging& pro : averagings) {
          ScratchDir dir;
          Session saved = saved_sample(mode);
          saved.client.current_age = age;
          saved.current.retirement_age = cur.retirement_age;
          saved.current.average_to_age = cur.average_to_age;
          saved.current.retirement_age_entered = saved.current.retirement_age_before_average = cur.saved_age;
          saved.proposed.retirement_age = pro.retirement_age;
          saved.proposed.average_to_age = pro.average_to_age;
          saved.proposed.retirement_age_entered = saved.proposed.retirement_age_before_average = pro.saved_age;
          const auto drawings = load_and_draw(saved, 3);
          EXPECT_EQ(drawings[1], drawings[0])
              << "mode " << mode << ", age " << age << ", current " << cur.retirement_age << "/"
              << cur.average_to_age << "/" << cur.saved_age << ", proposed " << pro.retirement_age << "/"
              << pro.average_to_age << "/" << pro.saved_age;
          EXPECT_EQ(drawings[2], drawings[1]);
        }
      }
    }
  }
}


// The first line where two drawings part, for the failure message.
std::string first_difference(const std::vector<std::string>& first, const std::vector<std::string>& second) {
  for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
    if (first[i] != second[i]) return "\n  first:  " + first[i] + "\n  second: " + second[i];
  }
  return "\n  (lengths differ)";
}

// Loaded data of every kind the module keeps on file or in memory: the age
// marker 99, an H(1) answer apart from the stored age, saved ages apart from
// each other and above, below or at the retirement age, a partial load, both
// modes, the demonstration mode and an annuity in effect with its saved
// capital. Each kind of load meets every column setting in turn, once in the
// CURRENT column and once in the PROPOSED one beside another setting.
TEST(AveragedScreen, SecondDrawingMatchesTheFirstForEveryKindOfLoadedData) {
  struct Ages {
    float retirement_age, average_to_age, entered, before_average;
  };
  const Ages column_ages[] = {
      {62, 0, 0, 0},    {62, 85, 62, 62}, {62, 85, 60, 64}, {62, 85, 64, 60}, {62, 85, 62, 58},
      {62, 85, 58, 62}, {62, 85, 66, 66}, {62, 60, 58, 58}, {62, 85, 85, 62},
  };
  constexpr std::size_t settings = std::size(column_ages);
  struct Client {
    float current_age, age_input;
  };
  const Client clients[] = {{55, 0}, {99, 0}, {55, 60}, {99, 57}, {55, 99}};
  for (AnalysisMode mode : {AnalysisMode::current, AnalysisMode::compare}) {
    for (RunMode run_mode : {RunMode::regular, RunMode::demonstration}) {
      for (float partial : {0.0f, 1.0f}) {
        for (float annuity : {0.0f, 1.0f}) {
          for (const Client& client : clients) {
            for (std::size_t i = 0; i < settings; ++i) {
              const Ages& cur = column_ages[i];
              const Ages& pro = column_ages[(i + 1 + i % 2) % settings];
              ScratchDir dir;
              Session saved = saved_sample(mode);
              saved.ctl.run_mode = run_mode;
              saved.ctl.partial_load = load_extent_numbered(partial);
              saved.state.annuity_active = annuity;
              if (annuity != 0) {
                saved.proposed.annuity_amount = 250000;
                saved.proposed.capital_needed = 600000;
              }
              saved.client.current_age = client.current_age;
              saved.client.age_input = client.age_input;
              saved.current.retirement_age = cur.retirement_age;
              saved.current.average_to_age = cur.average_to_age;
              saved.current.retirement_age_entered = cur.entered;
              saved.current.retirement_age_before_average = cur.before_average;
              saved.proposed.retirement_age = pro.retirement_age;
              saved.proposed.average_to_age = pro.average_to_age;
              saved.proposed.retirement_age_entered = pro.entered;
              saved.proposed.retirement_age_before_average = pro.before_average;
              const auto drawings = load_and_draw(saved, 3);
              const std::string data_set = "mode " + std::to_string(int(mode)) + ", run mode " +
                                           std::to_string(int(run_mode)) + ", partial " + std::to_string(partial) +
                                           ", annuity " + std::to_string(annuity) + ", age " +
                                           std::to_string(client.current_age) + " answer " +
                                           std::to_string(client.age_input) + ", settings " + std::to_string(i);
              // A stored marker with no typed age: the first compare screen
              // funds over the stored 99 and then shows it as 0, which the
              // record keeps; from the second screen on the funding is over
              // that 0 (see the next test).
              const bool marker_zeroed =
                  mode == AnalysisMode::compare && client.current_age == 99 && client.age_input == 0;
              if (!marker_zeroed) {
                EXPECT_EQ(drawings[1], drawings[0]) << data_set << first_difference(drawings[0], drawings[1]);
              }
              EXPECT_EQ(drawings[2], drawings[1]) << data_set << first_difference(drawings[1], drawings[2]);
            }
          }
        }
      }
    }
  }
}

// The age 99 marks a client whose data must not be worked with; the compare
// layout shows it as 0 and the record keeps 0. The funding comes before
// that, over the age as it was: a client whose typed age is 99 has 1 year
// to go on every screen, at 6.5 % and 7.5 %, and each screen takes the
// typed age again before its funding.
TEST(AveragedScreen, AgeMarkerShownAsZeroIsFundedOverTheAgeBeforeItOnEveryScreen) {
  ScratchDir dir;
  Session saved = saved_sample(AnalysisMode::compare);
  saved.client.current_age = 99;
  saved.client.age_input = 99;

  const auto drawings = load_and_draw(saved, 3);
  for (const auto& lines : drawings) {
    EXPECT_EQ(line_starting(lines, "CURRENT AGE:"),
              "CURRENT AGE:..  0           RETIREMENT AGE:....  62     ....  62    ....  0 ");
    EXPECT_EQ(line_starting(lines, "                            YEARS TO GO:"),
              "                            YEARS TO GO:.......  1      ....  1     ....  0 ");
    EXPECT_EQ(line_starting(lines, "AT RETIREMENT TOTAL"),
              "AT RETIREMENT TOTAL TO HAVE:.............. $   240,261 $   141,799 $   -98,462 ");
    // 240,261 / 1.065 and 141,799 / 1.075.
    EXPECT_EQ(line_starting(lines, "LUMP-SUM NOW"),
              "LUMP-SUM NOW TO INVEST:................... $   225,597 $   131,906 $   -93,691 ");
    // One deposit, a year before retirement, is the whole capital.
    EXPECT_EQ(line_starting(lines, "YEARLY DEPOSIT"),
              "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $   240,261 $   141,799 $   -98,462 ");
  }
}

// A stored marker that no typed age backs: the first screen funds over 99,
// and shows 0, which the record keeps; the screens after it fund over 0.
TEST(AveragedScreen, AStoredAgeMarkerIsFundedOverNinetyNineOnTheFirstScreen) {
  ScratchDir dir;
  Session saved = saved_sample(AnalysisMode::compare);
  saved.client.current_age = 99;

  const auto drawings = load_and_draw(saved, 2);
  EXPECT_EQ(line_starting(drawings[0], "                            YEARS TO GO:"),
            "                            YEARS TO GO:.......  1      ....  1     ....  0 ");
  EXPECT_EQ(line_starting(drawings[0], "LUMP-SUM NOW"),
            "LUMP-SUM NOW TO INVEST:................... $   225,597 $   131,906 $   -93,691 ");
  EXPECT_EQ(line_starting(drawings[1], "                            YEARS TO GO:"),
            "                            YEARS TO GO:.......  62     ....  62    ....  0 ");
  // 240,261 / 1.065^62.
  EXPECT_EQ(line_starting(drawings[1], "LUMP-SUM NOW"),
            "LUMP-SUM NOW TO INVEST:................... $     4,842 $     1,601 $    -3,241 ");
}

}  // namespace
