#pragma once

#include <string>

#include <cairo.h>

#include "pdf/fonts.hpp"
#include "pdf/printout_request.hpp"

// The review of a book of clients as a PDF: a first page with the review's
// summary and a bar chart of the monthly incomes to fund of the clients
// short, largest first, then the table of every client, as many pages as it
// takes, each headed with the columns' names.
namespace pdf {

// How many of the largest shortfalls the chart shows; the rest are in the
// table, and the chart says how many more there are.
inline constexpr std::size_t review_chart_bars = 20;
// The table's rows on a page.
inline constexpr std::size_t review_rows_per_page = 56;

// The pages the review takes: the chart's and the table's.
int review_page_count(const PrintoutRequest& request);

// Draws every page of the review, each with its foot ("Page 2 of 9"),
// `printed` naming when it was made.
void draw_review_pages(cairo_t* cr, const Fonts& fonts, const PrintoutRequest& request, const std::string& printed);

}  // namespace pdf
