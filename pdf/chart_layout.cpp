#include "pdf/chart_layout.hpp"

#include <algorithm>
#include <cmath>

#include "pdf/amounts.hpp"
#include "pdf/glance_chart.hpp"

namespace pdf {

namespace {

constexpr double bar_width = 54;
constexpr double bar_gap = 12;
// The share of a face's size above and below the baseline that its
// letters, digits and signs take (DejaVu Sans and Liberation Sans alike).
constexpr double ascent_share = 0.80;
constexpr double descent_share = 0.24;
// A segment of a bar holds its amount when it is at least this tall.
constexpr double segment_label_height = 13;
// Labels beside a bar start this far right of it.
constexpr double beside_gap = 9;
constexpr int most_bands = 5;

struct Scale {
  double low, high;  // the amounts at the chart's bottom and top edges
  double y(double amount) const { return chart_bottom - (chart_bottom - chart_top) * (amount - low) / (high - low); }
};

class Layout {
 public:
  explicit Layout(const Measure& measure) : measure_(measure) {}

  Label label(std::string text, Face face, double size, Colour colour, double x, double baseline,
              Align align = Align::left) const {
    const double width = measure_(face, size, text);
    double start = x;
    if (align == Align::centre) start = x - width / 2;
    if (align == Align::right) start = x - width;
    Label made{std::move(text), face, size, colour, start, baseline, {}, -1};
    made.box = {start, baseline - ascent_share * size, start + width, baseline + descent_share * size};
    return made;
  }

  bool free(const Label& label) const {
    for (const Label& other : drawing.labels) {
      if (overlap(grown(label.box, 0.5), other.box)) return false;
    }
    for (const Segment& line : drawing.lines) {
      if (crosses(line, label.box)) return false;
    }
    for (std::size_t i = 0; i < drawing.fills.size(); ++i) {
      const Box& fill = drawing.fills[i].box;
      if (!overlap(fill, label.box)) continue;
      if (int(i) == label.inside && holds(grown(fill, -1), label.box)) continue;
      return false;
    }
    return true;
  }

  // The label at the first of the offsets (up or down) where it is free;
  // where none is, at the first offset. True when it found room.
  bool place(Label label, const std::vector<double>& offsets) {
    for (double dy : offsets) {
      const Label moved = shifted(label, dy);
      if (free(moved)) {
        drawing.labels.push_back(moved);
        return true;
      }
    }
    drawing.labels.push_back(shifted(label, offsets.empty() ? 0 : offsets.front()));
    return false;
  }

  // A label beside a bar, joined to the point it names by a thin leader
  // when it has had to move away from it.
  void place_beside(Label label, double bar_edge, double point_y) {
    if (place_led(label, [&](const Label& at) { return leader_to(at, bar_edge, point_y); })) return;
    drawing.labels.push_back(label);
    drawing.lines.push_back(leader_to(label, bar_edge, point_y));
  }

  // The same on the left of a bar: the label ends short of it.
  void place_left_of(Label label, double bar_edge, double point_y) {
    const double width = label.box.right - label.box.left;
    label.x = bar_edge - beside_gap - width;
    label.box.left = label.x;
    label.box.right = label.x + width;
    const auto leader_from_left = [&](const Label& at) {
      const double middle = (at.box.top + at.box.bottom) / 2;
      return Segment{bar_edge - 1, point_y, at.box.right + 2, middle, muted, 0.5, false, false};
    };
    if (place_led(label, leader_from_left)) return;
    drawing.labels.push_back(label);
    drawing.lines.push_back(leader_from_left(label));
  }

  void add(Label label) { drawing.labels.push_back(std::move(label)); }

  ChartDrawing drawing;

 private:
  static Box grown(Box box, double by) { return {box.left - by, box.top - by, box.right + by, box.bottom + by}; }

  static Label shifted(Label label, double dy) {
    label.baseline += dy;
    label.box.top += dy;
    label.box.bottom += dy;
    return label;
  }

  static const std::vector<double>& beside_offsets() {
    static const std::vector<double> offsets = [] {
      std::vector<double> all{0};
      for (double d = 1; d <= 60; d += 1) {
        all.push_back(-d);
        all.push_back(d);
      }
      return all;
    }();
    return offsets;
  }

  static Segment leader_to(const Label& label, double bar_edge, double point_y) {
    const double middle = (label.box.top + label.box.bottom) / 2;
    return {bar_edge + 1, point_y, label.box.left - 2, middle, muted, 0.5, false, false};
  }

