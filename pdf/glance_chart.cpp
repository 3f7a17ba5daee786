#include "pdf/glance_chart.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pdf/amounts.hpp"
#include "pdf/chart_layout.hpp"
#include "pdf/figures_table.hpp"
#include "pdf/page_drawing.hpp"
#include "pdf/printed_pages.hpp"

namespace pdf {

namespace {

constexpr double page_left = 72;
constexpr double page_right = page_width - 72;

// The wording where the firm's settings give none.
constexpr std::string_view hypothetical_notice =
    "This is a hypothetical illustration, not a guarantee of future results: actual returns, inflation and "
    "benefits will differ.";

cairo_font_face_t* face_of(const Fonts& fonts, Face face) { return face == Face::bold ? fonts.bold : fonts.sans; }

Measure measure_with(cairo_t* cr, const Fonts& fonts) {
  return [cr, &fonts](Face face, double size, const std::string& text) {
    cairo_save(cr);
    set_font(cr, face_of(fonts, face), size);
    const double width = text_width(cr, text);
    cairo_restore(cr);
    return width;
  };
}

void draw_hatched(cairo_t* cr, const Box& box, Colour colour) {
  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
  cairo_clip_preserve(cr);
  cairo_set_source_rgb(cr, paper.r, paper.g, paper.b);
  cairo_fill_preserve(cr);
  set_colour(cr, colour);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke_preserve(cr);
  cairo_new_path(cr);
  for (double x = box.left - (box.bottom - box.top); x < box.right; x += 4) {
    cairo_move_to(cr, x, box.bottom);
    cairo_line_to(cr, x + (box.bottom - box.top), box.top);
  }
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void draw_shortfall_box(cairo_t* cr, const Box& box) {
  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
  cairo_set_source_rgba(cr, shortfall_colour.r, shortfall_colour.g, shortfall_colour.b, 0.10);
  cairo_fill_preserve(cr);
  const double dashes[] = {3, 2};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 1);
  set_colour(cr, shortfall_colour);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void draw_chart(cairo_t* cr, const Fonts& fonts, const ChartDrawing& drawing) {
  for (const Segment& line : drawing.lines) {
    // The grid first, beneath the bars; the hairlines and leaders after.
    if (!line.beneath) continue;
    cairo_save(cr);
    set_colour(cr, line.colour);
    cairo_set_line_width(cr, line.width);
    stroke_line(cr, line.x0, line.y0, line.x1, line.y1);
    cairo_restore(cr);
  }
  for (const Fill& fill : drawing.fills) {
    const Box& b = fill.box;
    switch (fill.style) {
      case FillStyle::solid:
        set_colour(cr, fill.colour);
        cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
        cairo_fill(cr);
        break;
      case FillStyle::hatched: draw_hatched(cr, b, fill.colour); break;
      case FillStyle::shortfall: draw_shortfall_box(cr, b); break;
    }
  }
  for (const Segment& line : drawing.lines) {
    if (line.beneath) continue;
    cairo_save(cr);
    set_colour(cr, line.colour);
    cairo_set_line_width(cr, line.width);
    if (line.dashed) {
      const double dashes[] = {2, 2};
      cairo_set_dash(cr, dashes, 2, 0);
    }
    stroke_line(cr, line.x0, line.y0, line.x1, line.y1);
    cairo_restore(cr);
  }
  for (const Label& label : drawing.labels) {
    set_font(cr, face_of(fonts, label.face), label.size);
    set_colour(cr, label.colour);
    cairo_move_to(cr, label.x, label.baseline);
    cairo_show_text(cr, label.text.c_str());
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

// Who the page is for and who prepared it, where known, and when.
double draw_head(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, const std::string& printed) {
  {
    const Tagged heading(cr, "H1");
    set_font(cr, fonts.bold, 17);
    set_colour(cr, ink);
    show(cr, printout_title(request), page_width / 2, 50, Align::centre);
  }
  const Tagged paragraph(cr, "P");
  set_font(cr, fonts.sans, 9);
  set_colour(cr, muted);
  show(cr, "THE PLAN AT A GLANCE", page_width / 2, 64, Align::centre);
  double y = 82;
  set_font(cr, fonts.sans, 9);
  set_colour(cr, ink);
  const std::string date = "Date " + printed;
  show(cr, date, page_right, y, Align::right);
  // A name too long for its line is cut, and says so.
  const double room = page_right - page_left - text_width(cr, date) - 12;
  if (!request.client.empty()) show(cr, fitted(cr, "Prepared for " + request.client, room), page_left, y);
  std::string by = request.adviser;
  if (!request.firm.empty()) by += (by.empty() ? "" : ", ") + request.firm;
  if (!by.empty()) {
    y += 12;
    show(cr, fitted(cr, "Prepared by " + by, page_right - page_left), page_left, y);
  }
  y += 8;
  set_colour(cr, rule);
  cairo_set_line_width(cr, 1);
  stroke_line(cr, page_left, y, page_right, y);
  return y;
}

// Words for what the chart cannot draw: an amount below nothing.
double draw_chart_notes(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, double y) {
  std::vector<std::string> notes;
  for (const ChartColumn& column : request.columns) {
    for (const ChartSource& source : chart_sources) {
      if (value_of(column, source.key) < 0) {
        notes.push_back(column.name + ": " + std::string(source.legend) + " of " + shown_text(column, source.key) +
                        " a month is drawn hatched below the axis; the total takes it off.");
      }
    }
  }
  if (notes.empty()) return y;
  const Tagged paragraph(cr, "P");
  set_font(cr, fonts.sans, 7.5);
  set_colour(cr, ink);
  for (const std::string& note : notes) {
    y += 10;
    show(cr, note, page_width / 2, y, Align::centre);
  }
  return y;
}

// The text in lines no wider than `width` in the current font, broken at
// blanks (a word wider than the line stands on a line of its own).
std::vector<std::string> wrapped(cairo_t* cr, const std::string& text, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto blank = text.find(' ', at);
    const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    at = blank == std::string::npos ? text.size() : blank + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && text_width(cr, longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    // Past a few lines the firm's wording is cut, not the page's foot.
    if (lines.size() >= 4) break;
  }
  if (!line.empty() && lines.size() < 4) lines.push_back(line);
  return lines;
}

}  // namespace

std::string printout_title(const PrintoutRequest& request) {
  switch (request.kind) {
    case PrintoutKind::illustration:
      return request.sample ? "SAMPLE PERSONAL RETIREMENT ANALYSIS" : "PERSONAL RETIREMENT ANALYSIS";
    case PrintoutKind::questionnaire: return "RETIREMENT PLANNING QUESTIONNAIRE";
    case PrintoutKind::review: return "REVIEW OF THE BOOK";
  }
  return "";
}

void draw_glance_page(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, const std::string& printed) {
  cairo_save(cr);
  double y = draw_head(cr, fonts, request, printed);
  {
    const Tagged figure(cr, "Figure");
    set_font(cr, fonts.sans, 9.5);
    set_colour(cr, ink);
    show(cr, "Monthly income required at retirement against the income from each source", page_width / 2, y + 16,
         Align::centre);
    draw_legend(cr, fonts, y + 32);
    const ChartDrawing chart = lay_out_chart(request, measure_with(cr, fonts));
    draw_chart(cr, fonts, chart);
    y = chart.bottom;
  }
  y = draw_chart_notes(cr, fonts, request, y);
  y = draw_figures_table(cr, fonts, request, y + 16);
  y = draw_assumptions(cr, fonts, request, y + 10);
  {
    const Tagged paragraph(cr, "P");
    set_font(cr, fonts.sans, 7.5);
    set_colour(cr, ink);
    y += 4;
    for (const std::string& line : wrapped(cr, request.notice.empty() ? std::string(hypothetical_notice) : request.notice,
                                           page_right - page_left)) {
      y += 10;
      show(cr, line, page_left, y);
    }
  }
  cairo_restore(cr);
}

}  // namespace pdf
