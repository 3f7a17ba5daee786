// The built program files a PDF copy of every printout in PRINTOUTS: the
// copy's pages give back the lines PRINTER.TXT got, sheet for sheet, and
// the illustration's chart page the figures its page printed.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/control_file.hpp"
#include "pdf/glance_chart.hpp"
#include "pdf_reading.hpp"
#include "support/mode_names.hpp"
#include "support/page_figures.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"
#include "support/transcript.hpp"

namespace {

namespace fs = std::filesystem;
using namespace pdf_reading;

// Keyboard input for one session, an answer to a line. The closing 3 is what leaves the program,
// so each run ends by itself with an exit status the test can check.
const std::string print_illustration_and_leave = "\n\n3\n";
const std::string print_questionnaire_and_leave = "4\n\n\n3\n";

// A client unlike the demonstration's, typed through option 1 in current
// mode: averaged to age 85, a sale of assets, then saved with 5.
const std::string typed_client_answers =
    "1\n"
    "8\n4\n28\n\n"                     // F(1)-F(3), CORRECT
    "45\n65\n4000\n85\n\n"             // H(1)-H(3), average to 85, CORRECT
    "900\n3\n250\n2\n\n"               // H(4), H(5), CORRECT
    "50000\n5000\n20000\n2000\n8\n\n"  // H(5A)-H(8), CORRECT
    "100000\n2000\n8\n25000\n\n"       // D(12B)-H(11), CORRECT
    "5\n";

enum class Client { demonstration, typed };

struct CopyCase {
  std::string name;
  Client client;
  // 1 is current mode and 2 current against proposed; the test both turns the number into an
  // AnalysisMode and compares it with 2 to choose labels and columns.
  float analysis_mode;
  float printer_type;
};

// GoogleTest finds this operator by the argument's namespace and shows the case's name in failure
// messages instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const CopyCase& c) { return out << c.name; }

// Sets the run mode, analysis mode and printer for the next run, so it has to come before
// run_program; the other fields keep the defaults of ControlValues.
void write_control(Client client, AnalysisMode analysis_mode, float printer_type) {
  ControlValues ctl;
  ctl.run_mode = client == Client::typed ? RunMode::regular : RunMode::demonstration;
  ctl.analysis_mode = analysis_mode;
  ctl.printer_type = printer_type_numbered(printer_type);
  write_control_file(ctl);
}

// "2026-12-21-1530-KIND.PDF", or with "-2", "-3" ... before ".PDF".
bool is_copy_name(const std::string& name, const std::string& kind) {
  // A d stands for one digit and everything else for a hyphen. The length is checked first so that
  // name[i] stays in range.
  const std::string stamp_form = "dddd-dd-dd-dddd-";
  if (name.size() < stamp_form.size()) return false;
  for (std::size_t i = 0; i < stamp_form.size(); ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    if (stamp_form[i] == 'd' ? !digit : name[i] != '-') return false;
  }
  std::string rest = name.substr(stamp_form.size());
  if (!rest.starts_with(kind) || !rest.ends_with(".PDF")) return false;
  // Cuts out what stands between the kind and the 4 characters of .PDF: ILLUSTRATION-2.PDF has 18
  // characters, and 18 - 12 - 4 leaves the 2 of "-2". The kinds asked for hold no dot, so kind and
  // ending cannot overlap and the length cannot wrap below zero.
  rest = rest.substr(kind.size(), rest.size() - kind.size() - 4);
  // Nothing left is the plain name; otherwise a hyphen and at least one digit are needed, so a
  // bare hyphen is refused.
  return rest.empty() || (rest.size() > 1 && rest[0] == '-' && rest.find_first_not_of("0123456789", 1) == std::string::npos);
}

// The copies in PRINTOUTS whose names end in KIND.PDF; each name is the
// local date and time, then the kind.
std::vector<fs::path> copies_of(const std::string& kind) {
  std::vector<fs::path> copies;
  // directory_iterator throws on a missing folder; an empty list lets the caller's count assertion
  // report it instead.
  if (!fs::exists("PRINTOUTS")) return copies;
  for (const auto& entry : fs::directory_iterator("PRINTOUTS")) {
    if (is_copy_name(entry.path().filename().string(), kind)) copies.push_back(entry.path());
  }
  // Directory order is unspecified, and the test later compares two of these lists whole.
  std::sort(copies.begin(), copies.end());
  return copies;
}

// Only CR LF ends a line here; a lone CR or LF stays in the text. "A\r\n\r\nB" gives "A", "" and
// "B": empty lines count, a last line without an ending is kept, and a closing CR LF adds no extra
// line.
Lines lines_of_bytes(const std::string& bytes) {
  Lines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Stops at the first line that differs, because one missing line would shift and report all the
// rest. A difference in length is reported separately and the shorter length bounds the loop.
void expect_same_lines(const Lines& actual, const Lines& expected, const std::string& what) {
  EXPECT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << what << ", line " << i + 1 << ":\n  copy:    [" << actual[i] << "]\n  printer: [" << expected[i] << "]";
      return;
    }
  }
}

