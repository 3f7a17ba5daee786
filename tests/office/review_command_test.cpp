// RETIRE --review, the built program: the CSV, the summary line and the
// exit status, with clients that cannot be read among those that can.
#include <gtest/gtest.h>

#include <unistd.h>

#include "office/book_fixture.hpp"
#include "support/program_run.hpp"
#include "office/book_review.hpp"
#include "support/sample_client.hpp"
#include "support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

ProgramResult review(const fs::path& dir, std::vector<std::string> arguments) {
  ProgramLaunch launch;
  launch.executable = RETIRE_EXECUTABLE;
  launch.stub_name.clear();
  launch.arguments = {"--review"};
  launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
  // No settings file of the machine's or the user's reaches the test.
  launch.environment = {"VORNA_SYSTEM_SETTINGS=", "HOME=/nonexistent"};
  return run_program(dir, "", launch);
}

// The CSV's rows by client name: whether read, and the reason.
std::map<std::string, std::pair<std::string, std::string>> read_column(const std::string& csv) {
  std::map<std::string, std::pair<std::string, std::string>> read;
  const auto rows = read_csv(csv);
  for (std::size_t r = 1; r < rows.size(); ++r) read[rows[r][0]] = {rows[r][1], rows[r][2]};
  return read;
}

TEST(ReviewCommand, ClientsThatCannotBeReadAreListedAndTheOthersReviewed) {
  ScratchDir dir;
  const fs::path book = dir.path() / "book";
  add_book_client(book, "able", saved_sample_client(), AnalysisMode::current);
  add_book_client(book, "baker", saved_sample_client(), AnalysisMode::compare);
  const fs::path shorter = add_book_client(book, "short", saved_sample_client(), AnalysisMode::current);
  fs::resize_file(shorter / "RET3.DAT", 20);
  const fs::path longer = add_book_client(book, "long", saved_sample_client(), AnalysisMode::current);
  write_file(longer / "RET2.DAT", file_bytes(longer / "RET2.DAT") + std::string(500, 'x'));
  const fs::path fifo = add_book_client(book, "fifo", saved_sample_client(), AnalysisMode::current);
  fs::remove(fifo / "RET5.DAT");
  ASSERT_EQ(::mkfifo((fifo / "RET5.DAT").c_str(), 0644), 0);
  const fs::path linked = add_book_client(book, "linked-file", saved_sample_client(), AnalysisMode::current);
  fs::remove(linked / "RET1.DAT");
  fs::create_symlink(book / "able" / "RET1.DAT", linked / "RET1.DAT");
  fs::create_directory_symlink(book / "able", book / "link-to-able");
  const fs::path theirs = add_book_client(book, "theirs", saved_sample_client(), AnalysisMode::current);
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  fs::create_directories(book / "not-a-client");
  write_file(book / "not-a-client" / "notes.txt", "x");
  fs::create_directories(book / "REVIEWS");

  const ProgramResult result = review(dir.path(), {"--book", "book"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "RETIRE: review of book: 3 clients reviewed, 3 short, total capital needed 39,897; 5 not read\n");
  const auto read = read_column(result.screen);
  const std::map<std::string, std::pair<std::string, std::string>> expected = {
      {"able", {"yes", ""}},
      {"baker", {"yes", ""}},
      {"long", {"yes", ""}},
      {"short", {"no", "RET3.DAT IS SHORT: 20 OF 84 BYTES"}},
      {"fifo", {"no", "RET5.DAT IS NOT A PLAIN FILE"}},
      {"linked-file", {"no", "RET1.DAT IS A SYMBOLIC LINK"}},
      {"link-to-able", {"no", "THE FOLDER IS A SYMBOLIC LINK"}},
      {"theirs", {"no", "THE FOLDER IS NOT THE BOOK OWNER'S"}},
  };
  EXPECT_EQ(read, expected);
  // Nothing was written into any client's folder.
  EXPECT_FALSE(fs::exists(book / "able" / "RET6.DAT"));
  EXPECT_FALSE(fs::exists(book / "able" / "OPNS.LCK"));
}

TEST(ReviewCommand, TheCsvGoesIntoTheFileNamedAndEveryClientReadGivesStatusZero) {
  ScratchDir dir;
  Session poor = saved_sample_client();
  poor.current.desired_income = 12000;
  add_book_client(dir.path() / "book", "poor", poor, AnalysisMode::current);
  Session rich = saved_sample_client();
  rich.current.cash_investments = 3000000;
  add_book_client(dir.path() / "book", "rich", rich, AnalysisMode::current);
  const ProgramResult result = review(dir.path(), {"--book=book", "--csv", "out.csv", "--inflation", "6"});
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.screen, "");
  const auto rows = read_csv(file_bytes(dir.path() / "out.csv"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1][0], "poor");  // the larger income to fund first
  EXPECT_EQ(rows[1][19], "6");    // current_inflation_rate
  EXPECT_EQ(rows[0][19], "current_inflation_rate");
  EXPECT_EQ(result.errors.rfind("RETIRE: review of book: 2 clients reviewed, 1 short, total capital needed ", 0), 0u)
      << result.errors;
}

