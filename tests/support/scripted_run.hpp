#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "data/session.hpp"
#include "flow/steps.hpp"

// Drives the module in-process: the answers are the typed lines, one per
// line; the screen stream and the printer are kept for the test to read.
struct ScriptedRun {
  explicit ScriptedRun(std::string answers = {})
      : keyboard(std::move(answers)), console({keyboard, screen_stream, false, false}, printer) {}

  // Runs the module from start-up until it leaves for the menu program.
  void run() { run_module(session, console); }

  // The transcript, one entry per cleared screen (split at form feeds).
  std::vector<std::string> screens() const {
    std::vector<std::string> result;
    std::string current;
    for (char c : screen_stream.str()) {
      if (c == '\f') {
        result.push_back(current);
        current.clear();
      } else {
        current.push_back(c);
      }
    }
    result.push_back(current);
    return result;
  }

  Session session;
  std::istringstream keyboard;
  std::ostringstream screen_stream;
  StringPrinter printer;
  Console console;
};

// Splits a text into its lines (without the line ends).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
