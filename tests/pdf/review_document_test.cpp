// The review of a book as its PDF, made by RETIRE at the book through the
// PDF maker: every client's row and the summary in the file's text, the
// chart of the shortfalls, and every page inside its margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "office/book_fixture.hpp"
#include "pdf/amounts.hpp"
#include "pdf/review_document.hpp"
#include "pdf_reading.hpp"
#include "support/program_run.hpp"
#include "support/sample_client.hpp"
#include "support/transcript.hpp"

namespace {

namespace fs = std::filesystem;
using namespace pdf_reading;

std::string upper(std::string text) {
  for (char& c : text) c = char(std::toupper((unsigned char)c));
  return text;
}

std::string trimmed_line(const std::string& line) {
  const auto first = line.find_first_not_of(" \f");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// More clients than a page of the table holds, many of them short by
// amounts of their own, some over, one damaged, one with odd bytes in its
// name.
fs::path make_large_book(const fs::path& dir, int short_clients) {
  const fs::path book = dir / "book";
  for (int i = 0; i < short_clients; ++i) {
    Session s = saved_sample_client();
    s.current.desired_income = float(2000 + 97 * i);
    add_book_client(book, "client-" + std::to_string(100 + i), s, i % 3 == 0 ? AnalysisMode::compare : AnalysisMode::current);
  }
  for (int i = 0; i < 3; ++i) {
    Session s = saved_sample_client();
    s.current.cash_investments = 400000;
    add_book_client(book, "saver-" + std::to_string(i), s, AnalysisMode::current);
  }
  const fs::path damaged = add_book_client(book, "damaged", saved_sample_client(), AnalysisMode::current);
  fs::resize_file(damaged / "RET2.DAT", 7);
  add_book_client(book, std::string("odd\x01\xff") + "name", saved_sample_client(), AnalysisMode::current);
  return book;
}

ProgramLaunch review_launch(const fs::path& dir) {
  ProgramLaunch launch;
  launch.executable = RETIRE_EXECUTABLE;
  launch.stub_name.clear();  // the built PDF maker beside RETIRE
  launch.arguments = {"--book", "book"};
  launch.answers_through_pipe = true;
  launch.environment = {"TZ=UTC", "VORNA_SYSTEM_SETTINGS=", "HOME=" + (dir / "home").string()};
  return launch;
}

struct FiledReview {
  fs::path csv, pdf;
  std::string screen_summary;  // the review screen's summary line
  std::vector<std::string> screen_lines;
};

// R at the book with each client's own assumptions, back, and leave.
FiledReview review_at_the_book(const fs::path& dir, const fs::path& book) {
  const ProgramResult result = run_program(dir, "R\n\n\n\n\n0\n", review_launch(dir));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  FiledReview filed;
  if (fs::exists(book / "REVIEWS")) {
    for (const auto& entry : fs::directory_iterator(book / "REVIEWS"))
      (entry.path().extension() == ".pdf" ? filed.pdf : filed.csv) = entry.path();
  }
  for (const std::string& screen : result.screens()) {
    if (screen.find("CLIENTS REVIEWED") == std::string::npos) continue;
    for (const std::string& line : lines_of(screen)) {
      filed.screen_lines.push_back(trimmed_line(line));
      if (line.find("CLIENTS REVIEWED") != std::string::npos) filed.screen_summary = trimmed_line(line);
    }
  }
  return filed;
}

std::size_t column_of(const std::vector<std::string>& header, const std::string& name) {
  return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
}

TEST(ReviewDocument, EveryClientsRowAndTheSummaryAreInTheFile) {
  ScratchDir dir;
  const int short_clients = 62;
  const fs::path book = make_large_book(dir.path(), short_clients);
  const FiledReview filed = review_at_the_book(dir.path(), book);
  ASSERT_FALSE(filed.pdf.empty());
  EXPECT_EQ(filed.pdf.stem(), filed.csv.stem());
  const auto csv = read_csv(file_bytes(filed.csv));
  const std::size_t clients = short_clients + 5;
  ASSERT_EQ(csv.size(), clients + 1);
  // The chart's page, then the table's at 56 rows a page.
  const int pages = 1 + int((clients + pdf::review_rows_per_page - 1) / pdf::review_rows_per_page);
  ASSERT_EQ(page_count(filed.pdf), pages);
  EXPECT_EQ(file_complaints(filed.pdf), "");

  std::vector<std::string> lines;
  for (int page = 1; page <= pages; ++page) {
    const ToolRun text = run_tool("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                                  quoted(filed.pdf.string()) + " -");
    bool footed = false;
    for (const std::string& line : split_lines(text.output)) {
      lines.push_back(trimmed_line(line));
      footed = footed || line.find("Page " + std::to_string(page) + " of " + std::to_string(pages)) != std::string::npos;
    }
    EXPECT_TRUE(footed) << "page " << page << "\n" << text.output;
  }
  // The summary as the screen shows it.
  ASSERT_FALSE(filed.screen_summary.empty());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return upper(line) == filed.screen_summary; }), 1)
      << filed.screen_summary;
  EXPECT_NE(std::find(filed.screen_lines.begin(), filed.screen_lines.end(), "AND REVIEWS/" + filed.pdf.filename().string()),
            filed.screen_lines.end());

