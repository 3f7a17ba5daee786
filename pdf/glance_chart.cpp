#include "pdf/glance_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <array>
#include <vector>

#include "pdf/figures_table.hpp"
#include "pdf/page_drawing.hpp"
#include "pdf/printed_pages.hpp"

namespace pdf {

namespace {

// The chart's frame on the page, in points from the top left.
constexpr double chart_left = 110;
constexpr double chart_right = 552;
constexpr double chart_top = 168;
constexpr double chart_bottom = 448;
constexpr double bar_width = 62;
constexpr double bar_gap = 16;

// Only amounts above nothing take room on the chart; the figures below it
// show every amount as printed.
double height_of(double value) { return value > 0 ? value : 0; }

double stacked_sources(const ChartColumn& column) {
  double sum = 0;
  for (const ChartSource& source : chart_sources) sum += height_of(value_of(column, source.key));
  return sum;
}

// The grid's step: 1, 2 or 5 times a power of ten, so that every line's
// amount is a whole number of dollars written exactly, and at most
// `most_bands` bands reach the highest bar. Never below a dollar, so a
// figure of a few cents (or one next to nothing) still gives a grid.
constexpr int most_bands = 5;

double grid_step(double highest) {
  if (!(highest > most_bands)) return 1;
  double power = std::pow(10.0, std::floor(std::log10(highest / most_bands)));
  if (!(power >= 1)) power = 1;
  for (double factor : {1.0, 2.0, 5.0}) {
    if (highest / (factor * power) <= most_bands) return factor * power;
  }
  return 10 * power;
}

std::string dollars(double amount) {
  // Beyond what a whole number of dollars can be held in, a short form.
  if (std::fabs(amount) >= 1e15) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.3g", amount);
    return text;
  }
  std::string digits = std::to_string(static_cast<long long>(std::llround(amount)));
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(std::size_t(at), ",");
  return "$" + digits;
}

struct Scale {
  double top;  // the amount at the chart's top edge
  double y(double amount) const { return chart_bottom - (chart_bottom - chart_top) * amount / top; }
};

void draw_grid(cairo_t* cr, const Fonts& fonts, const Scale& scale, double step) {
  set_font(cr, fonts.sans, 8);
  cairo_set_line_width(cr, 0.5);
  // Counted lines, not a running sum: a sum would stand still where the
  // step is too small to change it.
  const int bands = std::clamp(int(std::lround(scale.top / step)), 1, 2 * most_bands);
  for (int line = 0; line <= bands; ++line) {
    const double amount = step * line;
    const double y = scale.y(amount);
    set_colour(cr, line == 0 ? muted : rule);
    cairo_move_to(cr, chart_left, y);
    cairo_line_to(cr, chart_right, y);
    cairo_stroke(cr);
    set_colour(cr, muted);
    show(cr, dollars(amount), chart_left - 6, y + 3, Align::right);
  }
}

void fill_bar(cairo_t* cr, double x, double from, double to, Colour colour) {
  set_colour(cr, colour);
  cairo_rectangle(cr, x, to, bar_width, from - to);
  cairo_fill(cr);
}

// The amount a bar stands for, above it.
void label_above(cairo_t* cr, const Fonts& fonts, const std::string& text, double x, double y) {
  set_font(cr, fonts.bold, 9.5);
  set_colour(cr, ink);
  show(cr, text, x + bar_width / 2, y - 5, Align::centre);
}

void draw_shortfall(cairo_t* cr, const Fonts& fonts, const ChartColumn& column, const Scale& scale, double x,
                    double stack_top) {
  const double required = height_of(value_of(column, figure_key::required));
  if (value_of(column, figure_key::to_fund) <= 0 || required <= stack_top) return;
  const double from = scale.y(stack_top);
  const double to = scale.y(required);
  cairo_save(cr);
  cairo_rectangle(cr, x, to, bar_width, from - to);
  cairo_set_source_rgba(cr, shortfall_colour.r, shortfall_colour.g, shortfall_colour.b, 0.10);
  cairo_fill_preserve(cr);
  const double dashes[] = {3, 2};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 1);
  set_colour(cr, shortfall_colour);
  cairo_stroke(cr);
  cairo_restore(cr);
  if (from - to >= 22) {
    // Over the total that stands on the stack when there is room for both.
    const double middle = from - to >= 44 ? (to + from - 16) / 2 : (from + to) / 2;
    set_font(cr, fonts.sans, 7.5);
    set_colour(cr, shortfall_colour);
    show(cr, "short", x + bar_width / 2, middle - 2, Align::centre);
    set_font(cr, fonts.bold, 8.5);
    show(cr, text_of(column, figure_key::to_fund), x + bar_width / 2, middle + 8, Align::centre);
  }
}

