// The client's copy of the illustration as the client who takes it home
// reads it, for clients saved with figures of every kind (small, large,
// negative, short, over, nothing proposed): each copy made by the module
// itself, then measured from the positions of its words and from a render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "pdf/chart_layout.hpp"
#include "pdf/printed_pages.hpp"
#include "pdf_reading.hpp"
#include "support/page_figures.hpp"
#include "support/program_run.hpp"
#include "support/sample_client.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace pdf_reading;

struct ClientCase {
  std::string name;
  std::function<void(Session&)> change;  // on the saved sample client
  AnalysisMode mode;
  PrinterType printer;
};

std::ostream& operator<<(std::ostream& out, const ClientCase& c) { return out << c.name; }

void both(Session& s, const std::function<void(Column&)>& change) {
  change(s.current);
  change(s.proposed);
}

// A client of two dollars a month.
void small_amounts(Session& s) {
  both(s, [](Column& c) {
    c.desired_income = 2;
    c.social_security_base = 1;
    c.other_benefits_base = 0.3f;
    c.cash_investments = c.yearly_savings = c.ira_balance = c.ira_yearly_addition = 0;
    c.pension_balance = c.pension_yearly_contribution = 0;
  });
}

// A million a month wanted, little saved: a capital past what the page's
// fields hold.
void large_amounts(Session& s) {
  both(s, [](Column& c) {
    c.desired_income = 1000000;
    c.social_security_base = 9000;
  });
}

void a_surplus(Session& s) {
  both(s, [](Column& c) { c.cash_investments = 400000; });
}

void a_negative_benefit(Session& s) { s.current.social_security_base = -500; }

void nothing_proposed(Session& s) { s.proposed = Column{}; }

// The proposed column saving more, the current one short.
void mixed(Session& s) {
  s.proposed.pension_balance = 600000;
  s.current.desired_income = 9000;
}

const ClientCase cases[] = {
    {"small amounts", small_amounts, AnalysisMode::current, PrinterType::regular},
    {"a million a month, current mode", large_amounts, AnalysisMode::current, PrinterType::regular},
    {"a million a month, compare mode, laser", large_amounts, AnalysisMode::compare, PrinterType::laser},
    {"the sample client's small shortfall", nullptr, AnalysisMode::current, PrinterType::regular},
    {"the sample client, compare mode", nullptr, AnalysisMode::compare, PrinterType::laser},
    {"a surplus, current mode", a_surplus, AnalysisMode::current, PrinterType::laser},
    {"a surplus, compare mode", a_surplus, AnalysisMode::compare, PrinterType::regular},
    {"a negative benefit", a_negative_benefit, AnalysisMode::current, PrinterType::regular},
    {"nothing proposed", nothing_proposed, AnalysisMode::compare, PrinterType::regular},
    {"short and over side by side", mixed, AnalysisMode::compare, PrinterType::regular},
};

struct Copy {
  fs::path file;
  std::string printed;  // what PRINTER.TXT got
  int pages = 0;
  int sheets = 0;  // the sheets the printed lines fill, 66 lines each
  int chart_page() const { return sheets + 1; }
};

Lines printed_lines(const std::string& bytes) {
  Lines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

// The client saved, the illustration printed in the given mode by the
// module, and its copy.
Copy copy_of(const ScratchDir& dir, const ClientCase& c) {
  Session s = saved_sample_client();
  if (c.change) c.change(s);
  for (int file = 1; file <= 5; ++file) write_data_file(s, file);
  ControlValues ctl;
  ctl.run_mode = RunMode::regular;
  ctl.analysis_mode = c.mode;
  ctl.printer_type = c.printer;
  write_control_file(ctl);
  const ProgramResult run = run_program(dir.path(), "\n\n3\n");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.screen.find("NO PDF COPY"), std::string::npos) << run.screen;
  Copy copy;
  if (fs::exists("PRINTOUTS")) {
    for (const auto& entry : fs::directory_iterator("PRINTOUTS")) copy.file = entry.path();
  }
  copy.printed = file_bytes("PRINTER.TXT");
  copy.pages = page_count(copy.file);
  copy.sheets = int((trimmed(printed_lines(copy.printed)).size() + 65) / 66);
  return copy;
}

bool on_chart(const Word& word) { return word.top >= pdf::chart_top - 40 && word.bottom <= pdf::chart_bottom + 90; }

class ClientCopy : public ::testing::TestWithParam<ClientCase> {};