  // Each client's row, in the review's order: its number, its name, its
  // mode and the CURRENT column's figures as whole dollars.
  const auto& header = csv[0];
  const std::size_t to_fund = column_of(header, "current_monthly_income_to_fund");
  const std::size_t capital = column_of(header, "current_capital_needed");
  const std::size_t lump_sum = column_of(header, "current_lump_sum_now");
  const std::size_t deposit = column_of(header, "current_yearly_deposit");
  const std::size_t net = column_of(header, "current_future_net_amount");
  ASSERT_LT(net, header.size());
  for (std::size_t i = 1; i < csv.size(); ++i) {
    const auto& record = csv[i];
    SCOPED_TRACE(record[0]);
    const std::string name = record[0].starts_with("odd") ? "odd??name" : record[0];
    const std::string start = std::to_string(i) + " " + name;
    const auto row = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start + " "); });
    ASSERT_NE(row, lines.end()) << start;
    std::vector<std::string> wanted;
    if (record[1] == "no") {
      wanted = {"not read: " + record[2]};
    } else {
      wanted = {record[3] == "current" ? " CUR " : " C-P "};
      for (std::size_t column : {to_fund, capital, lump_sum, deposit, net})
        wanted.push_back(" " + pdf::dollars(double(std::stof(record[column]))));
    }
    for (const std::string& text : wanted) EXPECT_NE(row->find(text), std::string::npos) << *row << "\nwants " << text;
  }

  // The chart: the largest shortfall first, and how many more are short
  // than it shows.
  const auto& largest = csv[1];
  const auto bar = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(largest[0] + " "); });
  ASSERT_NE(bar, lines.end());
  EXPECT_NE(bar->find(pdf::dollars(double(std::stof(largest[to_fund])))), std::string::npos) << *bar;
  const auto short_count = std::count_if(csv.begin() + 1, csv.end(), [&](const std::vector<std::string>& record) {
    return record[1] == "yes" && std::stof(record[to_fund]) > 0;
  });
  ASSERT_GT(short_count, std::ptrdiff_t(pdf::review_chart_bars) + 1);
  const std::string more = "and " + std::to_string(short_count - std::ptrdiff_t(pdf::review_chart_bars)) + " more clients short";
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(more); }), lines.end())
      << more;
}

// Every page keeps a quarter inch clear on each side, in its words and in
// its ink, the chart's bars included.
TEST(ReviewDocument, EveryPageFitsThePaper) {
  ScratchDir dir;
  const fs::path book = make_large_book(dir.path(), 60);
  // A name that would run into the next column if it were not cut.
  add_book_client(book, std::string(120, 'W'), saved_sample_client(), AnalysisMode::current);
  const FiledReview filed = review_at_the_book(dir.path(), book);
  ASSERT_FALSE(filed.pdf.empty());
  const int pages = page_count(filed.pdf);
  ASSERT_EQ(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::vector<Word> words = words_of(filed.pdf, page);
    EXPECT_GT(words.size(), 20u);
    for (const Word& word : words) {
      EXPECT_GE(word.left, pdf::least_margin) << word.text;
      EXPECT_GE(word.top, pdf::least_margin) << word.text;
      EXPECT_LE(word.right, pdf::page_width - pdf::least_margin) << word.text;
      EXPECT_LE(word.bottom, pdf::page_height - pdf::least_margin) << word.text;
    }
    EXPECT_EQ(inked_in_margins(grey_picture(filed.pdf, page, dir.path())), 0);
    // The table's heads stand apart, each a word of its own (heads that
    // touch are read as one).
    if (page > 1) {
      for (const char* head : {"No.", "Client", "Mode", "Age", "fund/mo.", "Capital", "Lump", "Deposit/yr", "Over/short"})
        EXPECT_NE(std::find_if(words.begin(), words.end(), [&](const Word& word) { return word.text == head; }), words.end())
            << head;
    }
    // The figures' columns never run into each other: no two words of a
    // line overlap.
    for (std::size_t a = 0; a < words.size(); ++a) {
      for (std::size_t b = a + 1; b < words.size(); ++b) {
        const bool same_line = std::abs(words[a].bottom - words[b].bottom) < 2;
        const bool overlap = words[a].left < words[b].right - 0.5 && words[b].left < words[a].right - 0.5;
        EXPECT_FALSE(same_line && overlap) << words[a].text << " / " << words[b].text;
      }
    }
  }
}

// A review of a book with no client short: the chart's page says so.
TEST(ReviewDocument, ABookWithNobodyShortSaysSo) {
  ScratchDir dir;
  const fs::path book = dir.path() / "book";
  Session s = saved_sample_client();
  s.current.cash_investments = 400000;
  add_book_client(book, "saver", s, AnalysisMode::current);
  const FiledReview filed = review_at_the_book(dir.path(), book);
  ASSERT_FALSE(filed.pdf.empty());
  EXPECT_EQ(page_count(filed.pdf), 2);
  const ToolRun text = run_tool("pdftotext -f 1 -l 1 " + quoted(filed.pdf.string()) + " -");
  EXPECT_NE(text.output.find("No client of the book is short of income."), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("1 client reviewed, 0 short"), std::string::npos) << text.output;
}

}  // namespace
