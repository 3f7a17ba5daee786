/*
 * Draws the figures table from top to bottom: headings, a rule, one row per entry of figure_rows,
 * a closing rule and a footnote. A running y carries the position down through the rows, so extra
 * space added before one row moves everything below it, the footnote included.
 */
#include "pdf/figures_table.hpp"

#include <algorithm>
#include <vector>

#include "pdf/glance_chart.hpp"
#include "pdf/page_drawing.hpp"

namespace pdf {

void draw_figures_table(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, double top) {
  constexpr double left = 72;
  constexpr double right = 540;
  constexpr double row_height = 15;
  const std::size_t columns = request.columns.size();
  // The figures' right edges, CURRENT first.
  std::vector<double> edges;
  // Counts back from the right margin in steps of 110: two columns end at 430 and 540, a single
  // one at 540.
  for (std::size_t i = 0; i < columns; ++i) edges.push_back(right - double(columns - 1 - i) * 110);

  set_font(cr, fonts.bold, 9);
  set_colour(cr, muted);
  show(cr, "FIGURES OF THE ILLUSTRATION", left, top);
  for (std::size_t i = 0; i < columns; ++i) show(cr, request.columns[i].name, edges[i], top, Align::right);
  set_colour(cr, ink);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, left, top + 5);
  cairo_line_to(cr, right, top + 5);
  cairo_stroke(cr);

  double y = top + 5;
  for (std::size_t row = 0; row < figure_rows.size(); ++row) {
    const FigureRow& figure_row = figure_rows[row];
    // The funding block stands apart from the monthly income above it.
    const bool funding = figure_row.key == figure_key::capital;
    // Added before the band is drawn, so band and text move down together.
    if (funding) y += 8;
    // Shading follows the row's index, not its height on the page, so the extra gap does not upset
    // the alternation.
    if (row % 2 == 1) {
      set_colour(cr, band);
      cairo_rectangle(cr, left, y, right - left, row_height);
      cairo_fill(cr);
    }
    const bool emphasis = figure_row.key == figure_key::total || figure_row.key == figure_key::to_fund ||
                          figure_row.key == figure_key::capital;
    set_font(cr, emphasis ? fonts.bold : fonts.sans, 9);
    // The income to fund is red where a column falls short, and its label
    // with it when one does; nothing to fund is no alarm.
    const bool to_fund = figure_row.key == figure_key::to_fund;
    // The largest amount to fund over the columns decides the label's colour, while each figure
    // below is coloured by its own column. Starting at 0 means no columns, or none above zero,
    // count as nothing short.
    double most_short = 0;
    for (const ChartColumn& column : request.columns) most_short = std::max(most_short, value_of(column, figure_key::to_fund));
    set_colour(cr, to_fund ? to_fund_colour(most_short) : ink);
    const double baseline = y + row_height - 5;
    show(cr, std::string(figure_row.label), left + 6, baseline);
    for (std::size_t i = 0; i < columns; ++i) {
      set_colour(cr, to_fund ? to_fund_colour(value_of(request.columns[i], figure_key::to_fund)) : ink);
      show(cr, text_of(request.columns[i], figure_row.key), edges[i] - 6, baseline, Align::right);
    }
    y += row_height;
  }
  set_colour(cr, ink);
  cairo_move_to(cr, left, y);
  cairo_line_to(cr, right, y);
  cairo_stroke(cr);

  set_font(cr, fonts.sans, 7.5);
  set_colour(cr, muted);
  show(cr, "Monthly amounts at retirement, in future dollars, as printed on the illustration.", left, y + 14);
}

}  // namespace pdf