// One printed page against one sheet of the copy, twice: every word in its
// line and column, and the text pdftotext -layout gives back.
void expect_sheet_is_page(const fs::path& copy, int sheet, const Lines& page, const std::string& what) {
  // sheet_rows keeps the empty lines at the top, so only the page's end is trimmed and a page set
  // one line too low fails here.
  expect_same_lines(sheet_rows(copy, sheet), trimmed(page), what + ", words in place");
  // layout_lines drops empty lines at both ends, so the page must lose them too; this comparison
  // cannot see a vertical shift.
  expect_same_lines(layout_lines(copy, sheet), trimmed_both_ends(page), what + ", pdftotext -layout");
}

// The figures a row of the chart page's table shows after its label.
std::vector<std::string> chart_row(const Lines& chart, std::string_view label) {
  for (const std::string& line : chart) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, label.size(), label) != 0) continue;
    const std::string rest = line.substr(start + label.size());
    // At least two blanks must follow the label, so a longer label that merely begins with this
    // one is passed over.
    if (!rest.starts_with("  ")) continue;
    std::vector<std::string> figures;
    std::istringstream words(rest);
    for (std::string word; words >> word;) figures.push_back(word);
    return figures;
  }
  // No figure reads like this, so the caller's comparison fails and its message names the missing
  // label.
  return {"no row " + std::string(label)};
}

// Where each row of the chart page's table stands on the printed page.
struct FigureSource {
  // Joins the two sides: the labels below find the figures on the printed page, and row_label
  // turns the same key into the chart's own label.
  std::string_view key;
  std::string compare_label;
  std::string current_label;
};
// Only the rate is printed under different labels in the two modes; the other rows repeat theirs.
const FigureSource figure_sources[] = {
    {pdf::figure_key::required, "Monthly Income Required in Future Dollars:", "Monthly Income Required in Future Dollars:"},
    {pdf::figure_key::cash, "Monthly Earnings on Cash & Investments:", "Monthly Earnings on Cash & Investments:"},
    {pdf::figure_key::ira, "Earnings on IRA/Keogh & Annuities:", "Earnings on IRA/Keogh & Annuities:"},
    {pdf::figure_key::pension, "Earnings on Pension Accounts:", "Earnings on Pension Accounts:"},
    {pdf::figure_key::social_security, "Estimated Social Security Benefits:", "Estimated Social Security Benefits:"},
    {pdf::figure_key::other, "Estimated Other Retirement Benefits:", "Estimated Other Retirement Benefits:"},
    {pdf::figure_key::total, "TOTAL FUTURE MONTHLY INCOME:", "TOTAL FUTURE MONTHLY INCOME:"},
    {pdf::figure_key::to_fund, "At Retirement Monthly Income to Fund:", "At Retirement Monthly Income to Fund:"},
    {pdf::figure_key::capital, "To provide for desired income needed is:", "To provide for desired income needed is:"},
    {pdf::figure_key::lump_sum, "Can be funded with a lump-sum now of:", "Can be funded with a lump-sum now of:"},
    {pdf::figure_key::deposit, "or by a yearly deposit of:", "or by a yearly deposit of:"},
    {pdf::figure_key::rate, "Investment Rate Adjustment Used:", "(Based on a"},
};

std::string_view row_label(std::string_view key) {
  for (const pdf::FigureRow& row : pdf::figure_rows) {
    if (row.key == key) return row.label;
  }
  // An unknown key yields a label chart_row should not find, so it shows up as a failed
  // comparison.
  return "no such row";
}

class PdfCopyEndToEnd : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PdfCopyEndToEnd, CopiesGiveBackThePrintedPagesAndFigures) {
  const CopyCase& c = GetParam();
  ScratchDir dir;
  if (c.client == Client::typed) {
    write_control(c.client, AnalysisMode::current, c.printer_type);
    const ProgramResult entry = run_program(dir.path(), typed_client_answers);
    ASSERT_EQ(entry.exit_status, 0) << entry.errors;
    ASSERT_TRUE(fs::exists("RET5.DAT")) << entry.screen;
  }
  write_control(c.client, analysis_mode_numbered(c.analysis_mode), c.printer_type);
  const ProgramResult illustration_run = run_program(dir.path(), print_illustration_and_leave);
  ASSERT_EQ(illustration_run.exit_status, 0) << illustration_run.errors;
  EXPECT_EQ(illustration_run.screen.find("NO PDF COPY"), std::string::npos);
  const std::string illustration_bytes = file_bytes("PRINTER.TXT");

  const auto illustrations = copies_of("ILLUSTRATION");
  ASSERT_EQ(illustrations.size(), 1u);
  const fs::path& illustration = illustrations[0];
  // The sheet, the chart and, for a client of the adviser's (not the
  // demonstration), the what-if page.
  EXPECT_EQ(page_count(illustration), c.client == Client::typed ? 3 : 2);
  EXPECT_EQ(file_complaints(illustration), "");
  const Lines page = lines_of_bytes(illustration_bytes);
  expect_sheet_is_page(illustration, 1, page, "illustration");

