#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/printout_format.hpp"

// The request the module hands retplan-pdf after a printout, as read
// (flow/printout_format.hpp has its form).
namespace pdf {

struct Figure {
  std::string key;
  double value = 0;
  std::string text;
};

// A row of a column's what-if table: the retirement age, and the values
// of printout_format::what_if_keys in their order.
struct WhatIfRow {
  double age = 0;
  std::array<double, printout_format::what_if_keys.size()> values{};
};

struct ChartColumn {
  std::string name;
  std::vector<Figure> figures;
  std::vector<WhatIfRow> what_if;

  // The figure of this key, or none.
  const Figure* find(std::string_view key) const;
};

using PrintoutKind = ::PrintoutKind;

// One client of a review: the CURRENT column's main figures, or the reason
// it could not be read.
struct ReviewRow {
  std::string name;
  bool read = true;
  bool compare_mode = false;
  double retirement_age = 0, to_fund = 0, capital = 0, lump_sum = 0, deposit = 0, net = 0;
  std::string reason;  // when not read
};

struct PrintoutRequest {
  PrintoutKind kind = PrintoutKind::illustration;
  bool sample = false;
  std::vector<ChartColumn> columns;
  std::vector<std::string> pages;
  // Who the copy is for and who made it; empty where not given.
  std::string client, firm, adviser, notice;
  // A review's: the book's name, its assumptions and summary, its rows.
  std::string book, assumptions, summary;
  std::vector<ReviewRow> rows;
};

// The request, or a reason why the bytes are not one ("line 3: unknown
// entry 'colour'").
struct ReadRequest {
  std::optional<PrintoutRequest> request;
  std::string fault;
};

ReadRequest read_printout_request(std::string_view bytes);

// True for text the copy can draw as it stands: well-formed UTF-8 without
// control characters (C0, DEL or C1). cairo stops drawing at the first bad
// sequence, so such text is refused before anything is drawn.
bool drawable_text(std::string_view text);

// The kind's word in the request and in the file name.
using printout_format::kind_word;

}  // namespace pdf
