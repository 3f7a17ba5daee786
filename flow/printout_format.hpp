#pragma once

// The request the module hands retplan-pdf on its standard input after a
// printout: its first line, its entries, and the figures it carries with
// the kind of each. The module writes it (flow/printout_copy.cpp, with the
// figures from report/illustration_copy.cpp) and retplan-pdf reads it
// (pdf/printout_request.cpp), both from here. Plain C++ only: the module
// includes it, and the module links no drawing library.
//
// A small text format read line by line (lines end in LF):
//
//   retplan-pdf printout 1              first line, the format's version
//   kind ILLUSTRATION                   or QUESTIONNAIRE
//   sample 1                            1: a demonstration printout (else 0)
//   client JANE Q. DOE                  the names the copy is headed with,
//   firm ...                            each only where it is known, as
//   adviser ...                         UTF-8 text without controls
//   notice ...                          the firm's own wording of the line
//                                       that an illustration is hypothetical
//   column CURRENT                      starts a column of the chart ...
//   figure required 7739.84 $7,740      ... key, value as stored, the text
//                                       the page printed for it (blanks
//                                       removed)
//   whatif 59 7000 4100 2900 512000 ... a row of the column's what-if table:
//                                       the retirement age, then the value
//                                       of each of what_if_keys in order
//   page 4512                           a printed page: that many bytes
//   <4512 bytes>                        follow at once, as the printer got
//                                       them (CR LF line ends)
//   end                                 the last line
//
// Names, columns, figures and what-if rows are given for the illustration
// only; a printout has one page or more.
//
// The review of a book of clients, which RETIRE files beside its CSV, is a
// request of its own kind, with no printed page:
//
//   retplan-pdf printout 1
//   kind REVIEW
//   book clients                        the book folder's name
//   assumptions EACH CLIENT'S OWN       what the figures were worked out on
//   summary 12 clients reviewed, ...    the review's summary line
//   row CUR 65 304.5 51820 9100 1200 -304.5 JANE Q. DOE
//                                       a client: the mode (CUR or C-P),
//                                       then of the CURRENT column the
//                                       retirement age, the monthly income
//                                       to fund, the capital needed, the
//                                       lump sum now, the yearly deposit and
//                                       the future net amount (over, or
//                                       -short), then the name to the end
//   unread damaged<TAB>RET2.DAT IS SHORT
//                                       a client that could not be read:
//                                       the name, a tab, the reason
//   end
//
// Rows come in the review's order; every name is drawable_name's.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

enum class PrintoutKind { illustration, questionnaire, review };