  const bool compare_page = c.analysis_mode == 2;
  const Lines chart = split_lines(run_tool("pdftotext -layout -f 2 -l 2 " + quoted(illustration.string()) + " -").output);
  for (const FigureSource& source : figure_sources) {
    SCOPED_TRACE(std::string(source.key));
    std::vector<std::string> printed = figures_after(page, compare_page ? source.compare_label : source.current_label);
    // The CHANGE column has no place on the chart; a PROPOSED column with
    // nothing entered (the typed client's, saved in current mode) says so
    // instead of showing its zeros.
    printed.resize(compare_page ? 2 : 1);
    if (compare_page && c.client == Client::typed) printed[1] = "-";
    EXPECT_EQ(chart_row(chart, row_label(source.key)), printed);
  }
  // The chart page is headed as the page is: SAMPLE for the demonstration.
  const std::string title = c.client == Client::demonstration ? "SAMPLE PERSONAL RETIREMENT ANALYSIS"
                                                              : "PERSONAL RETIREMENT ANALYSIS";
  EXPECT_NE(std::find(page.begin(), page.end(), std::string(c.client == Client::demonstration ? 21 : 25, ' ') + title),
            page.end());
  const Lines chart_text = trimmed_both_ends(chart);
  ASSERT_FALSE(chart_text.empty());
  EXPECT_EQ(chart_text[0].substr(chart_text[0].find_first_not_of(' ')), title);
  EXPECT_GT(inked_share(illustration, 1, dir.path()), 0.01);
  EXPECT_GT(inked_share(illustration, 2, dir.path()), 0.01);
  // A quarter inch clear on every side of every page, the SAMPLE mark's
  // tint included.
  for (int sheet = 1; sheet <= page_count(illustration); ++sheet) {
    EXPECT_EQ(inked_in_margins(grey_picture(illustration, sheet, dir.path())), 0) << "illustration page " << sheet;
  }

  const ProgramResult questionnaire_run = run_program(dir.path(), print_questionnaire_and_leave);
  ASSERT_EQ(questionnaire_run.exit_status, 0) << questionnaire_run.errors;
  EXPECT_EQ(questionnaire_run.screen.find("NO PDF COPY"), std::string::npos);
  const std::string all_bytes = file_bytes("PRINTER.TXT");
  ASSERT_TRUE(all_bytes.starts_with(illustration_bytes));
  const Lines questionnaire_lines = lines_of_bytes(all_bytes.substr(illustration_bytes.size()));
  // Page 1 is 66 printer lines; page 2 the rest.
  ASSERT_GT(questionnaire_lines.size(), 66u);
  const Lines page_1(questionnaire_lines.begin(), questionnaire_lines.begin() + 66);
  const Lines page_2(questionnaire_lines.begin() + 66, questionnaire_lines.end());

  const auto questionnaires = copies_of("QUESTIONNAIRE");
  ASSERT_EQ(questionnaires.size(), 1u);
  EXPECT_EQ(page_count(questionnaires[0]), 2);
  EXPECT_EQ(file_complaints(questionnaires[0]), "");
  expect_sheet_is_page(questionnaires[0], 1, page_1, "questionnaire page 1");
  expect_sheet_is_page(questionnaires[0], 2, page_2, "questionnaire page 2");
  EXPECT_GT(inked_share(questionnaires[0], 1, dir.path()), 0.01);
  for (int sheet = 1; sheet <= 2; ++sheet) {
    EXPECT_EQ(inked_in_margins(grey_picture(questionnaires[0], sheet, dir.path())), 0) << "questionnaire page " << sheet;
  }
  // The questionnaire's second sheet says what it continues.
  EXPECT_NE(run_tool("pdftotext -f 2 -l 2 " + quoted(questionnaires[0].string()) + " -")
                .output.find("RETIREMENT PLANNING QUESTIONNAIRE (continued)"),
            std::string::npos);
  EXPECT_EQ(copies_of("ILLUSTRATION"), illustrations);
}

// Two clients, two modes and two printers make 8 cases. With no name generator given, GoogleTest
// numbers them from 0 in this order.
INSTANTIATE_TEST_SUITE_P(
    Printouts, PdfCopyEndToEnd,
    ::testing::Values(CopyCase{"demonstration, current mode, regular printer", Client::demonstration, 1, 0},
                      CopyCase{"demonstration, current mode, laser printer", Client::demonstration, 1, 1},
                      CopyCase{"demonstration, current vs proposed, regular printer", Client::demonstration, 2, 0},
                      CopyCase{"demonstration, current vs proposed, laser printer", Client::demonstration, 2, 1},
                      CopyCase{"typed client, current mode, regular printer", Client::typed, 1, 0},
                      CopyCase{"typed client, current mode, laser printer", Client::typed, 1, 1},
                      CopyCase{"typed client, current vs proposed, regular printer", Client::typed, 2, 0},
                      CopyCase{"typed client, current vs proposed, laser printer", Client::typed, 2, 1}));

}  // namespace
