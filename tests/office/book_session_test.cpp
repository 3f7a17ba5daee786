// RETIRE --book, the built programs, driven through whole sessions with the
// answers piped in: the book's list with each client's figures, narrowing,
// the reasons, opening a client and coming back, the module started from
// the book, a new client with the office's printer, and a client in use.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <set>

#include "menu/main_menu.hpp"
#include "office/book_fixture.hpp"
#include "support/live_program.hpp"
#include "support/program_run.hpp"
#include "support/sample_client.hpp"
#include "support/transcript.hpp"

namespace {

namespace fs = std::filesystem;

// Every file of the client changed at one known time (UTC), for the list's dates.
void set_saved_time(const fs::path& folder) {
  const timespec at[2] = {{1798711200, 0}, {1798711200, 0}};  // 2026-12-31 10:00 UTC
  for (const auto& entry : fs::directory_iterator(folder)) ::utimensat(AT_FDCWD, entry.path().c_str(), at, 0);
}

// A book of a handful: regular, compare mode, empty, damaged, a name with odd bytes.
fs::path make_book(const fs::path& dir) {
  const fs::path book = dir / "book";
  Session poor = saved_sample_client();
  poor.current.desired_income = 9000;
  set_saved_time(add_book_client(book, "able", saved_sample_client(), AnalysisMode::current));
  set_saved_time(add_book_client(book, "baker", poor, AnalysisMode::compare));
  fs::create_directories(book / "empty");
  write_file(book / "empty" / "OPNS.CTR", "");
  const fs::path damaged = add_book_client(book, "damaged", saved_sample_client(), AnalysisMode::current);
  fs::resize_file(damaged / "RET2.DAT", 7);
  set_saved_time(add_book_client(book, std::string("odd\x01\xff") + "name that is far too long to fit", saved_sample_client(),
                                 AnalysisMode::current));
  return book;
}

ProgramLaunch book_launch(const fs::path& dir, std::vector<std::string> environment = {}) {
  ProgramLaunch launch;
  launch.executable = RETIRE_EXECUTABLE;
  launch.stub_name.clear();  // the built module beside RETIRE
  launch.arguments = {"--book", "book"};
  launch.answers_through_pipe = true;
  // The test's own first: the first of a name is the one a program finds.
  launch.environment = environment;
  for (std::string variable : {std::string("TZ=UTC"), std::string("VORNA_SYSTEM_SETTINGS="), "HOME=" + (dir / "home").string()})
    launch.environment.push_back(variable);
  return launch;
}

// The screen's rows (trailing blanks off) as the test compares them.
std::vector<std::string> rows(const std::string& screen) {
  std::vector<std::string> lines = lines_of(screen);
  for (auto& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

std::string list_screen(const std::string& book_path, const std::string& count_line,
                        const std::vector<std::string>& clients, const std::string& answer) {
  std::string screen =
      "-------------------------------------------------------------------------------\n"
      "VORNA FINANCIAL PLANNING                                         BOOK OF CLIENTS\n"
      "-------------------------------------------------------------------------------\n";
  // A long path shows its end, as the main menu shows its directory.
  std::string book_line = "BOOK: " + shown_directory(book_path, 59);
  book_line.resize(65, ' ');
  screen += book_line + "PAGE 1 OF 1\n" + count_line + "\n";
  screen += "NO.  CLIENT                     SAVED       AGE RET. TO FUND/MO. TOTAL TO HAVE\n";
  for (std::size_t i = 0; i < 12; ++i) screen += (i < clients.size() ? clients[i] : "") + "\n";
  screen +=
      "-------------------------------------------------------------------------------\n"
      "NUMBER: OPEN THAT CLIENT   N: NEW CLIENT   R: REVIEW OF THE BOOK   ?NUMBER: WHY\n"
      "+ OR -: NEXT OR PREVIOUS PAGE   ANY OTHER TEXT: THE NAMES HOLDING IT   *: ALL\n"
      "(CR) OR 0: LEAVE VORNA            MARKS: * IN USE BY ANOTHER   ! CANNOT BE READ\n"
      "TYPE OPTION DESIRED AND PRESS RETURN:.. " + answer + "\n";
  return screen;
}

// The CURRENT column's figures of the module screen (the review's exactness
// test holds the review to them): the sample client, and the same with a
// desired income of 9,000 in current-vs-proposed mode.
const std::string able_line = "  1  able                       2026-12-31   55   62 $        72   $    13,299";
const std::string baker_line = "  2  baker                      2026-12-31   55   62 $     4,997   $   922,502";
const std::string damaged_line = "  3! damaged                    CANNOT BE READ (?NUMBER TELLS WHY)";
const std::string empty_line = "  4  empty                      NOT SAVED     0    0 $         0   $         0";
const std::string odd_line = "  5  odd??name that is far t... 2026-12-31   55   62 $        72   $    13,299";

TEST(BookSession, TheListItsReasonsAndNarrowing) {
  ScratchDir dir;
  const fs::path book = make_book(dir.path());
  const ProgramResult result = run_program(dir.path(), "?3\n\nbak\n*\n\n", book_launch(dir.path()));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  const auto screens = result.screens();
  ASSERT_EQ(screens.size(), 7u) << result.screen;
  const std::string path = book.string();
  const std::vector<std::string> all = {able_line, baker_line, damaged_line, empty_line, odd_line};
  EXPECT_EQ(rows(screens[1]), rows(list_screen(path, "5 CLIENTS", all, "?3")));
  EXPECT_EQ(rows(screens[2])[4], "CLIENT: damaged");
  EXPECT_EQ(rows(screens[2])[6], "CANNOT BE READ: RET2.DAT IS SHORT: 7 OF 108 BYTES");
  EXPECT_EQ(rows(screens[3]), rows(list_screen(path, "5 CLIENTS", all, "bak")));
  const std::string narrowed_baker = "  1" + baker_line.substr(3);
  EXPECT_EQ(rows(screens[4]),
            rows(list_screen(path, "NAMES HOLDING \"bak\": 1 OF 5 CLIENTS (* SHOWS ALL)", {narrowed_baker}, "*")));
  EXPECT_EQ(rows(screens[5]), rows(list_screen(path, "5 CLIENTS", all, "")));
  EXPECT_EQ(screens[6], "");
  // Nothing was written into any client's folder by listing it.
  EXPECT_FALSE(fs::exists(book / "able" / "RET6.DAT"));
  EXPECT_FALSE(fs::exists(book / "empty" / "RET1.DAT"));
}

// As rows() gives it back, its trailing blank taken off.
const std::string menu_prompt = "TYPE OPTION DESIRED AND PRESS RETURN:..";

// The screens that end with the client's main menu, in order.
std::vector<std::string> client_menus(const ProgramResult& result) {
  std::vector<std::string> menus;
  for (const auto& screen : result.screens())
    if (screen.find("MAIN UTILITIES MENU") != std::string::npos) menus.push_back(screen);
  return menus;
}

TEST(BookSession, AClientOpenedShowsItsMenuAndLeavingItComesBackToTheBookWithoutItsLock) {
  ScratchDir dir;
  const fs::path book = make_book(dir.path());
  // Open able, leave its menu, open it again (its lock was let go), leave, and the book.
  const ProgramResult result = run_program(dir.path(), "1\n5\n1\n5\n0\n", book_launch(dir.path()));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  const auto menus = client_menus(result);
  ASSERT_EQ(menus.size(), 2u) << result.screen;
  for (const auto& menu : menus) {
    const auto lines = rows(menu);
    ASSERT_EQ(lines.size(), 15u) << menu;
    EXPECT_EQ(lines[4], "CLIENT DIRECTORY:   " + shown_directory((book / "able").string(), 59));
    EXPECT_EQ(lines[11], "          5. BACK TO THE BOOK OF CLIENTS");
    EXPECT_EQ(lines.back(), menu_prompt + " 5");
  }
  const auto screens = result.screens();
  EXPECT_EQ(std::count_if(screens.begin(), screens.end(),
                          [](const std::string& s) {
                            return s.find("VORNA FINANCIAL PLANNING                                         BOOK OF CLIENTS") !=
                                   std::string::npos;
                          }),
            3);
}

TEST(BookSession, TheModuleStartedFromTheBookComesBackToTheClientsMenuAndThenTheBook) {
  ScratchDir dir;
  const fs::path book = make_book(dir.path());
  const std::string before = file_bytes(book / "baker" / "RET2.DAT");
  // Open baker, start the module (1), leave it saving (5), its menu again
  // (5 back to the book), leave the book.
  const ProgramResult result = run_program(dir.path(), "2\n1\n5\n5\n0\n", book_launch(dir.path()));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  const auto screens = result.screens();
  const auto module = std::find_if(screens.begin(), screens.end(), [](const std::string& s) {
    return s.find("RETIREMENT PLANNING MODULE                   CURRENT     PROPOSED     CHANGE") != std::string::npos;
  });
  ASSERT_NE(module, screens.end()) << result.screen;
  EXPECT_NE(module->find("AT RETIREMENT TOTAL TO HAVE:.............. $   922,502 $"), std::string::npos) << *module;
  const auto menus = client_menus(result);
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(rows(menus[1])[11], "          5. BACK TO THE BOOK OF CLIENTS");
  EXPECT_EQ(rows(screens.back()), std::vector<std::string>{});
  EXPECT_EQ(file_bytes(book / "baker" / "RET2.DAT").size(), before.size());
}

TEST(BookSession, ANewClientIsMadeWithTheOfficesPrinterAndOpened) {
  ScratchDir dir;
  const fs::path book = make_book(dir.path());
  fs::create_directories(dir.path() / "home" / ".config" / "vorna");
  write_file(dir.path() / "home" / ".config" / "vorna" / "vorna.conf", "printer = laser\n");
  const ProgramResult result =
      run_program(dir.path(), "N\n  ..Jones/Ann \x01\n5\nN\nable\n0\n", book_launch(dir.path()));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const fs::path made = book / "Jones-Ann";
  ASSERT_TRUE(fs::is_directory(made)) << result.screen;
  // Regular mode (run mode 4), current mode, the office's laser printer.
  EXPECT_EQ(file_bytes(made / "OPNS.CTR"),
            hex_bytes("00 00 00 00 06 00 01 00 00 00 20 20 20 00 00 04 00 00 00 20 20 00 00 20 20 01 00"));
  const auto menus = client_menus(result);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(rows(menus[0])[4], "CLIENT DIRECTORY:   " + shown_directory(made.string(), 59));
  EXPECT_EQ(rows(menus[0])[5], "PRINTER SET-UP FOR: LASER PRINTER");
  // The clash is said, and nothing is made or changed.
  const auto screens = result.screens();
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(rows(screens[screens.size() - 2])[4], "\"able\" IS ALREADY IN THE BOOK: NOTHING WAS MADE");
  EXPECT_EQ(rows(screens[screens.size() - 2])[6], "  1  Jones-Ann                  NOT SAVED     0    0 $         0   $         0");
}

// The number and mark that start baker's line (the second client) on a
// page of the list; empty where the screen is no such page.
std::string baker_number_and_mark(const std::string& screen) {
  const auto lines = rows(screen);
  return lines.size() > 7 ? lines[7].substr(0, 4) : "";
}

// The words that name the holder of a client, up to the century of the
// time it started.
std::string held_by_words(pid_t holder) {
  return "HELD BY " + std::string(::getpwuid(::geteuid())->pw_name) + " (PROCESS " + std::to_string(holder) + ") SINCE 20";
}

TEST(BookSession, AClientInUseNamesItsHolderAndReturnGoesBackToTheBook) {
  ScratchDir dir;
  const fs::path book = make_book(dir.path());
  // Another session has baker: its menu started the module (1), which holds
  // the lock the menu handed over, and waits at the module screen.
  ProgramLaunch holder_launch = book_launch(dir.path());
  holder_launch.arguments.clear();
  LiveProgram holder(book / "baker", holder_launch, "holder");
  holder.type("1\n");
  ASSERT_TRUE(holder.read_until("RETIREMENT PLANNING MODULE                   CURRENT")) << holder.screen();
  ASSERT_TRUE(holder.read_until("(Just Press Return to Print Report):.. ")) << holder.screen();
  const auto names_in = [&book] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(book / "baker")) names.insert(entry.path().filename().string());
    return names;
  };
  const std::set<std::string> before = names_in();
  // The list, ?2 (why), 2 (open), Return back to the book, leave.
  const ProgramResult result = run_program(dir.path(), "?2\n\n2\n\n0\n", book_launch(dir.path()));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const auto screens = result.screens();
  ASSERT_EQ(screens.size(), 7u) << result.screen;
  EXPECT_EQ(baker_number_and_mark(screens[1]), "  2*") << screens[1];
  const std::string held_by = held_by_words(holder.pid());
  const auto reason = rows(screens[2]);
  ASSERT_GE(reason.size(), 7u) << screens[2];
  EXPECT_EQ(reason[6].substr(0, 27 + held_by.size()), "IN USE BY ANOTHER SESSION, " + held_by);
  EXPECT_EQ(reason[6].size(), 27 + held_by.size() + 14);  // yy-mm-dd hh:mm
  EXPECT_EQ(baker_number_and_mark(screens[3]), "  2*") << screens[3];
  const auto in_use = rows(screens[4]);
  ASSERT_EQ(in_use.size(), 9u) << screens[4];
  EXPECT_EQ(in_use[3], "THIS CLIENT IS IN USE BY ANOTHER SESSION");
  EXPECT_EQ(in_use[4].substr(0, held_by.size()), held_by);
  EXPECT_EQ(in_use[4].size(), held_by.size() + 14);
  EXPECT_EQ(in_use[6], "WHEN IT HAS LEFT, 1 TRIES AGAIN. JUST PRESS RETURN TO LEAVE.");
  EXPECT_EQ(in_use[8], menu_prompt);
  EXPECT_EQ(baker_number_and_mark(screens[5]), "  2*") << screens[5];
  // The session that found the client in use made nothing there.
  EXPECT_EQ(names_in(), before);
  // Once the holder has left, the mark goes.
  holder.type("3\n5\n");
  ASSERT_EQ(holder.finish().exit_status, 0);
  const ProgramResult after = run_program(dir.path(), "0\n", book_launch(dir.path()));
  const auto after_screens = after.screens();
  ASSERT_GE(after_screens.size(), 2u) << after.screen;
  EXPECT_EQ(baker_number_and_mark(after_screens[1]), "  2 ") << after_screens[1];
}

// A colleague who may read the book but not write baker cannot open its
// lock file, so cannot see the sign the session put there: the kernel's
// table tells instead.
TEST(BookSession, AViewerWhoMayNotOpenTheLockFileStillSeesTheClientInUse) {
  ScratchDir scratch;
  ReachableFolder dir(scratch.path(), "-shared", false);
  const fs::path book = make_book(dir.path());
  ProgramLaunch holder_launch = book_launch(dir.path());
  holder_launch.arguments.clear();
  LiveProgram holder(book / "baker", holder_launch, "holder");
  ASSERT_TRUE(holder.read_until(menu_prompt)) << holder.screen();
  ASSERT_EQ(fs::status(book / "baker" / "OPNS.LCK").permissions(), fs::perms(0600));
  ProgramLaunch viewer = book_launch(dir.path());
  viewer.privileges = Privileges::dropped;
  const ProgramResult result = run_program(dir.path(), "?2\n\n0\n", viewer);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const auto screens = result.screens();
  ASSERT_EQ(screens.size(), 5u) << result.screen;
  EXPECT_EQ(baker_number_and_mark(screens[1]), "  2*") << screens[1];
  const std::string said = "IN USE BY ANOTHER SESSION, " + held_by_words(holder.pid());
  const auto reason = rows(screens[2]);
  ASSERT_GE(reason.size(), 7u) << screens[2];
  EXPECT_EQ(reason[6].substr(0, said.size()), said);
}

// A file system that takes flocks but no record locks: the sessions keep
// each other out as ever, and the book, which cannot see the sign, marks
// the client from the kernel's table.
TEST(BookSession, WhereNoRecordLockIsTakenTheSessionsStillKeepEachOtherOutAndTheBookMarks) {
  ScratchDir dir;
  const fs::path book = make_book(dir.path());
  const std::vector<std::string> no_record_locks = {std::string("LD_PRELOAD=") + RETPLAN_WRITE_FAULTS,
                                                    "RETPLAN_NO_LOCKS=records", "ASAN_OPTIONS=verify_asan_link_order=0"};
  ProgramLaunch holder_launch = book_launch(dir.path(), no_record_locks);
  holder_launch.arguments.clear();
  LiveProgram holder(book / "baker", holder_launch, "holder");
  ASSERT_TRUE(holder.read_until(menu_prompt)) << holder.screen();
  ProgramLaunch second = holder_launch;
  const ProgramResult kept_out = run_program(book / "baker", "\n", second);
  EXPECT_EQ(kept_out.exit_status, 1) << kept_out.errors;
  EXPECT_NE(kept_out.screen.find("THIS CLIENT IS IN USE BY ANOTHER SESSION"), std::string::npos) << kept_out.screen;
  const ProgramResult result = run_program(dir.path(), "0\n", book_launch(dir.path(), no_record_locks));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  const auto screens = result.screens();
  ASSERT_GE(screens.size(), 2u) << result.screen;
  EXPECT_EQ(baker_number_and_mark(screens[1]), "  2*") << screens[1];
}

TEST(BookSession, TheReviewAtTheBookIsShownAPageAtATimeAndFiledNeverOverAnother) {
  ScratchDir dir;
  const fs::path book = make_book(dir.path());
  for (int i = 0; i < 14; ++i) add_book_client(book, "more-" + std::to_string(10 + i), saved_sample_client(), AnalysisMode::current);
  // R with the clients' own assumptions: both pages, back; R again with a
  // new inflation rate (and one answer refused first); leave.
  const ProgramResult result =
      run_program(dir.path(), "R\n\n\n\n+\n\nR\n\nlots\n6\n\n\n0\n", book_launch(dir.path()));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  std::vector<fs::path> filed;
  std::vector<fs::path> pdfs;
  for (const auto& entry : fs::directory_iterator(book / "REVIEWS"))
    (entry.path().extension() == ".csv" ? filed : pdfs).push_back(entry.path());
  // In the order made: a second review in the same second adds "-2".
  std::sort(filed.begin(), filed.end(), [](const fs::path& a, const fs::path& b) {
    return std::pair(a.string().size(), a.string()) < std::pair(b.string().size(), b.string());
  });
  ASSERT_EQ(filed.size(), 2u);
  // Each with its PDF beside it, named as it is.
  ASSERT_EQ(pdfs.size(), 2u);
  for (const fs::path& csv : filed) EXPECT_TRUE(fs::exists(fs::path(csv).replace_extension(".pdf"))) << csv;
  const auto first = read_csv(file_bytes(filed[0]));
  const auto second = read_csv(file_bytes(filed[1]));
  ASSERT_EQ(first.size(), 20u);  // the header, 19 clients
  ASSERT_EQ(second.size(), 20u);
  EXPECT_EQ(first[1][0], "baker");  // the largest income to fund first
  EXPECT_EQ(first[19][0], "damaged");
  EXPECT_EQ(first[19][1], "no");
  EXPECT_EQ(first[1][19], "5");   // the client's own inflation rate
  EXPECT_EQ(second[1][19], "6");  // the new one
  const auto screens = result.screens();
  const auto page = std::find_if(screens.begin(), screens.end(), [](const std::string& s) {
    return s.find("\nASSUMPTIONS: EACH CLIENT'S OWN") != std::string::npos;
  });
  ASSERT_NE(page, screens.end()) << result.screen;
  const auto lines = rows(*page);
  ASSERT_EQ(lines.size(), 24u) << *page;
  EXPECT_EQ(lines[3], "ASSUMPTIONS: EACH CLIENT'S OWN                                   PAGE 1 OF 2");
  EXPECT_EQ(lines[4], "NO.  CLIENT                  TO FUND/MO. TOTAL TO HAVE    LUMP-SUM  DEPOSIT/YR");
  EXPECT_EQ(lines[5].substr(0, 40), "  1  baker               C-P $     4,997");
  // Short: all but the empty client; the capital: baker's 922,502 and 16
  // sample clients at 13,298.88 each.
  EXPECT_EQ(lines[20], "18 CLIENTS REVIEWED, 17 SHORT, TOTAL CAPITAL NEEDED 1,135,284; 1 NOT READ");
  EXPECT_EQ(lines[21], "WRITTEN TO REVIEWS/" + filed[0].filename().string());
  EXPECT_EQ(lines[22], "AND REVIEWS/" + fs::path(filed[0]).replace_extension(".pdf").filename().string());
  const auto second_page = std::find_if(screens.begin(), screens.end(), [](const std::string& s) {
    return s.find("PAGE 2 OF 2") != std::string::npos && s.find("REVIEW OF THE BOOK") != std::string::npos;
  });
  ASSERT_NE(second_page, screens.end());
  EXPECT_EQ(rows(*second_page)[9], " 19  damaged             NOT READ: RET2.DAT IS SHORT: 7 OF 108 BYTES");
  // Nothing of any client was written.
  EXPECT_FALSE(fs::exists(book / "able" / "RET6.DAT"));
}

TEST(BookSession, TheSettingsBookOpensAndItsWrongLinesAreShownFirst) {
  ScratchDir dir;
  const fs::path book = make_book(dir.path());
  write_file(dir.path() / "system.conf", "book = " + book.string() + "\nprinter = colour\n");
  ProgramLaunch launch = book_launch(dir.path(), {"VORNA_SYSTEM_SETTINGS=" + (dir.path() / "system.conf").string()});
  launch.arguments = {"--book"};
  const ProgramResult result = run_program(dir.path(), "\n0\n", launch);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const std::string note = (dir.path() / "system.conf").string() + ": line 2: printer: 'colour' is neither regular nor laser (kept regular)";
  EXPECT_EQ(result.errors, "RETIRE: " + note + "\n");
  const auto screens = result.screens();
  ASSERT_EQ(screens.size(), 4u);
  const auto notes = rows(screens[1]);
  ASSERT_EQ(notes.size(), 9u) << screens[1];
  EXPECT_EQ(notes[4], "THE OFFICE'S SETTINGS HAVE LINES THAT WERE NOT TAKEN:");
  EXPECT_EQ(notes[6], note.size() > 79 ? note.substr(0, 76) + "..." : note);
  EXPECT_EQ(notes[8], "PRESS RETURN TO GO ON:..");
  const std::string book_line = "BOOK: " + shown_directory(book.string(), 59);
  EXPECT_EQ(rows(screens[2])[3].substr(0, book_line.size()), book_line);
}

TEST(BookSession, PagesTurnAndANumberOnALaterPageOpensThatClient) {
  ScratchDir dir;
  const fs::path book = make_book(dir.path());
  for (int i = 0; i < 14; ++i) add_book_client(book, "more-" + std::to_string(10 + i), saved_sample_client(), AnalysisMode::current);
  // Next page, next again (there is none), back, forward, open 19 (the odd
  // name, last of all), leave its menu and the book.
  const ProgramResult result = run_program(dir.path(), "+\n+\n-\n+\n19\n5\n0\n", book_launch(dir.path()));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const auto screens = result.screens();
  ASSERT_GE(screens.size(), 8u) << result.screen;
  auto page_of = [&](std::size_t i) { return rows(screens[i])[3].substr(65); };
  EXPECT_EQ(page_of(1), "PAGE 1 OF 2");
  EXPECT_EQ(page_of(2), "PAGE 2 OF 2");
  EXPECT_EQ(page_of(3), "PAGE 2 OF 2");
  EXPECT_EQ(page_of(4), "PAGE 1 OF 2");
  EXPECT_EQ(page_of(5), "PAGE 2 OF 2");
  const auto second = rows(screens[2]);
  EXPECT_EQ(second[6].substr(0, 20), " 13  more-18        ");
  EXPECT_EQ(second[12], odd_line.substr(0, 1) + "19" + odd_line.substr(3));
  EXPECT_EQ(second[13], "");
  EXPECT_EQ(rows(screens[6])[4], "CLIENT DIRECTORY:   " + shown_directory((book / (std::string("odd\x01\xff") + "name that is far too long to fit")).string(), 59));
}

TEST(BookSession, FiguresTooLargeForTheirPicturesStayWithinTheLine) {
  ScratchDir dir;
  Session huge = saved_sample_client();
  huge.client.current_age = 1e30f;
  huge.current.desired_income = 3e37f;
  add_book_client(dir.path() / "book", "huge", huge, AnalysisMode::current);
  const ProgramResult result = run_program(dir.path(), "\n", book_launch(dir.path()));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const auto screens = result.screens();
  ASSERT_EQ(screens.size(), 3u);
  const auto lines = rows(screens[1]);
  ASSERT_EQ(lines.size(), 23u) << screens[1];  // no line broken in two
  EXPECT_EQ(lines[6].substr(0, 32), "  1  huge                       ");
  EXPECT_EQ(lines[6].substr(43, 10), "****   62 ");
  EXPECT_LE(lines[6].size(), 79u);
}

}  // namespace
