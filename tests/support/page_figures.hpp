#pragma once

#include <sstream>
#include <string>
#include <vector>

// The figures a printed line shows after its label, in order, each without
// its blanks: "$  7,739   $  8,000   $    261" gives $7,739, $8,000 and
// $261. The dots that lead from the label to the figures are skipped, and
// the first word that holds no digit ends the figures.
inline std::vector<std::string> figures_after(const std::vector<std::string>& page, const std::string& label) {
  for (const std::string& line : page) {
    const auto at = line.find(label);
    if (at == std::string::npos) continue;
    std::string rest = line.substr(at + label.size());
    rest.erase(0, rest.find_first_not_of(". "));
    std::string joined;
    for (char c : rest) {
      if (c == ' ' && !joined.empty() && joined.back() == '$') continue;
      joined += c;
    }
    std::vector<std::string> figures;
    std::istringstream words(joined);
    for (std::string word; words >> word;) {
      if (word.find_first_of("0123456789") == std::string::npos) break;
      figures.push_back(word);
    }
    return figures;
  }
  return {"no line with " + label};
}
