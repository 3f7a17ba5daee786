#pragma once

// Reads a PDF copy back with the poppler and qpdf tools, as a client's
// viewer or a printer would take it.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/printed_pages.hpp"

namespace pdf_reading {

using Lines = std::vector<std::string>;

// Where the printer's sheet stands on the page: its left edge before
// column 1 and its top edge before line 1, in points, and the printer's
// pitch (10 characters and 6 lines to the inch), as scaled onto the page.
inline constexpr double left_margin = pdf::sheet_left;
inline constexpr double top_margin = pdf::sheet_top;
inline constexpr double column_width = pdf::sheet_column_width;
inline constexpr double line_height = pdf::sheet_line_height;

struct ToolRun {
  int status = -1;
  std::string output;  // standard output and standard error together
};

inline std::string quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

inline ToolRun run_tool(const std::string& command) {
  ToolRun run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline Lines split_lines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline std::string without_trailing_blanks(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// Trailing blanks off every line, and the empty lines at the end dropped.
inline Lines trimmed(Lines lines) {
  for (std::string& line : lines) line = without_trailing_blanks(line);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The same, and the empty lines at the start dropped too.
inline Lines trimmed_both_ends(Lines lines) {
  lines = trimmed(std::move(lines));
  std::size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  return Lines(lines.begin() + std::ptrdiff_t(first), lines.end());
}

inline int page_count(const std::filesystem::path& file) {
  const ToolRun run = run_tool("pdfinfo " + quoted(file.string()));
  for (const std::string& line : split_lines(run.output)) {
    if (line.starts_with("Pages:")) return std::stoi(line.substr(6));
  }
  return -1;
}

// The text of the attribute `name="..."` in `tag`.
inline std::string attribute(const std::string& tag, const std::string& name) {
  const auto start = tag.find(" " + name + "=\"");
  if (start == std::string::npos) return {};
  const auto value = start + name.size() + 3;
  return tag.substr(value, tag.find('"', value) - value);
}

// pdftotext -layout of the printer's sheet on one page (the head and foot
// outside it left out) at the printer's pitch, the sheet's margin taken
// off: the page's lines, from its first printed line to its last.
inline Lines layout_lines(const std::filesystem::path& file, int page) {
  const std::string n = std::to_string(page);
  const std::string crop = " -x 0 -y " + std::to_string(int(top_margin) - 2) + " -W 612 -H " +
                           std::to_string(int(66 * line_height) + 4);
  const ToolRun run = run_tool("pdftotext -layout -fixed " + std::to_string(column_width) + crop + " -f " + n + " -l " +
                               n + " " + quoted(file.string()) + " -");
  const auto margin_columns = std::size_t(std::lround(left_margin / column_width));
  Lines lines;
  for (std::string line : split_lines(run.output)) {
    if (!line.empty() && line.front() == '\f') line.erase(0, 1);
    // The margin's columns stand before column 1 of every printed line.
    if (line.size() >= margin_columns && line.find_first_not_of(' ') >= margin_columns) line.erase(0, margin_columns);
    lines.push_back(line);
  }
  return trimmed_both_ends(lines);
}

inline std::string unescaped(std::string text) {
  for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), c);
    }
  }
  return text;
}

// Every word of one page put back at its line (6 to the inch from the top
// of the sheet) and its column (10 to the inch from the margin): the sheet
// as the printer laid it out, empty lines at the top included.
inline Lines sheet_rows(const std::filesystem::path& file, int page) {
  const std::string n = std::to_string(page);
  const ToolRun run = run_tool("pdftotext -bbox -f " + n + " -l " + n + " " + quoted(file.string()) + " -");
  Lines rows;
  // <word xMin="16.200000" yMin="2.1" xMax="30.6" yMax="13.0">TEXT</word>
  for (auto at = run.output.find("<word "); at != std::string::npos; at = run.output.find("<word ", at + 1)) {
    const auto tag_end = run.output.find('>', at);
    const auto close = run.output.find("</word>", tag_end);
    if (tag_end == std::string::npos || close == std::string::npos) break;
    const std::string tag = run.output.substr(at, tag_end - at);
    const double x = std::stod(attribute(tag, "xMin"));
    const double middle = (std::stod(attribute(tag, "yMin")) + std::stod(attribute(tag, "yMax"))) / 2;
    // The head and the foot of the page stand outside the sheet.
    if (middle < top_margin || middle > top_margin + 66 * line_height) continue;
    const auto row = std::size_t(std::floor((middle - top_margin) / line_height));
    const auto column = std::size_t(std::lround((x - left_margin) / column_width));
    const std::string text = unescaped(run.output.substr(tag_end + 1, close - tag_end - 1));
    if (rows.size() <= row) rows.resize(row + 1);
    if (rows[row].size() < column + text.size()) rows[row].resize(column + text.size(), ' ');
    rows[row].replace(column, text.size(), text);
  }
  return trimmed(rows);
}

// A word of a page as pdftotext places it.
struct Word {
  std::string text;
  double left, top, right, bottom;  // points from the page's top left
};

