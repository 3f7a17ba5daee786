#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "data/session.hpp"
#include "flow/steps.hpp"
#include "support/transcript.hpp"

// Drives the module in-process: the answers are the typed lines, one per
// line; the screen stream and the printer are kept for the test to read.
struct ScriptedRun {
  explicit ScriptedRun(std::string answers = {})
      : keyboard(std::move(answers)), console({keyboard, screen_stream, false, false}, printer) {}

  // Runs the module from start-up until it leaves for the menu program.
  void run() { run_module(session, console); }

  // Runs the activities from `first` on, and stops before `last` would run:
  // a test can start at the module screen with a record of its own and stop
  // before leaving writes any file.
  void run_steps(Step first, Step last) {
    for (Step step = first; step != last;) step = run_step(step, session, console);
  }

  // The transcript, one entry per cleared screen.
  std::vector<std::string> screens() const { return split_at_form_feeds(screen_stream.str()); }

  Session session;
  std::istringstream keyboard;
  std::ostringstream screen_stream;
  StringPrinter printer;
  Console console;
};