// Every page keeps a quarter inch clear on each side, in its words and in
// its ink; the printed sheet gives back PRINTER.TXT line for line; a later
// sheet says what it continues; each page's foot counts the pages.
TEST_P(ClientCopy, EveryPageFitsThePaperAndThePrintoutReadsOn) {
  ScratchDir dir;
  const Copy copy = copy_of(dir, GetParam());
  ASSERT_GE(copy.pages, 2);
  EXPECT_EQ(file_complaints(copy.file), "");
  const Lines printed = printed_lines(copy.printed);
  // The sheets the printed lines fill, the chart, and the what-if page.
  const int sheets = copy.sheets;
  EXPECT_EQ(copy.pages, sheets + 2);
  Lines first_sheet(printed.begin(), printed.begin() + std::min<std::ptrdiff_t>(66, std::ptrdiff_t(printed.size())));
  const Lines rows = sheet_rows(copy.file, 1);
  EXPECT_EQ(rows, trimmed(first_sheet));
  for (int page = 1; page <= copy.pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::vector<Word> words = words_of(copy.file, page);
    ASSERT_FALSE(words.empty());
    for (const Word& word : words) {
      EXPECT_GE(word.left, pdf::least_margin) << word.text;
      EXPECT_GE(word.top, pdf::least_margin) << word.text;
      EXPECT_LE(word.right, pdf::page_width - pdf::least_margin) << word.text;
      EXPECT_LE(word.bottom, pdf::page_height - pdf::least_margin) << word.text;
    }
    // The render: nothing inked in the margins (the lightest tint of the
    // SAMPLE mark included).
    const GreyPicture picture = grey_picture(copy.file, page, dir.path());
    ASSERT_EQ(picture.width, 612);
    EXPECT_EQ(inked_in_margins(picture), 0);
    const std::string text = run_tool("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                                      quoted(copy.file.string()) + " -").output;
    EXPECT_NE(text.find("Page " + std::to_string(page) + " of " + std::to_string(copy.pages)), std::string::npos);
    if (page > 1 && page <= sheets) {
      EXPECT_NE(text.find("PERSONAL RETIREMENT ANALYSIS (continued)"), std::string::npos) << text;
      // The rest of the printed lines, in place.
      Lines rest(printed.begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t(printed.size()), 66 * (page - 1)),
                 printed.begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t(printed.size()), 66 * page));
      EXPECT_EQ(sheet_rows(copy.file, page), trimmed(rest));
    }
  }
}

