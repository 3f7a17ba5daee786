// The review's PDF as RETIRE asks the PDF maker for it: the request's bytes,
// and a book whose RETIRE has no PDF maker beside it, which files the CSV
// all the same and says that no PDF was made.
#include <gtest/gtest.h>

#include <algorithm>

#include "office/book_fixture.hpp"
#include "office/review_pdf.hpp"
#include "support/program_run.hpp"
#include "support/sample_client.hpp"
#include "support/transcript.hpp"

namespace {

namespace fs = std::filesystem;

TEST(ReviewPdfRequest, EveryClientIsARowInTheReviewsOrder) {
  BookReview review;
  ClientFigures short_one;
  short_one.compare_mode = true;
  short_one.current = {65, 10, 3000, 5400.5f, 5, 65, 5100.25f, -300.25f, 300.25f, 51820, 0, 9100.75f, 6.5f, 1200};
  ClientFigures over;
  over.current.retirement_age = 62;
  over.current.future_net_amount = 1e-7f;
  review.clients = {{"Doe, Jane\x1b[2J", short_one, {}},
                    {"   ", over, {}},
                    {"damaged", std::nullopt, "RET2.DAT IS SHORT: 7 OF 108 BYTES"}};
  review.reviewed = 2;
  review.short_of_income = 1;
  review.not_read = 1;
  review.total_capital_needed = 51820;
  EXPECT_EQ(review_pdf_request(review, "/srv/vorna/clients/", "ASSUMPTIONS: EACH CLIENT'S OWN"),
            "retplan-pdf printout 1\n"
            "kind REVIEW\n"
            "book clients\n"
            "assumptions ASSUMPTIONS: EACH CLIENT'S OWN\n"
            "summary 2 clients reviewed, 1 short, total capital needed 51,820; 1 not read\n"
            "row C-P 65 300.25 51820 9100.75 1200 -300.25 Doe, Jane?[2J\n"
            // A name of blanks alone is still a row; the values in full.
            "row CUR 62 0 0 0 0 1.00000001e-07 ?\n"
            "unread damaged\tRET2.DAT IS SHORT: 7 OF 108 BYTES\n"
            "end\n");
}

TEST(ReviewPdf, ABookWithoutThePdfMakerFilesTheCsvAndSaysNoPdfWasMade) {
  ScratchDir dir;
  const fs::path book = dir.path() / "book";
  add_book_client(book, "able", saved_sample_client(), AnalysisMode::current);
  ProgramLaunch launch;
  // RETIRE alone in its folder, and nothing on PATH: no retplan-pdf anywhere.
  launch.executable = lone_copy_of(RETIRE_EXECUTABLE, dir.path() / "alone");
  launch.stub_name.clear();
  launch.arguments = {"--book", "book"};
  launch.answers_through_pipe = true;
  launch.environment = {"TZ=UTC", "VORNA_SYSTEM_SETTINGS=", "HOME=" + (dir.path() / "home").string()};
  const ProgramResult result = run_program(dir.path(), "R\n\n\n\n\n0\n", launch);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  std::vector<fs::path> filed;
  for (const auto& entry : fs::directory_iterator(book / "REVIEWS")) filed.push_back(entry.path());
  ASSERT_EQ(filed.size(), 1u);
  EXPECT_EQ(filed[0].extension(), ".csv");
  EXPECT_EQ(read_csv(file_bytes(filed[0])).size(), 2u);
  const auto screens = result.screens();
  const auto page = std::find_if(screens.begin(), screens.end(),
                                 [](const std::string& s) { return s.find("CLIENTS REVIEWED") != std::string::npos ||
                                                                   s.find("CLIENT REVIEWED") != std::string::npos; });
  ASSERT_NE(page, screens.end()) << result.screen;
  std::vector<std::string> lines = lines_of(*page);
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  ASSERT_GE(lines.size(), 23u) << *page;
  EXPECT_EQ(lines[21], "WRITTEN TO REVIEWS/" + filed[0].filename().string());
  EXPECT_EQ(lines[22], "NO PDF MADE - RETPLAN-PDF NOT FOUND");
}

}  // namespace