TEST(ReviewCommand, AWrongArgumentIsStatusTwo) {
  ScratchDir dir;
  const std::vector<std::pair<std::vector<std::string>, std::string>> wrong = {
      {{"--book", "b", "--yield"}, "RETIRE: --yield needs a value\n"},
      {{"--tax-bracket", "120", "--book", "b"}, "RETIRE: --tax-bracket: '120' is not a percentage from 0 to 100\n"},
      {{"--inflation", "lots"}, "RETIRE: --inflation: 'lots' is not a rate in percent\n"},
      {{"--colour"}, "RETIRE: unknown argument '--colour'\n"},
      {{}, "RETIRE: no book of clients: give --book DIR, or set book in the settings file\n"},
  };
  for (const auto& [arguments, message] : wrong) {
    const ProgramResult result = review(dir.path(), arguments);
    EXPECT_EQ(result.exit_status, 2) << message;
    EXPECT_EQ(result.errors.substr(0, message.size()), message);
    EXPECT_EQ(result.screen, "");
  }
}

TEST(ReviewCommand, TheSettingsBookIsReviewedWhenNoneIsGiven) {
  ScratchDir dir;
  add_book_client(dir.path() / "book", "able", saved_sample_client(), AnalysisMode::current);
  write_file(dir.path() / "system.conf", "book = " + (dir.path() / "book").string() + "\nprnter = laser\n");
  ProgramLaunch launch;
  launch.executable = RETIRE_EXECUTABLE;
  launch.stub_name.clear();
  launch.arguments = {"--review"};
  launch.environment = {"VORNA_SYSTEM_SETTINGS=" + (dir.path() / "system.conf").string(), "HOME=/nonexistent"};
  const ProgramResult result = run_program(dir.path(), "", launch);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.errors, "RETIRE: " + (dir.path() / "system.conf").string() +
                               ": line 2: unknown key 'prnter' (ignored; the keys are book, printer, firm, adviser, notice)\n"
                               "RETIRE: review of " + (dir.path() / "book").string() +
                               ": 1 client reviewed, 1 short, total capital needed 13,299\n");
  EXPECT_EQ(read_csv(result.screen).size(), 2u);
}

TEST(ReviewCommand, AFileTheAdviserMayNotReadIsThatClientsReasonAlone) {
  ScratchDir dir;
  // Where the user 65534 reaches it, whatever TMPDIR is.
  const ReachableFolder reachable(dir.path(), "-book", false);
  const fs::path book = reachable.path() / "book";
  add_book_client(book, "able", saved_sample_client(), AnalysisMode::current);
  const fs::path shut = add_book_client(book, "shut", saved_sample_client(), AnalysisMode::current);
  fs::permissions(shut / "RET4.DAT", fs::perms::none);
  // The book and its clients are the user 65534's, who reviews them.
  for (const auto& entry : fs::recursive_directory_iterator(book)) ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown(book.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown(reachable.path().c_str(), 65534, 65534), 0);
  const std::string seen = run_unprivileged([&] {
    BookFolder folder;
    std::string reason;
    if (!open_book_folder(book.string(), folder, reason)) return "book: " + reason;
    const BookReview review = review_book(folder, {}, 2);
    std::string listed;
    for (const auto& client : review.clients) listed += client.name + ":" + (client.figures ? "read" : client.reason) + "\n";
    return listed;
  });
  EXPECT_EQ(seen, "able:read\nshut:RET4.DAT: PERMISSION DENIED\n");
}

}  // namespace
