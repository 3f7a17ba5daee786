#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the module hands retplan-pdf on its standard input after a printout,
// a small text format read line by line (lines end in LF):
//
//   retplan-pdf printout 1              first line, the format's version
//   kind ILLUSTRATION                   or QUESTIONNAIRE
//   sample 1                            1: a demonstration printout (else 0)
//   column CURRENT                      starts a column of the chart ...
//   figure required 7739.84 $7,740      ... key, value as stored, the text
//                                       the page printed for it (blanks at
//                                       its ends removed)
//   page 4512                           a printed page: that many bytes
//   <4512 bytes>                        follow at once, as the printer got
//                                       them (CR LF line ends)
//   end                                 the last line
//
// Columns and figures are given for the illustration only; a printout has
// one page or more.
namespace pdf {

struct Figure {
  std::string key;
  double value = 0;
  std::string text;
};

struct ChartColumn {
  std::string name;
  std::vector<Figure> figures;

  // The figure of this key, or none.
  const Figure* find(std::string_view key) const;
};

enum class PrintoutKind { illustration, questionnaire };

struct PrintoutRequest {
  PrintoutKind kind = PrintoutKind::illustration;
  bool sample = false;
  std::vector<ChartColumn> columns;
  std::vector<std::string> pages;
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
std::string_view kind_word(PrintoutKind kind);

}  // namespace pdf