inline std::vector<Word> words_of(const std::filesystem::path& file, int page) {
  const std::string n = std::to_string(page);
  const ToolRun run = run_tool("pdftotext -bbox -f " + n + " -l " + n + " " + quoted(file.string()) + " -");
  std::vector<Word> words;
  for (auto at = run.output.find("<word "); at != std::string::npos; at = run.output.find("<word ", at + 1)) {
    const auto tag_end = run.output.find('>', at);
    const auto close = run.output.find("</word>", tag_end);
    if (tag_end == std::string::npos || close == std::string::npos) break;
    const std::string tag = run.output.substr(at, tag_end - at);
    words.push_back({unescaped(run.output.substr(tag_end + 1, close - tag_end - 1)), std::stod(attribute(tag, "xMin")),
                     std::stod(attribute(tag, "yMin")), std::stod(attribute(tag, "xMax")),
                     std::stod(attribute(tag, "yMax"))});
  }
  return words;
}

// Every two words that stand on each other by more than half a point (the
// boxes of neighbours may touch), as "A at x,y over B at x,y".
inline std::vector<std::string> words_on_each_other(const std::vector<Word>& words) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      const Word& a = words[i];
      const Word& b = words[j];
      if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5) {
        std::ostringstream pair;
        pair << a.text << " at " << a.left << "," << a.top << " over " << b.text << " at " << b.left << "," << b.top;
        found.push_back(pair.str());
      }
    }
  }
  return found;
}

// A page rendered in grey at one pixel to the point (pdftoppm -gray).
struct GreyPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;

  int at(double x, double y) const {
    const int column = int(x), row = int(y);
    if (column < 0 || row < 0 || column >= width || row >= height) return 255;
    return pixels[std::size_t(row) * std::size_t(width) + std::size_t(column)];
  }
};

inline GreyPicture grey_picture(const std::filesystem::path& file, int page, const std::filesystem::path& scratch) {
  const std::string n = std::to_string(page);
  const auto stem = scratch / ("grey-" + n);
  run_tool("pdftoppm -r 72 -gray -singlefile -f " + n + " -l " + n + " " + quoted(file.string()) + " " +
           quoted(stem.string()));
  GreyPicture picture;
  std::FILE* image = std::fopen((stem.string() + ".pgm").c_str(), "rb");
  if (image == nullptr) return picture;
  int most = 0;
  if (std::fscanf(image, "P5 %d %d %d", &picture.width, &picture.height, &most) == 3 && picture.width > 0 &&
      picture.height > 0) {
    std::fgetc(image);
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    picture.pixels.resize(std::fread(picture.pixels.data(), 1, picture.pixels.size(), image));
  }
  std::fclose(image);
  return picture;
}

// The pixels inked (darker than 250, the lightest tint of the SAMPLE mark
// included) within `margin` points of the page's edges: none on a page a
// printer can print whole.
inline int inked_in_margins(const GreyPicture& picture, int margin = 18) {
  int inked = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool in_margin = x < margin || y < margin || x >= picture.width - margin || y >= picture.height - margin;
      inked += in_margin && picture.at(x, y) < 250 ? 1 : 0;
    }
  }
  return inked;
}

// The share of a page's pixels, rendered by pdftoppm in grey, darker than
// `grey` (255 is paper white): 200 finds text and bars, 250 also the
// lightest tint.
inline double inked_share(const std::filesystem::path& file, int page, const std::filesystem::path& scratch,
                          int grey = 200) {
  const std::string n = std::to_string(page);
  const auto stem = scratch / ("page-" + n);
  run_tool("pdftoppm -r 40 -gray -singlefile -f " + n + " -l " + n + " " + quoted(file.string()) + " " +
           quoted(stem.string()));
  std::FILE* image = std::fopen((stem.string() + ".pgm").c_str(), "rb");
  if (image == nullptr) return 0;
  int width = 0, height = 0, most = 0;
  if (std::fscanf(image, "P5 %d %d %d", &width, &height, &most) != 3 || width <= 0 || height <= 0) {
    std::fclose(image);
    return 0;
  }
  std::fgetc(image);
  std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height));
  const std::size_t read = std::fread(pixels.data(), 1, pixels.size(), image);
  std::fclose(image);
  std::size_t inked = 0;
  for (std::size_t i = 0; i < read; ++i) inked += pixels[i] < grey ? 1 : 0;
  return double(inked) / double(pixels.size());
}

// What pdfinfo and qpdf --check say about the file beyond its description:
// empty for a sound file.
inline std::string file_complaints(const std::filesystem::path& file) {
  std::string complaints;
  // pdfinfo describes the file in lines "Name: value" and says anything
  // else it finds as "Syntax Warning" or "Syntax Error".
  const ToolRun info = run_tool("pdfinfo " + quoted(file.string()));
  if (info.status != 0 || info.output.find("Syntax") != std::string::npos ||
      info.output.find("Error") != std::string::npos) {
    complaints += "pdfinfo: " + info.output;
  }
  const ToolRun check = run_tool("qpdf --check " + quoted(file.string()));
  if (check.status != 0 || check.output.find("No syntax or stream encoding errors found") == std::string::npos ||
      check.output.find("WARNING") != std::string::npos) {
    complaints += "qpdf: " + check.output;
  }
  return complaints;
}

}  // namespace pdf_reading
