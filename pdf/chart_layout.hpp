#pragma once

// The chart of the page "at a glance", laid out before anything is drawn:
// every bar, line and label with the room it takes, so that no label is
// put across a line, the edge of a bar or another label (and the tests can
// hold the drawing to that).
#include <functional>
#include <string>
#include <vector>

#include "pdf/page_drawing.hpp"
#include "pdf/printout_request.hpp"

namespace pdf {

// A rectangle on the page, in points from the top left.
struct Box {
  double left, top, right, bottom;
};

enum class Face { sans, bold };

struct Label {
  std::string text;
  Face face = Face::sans;
  double size = 8;
  Colour colour{0, 0, 0};
  double x = 0, baseline = 0;  // where the text starts
  Box box{};                   // the room it takes, from its ascent to its descent
  int inside = -1;             // the fill it is written inside, or -1
};

enum class FillStyle {
  solid,      // a piece of a bar
  shortfall,  // the income short of the requirement: a tint in a dashed frame
  hatched,    // an amount below nothing, hanging below the axis
};

struct Fill {
  Box box{};
  Colour colour{0, 0, 0};
  FillStyle style = FillStyle::solid;
};

struct Segment {
  double x0, y0, x1, y1;
  Colour colour{0, 0, 0};
  double width = 0.5;
  bool dashed = false;
  bool beneath = false;  // drawn before the bars (the grid), else after them
};

struct ChartDrawing {
  std::vector<Fill> fills;
  std::vector<Segment> lines;
  std::vector<Label> labels;
  double bottom = 0;  // the lowest point used, from the top of the page
};

// The advance of `text` in `face` at `size`, as it will be drawn.
using Measure = std::function<double(Face face, double size, const std::string& text)>;

// The chart's frame on the page: the bars stand between these.
inline constexpr double chart_left = 110;
inline constexpr double chart_right = 552;
inline constexpr double chart_top = 150;
inline constexpr double chart_bottom = 330;

// The grid's step for a chart whose highest bar is `highest`: 1, 2 or 5
// times a power of ten, a dollar at least, so that every grid line's
// amount is a whole number of dollars written exactly.
double grid_step(double highest);

// True for a column in which nothing was entered: no retirement age, no
// income required, no income.
bool nothing_entered(const ChartColumn& column);

// The words for a column's outcome: "Short $148 a month", "A surplus of
// $825 a month", "Under $1 a month short: nothing to fund" (the module
// funds no shortfall below a dollar) or "Income meets the requirement".
std::string verdict(const ChartColumn& column);

// The chart of every column of the request, with the captions beneath it.
ChartDrawing lay_out_chart(const PrintoutRequest& request, const Measure& measure);

// Where two boxes share more than an edge, and whether one holds the other.
bool overlap(const Box& a, const Box& b);
bool holds(const Box& outer, const Box& inner);
// Whether the segment passes through the inside of the box.
bool crosses(const Segment& segment, const Box& box);

}  // namespace pdf