// The chart page: its words each in a place of their own; no printer's
// overflow mark; each column's shortfall or surplus in words, with the
// amount its page printed; a grid of 1, 2 or 5 steps labelled exactly.
TEST_P(ClientCopy, TheChartPageNeverMisleads) {
  ScratchDir dir;
  const ClientCase& c = GetParam();
  const Copy copy = copy_of(dir, c);
  ASSERT_GE(copy.pages, 2);
  const int chart_page = copy.chart_page();
  const std::vector<Word> words = words_of(copy.file, chart_page);
  EXPECT_EQ(words_on_each_other(words), std::vector<std::string>{});
  const std::string text =
      run_tool("pdftotext -f " + std::to_string(chart_page) + " -l " + std::to_string(chart_page) + " " +
               quoted(copy.file.string()) + " -").output;
  EXPECT_EQ(text.find("$%"), std::string::npos) << text;
  EXPECT_EQ(text.find("%%"), std::string::npos) << text;

  // Each column's outcome in words, as its page printed the amount.
  const Lines page = printed_lines(copy.printed);
  const bool compare = c.mode == AnalysisMode::compare;
  const std::vector<std::string> to_fund = figures_after(page, "At Retirement Monthly Income to Fund:");
  const std::vector<std::string> net = figures_after(page, "FUTURE NET AMOUNT (OVER/-SHORT):");
  std::string joined;  // the chart page's words in reading order, one blank apart
  for (const Word& word : words) joined += word.text + " ";
  // A word beside or in a bar, within the chart's frame.
  const auto in_frame = [&](const std::string& wanted) {
    return std::any_of(words.begin(), words.end(), [&](const Word& word) {
      return word.text == wanted && word.top >= pdf::chart_top - 20 && word.bottom <= pdf::chart_bottom + 2;
    });
  };
  const bool nothing_in_proposed = c.name == "nothing proposed";
  for (std::size_t column = 0; column < (compare ? 2u : 1u); ++column) {
    SCOPED_TRACE("column " + std::to_string(column));
    if (column == 1 && nothing_in_proposed) {
      EXPECT_NE(joined.find("Nothing entered in this column"), std::string::npos) << joined;
      EXPECT_EQ(joined.find("retirement at age 0"), std::string::npos) << joined;
      continue;
    }
    ASSERT_GT(to_fund.size(), column);
    ASSERT_GT(net.size(), column);
    const bool overflowed = to_fund[column].find('%') != std::string::npos;
    if (to_fund[column] != "$0") {
      if (!overflowed) {
        EXPECT_NE(joined.find("Short " + to_fund[column] + " a month"), std::string::npos) << joined;
        EXPECT_TRUE(in_frame("short") && in_frame(to_fund[column])) << joined;
      }
    } else if (net[column] != "$0" && net[column].find('-') == std::string::npos) {
      EXPECT_NE(joined.find("A surplus of " + net[column] + " a month"), std::string::npos) << joined;
      EXPECT_TRUE(in_frame("surplus") && in_frame(net[column])) << joined;
    }
  }

  // A note under the table exactly where the whole dollars the page
  // printed do not add up: the sources to the total, or the total and the
  // income to fund to the income required.
  const auto dollars_of = [](const std::string& amount) {
    // An amount too wide for its field has the overflow mark before it.
    std::string digits = amount.substr(1);
    std::erase(digits, ',');
    std::erase(digits, '%');
    return digits.find_first_not_of("-0123456789") == std::string::npos ? std::stoll(digits) : 0;
  };
  bool off_by_rounding = false;
  for (std::size_t column = 0; column < (compare ? 2u : 1u); ++column) {
    if (column == 1 && nothing_in_proposed) continue;
    long long sources = 0;
    for (const char* label : {"Monthly Earnings on Cash & Investments:", "Earnings on IRA/Keogh & Annuities:",
                              "Earnings on Pension Accounts:", "Estimated Social Security Benefits:",
                              "Estimated Other Retirement Benefits:"}) {
      sources += dollars_of(figures_after(page, label).at(column));
    }
    const long long total = dollars_of(figures_after(page, "TOTAL FUTURE MONTHLY INCOME:").at(column));
    const long long required = dollars_of(figures_after(page, "Monthly Income Required in Future Dollars:").at(column));
    const long long funded = dollars_of(to_fund.at(column));
    off_by_rounding = off_by_rounding || sources != total || (funded > 0 && required - total != funded);
  }
  EXPECT_EQ(joined.find("Each amount is rounded to whole dollars") != std::string::npos, off_by_rounding) << joined;

  // The grid's labels: left of the chart, from $0 up (and down) in equal
  // steps of 1, 2 or 5 times a power of ten, evenly spaced on the page.
  std::vector<std::pair<double, long long>> axis;  // middle height, amount
  for (const Word& word : words) {
    if (word.right > pdf::chart_left - 2 || !on_chart(word) || !word.text.starts_with('$')) continue;
    std::string digits = word.text.substr(1);
    std::erase(digits, ',');
    axis.push_back({(word.top + word.bottom) / 2, std::stoll(digits)});
  }
  ASSERT_GE(axis.size(), 2u);
  std::sort(axis.begin(), axis.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  const long long step = axis[1].second - axis[0].second;
  ASSERT_GT(step, 0);
  long long power = 1;
  while (step % (power * 10) == 0) power *= 10;
  EXPECT_TRUE(step / power == 1 || step / power == 2 || step / power == 5) << step;
  const double spacing = axis[0].first - axis[1].first;
  for (std::size_t i = 1; i < axis.size(); ++i) {
    EXPECT_EQ(axis[i].second - axis[i - 1].second, step);
    EXPECT_NEAR(axis[i - 1].first - axis[i].first, spacing, 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(Clients, ClientCopy, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<ClientCase>& param) {
                           std::string name;
                           for (char ch : param.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// On a grey printer the fills of the chart stay apart: each piece of the
// legend is a grey of its own, well away from its neighbours and the paper.
TEST(ClientCopyInGrey, EveryFillHasALightnessOfItsOwn) {
  ScratchDir dir;
  const Copy copy = copy_of(dir, cases[4]);
  const std::vector<Word> words = words_of(copy.file, copy.chart_page());
  const GreyPicture picture = grey_picture(copy.file, copy.chart_page(), dir.path());
  const std::vector<std::string> legend = {"Required", "Social", "Other", "Pension", "IRA/Keogh", "Cash"};
  std::vector<int> greys;
  for (const std::string& name : legend) {
    const auto word = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == name; });
    ASSERT_NE(word, words.end()) << name;
    // The swatch stands 12 points left of its name, 8 points square.
    greys.push_back(picture.at(word->left - 8, (word->top + word->bottom) / 2));
  }
  for (std::size_t i = 0; i < greys.size(); ++i) {
    SCOPED_TRACE(legend[i]);
    EXPECT_LE(greys[i], 255 - 20);
    for (std::size_t j = i + 1; j < greys.size(); ++j) EXPECT_GE(std::abs(greys[i] - greys[j]), 20) << legend[j];
  }
}

}  // namespace
