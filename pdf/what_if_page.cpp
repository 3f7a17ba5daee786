#include "pdf/what_if_page.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "pdf/amounts.hpp"
#include "pdf/glance_chart.hpp"
#include "pdf/page_drawing.hpp"
#include "pdf/printed_pages.hpp"

namespace pdf {

namespace {

constexpr double left = 72;
constexpr double right = 540;
constexpr double row_height = 12;
constexpr double chart_height = 70;

// The table's columns after the age: the labels of what_if_keys, in order.
constexpr std::array<std::string_view, printout_format::what_if_keys.size()> headings{
    "Required", "Income", "To fund", "Capital needed", "Lump sum now", "Yearly deposit"};

std::string age_text(double age) {
  char text[32];
  std::snprintf(text, sizeof text, std::fabs(age - std::round(age)) < 1e-6 ? "%.0f" : "%.1f", age);
  return text;
}

// The amount in whole dollars where it fits its cell, else in a short
// form ("$1.23E+14") that does.
std::string cell_text(cairo_t* cr, double amount, double width) {
  const std::string whole = dollars(amount);
  if (text_width(cr, whole) <= width) return whole;
  char text[32];
  std::snprintf(text, sizeof text, "$%.2E", amount);
  return text;
}

bool planned(const ChartColumn& column, const WhatIfRow& row) {
  const Figure* age = column.find(figure_key::age);
  return age != nullptr && std::fabs(age->value - row.age) < 1e-3;
}

double draw_table(cairo_t* cr, const Fonts& fonts, const ChartColumn& column, double top) {
  const double age_width = 44;
  const double width = (right - left - age_width) / double(headings.size());
  const Tagged table(cr, "Table");
  double y = top;
  {
    const Tagged row(cr, "TR");
    set_font(cr, fonts.bold, 7.5);
    set_colour(cr, muted);
    {
      const Tagged head(cr, "TH");
      show(cr, "Age", left + 4, y);
    }
    for (std::size_t i = 0; i < headings.size(); ++i) {
      const Tagged head(cr, "TH");
      show(cr, std::string(headings[i]), left + age_width + width * double(i + 1) - 4, y, Align::right);
    }
  }
  set_colour(cr, ink);
  cairo_set_line_width(cr, 0.8);
  stroke_line(cr, left, y + 4, right, y + 4);
  y += 4;
  for (const WhatIfRow& row : column.what_if) {
    const bool is_planned = planned(column, row);
    if (is_planned) {
      set_colour(cr, band);
      cairo_rectangle(cr, left, y, right - left, row_height);
      cairo_fill(cr);
    }
    const Tagged tagged_row(cr, "TR");
    const double baseline = y + row_height - 3;
    set_font(cr, is_planned ? fonts.bold : fonts.sans, 8.5);
    set_colour(cr, ink);
    {
      const Tagged head(cr, "TH");
      show(cr, age_text(row.age) + (is_planned ? " (planned)" : ""), left + 4, baseline);
    }
    for (std::size_t i = 0; i < row.values.size(); ++i) {
      const Tagged data(cr, "TD");
      const bool to_fund = printout_format::what_if_keys[i] == figure_key::to_fund;
      set_colour(cr, to_fund ? to_fund_colour(row.values[i]) : ink);
      show(cr, cell_text(cr, row.values[i], width - 8), left + age_width + width * double(i + 1) - 4, baseline,
           Align::right);
    }
    y += row_height;
  }
  set_colour(cr, ink);
  stroke_line(cr, left, y, right, y);
  return y;
}

constexpr std::size_t capital = 3;  // its place among what_if_keys
static_assert(printout_format::what_if_keys[capital] == figure_key::capital);

// The capital needed at each age as a bar, the planned age's darker, on
// the scale `highest` that every column's chart shares.
double draw_capital_chart(cairo_t* cr, const Fonts& fonts, const ChartColumn& column, double highest, double top) {
  const Tagged figure(cr, "Figure");
  set_font(cr, fonts.sans, 8);
  set_colour(cr, ink);
  show(cr, "Capital needed at retirement, by the age of retirement", left, top + 8);
  const double chart_top = top + 20;
  const double bottom = chart_top + chart_height;
  const double slot = (right - left - 60) / double(std::max<std::size_t>(1, column.what_if.size()));
  set_colour(cr, muted);
  cairo_set_line_width(cr, 0.5);
  stroke_line(cr, left + 60, bottom, right, bottom);
  set_font(cr, fonts.sans, 7);
  show(cr, dollars(highest), left + 54, chart_top + 3, Align::right);
  show(cr, "$0", left + 54, bottom + 2.5, Align::right);
  for (std::size_t i = 0; i < column.what_if.size(); ++i) {
    const WhatIfRow& row = column.what_if[i];
    const double x = left + 60 + slot * double(i) + slot * 0.2;
    const double height = highest > 0 ? chart_height * std::max(0.0, row.values[capital]) / highest : 0;
    set_colour(cr, planned(column, row) ? required_colour : chart_sources[0].colour);
    if (height > 0) {
      cairo_rectangle(cr, x, bottom - height, slot * 0.6, height);
      cairo_fill(cr);
    }
    set_colour(cr, muted);
    show(cr, age_text(row.age), x + slot * 0.3, bottom + 9, Align::centre);
  }
  return bottom + 12;
}

}  // namespace

bool has_what_if_page(const PrintoutRequest& request) {
  if (request.kind != PrintoutKind::illustration) return false;
  return std::any_of(request.columns.begin(), request.columns.end(),
                     [](const ChartColumn& column) { return !column.what_if.empty(); });
}

void draw_what_if_page(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request) {
  cairo_save(cr);
  {
    const Tagged heading(cr, "H1");
    set_font(cr, fonts.bold, 17);
    set_colour(cr, ink);
    show(cr, printout_title(request), page_width / 2, 50, Align::centre);
  }
  double y = 64;
  {
    const Tagged paragraph(cr, "P");
    set_font(cr, fonts.sans, 9);
    set_colour(cr, muted);
    show(cr, "WHAT IF I RETIRE EARLIER OR LATER", page_width / 2, y, Align::centre);
    set_font(cr, fonts.sans, 8);
    set_colour(cr, ink);
    y += 18;
    show(cr, "Each row is worked out as the illustration is, with only the age of retirement changed. The income",
         left, y);
    y += 10;
    show(cr, "required, the income and the income to fund are monthly amounts at retirement, in future dollars.", left, y);
  }
  double highest = 0;
  for (const ChartColumn& column : request.columns) {
    for (const WhatIfRow& row : column.what_if) highest = std::max(highest, row.values[capital]);
  }
  for (const ChartColumn& column : request.columns) {
    if (column.what_if.empty()) continue;
    y += 22;
    {
      const Tagged heading(cr, "H2");
      set_font(cr, fonts.bold, 10.5);
      set_colour(cr, ink);
      show(cr, column.name, left, y);
    }
    y = draw_table(cr, fonts, column, y + 14);
    y = draw_capital_chart(cr, fonts, column, highest, y + 6);
  }
  cairo_restore(cr);
}

}  // namespace pdf
