#include "pdf/review_document.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "pdf/amounts.hpp"
#include "pdf/page_drawing.hpp"
#include "pdf/printed_pages.hpp"

namespace pdf {

namespace {

// Three quarters of an inch on each side, as the foot's page number has it.
constexpr double page_left = 54;
constexpr double page_right = page_width - 54;

// The table's columns: the number and the name from the left, the figures
// right-aligned at these edges.
constexpr double number_right = page_left + 18;
constexpr double name_left = page_left + 24;
constexpr double name_room = 130;
constexpr double mode_left = name_left + name_room + 6;
struct FigureColumn {
  const char* head;
  double right;
};
constexpr FigureColumn figure_columns[] = {
    {"Age", mode_left + 46},       {"To fund/mo.", mode_left + 104}, {"Capital", mode_left + 166},
    {"Lump sum", mode_left + 228}, {"Deposit/yr", mode_left + 286},  {"Over/short", page_right},
};
constexpr double row_height = 11.5;
constexpr double table_top = 96;  // the first row's baseline under the head

std::string age_text(double age) {
  char text[32];
  std::snprintf(text, sizeof text, age > -1000 && age < 1000 ? "%.0f" : "%.2E", age);
  return text;
}

void draw_page_head(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, const std::string& printed,
                    bool continued) {
  {
    const Tagged heading(cr, continued ? "H2" : "H1");
    set_font(cr, fonts.bold, continued ? 12 : 17);
    set_colour(cr, ink);
    std::string title = "REVIEW OF THE BOOK";
    if (continued) title += " (continued)";
    show(cr, fitted(cr, title, page_right - page_left), page_width / 2, continued ? 40 : 50, Align::centre);
  }
  if (continued) return;
  const Tagged paragraph(cr, "P");
  set_font(cr, fonts.sans, 9);
  set_colour(cr, ink);
  const std::string date = "Date " + printed;
  show(cr, date, page_right, 72, Align::right);
  const double room = page_right - page_left - text_width(cr, date) - 12;
  if (!request.book.empty()) show(cr, fitted(cr, "Book " + request.book, room), page_left, 72);
  if (!request.assumptions.empty()) show(cr, fitted(cr, request.assumptions, page_right - page_left), page_left, 86);
  set_font(cr, fonts.bold, 9);
  show(cr, fitted(cr, request.summary, page_right - page_left), page_left, 100);
}

// The clients short, largest first (the review's own order, kept for equal
// amounts).
std::vector<const ReviewRow*> short_clients(const PrintoutRequest& request) {
  std::vector<const ReviewRow*> rows;
  for (const ReviewRow& row : request.rows) {
    if (row.read && row.to_fund > 0) rows.push_back(&row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const ReviewRow* a, const ReviewRow* b) { return a->to_fund > b->to_fund; });
  return rows;
}

void draw_shortfall_chart(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request) {
  const std::vector<const ReviewRow*> rows = short_clients(request);
  double y = 130;
  {
    const Tagged heading(cr, "H2");
    set_font(cr, fonts.bold, 12);
    set_colour(cr, ink);
    show(cr, "Monthly income to fund, the clients short", page_left, y);
  }
  const Tagged figure(cr, "Figure");
  y += 22;
  set_font(cr, fonts.sans, 9);
  if (rows.empty()) {
    set_colour(cr, ink);
    show(cr, "No client of the book is short of income.", page_left, y);
    return;
  }
  const std::size_t shown = std::min(rows.size(), review_chart_bars);
  const double label_right = page_left + 150;
  const double bar_left = label_right + 8;
  const double bar_room = page_right - 70 - bar_left;  // the amount stands after the bar
  const double largest = rows.front()->to_fund;
  constexpr double bar_height = 14;
  constexpr double bar_step = 22;
  for (std::size_t i = 0; i < shown; ++i) {
    const ReviewRow& row = *rows[i];
    const double top = y + double(i) * bar_step;
    set_colour(cr, ink);
    const std::string name = fitted(cr, row.name, label_right - page_left);
    show(cr, name, label_right, top + 10.5, Align::right);
    const double length = std::max(1.0, bar_room * row.to_fund / largest);
    set_colour(cr, shortfall_colour);
    cairo_rectangle(cr, bar_left, top, length, bar_height);
    cairo_fill(cr);
    set_colour(cr, ink);
    show(cr, dollars(row.to_fund), bar_left + length + 4, top + 10.5);
  }
  // The axis the bars stand on.
  set_colour(cr, muted);
  cairo_set_line_width(cr, 0.75);
  cairo_move_to(cr, bar_left, y - 4);
  cairo_line_to(cr, bar_left, y + double(shown) * bar_step - 4);
  cairo_stroke(cr);
  if (rows.size() > shown) {
    set_colour(cr, muted);
    const std::size_t more = rows.size() - shown;
    show(cr, "and " + std::to_string(more) + (more == 1 ? " more client" : " more clients") + " short: see the table",
         page_left, y + double(shown) * bar_step + 12);
  }
}

void draw_table_head(cairo_t* cr, const Fonts& fonts, double y) {
  const Tagged row(cr, "TR");
  set_font(cr, fonts.bold, 7.5);
  set_colour(cr, ink);
  show(cr, "No.", number_right, y, Align::right);
  show(cr, "Client", name_left, y);
  show(cr, "Mode", mode_left, y);
  for (const FigureColumn& column : figure_columns) show(cr, column.head, column.right, y, Align::right);
  set_colour(cr, rule);
  cairo_set_line_width(cr, 0.75);
  cairo_move_to(cr, page_left, y + 4);
  cairo_line_to(cr, page_right, y + 4);
  cairo_stroke(cr);
}

void draw_table_row(cairo_t* cr, const Fonts& fonts, std::size_t number, const ReviewRow& row, double y) {
  const Tagged table_row(cr, "TR");
  set_font(cr, fonts.sans, 7.5);
  set_colour(cr, ink);
  show(cr, std::to_string(number), number_right, y, Align::right);
  show(cr, fitted(cr, row.name, name_room), name_left, y);
  if (!row.read) {
    set_colour(cr, muted);
    show(cr, fitted(cr, "not read: " + row.reason, page_right - mode_left), mode_left, y);
    return;
  }
  show(cr, row.compare_mode ? "C-P" : "CUR", mode_left, y);
  const std::string figures[] = {age_text(row.retirement_age), dollars(row.to_fund), dollars(row.capital),
                                 dollars(row.lump_sum),        dollars(row.deposit), dollars(row.net)};
  for (std::size_t i = 0; i < std::size(figures); ++i) {
    set_colour(cr, i == 1 ? to_fund_colour(row.to_fund) : i == 5 && row.net < 0 ? shortfall_colour : ink);
    show(cr, figures[i], figure_columns[i].right, y, Align::right);
  }
}

int table_pages(const PrintoutRequest& request) {
  return int((request.rows.size() + review_rows_per_page - 1) / review_rows_per_page);
}

}  // namespace

int review_page_count(const PrintoutRequest& request) { return 1 + table_pages(request); }

void draw_review_pages(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, const std::string& printed) {
  const int pages = review_page_count(request);
  int page = 0;
  cairo_save(cr);
  draw_page_head(cr, fonts, request, printed, false);
  draw_shortfall_chart(cr, fonts, request);
  cairo_restore(cr);
  draw_foot(cr, fonts, printed, ++page, pages);
  cairo_show_page(cr);
  for (int sheet = 0; sheet < table_pages(request); ++sheet) {
    cairo_save(cr);
    draw_page_head(cr, fonts, request, printed, true);
    {
      const Tagged table(cr, "Table");
      draw_table_head(cr, fonts, table_top - 30);
      const std::size_t first = std::size_t(sheet) * review_rows_per_page;
      const std::size_t last = std::min(request.rows.size(), first + review_rows_per_page);
      for (std::size_t i = first; i < last; ++i)
        draw_table_row(cr, fonts, i + 1, request.rows[i], table_top - 12 + double(i - first) * row_height);
    }
    cairo_restore(cr);
    draw_foot(cr, fonts, printed, ++page, pages);
    cairo_show_page(cr);
  }
}

}  // namespace pdf
