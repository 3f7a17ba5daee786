// The review of a book gives, for every client, the figures its module
// screen shows when the client is opened: the review computes through the
// module's own start-up and screen, and this holds it to the module run
// in-process on the same files.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <sstream>

#include "calc/column_figures.hpp"
#include "console/picture.hpp"
#include "menu/module_start.hpp"
#include "office/book_review.hpp"
#include "office/client_files.hpp"
#include "office/review_table.hpp"
#include "office/book_fixture.hpp"
#include "support/sample_client.hpp"
#include "support/scripted_run.hpp"

namespace {

namespace fs = std::filesystem;

struct ReviewCase {
  std::string name;
  Session saved;
  AnalysisMode mode;
};

Session averaged_client() {
  Session s = saved_sample_client();
  for (Column* c : {&s.current, &s.proposed}) {
    c->retirement_age = 62;
    c->average_to_age = 85;
    c->retirement_age_entered = c->retirement_age_before_average = 62;
  }
  s.proposed.average_to_age = 80;
  return s;
}

Session annuity_client() {
  Session s = saved_sample_client();
  s.state.annuity_active = 1;
  s.proposed.annuity_amount = 52000;
  s.proposed.capital_needed = 310000;
  return s;
}

Session sale_client() {
  Session s = saved_sample_client();
  s.current.sale_of_assets = 150000;
  s.proposed.sale_of_assets = 2;
  return s;
}

Session retiring_now_client() {
  Session s = saved_sample_client();
  s.client.current_age = 62;
  s.proposed.retirement_age = 62;
  return s;
}

Session short_of_income_client() {
  Session s = saved_sample_client();
  for (Column* c : {&s.current, &s.proposed}) {
    c->desired_income = 9000;
    c->cash_investments = 1000;
    c->pension_balance = 0;
  }
  s.proposed.retirement_age = 65;
  return s;
}

Session marked_age_client() {
  Session s = saved_sample_client();
  s.client.current_age = 99;
  return s;
}

std::vector<ReviewCase> review_cases() {
  std::vector<ReviewCase> cases;
  for (AnalysisMode mode : {AnalysisMode::current, AnalysisMode::compare}) {
    const std::string m = mode == AnalysisMode::current ? "-current" : "-compare";
    cases.push_back({"sample" + m, saved_sample_client(), mode});
    cases.push_back({"averaged" + m, averaged_client(), mode});
    cases.push_back({"sale" + m, sale_client(), mode});
    cases.push_back({"retiring-now" + m, retiring_now_client(), mode});
    cases.push_back({"short" + m, short_of_income_client(), mode});
    cases.push_back({"age-99" + m, marked_age_client(), mode});
    cases.push_back({"empty" + m, Session{}, mode});
  }
  cases.push_back({"annuity-compare", annuity_client(), AnalysisMode::compare});
  return cases;
}

// The client opened as the book opens it: the control file RETIRE writes,
// then the module from its start to the options prompt.
std::unique_ptr<ScriptedRun> open_in_module(const fs::path& folder) {
  const auto previous = fs::current_path();
  fs::current_path(folder);
  write_control_file(control_values_for(ModuleRun::regular, read_returned_values()));
  auto run = std::make_unique<ScriptedRun>();
  run->run_steps(Step::start_module, Step::options_menu);
  fs::current_path(previous);
  return run;
}

std::string bits(float value) {
  std::ostringstream text;
  text << value << " (0x" << std::hex << std::bit_cast<std::uint32_t>(value) << ")";
  return text.str();
}

// Every figure, bit for bit, against the record the module screen left and
// the screen's own line of the requirement to fund.
void expect_module_figures(const ClientFigures& review, const ScriptedRun& run, const std::string& label) {
  const Session& s = run.session;
  EXPECT_EQ(review.compare_mode, s.state.compare_columns) << label;
  EXPECT_EQ(bits(review.current_age), bits(s.client.current_age)) << label;
  for (const auto& [shown, column, name] :
       {std::tuple{&review.current, &s.current, "current"}, std::tuple{&review.proposed, &s.proposed, "proposed"}}) {
    if (!review.compare_mode && std::string(name) == "proposed") continue;
    const Column& c = *column;
    const ScreenColumn expected{c.retirement_age, c.years_to_go, c.monthly_income, c.future_monthly_income,
                                c.inflation_rate, c.average_to_age != 0 ? c.average_to_age : c.retirement_age,
                                c.total_future_income, future_net_amount(c),
                                c.monthly_shortfall, c.capital_needed, c.sale_of_assets, c.lump_sum_now,
                                c.after_tax_rate, c.yearly_deposit};
    for (const auto& figure : review_figures)
      EXPECT_EQ(bits(shown->*figure.figure), bits(expected.*figure.figure)) << label << " " << name << " " << figure.name;
  }
  // What the adviser reads: the line of the requirement to fund, as drawn.
  const std::string screen = run.screens().back();
  const std::string fund = review.compare_mode
                               ? "AT RETIREMENT REQUIREMENTS TO FUND/MO.:... " +
                                     format_with("$##,###,### ", review.current.monthly_shortfall) +
                                     format_with("$##,###,### ", review.proposed.monthly_shortfall)
                               : "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. " +
                                     format_with("$##,###,###", review.current.monthly_shortfall);
  EXPECT_NE(screen.find(fund), std::string::npos) << label << "\n" << screen;
}

ClientFigures reviewed(const fs::path& book_path, const std::string& name, const NewAssumptions& assumptions) {
  BookFolder book;
  std::string reason;
  EXPECT_TRUE(open_book_folder(book_path.string(), book, reason)) << reason;
  QuietConsole quiet;
  const ReviewedClient client = review_client(book, {name, false}, assumptions, quiet.console());
  close_book_folder(book);
  EXPECT_TRUE(client.figures) << name << ": " << client.reason;
  return client.figures.value_or(ClientFigures{});
}

TEST(ReviewExactness, EachFigureIsTheModuleScreensWhenTheClientIsOpened) {
  for (const auto& c : review_cases()) {
    ScratchDir dir;
    const fs::path folder = add_book_client(dir.path(), c.name, c.saved, c.mode);
    const ClientFigures review = reviewed(dir.path(), c.name, {});
    const auto run = open_in_module(folder);
    expect_module_figures(review, *run, c.name);
  }
}

TEST(ReviewExactness, NewAssumptionsGiveTheFiguresOfASavedSetThatHoldsThemInBothColumns) {
  const NewAssumptions assumptions{7.5f, 4.25f, 28};
  for (const auto& c : review_cases()) {
    ScratchDir dir;
    add_book_client(dir.path(), c.name, c.saved, c.mode);
    Session holding = c.saved;
    for (Column* column : {&holding.current, &holding.proposed}) {
      column->before_tax_yield = 7.5f;
      column->inflation_rate = 4.25f;
      column->tax_bracket = 28;
    }
    const fs::path holding_folder = add_book_client(dir.path(), c.name + "-holding", holding, c.mode);
    const ClientFigures review = reviewed(dir.path(), c.name, assumptions);
    const auto run = open_in_module(holding_folder);
    expect_module_figures(review, *run, c.name + " with new assumptions");
    EXPECT_EQ(review.current.inflation_rate, 4.25f) << c.name;
  }
}

TEST(ReviewExactness, FilesFromElsewhereGiveTheFiguresTheModuleGivesThem) {
  std::mt19937 random(20270103);
  for (int round = 0; round < 20; ++round) {
    ScratchDir dir;
    const fs::path folder = add_book_client(dir.path(), "foreign", saved_sample_client(),
                                            round % 2 ? AnalysisMode::compare : AnalysisMode::current);
    for (int file = 1; file <= 5; ++file) {
      std::string bytes(data_record_length(file) + std::size_t(round), '\0');
      for (char& b : bytes) b = char(random());
      write_file(folder / data_file_name(file), bytes);
    }
    const ClientFigures review = reviewed(dir.path(), "foreign", {});
    const auto run = open_in_module(folder);
    expect_module_figures(review, *run, "foreign round " + std::to_string(round));
  }
}

TEST(ReviewExactness, TheCsvReadsBackToTheSameFigures) {
  ScratchDir dir;
  std::map<std::string, ReviewCase> by_name;
  for (const auto& c : review_cases()) {
    add_book_client(dir.path(), c.name, c.saved, c.mode);
    by_name.emplace(c.name, c);
  }
  // A name that needs quoting, and one with bytes that are no UTF-8.
  add_book_client(dir.path(), "Smith, \"Jo\"", saved_sample_client(), AnalysisMode::current);
  add_book_client(dir.path(), std::string("odd\x01\xff"), saved_sample_client(), AnalysisMode::current);
  BookFolder book;
  std::string reason;
  ASSERT_TRUE(open_book_folder(dir.path().string(), book, reason));
  const BookReview review = review_book(book, {}, 3);
  close_book_folder(book);
  std::ostringstream csv;
  write_review_csv(review, csv);
  const auto rows = read_csv(csv.str());
  ASSERT_EQ(rows.size(), review.clients.size() + 1);
  const std::vector<std::string>& header = rows[0];
  ASSERT_EQ(header.size(), 7 + 3 * std::size(review_figures));
  EXPECT_EQ(header[0], "client");
  EXPECT_EQ(header[7], "current_retirement_age");
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    ASSERT_EQ(row.size(), header.size()) << r;
    const ReviewedClient& client = review.clients[r - 1];
    ASSERT_TRUE(client.figures);
    EXPECT_EQ(row[1], "yes");
    for (std::size_t f = 0; f < std::size(review_figures); ++f) {
      const float current = client.figures->current.*review_figures[f].figure;
      EXPECT_EQ(std::stof(row[7 + 3 * f]), current) << row[0] << " " << review_figures[f].name;
      EXPECT_EQ(row[9 + 3 * f].empty(), !client.figures->compare_mode) << row[0];
    }
  }
  // Sorted by the monthly income to fund, largest first.
  for (std::size_t r = 2; r < rows.size(); ++r)
    EXPECT_GE(std::stof(rows[r - 1][31]), std::stof(rows[r][31])) << rows[r][0];
  EXPECT_EQ(header[31], "current_monthly_income_to_fund");
  std::vector<std::string> names;
  for (std::size_t r = 1; r < rows.size(); ++r) names.push_back(rows[r][0]);
  EXPECT_NE(std::find(names.begin(), names.end(), "Smith, \"Jo\""), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "odd?\xEF\xBF\xBD"), names.end());
}

TEST(ReviewTable, PlainNumbersReadBackToTheSameSingle) {
  EXPECT_EQ(plain_number(1150.25f), "1150.25");
  EXPECT_EQ(plain_number(-72), "-72");
  EXPECT_EQ(plain_number(0), "0");
  EXPECT_EQ(plain_number(0.1f), "0.1");
  for (float value : {3.4028235e38f, -1e30f, 1.4e-45f, 13298.875f, 6.5f})
    EXPECT_EQ(std::strtof(plain_number(value).c_str(), nullptr), value) << plain_number(value);  // stof refuses a subnormal
  EXPECT_EQ(plain_number(1e30f).find('e'), std::string::npos);
}

}  // namespace
