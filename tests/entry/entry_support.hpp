#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "data/data_records.hpp"
#include "data/session.hpp"
#include "entry/entry.hpp"
#include "flow/control_file.hpp"
#include "flow/steps.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"
#include "support/transcript.hpp"

// The answers typed at the entry questions, one line each.
inline std::string typed(const std::vector<std::string>& answers) {
  std::string text;
  for (const auto& answer : answers) text += answer + "\n";
  return text;
}

// Entry screens and items run in-process, from a chosen step through the
// dispatch loop until the module screen or the edit menu would come next.
struct EntryRun {
  explicit EntryRun(AnalysisMode analysis_mode = AnalysisMode::current)
      : console({keyboard, screen_stream, false, false}, printer) {
    s.ctl.run_mode = RunMode::regular;
    s.ctl.analysis_mode = analysis_mode;
    s.state.compare_columns = analysis_mode == AnalysisMode::compare;
  }

  void type(const std::vector<std::string>& answers) { keyboard.str(typed(answers)); }

  // Runs until the module screen or the edit menu would come next, or the
  // step `stop`; returns that step.
  Step run_from(Step step, Step stop = Step::module_screen) {
    while (step != Step::module_screen && step != Step::edit_menu && step != stop) {
      step = run_step(step, s, console);
    }
    return step;
  }

  // A line code chosen at the edit menu, which sets the flag first.
  Step edit(LineCode code) {
    s.state.single_item_edit = 1;
    return run_from(enter_item(s, console, code));
  }

  std::vector<std::string> screens() const { return split_at_form_feeds(screen_stream.str()); }
  std::vector<std::string> lines() const { return lines_of(screen_stream.str()); }

  Session s;
  std::istringstream keyboard;
  std::ostringstream screen_stream;
  StringPrinter printer;
  Console console;
};

// Compares line by line and names the first line that differs.
inline void expect_lines(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                         const std::string& what = "") {
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    const std::string a = i < actual.size() ? actual[i] : "<no line>";
    const std::string e = i < expected.size() ? expected[i] : "<no line>";
    if (a != e) {
      ADD_FAILURE() << what << " line " << i + 1 << "\n  actual:   [" << a << "]\n  expected: [" << e << "]";
      return;
    }
  }
}

// A number field of a data file: the four bytes of the single value, little
// endian, then blanks up to the field width.
inline std::string number_field(float value, std::size_t width) {
  char bytes[4];
  std::memcpy(bytes, &value, 4);
  std::string field(bytes, 4);
  field.resize(width, ' ');
  return field;
}

inline float field_value(const std::string& file, std::size_t offset) {
  float value = 0;
  std::memcpy(&value, file.data() + offset, 4);
  return value;
}

inline const std::string rule_line(79, '-');

// The lines from the first one that starts with `start` on (none when no
// line does).
inline std::vector<std::string> lines_from(const std::vector<std::string>& lines, const std::string& start) {
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    if (it->rfind(start, 0) == 0) return {it, lines.end()};
  }
  return {};
}
