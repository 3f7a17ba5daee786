#include "pdf/figures_table.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "pdf/amounts.hpp"
#include "pdf/chart_layout.hpp"
#include "pdf/glance_chart.hpp"
#include "pdf/page_drawing.hpp"

namespace pdf {

namespace {

constexpr double left = 72;
constexpr double right = 540;

// The figures' right edges, CURRENT first.
std::vector<double> column_edges(std::size_t columns) {
  std::vector<double> edges;
  for (std::size_t i = 0; i < columns; ++i) edges.push_back(right - double(columns - 1 - i) * 110);
  return edges;
}

std::string cell(const ChartColumn& column, std::string_view key) {
  return nothing_entered(column) ? "-" : shown_text(column, key);
}

}  // namespace

bool rounding_shows(const ChartColumn& column) {
  if (nothing_entered(column)) return false;
  const auto shown = [&](std::string_view key) { return shown_dollars(shown_text(column, key)); };
  long long sources = 0;
  for (const ChartSource& source : chart_sources) {
    const auto amount = shown(source.key);
    if (!amount) return false;
    sources += *amount;
  }
  const auto total = shown(figure_key::total);
  const auto required = shown(figure_key::required);
  const auto to_fund = shown(figure_key::to_fund);
  if (!total || !required || !to_fund) return false;
  if (sources != *total) return true;
  return value_of(column, figure_key::to_fund) > 0 && *required - *total != *to_fund;
}

double draw_figures_table(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, double top) {
  constexpr double row_height = 13;
  const std::size_t columns = request.columns.size();
  const std::vector<double> edges = column_edges(columns);
  const Tagged table(cr, "Table");
  {
    const Tagged row(cr, "TR");
    set_font(cr, fonts.bold, 9);
    set_colour(cr, muted);
    {
      const Tagged head(cr, "TH");
      show(cr, "FIGURES OF THE ILLUSTRATION", left, top);
    }
    for (std::size_t i = 0; i < columns; ++i) {
      const Tagged head(cr, "TH");
      show(cr, request.columns[i].name, edges[i], top, Align::right);
    }
  }
  set_colour(cr, ink);
  cairo_set_line_width(cr, 0.8);
  stroke_line(cr, left, top + 4, right, top + 4);

  double y = top + 4;
  for (std::size_t index = 0; index < figure_rows.size(); ++index) {
    const FigureRow& figure_row = figure_rows[index];
    // The funding block stands apart from the monthly income above it.
    if (figure_row.key == figure_key::capital) y += 6;
    if (index % 2 == 1) {
      set_colour(cr, band);
      cairo_rectangle(cr, left, y, right - left, row_height);
      cairo_fill(cr);
    }
    const Tagged row(cr, "TR");
    const bool emphasis = figure_row.key == figure_key::total || figure_row.key == figure_key::to_fund ||
                          figure_row.key == figure_key::capital;
    set_font(cr, emphasis ? fonts.bold : fonts.sans, 9);
    // The income to fund is red where a column falls short, and its label
    // with it when one does; nothing to fund is no alarm.
    const bool to_fund = figure_row.key == figure_key::to_fund;
    double most_short = 0;
    for (const ChartColumn& column : request.columns) most_short = std::max(most_short, value_of(column, figure_key::to_fund));
    set_colour(cr, to_fund ? to_fund_colour(most_short) : ink);
    const double baseline = y + row_height - 4;
    {
      const Tagged head(cr, "TH");
      show(cr, std::string(figure_row.label), left + 6, baseline);
    }
    for (std::size_t i = 0; i < columns; ++i) {
      const Tagged data(cr, "TD");
      set_colour(cr, to_fund ? to_fund_colour(value_of(request.columns[i], figure_key::to_fund)) : ink);
      show(cr, cell(request.columns[i], figure_row.key), edges[i] - 6, baseline, Align::right);
    }
    y += row_height;
  }
  set_colour(cr, ink);
  stroke_line(cr, left, y, right, y);

  const Tagged notes(cr, "P");
  set_font(cr, fonts.sans, 7.5);
  set_colour(cr, muted);
  y += 11;
  show(cr, "Monthly amounts at retirement, in future dollars, as printed on the illustration.", left, y);
  if (std::any_of(request.columns.begin(), request.columns.end(), rounding_shows)) {
    y += 10;
    show(cr, "Each amount is rounded to whole dollars, so a total can differ by a dollar or so from its parts.",
         left, y);
  }
  for (const ChartColumn& column : request.columns) {
    if (!nothing_entered(column)) continue;
    y += 10;
    show(cr, "Nothing was entered in the " + column.name + " column.", left, y);
  }
  return y;
}

double draw_assumptions(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, double top) {
  struct Row {
    std::string_view label;
    std::string_view key;
  };
  std::vector<Row> rows{{"Age now", figure_key::current_age}, {"Age at retirement", figure_key::age}};
  const bool averaged = std::any_of(request.columns.begin(), request.columns.end(),
                                    [](const ChartColumn& c) { return value_of(c, figure_key::average_to) > 0; });
  if (averaged) rows.push_back({"Income averaged to age", figure_key::average_to});
  for (const Row& row : std::initializer_list<Row>{{"Monthly income desired, in today's dollars", figure_key::desired},
                                                    {"Inflation a year", figure_key::inflation},
                                                    {"Yield before tax", figure_key::yield},
                                                    {"Tax bracket", figure_key::tax},
                                                    {"After-tax rate of return", figure_key::rate}}) {
    rows.push_back(row);
  }
  constexpr double row_height = 11;
  const std::vector<double> edges = column_edges(request.columns.size());
  const double height = 14 + row_height * double(rows.size()) + 4;
  cairo_save(cr);
  set_colour(cr, rule);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, left, top, right - left, height);
  cairo_stroke(cr);
  cairo_restore(cr);
  const Tagged table(cr, "Table");
  double y = top + 11;
  {
    const Tagged row(cr, "TR");
    const Tagged head(cr, "TH");
    set_font(cr, fonts.bold, 8.5);
    set_colour(cr, muted);
    show(cr, "ASSUMPTIONS USED", left + 6, y);
  }
  for (const Row& assumption : rows) {
    y += row_height;
    const Tagged row(cr, "TR");
    set_font(cr, fonts.sans, 8);
    set_colour(cr, ink);
    {
      const Tagged head(cr, "TH");
      show(cr, std::string(assumption.label), left + 6, y);
    }
    for (std::size_t i = 0; i < request.columns.size(); ++i) {
      const Tagged data(cr, "TD");
      const ChartColumn& column = request.columns[i];
      const bool none = nothing_entered(column) || (assumption.key == figure_key::average_to &&
                                                    value_of(column, figure_key::average_to) <= 0);
      show(cr, none ? "-" : shown_text(column, assumption.key), edges[i] - 6, y, Align::right);
    }
  }
  return top + height;
}

}  // namespace pdf
