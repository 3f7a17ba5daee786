// A computation that starts from the numbers the last one started from puts
// back what that one ended with; any other start computes afresh. Either
// way the figures are those a first computation of the same numbers gives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc_support.hpp"
#include "calc/unchanged_figures.hpp"

namespace {

// Both columns and the client, as they lie in memory.
std::string figures_of(const Session& s) {
  std::string bytes(sizeof s.current + sizeof s.proposed + sizeof s.client, '\0');
  char* at = bytes.data();
  std::memcpy(at, &s.current, sizeof s.current);
  std::memcpy(at + sizeof s.current, &s.proposed, sizeof s.proposed);
  std::memcpy(at + sizeof s.current + sizeof s.proposed, &s.client, sizeof s.client);
  return bytes;
}

// What a computation of these numbers gives with none before it.
Session computed_afresh(Session s) {
  s.last_computation = {};
  s.last_screen_funding = {};
  compute_quietly(s);
  return s;
}

// A start: the sample's inputs with something changed.
struct Start {
  const char* name;
  void (*change)(Session&);
};

void nothing(Session&) {}
void no_current_retirement_age(Session& s) { s.current.retirement_age = 0; }
// The sample's PROPOSED column has income to spare; here it falls short.
void proposed_shortfall(Session& s) { s.proposed.desired_income = 9000; }

// Each start follows one that differs from it in one thing only, so a start
// that is wrongly taken for the one before shows in its figures.
const Start starts[] = {
    {"the sample", nothing},
    {"the sample again", nothing},
    {"another desired income", [](Session& s) { s.current.desired_income = 6500; }},
    {"the sample once more", nothing},
    {"a proposed balance", [](Session& s) { s.proposed.ira_balance = 90000; }},
    {"another current age", [](Session& s) { s.client.current_age = 50; }},
    {"current mode", [](Session& s) { s.ctl.analysis_mode = AnalysisMode::current; }},
    {"compare mode", nothing},
    {"a proposed shortfall", proposed_shortfall},
    {"an annuity cost standing", [](Session& s) {
       proposed_shortfall(s);
       s.state.annuity_active = 1;
     }},
    {"the annuity cancelled", proposed_shortfall},
    {"the annuity being chosen", [](Session& s) {
       proposed_shortfall(s);
       s.entry.option = 6;
     }},
    {"another answer", [](Session& s) {
       proposed_shortfall(s);
       s.entry.option = 2;
     }},
    {"no current retirement age", no_current_retirement_age},
    {"the averaging preview", [](Session& s) {
       no_current_retirement_age(s);
       s.state.averaging_pass = 1;
     }},
    {"an averaging age", [](Session& s) {
       s.proposed.average_to_age = 70;
       s.proposed.retirement_age_entered = 62;
       s.proposed.retirement_age_before_average = 62;
     }},
    {"minus zero for a zero sale", [](Session& s) { s.current.sale_of_assets = -0.0f; }},
    {"the sample at the end", nothing},
};

TEST(UnchangedFigures, TheFiguresAreAlwaysThoseOfAFirstComputation) {
  ComputedFigures last;
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    Session s = demonstration_inputs(AnalysisMode::compare);
    start.change(s);
    const Session fresh = computed_afresh(s);
    s.last_computation = last;
    compute_quietly(s);
    EXPECT_EQ(figures_of(s), figures_of(fresh));
    last = s.last_computation;
  }
}

// The put-back is what the computation of the same start made, whatever
// has been done to the figures since it ran.
TEST(UnchangedFigures, AStartSeenBeforeTakesWhatItsComputationMade) {
  Session s = demonstration_inputs(AnalysisMode::compare);
  compute_quietly(s);
  const std::string first = figures_of(s);
  int computed = 0;
  Session again = demonstration_inputs(AnalysisMode::compare);
  again.last_computation = s.last_computation;
  compute_unless_unchanged(again, again.last_computation, [&](Session&) { ++computed; });
  EXPECT_EQ(computed, 0);
  EXPECT_EQ(figures_of(again), first);
  again.current.desired_income = 5501;
  compute_unless_unchanged(again, again.last_computation, [&](Session&) { ++computed; });
  EXPECT_EQ(computed, 1);
}

}  // namespace