// A segment too small to hold its amount has it beside the bar, on the
// right, at the segment's middle where there is room; a thin leader joins
// label and segment when the labels have had to move apart.
struct SideLabel {
  std::string text;
  double segment_middle;  // the segment's middle, from the top of the page
  double y;               // the middle of the label
};

constexpr double segment_label_height = 13;
constexpr double side_label_spacing = 9;

void draw_labels_beside(cairo_t* cr, const Fonts& fonts, std::vector<SideLabel>& labels, double bar_edge) {
  if (labels.empty()) return;
  // From the bottom of the stack up: each label at least a line above the
  // one below it.
  for (std::size_t i = 1; i < labels.size(); ++i) {
    labels[i].y = std::min(labels[i].y, labels[i - 1].y - side_label_spacing);
  }
  const double text_x = bar_edge + 9;
  set_font(cr, fonts.sans, 7.5);
  for (const SideLabel& label : labels) {
    cairo_save(cr);
    set_colour(cr, muted);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, bar_edge + 1, label.segment_middle);
    if (std::fabs(label.y - label.segment_middle) > 0.5) cairo_line_to(cr, bar_edge + 4, label.segment_middle);
    cairo_line_to(cr, text_x - 2, label.y);
    cairo_stroke(cr);
    cairo_restore(cr);
    set_colour(cr, ink);
    show(cr, label.text, text_x, label.y + 2.7);
  }
}

void draw_column_bars(cairo_t* cr, const Fonts& fonts, const ChartColumn& column, const Scale& scale, double centre) {
  const double required_x = centre - bar_gap / 2 - bar_width;
  const double sources_x = centre + bar_gap / 2;

  const double required = height_of(value_of(column, figure_key::required));
  fill_bar(cr, required_x, scale.y(0), scale.y(required), required_colour);
  // The level the income has to reach, carried across to the income bar.
  cairo_save(cr);
  const double level_dashes[] = {2, 2};
  cairo_set_dash(cr, level_dashes, 2, 0);
  cairo_set_line_width(cr, 0.7);
  set_colour(cr, required_colour);
  cairo_move_to(cr, required_x + bar_width, scale.y(required));
  cairo_line_to(cr, sources_x + bar_width + 6, scale.y(required));
  cairo_stroke(cr);
  cairo_restore(cr);
  label_above(cr, fonts, text_of(column, figure_key::required), required_x, scale.y(required));

  double stack = 0;
  std::vector<SideLabel> beside;
  set_font(cr, fonts.sans, 7.5);
  for (const ChartSource& source : chart_sources) {
    const double amount = height_of(value_of(column, source.key));
    if (amount <= 0) continue;
    const double from = scale.y(stack);
    const double to = scale.y(stack + amount);
    fill_bar(cr, sources_x, from, to, source.colour);
    // A hairline of paper between the pieces of the stack.
    set_colour(cr, paper);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, sources_x, to);
    cairo_line_to(cr, sources_x + bar_width, to);
    cairo_stroke(cr);
    const std::string text = text_of(column, source.key);
    if (from - to >= segment_label_height && text_width(cr, text) <= bar_width - 6) {
      set_colour(cr, label_colour_on(source.colour));
      show(cr, text, sources_x + bar_width / 2, (from + to) / 2 + 2.7, Align::centre);
    } else {
      beside.push_back({text, (from + to) / 2, (from + to) / 2});
    }
    stack += amount;
  }
  draw_labels_beside(cr, fonts, beside, sources_x + bar_width);
  draw_shortfall(cr, fonts, column, scale, sources_x, stack);
  // The total stands on the stack; above a shortfall too small to hold it,
  // it goes over the shortfall.
  const bool short_of_required = value_of(column, figure_key::to_fund) > 0 && required > stack;
  if (short_of_required && scale.y(stack) - scale.y(required) >= 44) {
    set_font(cr, fonts.bold, 9.5);
    set_colour(cr, ink);
    show(cr, text_of(column, figure_key::total), sources_x + bar_width / 2, scale.y(stack) - 5, Align::centre);
  } else {
    label_above(cr, fonts, text_of(column, figure_key::total), sources_x,
                scale.y(short_of_required ? required : stack));
  }

  set_font(cr, fonts.sans, 7.5);
  set_colour(cr, muted);
  show(cr, "required", required_x + bar_width / 2, chart_bottom + 11, Align::centre);
  show(cr, "income", sources_x + bar_width / 2, chart_bottom + 11, Align::centre);

  set_font(cr, fonts.bold, 10.5);
  set_colour(cr, ink);
  show(cr, column.name, centre, chart_bottom + 27, Align::centre);
  set_font(cr, fonts.sans, 8);
  set_colour(cr, muted);
  show(cr, "retirement at age " + text_of(column, figure_key::age) + ", years to go: " + text_of(column, figure_key::years),
       centre, chart_bottom + 39, Align::centre);

  // What funds the shortfall, under the column it belongs to.
  set_font(cr, fonts.bold, 8.5);
  // An annuity can cost capital where no income is short.
  if (value_of(column, figure_key::to_fund) > 0 || value_of(column, figure_key::capital) > 0) {
    set_colour(cr, shortfall_colour);
    show(cr, "Capital needed " + text_of(column, figure_key::capital), centre, chart_bottom + 57, Align::centre);
    set_font(cr, fonts.sans, 8);
    set_colour(cr, ink);
    show(cr, text_of(column, figure_key::lump_sum) + " now, or " + text_of(column, figure_key::deposit) + " a year",
         centre, chart_bottom + 69, Align::centre);
  } else if (value_of(column, figure_key::required) > 0) {
    set_colour(cr, required_colour);
    show(cr, "The income required is covered", centre, chart_bottom + 57, Align::centre);
  }
}

