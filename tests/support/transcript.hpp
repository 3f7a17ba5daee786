#pragma once

#include <string>
#include <vector>

// Reading back what the module wrote to a screen that is not a terminal,
// where every clear screen is a single form feed.

// One part per cleared screen: the text before the first form feed, then the
// text after each one.
inline std::vector<std::string> split_at_form_feeds(const std::string& transcript) {
  std::vector<std::string> parts(1);
  for (char c : transcript) {
    if (c == '\f') parts.emplace_back();
    else parts.back().push_back(c);
  }
  return parts;
}

// The lines of a text, without their line ends.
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