  // The label at the first of the offsets beside a bar where it is free
  // and its leader (from `leader_of` the moved label) crosses no label;
  // false, placing nothing, where there is none.
  template <class LeaderOf>
  bool place_led(const Label& label, const LeaderOf& leader_of) {
    for (double dy : beside_offsets()) {
      const Label moved = shifted(label, dy);
      const Segment leader = leader_of(moved);
      if (!free(moved) || leader_crosses_a_label(leader)) continue;
      drawing.labels.push_back(moved);
      drawing.lines.push_back(leader);
      return true;
    }
    return false;
  }

  bool leader_crosses_a_label(const Segment& leader) const {
    for (const Label& other : drawing.labels) {
      if (crosses(leader, other.box)) return true;
    }
    return false;
  }

  const Measure& measure_;
};

std::vector<double> upward(double most) {
  std::vector<double> offsets;
  for (double d = 0; d <= most; d += 1) offsets.push_back(-d);
  return offsets;
}

double positive_part(double value) { return value > 0 ? value : 0; }

// The sources of a column stacked from the axis up (those above nothing)
// and down (those below it).
struct Stack {
  double up = 0, down = 0;
};

Stack stack_of(const ChartColumn& column) {
  Stack stack;
  for (const ChartSource& source : chart_sources) {
    const double amount = value_of(column, source.key);
    (amount > 0 ? stack.up : stack.down) += amount;
  }
  return stack;
}

bool falls_short(const ChartColumn& column) { return value_of(column, figure_key::to_fund) > 0; }

void lay_out_column(Layout& layout, const ChartColumn& column, const Scale& scale, double centre) {
  const double required_x = centre - bar_gap / 2 - bar_width;
  const double sources_x = centre + bar_gap / 2;
  const double sources_right = sources_x + bar_width;
  ChartDrawing& d = layout.drawing;

  const double required = positive_part(value_of(column, figure_key::required));
  const double total = value_of(column, figure_key::total);
  // With an amount below nothing among the sources, the income bar's top
  // is not its total: the shortfall then stands on the required bar, over
  // the part the total covers, so that it is as tall as its amount.
  const bool below_nothing = stack_of(column).down < 0;
  const bool short_on_required = below_nothing && falls_short(column) && required > total;
  if (required > 0) {
    const double covered = short_on_required ? std::max(total, 0.0) : required;
    if (covered > 0) {
      d.fills.push_back({{required_x, scale.y(covered), required_x + bar_width, scale.y(0)}, required_colour});
    }
    // The level the income has to reach, carried across to the income bar.
    d.lines.push_back({required_x + bar_width, scale.y(required), sources_right + 4, scale.y(required),
                       required_colour, 0.7, true, false});
  }

  // The income, piece by piece: above the axis those above nothing, below
  // it, hatched, those below nothing.
  struct Beside {
    Label label;
    double point_y;
  };
  std::vector<Beside> beside;
  double up = 0, down = 0;
  for (const ChartSource& source : chart_sources) {
    const double amount = value_of(column, source.key);
    if (amount == 0) continue;
    const double from = amount > 0 ? up : down;
    const double to = from + amount;
    (amount > 0 ? up : down) = to;
    const Box box{sources_x, scale.y(std::max(from, to)), sources_right, scale.y(std::min(from, to))};
    if (box.bottom - box.top < 0.05) continue;  // too thin to see; the table has it
    d.fills.push_back({box, source.colour, amount > 0 ? FillStyle::solid : FillStyle::hatched});
    const int fill = int(d.fills.size()) - 1;
    const double middle = (box.top + box.bottom) / 2;
    const std::string text = shown_text(column, source.key);
    Label inside = layout.label(text, Face::sans, 7.5, label_colour_on(source.colour), (box.left + box.right) / 2,
                                middle + 2.7, Align::centre);
    inside.inside = fill;
    if (amount > 0 && box.bottom - box.top >= segment_label_height && inside.box.right - inside.box.left <= bar_width - 6) {
      if (layout.free(inside)) {
        layout.add(inside);
        continue;
      }
    }
    beside.push_back({layout.label(text, Face::sans, 7.5, ink, sources_right + beside_gap, middle + 2.7), middle});
  }
  // A hairline of paper between the pieces, drawn over them.
  for (const Fill& fill : d.fills) {
    if (fill.box.left == sources_x && fill.style == FillStyle::solid) {
      d.lines.push_back({sources_x, fill.box.top, sources_right, fill.box.top, paper, 0.8, false, false});
    }
  }

  if (falls_short(column) && required > total) {
    const double from = std::max(total, scale.low);
    const double box_x = short_on_required ? required_x : sources_x;
    const Box box{box_x, scale.y(required), box_x + bar_width, scale.y(from)};
    d.fills.push_back({box, shortfall_colour, FillStyle::shortfall});
    const int fill = int(d.fills.size()) - 1;
    const std::string amount = shown_text(column, figure_key::to_fund);
    Label word = layout.label("short", Face::sans, 7.5, shortfall_colour, (box.left + box.right) / 2,
                              (box.top + box.bottom) / 2 - 2, Align::centre);
    Label figure = layout.label(amount, Face::bold, 8.5, shortfall_colour, (box.left + box.right) / 2,
                                (box.top + box.bottom) / 2 + 8, Align::centre);
    word.inside = figure.inside = fill;
    if (box.bottom - box.top >= 24 && layout.free(word) && layout.free(figure) &&
        figure.box.right - figure.box.left <= bar_width - 6) {
      layout.add(word);
      layout.add(figure);
    } else if (short_on_required) {
      layout.place_left_of(layout.label("short " + amount, Face::bold, 7.5, shortfall_colour, 0,
                                        (box.top + box.bottom) / 2 + 2.7),
                           required_x, (box.top + box.bottom) / 2);
    } else {
      beside.push_back({layout.label("short " + amount, Face::bold, 7.5, shortfall_colour, sources_right + beside_gap,
                                     (box.top + box.bottom) / 2 + 2.7),
                        (box.top + box.bottom) / 2});
    }
  } else if (const Figure* net = column.find(figure_key::net);
             net != nullptr && shown_dollars(shown_text(column, figure_key::net)).value_or(0) > 0 && up > required) {
    // The part of the income over the requirement.
    const double middle = (scale.y(required) + scale.y(up)) / 2;
    beside.push_back({layout.label("surplus " + shown_text(column, figure_key::net), Face::bold, 7.5, ink,
                                   sources_right + beside_gap, middle + 2.7),
                      middle});
  }
  // Beside the bar from the bottom up, each tried at its own place first.
  std::sort(beside.begin(), beside.end(), [](const Beside& a, const Beside& b) { return a.point_y > b.point_y; });
  for (Beside& label : beside) layout.place_beside(label.label, sources_right, label.point_y);

  // The amounts the two bars stand for, over them.
  if (required > 0) {
    layout.place(layout.label(shown_text(column, figure_key::required), Face::bold, 9.5, ink,
                              required_x + bar_width / 2, scale.y(required) - 5, Align::centre),
                 upward(40));
  }
  const double income_top = falls_short(column) ? std::max(up, required) : up;
  if (!falls_short(column) && up > 0) {
    layout.place(layout.label(shown_text(column, figure_key::total), Face::bold, 9.5, ink, sources_x + bar_width / 2,
                              scale.y(income_top) - 5, Align::centre),
                 upward(40));
  } else if (falls_short(column) && !short_on_required) {
    layout.place(layout.label("total " + shown_text(column, figure_key::total), Face::sans, 7.5, ink,
                              sources_x + bar_width / 2, scale.y(income_top) - 5, Align::centre),
                 upward(40));
  }

  const double below = chart_bottom;
  layout.add(layout.label("required", Face::sans, 7.5, muted, required_x + bar_width / 2, below + 11, Align::centre));
  layout.add(layout.label("income", Face::sans, 7.5, muted, sources_x + bar_width / 2, below + 11, Align::centre));
}

}  // namespace

double grid_step(double highest) {
  if (!(highest > most_bands)) return 1;
  double power = std::pow(10.0, std::floor(std::log10(highest / most_bands)));
  if (!(power >= 1)) power = 1;
  for (double factor : {1.0, 2.0, 5.0}) {
    if (highest / (factor * power) <= most_bands) return factor * power;
  }
  return 10 * power;
}

bool nothing_entered(const ChartColumn& column) {
  return value_of(column, figure_key::age) == 0 && value_of(column, figure_key::required) == 0 &&
         value_of(column, figure_key::total) == 0;
}

std::string verdict(const ChartColumn& column) {
  if (falls_short(column)) return "Short " + shown_text(column, figure_key::to_fund) + " a month";
  const long long net = column.find(figure_key::net) != nullptr ? shown_dollars(shown_text(column, figure_key::net)).value_or(0) : 0;
  if (net > 0) return "A surplus of " + shown_text(column, figure_key::net) + " a month";
  // Less than a dollar short is nothing to fund, yet not a match.
  const double exact_net = value_of(column, figure_key::net);
  if (exact_net < 0 && exact_net > -1) return "Under $1 a month short: nothing to fund";
  return "Income meets the requirement";
}

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool holds(const Box& outer, const Box& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
}

bool crosses(const Segment& segment, const Box& box) {
  // Clipped against the box, the segment keeps a piece of some length.
  double t0 = 0, t1 = 1;
  const double dx = segment.x1 - segment.x0;
  const double dy = segment.y1 - segment.y0;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {segment.x0 - box.left, box.right - segment.x0, segment.y0 - box.top, box.bottom - segment.y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] <= 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  return t1 - t0 > 1e-9;
}

ChartDrawing lay_out_chart(const PrintoutRequest& request, const Measure& measure) {
  Layout layout(measure);
  ChartDrawing& d = layout.drawing;
  double highest = 0, lowest = 0;
  for (const ChartColumn& column : request.columns) {
    if (nothing_entered(column)) continue;
    const Stack stack = stack_of(column);
    highest = std::max({highest, positive_part(value_of(column, figure_key::required)), stack.up});
    lowest = std::min({lowest, stack.down, value_of(column, figure_key::total)});
  }
  const double step = grid_step(std::max(highest, -lowest) * 1.08);
  const double top = std::max(step, std::ceil(highest * 1.08 / step) * step);
  const double low = lowest < 0 ? std::floor(lowest * 1.08 / step) * step : 0;
  const Scale scale{low, top};

  const std::size_t count = std::max<std::size_t>(1, request.columns.size());
  const double width = (chart_right - chart_left) / double(count);
  // The grid, broken where the bars stand, so that no bar's label sits on
  // a line.
  std::vector<std::pair<double, double>> bars;
  for (std::size_t i = 0; i < request.columns.size(); ++i) {
    const double centre = chart_left + width * (double(i) + 0.5);
    // The words in place of an empty column's bars stand on no line.
    if (nothing_entered(request.columns[i])) {
      bars.push_back({centre - bar_width, centre + bar_width});
      continue;
    }
    bars.push_back({centre - bar_gap / 2 - bar_width, centre - bar_gap / 2});
    bars.push_back({centre + bar_gap / 2, centre + bar_gap / 2 + bar_width});
  }
  const int first = int(std::lround(low / step));
  const int last = int(std::lround(top / step));
  for (int line = std::max(first, -2 * most_bands); line <= std::min(last, 2 * most_bands + 2); ++line) {
    const double amount = step * line;
    const double y = scale.y(amount);
    const Colour colour = line == 0 ? muted : rule;
    double from = chart_left;
    for (const auto& [left, right] : bars) {
      if (left > from) d.lines.push_back({from, y, left, y, colour, 0.5, false, true});
      from = std::max(from, right);
    }
    if (from < chart_right) d.lines.push_back({from, y, chart_right, y, colour, 0.5, false, true});
    layout.add(layout.label(dollars(amount), Face::sans, 8, muted, chart_left - 6, y + 3, Align::right));
  }

  for (std::size_t i = 0; i < request.columns.size(); ++i) {
    const ChartColumn& column = request.columns[i];
    const double centre = chart_left + width * (double(i) + 0.5);
    if (nothing_entered(column)) {
      layout.add(layout.label("Nothing entered", Face::bold, 9, muted, centre, (chart_top + chart_bottom) / 2 - 6,
                              Align::centre));
      layout.add(layout.label("in this column", Face::sans, 8, muted, centre, (chart_top + chart_bottom) / 2 + 6,
                              Align::centre));
    } else {
      lay_out_column(layout, column, scale, centre);
    }
    double y = chart_bottom + 27;
    layout.add(layout.label(column.name, Face::bold, 10.5, ink, centre, y, Align::centre));
    if (nothing_entered(column)) continue;
    y += 12;
    layout.add(layout.label("retirement at age " + shown_text(column, figure_key::age) +
                                ", years to go: " + shown_text(column, figure_key::years),
                            Face::sans, 8, muted, centre, y, Align::centre));
    y += 14;
    layout.add(layout.label(verdict(column), Face::bold, 9, falls_short(column) ? shortfall_colour : ink, centre, y,
                            Align::centre));
    // What funds the shortfall. An annuity can cost capital where no
    // income is short.
    if (falls_short(column) || value_of(column, figure_key::capital) > 0) {
      y += 13;
      layout.add(layout.label("Capital needed " + shown_text(column, figure_key::capital), Face::bold, 8.5,
                              shortfall_colour, centre, y, Align::centre));
      y += 12;
      layout.add(layout.label(shown_text(column, figure_key::lump_sum) + " now, or " +
                                  shown_text(column, figure_key::deposit) + " a year",
                              Face::sans, 8, ink, centre, y, Align::centre));
    }
    d.bottom = std::max(d.bottom, y + 4);
  }
  d.bottom = std::max(d.bottom, chart_bottom + 31);
  return layout.drawing;
}

}  // namespace pdf