void draw_legend(cairo_t* cr, const Fonts& fonts, double y) {
  set_font(cr, fonts.sans, 7.5);
  struct Key {
    std::string_view name;
    Colour colour;
    bool dashed;
  };
  std::vector<Key> keys{{"Required", required_colour, false}};
  for (const ChartSource& source : chart_sources) keys.push_back({source.legend, source.colour, false});
  keys.push_back({"Shortfall", shortfall_colour, true});
  double width = 0;
  for (const Key& key : keys) width += 12 + text_width(cr, std::string(key.name)) + 10;
  double x = (page_width - width) / 2;
  for (const Key& key : keys) {
    cairo_rectangle(cr, x, y - 7, 8, 8);
    if (key.dashed) {
      cairo_save(cr);
      cairo_set_source_rgba(cr, key.colour.r, key.colour.g, key.colour.b, 0.10);
      cairo_fill_preserve(cr);
      const double dashes[] = {2, 1.5};
      cairo_set_dash(cr, dashes, 2, 0);
      cairo_set_line_width(cr, 0.8);
      set_colour(cr, key.colour);
      cairo_stroke(cr);
      cairo_restore(cr);
    } else {
      set_colour(cr, key.colour);
      cairo_fill(cr);
    }
    set_colour(cr, ink);
    show(cr, std::string(key.name), x + 12, y);
    x += 12 + text_width(cr, std::string(key.name)) + 10;
  }
}

}  // namespace

void draw_glance_page(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, const std::string& printed) {
  cairo_save(cr);
  const std::string title = request.sample ? "SAMPLE PERSONAL RETIREMENT ANALYSIS" : "PERSONAL RETIREMENT ANALYSIS";
  set_font(cr, fonts.bold, 18);
  set_colour(cr, ink);
  show(cr, title, page_width / 2, 70, Align::centre);
  set_font(cr, fonts.sans, 10);
  set_colour(cr, muted);
  show(cr, "THE PLAN AT A GLANCE", page_width / 2, 88, Align::centre);
  set_colour(cr, rule);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 72, 100);
  cairo_line_to(cr, page_width - 72, 100);
  cairo_stroke(cr);

  set_font(cr, fonts.sans, 10);
  set_colour(cr, ink);
  show(cr, "Monthly income required at retirement against the income from each source", page_width / 2, 124,
       Align::centre);
  draw_legend(cr, fonts, 146);

  double highest = 0;
  for (const ChartColumn& column : request.columns) {
    highest = std::max({highest, height_of(value_of(column, figure_key::required)), stacked_sources(column)});
  }
  const double step = grid_step(highest * 1.08);
  const Scale scale{std::max(step, std::ceil(highest * 1.08 / step) * step)};
  draw_grid(cr, fonts, scale, step);

  const double width = (chart_right - chart_left) / double(request.columns.size());
  for (std::size_t i = 0; i < request.columns.size(); ++i) {
    draw_column_bars(cr, fonts, request.columns[i], scale, chart_left + width * (double(i) + 0.5));
  }

  draw_figures_table(cr, fonts, request, 540);

  set_font(cr, fonts.sans, 7.5);
  set_colour(cr, muted);
  show(cr, "VORNA - RETIREMENT PLANNER", page_width / 2, page_height - 24, Align::centre);
  show(cr, "Printed " + printed, page_width - 72, page_height - 24, Align::right);
  cairo_restore(cr);
}

}  // namespace pdf