namespace printout_format {

inline constexpr std::string_view first_line = "retplan-pdf printout 1";

// The first word of each line.
namespace entry {
inline constexpr std::string_view kind = "kind";
inline constexpr std::string_view sample = "sample";
inline constexpr std::string_view client = "client";
inline constexpr std::string_view firm = "firm";
inline constexpr std::string_view adviser = "adviser";
inline constexpr std::string_view notice = "notice";
inline constexpr std::string_view column = "column";
inline constexpr std::string_view figure = "figure";
inline constexpr std::string_view what_if = "whatif";
inline constexpr std::string_view page = "page";
inline constexpr std::string_view book = "book";
inline constexpr std::string_view assumptions = "assumptions";
inline constexpr std::string_view summary = "summary";
inline constexpr std::string_view row = "row";
inline constexpr std::string_view unread = "unread";
inline constexpr std::string_view end = "end";
}  // namespace entry

// The kind's word in the request and in the copy's file name.
constexpr std::string_view kind_word(PrintoutKind kind) {
  switch (kind) {
    case PrintoutKind::illustration: return "ILLUSTRATION";
    case PrintoutKind::questionnaire: return "QUESTIONNAIRE";
    case PrintoutKind::review: return "REVIEW";
  }
  std::abort();
}

// How a figure is read and written on the copy.
enum class FigureKind {
  dollars,  // whole dollars, "$7,740"
  percent,  // a rate as typed, "6.50%"
  number,   // an age or a count of years, "62"
};

namespace figure_key {
inline constexpr std::string_view age = "age";            // age of retirement
inline constexpr std::string_view years = "years";        // years to go
inline constexpr std::string_view required = "required";  // monthly income required, future dollars
inline constexpr std::string_view cash = "cash";          // monthly earnings on cash & investments
inline constexpr std::string_view ira = "ira";            // earnings on IRA/Keogh & annuities
inline constexpr std::string_view pension = "pension";    // earnings on pension accounts
inline constexpr std::string_view social_security = "social_security";
inline constexpr std::string_view other = "other";        // other retirement benefits
inline constexpr std::string_view total = "total";        // total future monthly income
inline constexpr std::string_view net = "net";            // future net amount: over, or -short
inline constexpr std::string_view to_fund = "to_fund";    // monthly income to fund
inline constexpr std::string_view capital = "capital";    // capital needed at retirement
inline constexpr std::string_view lump_sum = "lump_sum";  // lump sum now
inline constexpr std::string_view deposit = "deposit";    // or yearly deposit
inline constexpr std::string_view rate = "rate";          // investment (after-tax) rate used
// The assumptions the figures rest on.
inline constexpr std::string_view current_age = "current_age";  // H(1)
inline constexpr std::string_view desired = "desired";          // H(3), a month in today's dollars
inline constexpr std::string_view average_to = "average_to";    // averaged to this age (0: not averaged)
inline constexpr std::string_view inflation = "inflation";      // F(2)
inline constexpr std::string_view yield = "yield";              // F(1), before tax
inline constexpr std::string_view tax = "tax";                  // F(3), marginal bracket
}  // namespace figure_key

struct FigureDefinition {
  std::string_view key;
  FigureKind kind;
};

// Every figure a column may carry; a request with any other key is refused.
inline constexpr std::array<FigureDefinition, 21> figures{{
    {figure_key::age, FigureKind::number},
    {figure_key::years, FigureKind::number},
    {figure_key::required, FigureKind::dollars},
    {figure_key::cash, FigureKind::dollars},
    {figure_key::ira, FigureKind::dollars},
    {figure_key::pension, FigureKind::dollars},
    {figure_key::social_security, FigureKind::dollars},
    {figure_key::other, FigureKind::dollars},
    {figure_key::total, FigureKind::dollars},
    {figure_key::net, FigureKind::dollars},
    {figure_key::to_fund, FigureKind::dollars},
    {figure_key::capital, FigureKind::dollars},
    {figure_key::lump_sum, FigureKind::dollars},
    {figure_key::deposit, FigureKind::dollars},
    {figure_key::rate, FigureKind::percent},
    {figure_key::current_age, FigureKind::number},
    {figure_key::desired, FigureKind::dollars},
    {figure_key::average_to, FigureKind::number},
    {figure_key::inflation, FigureKind::percent},
    {figure_key::yield, FigureKind::percent},
    {figure_key::tax, FigureKind::percent},
}};

// The figure of this key, or none.
constexpr const FigureDefinition* find_figure(std::string_view key) {
  for (const FigureDefinition& figure : figures) {
    if (figure.key == key) return &figure;
  }
  return nullptr;
}

// The values of a what-if row after its retirement age, in this order:
// all dollars.
inline constexpr std::array<std::string_view, 6> what_if_keys{
    figure_key::required, figure_key::total,    figure_key::to_fund,
    figure_key::capital,  figure_key::lump_sum, figure_key::deposit,
};

// The most bytes of a name line (client, firm, adviser, notice).
inline constexpr std::size_t most_name_bytes = 200;

// A name as the copy can draw it: each byte that does not begin a
// well-formed UTF-8 character, and each control character (C0, DEL, C1),
// becomes '?'; blanks at the ends go; a name longer than most_name_bytes is
// cut at a character's start and ends in "...", so that it is seen to be
// shortened. Both sides use it: the module on the names it sends, the PDF
// maker on the names it reads from the office's settings.
inline std::string drawable_name(std::string_view name) {
  std::string shown;
  std::size_t i = 0;
  while (i < name.size()) {
    const auto byte = static_cast<unsigned char>(name[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte >= 0xC2 && byte <= 0xDF ? 2 : byte >= 0xE0 && byte <= 0xEF ? 3
                               : byte >= 0xF0 && byte <= 0xF4 ? 4 : 0;
    std::uint32_t code = length == 2 ? byte & 0x1Fu : length == 3 ? byte & 0x0Fu : length == 4 ? byte & 0x07u : byte;
    bool whole = length > 0 && i + length <= name.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(name[i + k]);
      whole = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    whole = whole && code >= least[length] && !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF &&
            !(code < 0x20 || (code >= 0x7F && code <= 0x9F));
    if (whole) {
      shown.append(name.substr(i, length));
      i += length;
    } else {
      shown += '?';
      ++i;
    }
  }
  const auto first = shown.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  shown = shown.substr(first, shown.find_last_not_of(' ') - first + 1);
  if (shown.size() > most_name_bytes) {
    std::size_t end = most_name_bytes - 3;
    // Back to the start of the character the cut falls in.
    while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) --end;
    shown.resize(end);
    shown += "...";
  }
  return shown;
}

// A review row's analysis modes.
inline constexpr std::string_view current_mode_word = "CUR";
inline constexpr std::string_view compare_mode_word = "C-P";
// The figures of a review row between its mode and its name.
inline constexpr std::size_t review_row_values = 6;

// The rows of a what-if table: retirement ages from this many years before
// the planned one to this many after it, none below the current age + 1.
inline constexpr int what_if_years_before = 3;
inline constexpr int what_if_years_after = 5;

}  // namespace printout_format
