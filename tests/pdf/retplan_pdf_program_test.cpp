// The program retplan-pdf on its own: what it files, and how it says in
// one line on its error output that it filed nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "flow/printout_copy.hpp"
#include "pdf_reading.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

// The request goes in as the program's input, in the place where a run of the main program gets
// its keystrokes. The executable's path comes from the build as a macro.
ProgramResult run_pdf_program(const fs::path& dir, const std::string& request, std::vector<std::string> arguments) {
  ProgramLaunch launch;
  launch.executable = RETPLAN_PDF_EXECUTABLE;
  launch.arguments = std::move(arguments);
  launch.stub_name.clear();
  return run_program(dir, request, launch);
}

std::string questionnaire_request() {
  return printout_copy_request({PrintoutKind::questionnaire, false, {}, {"PAGE ONE\r\n", "PAGE TWO\r\n"}, {}});
}

TEST(RetplanPdfProgram, FilesTheCopyAndNamesIt) {
  ScratchDir dir;
  // A fixed stamp makes the file name known beforehand; without it the name would depend on the
  // clock.
  const ProgramResult result = run_pdf_program(dir.path(), questionnaire_request(), {"--stamp", "2026-12-21-1530"});
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  // Standard output carries just the path and a line end, so a caller can take the name from it.
  EXPECT_EQ(result.screen, "PRINTOUTS/2026-12-21-1530-QUESTIONNAIRE.PDF\n");
  EXPECT_EQ(result.errors, "");
  const fs::path copy = "PRINTOUTS/2026-12-21-1530-QUESTIONNAIRE.PDF";
  EXPECT_EQ(pdf_reading::page_count(copy), 2);
  // Sheets are counted from 1, and a new printed page starts a new sheet even when the one before
  // holds a single line.
  EXPECT_EQ(pdf_reading::sheet_rows(copy, 1), (pdf_reading::Lines{"PAGE ONE"}));
  EXPECT_EQ(pdf_reading::sheet_rows(copy, 2), (pdf_reading::Lines{"PAGE TWO"}));
  EXPECT_EQ(pdf_reading::file_complaints(copy), "");
  // The title a viewer shows.
  EXPECT_NE(pdf_reading::run_tool("pdfinfo " + copy.string()).output.find("Title:           RETIREMENT PLANNING QUESTIONNAIRE"),
            std::string::npos);
}

// Figures no bar can show - negative, nothing at all, far past the page's
// fields - still stand in the table: as the page printed them where it had
// room, written for the chart page where it had not (no printer's overflow
// mark "%").
TEST(RetplanPdfProgram, TheChartTakesAnyFigureThePageCanPrint) {
  ScratchDir dir;
  Printout printout{PrintoutKind::illustration, false, {}, {"PAGE\r\n"}, {}};
  printout.columns.push_back({"CURRENT",
                              {{"required", 1e30f, "$%1.000000E+30"},
                               {"cash", -5500, "$-5,500"},
                               {"social_security", 0, "$0"},
                               {"to_fund", 1e30f, "$%1.000000E+30"}},
                              {}});
  printout.columns.push_back({"PROPOSED", {}, {}});
  const ProgramResult result = run_pdf_program(dir.path(), printout_copy_request(printout), {"--stamp", "2026-12-21-1530"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  const fs::path copy = "PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF";
  EXPECT_EQ(pdf_reading::page_count(copy), 2);
  EXPECT_EQ(pdf_reading::file_complaints(copy), "");
  const pdf_reading::Lines chart =
      pdf_reading::split_lines(pdf_reading::run_tool("pdftotext -layout -f 2 -l 2 " + copy.string() + " -").output);
  // The row's words after its label; a figure the module did not send
  // shows as a dash.
  const auto row = [&](const std::string& label) {
    for (const std::string& line : chart) {
      const auto at = line.find(label + "  ");
      if (at == std::string::npos || line.find_first_not_of(' ') != at) continue;
      std::vector<std::string> words;
      std::istringstream rest(line.substr(at + label.size()));
      for (std::string word; rest >> word;) words.push_back(word);
      return words;
    }
    return std::vector<std::string>{"no row"};
  };
  EXPECT_EQ(row("Monthly income required"), (std::vector<std::string>{"$1.00E+30", "-"}));
  EXPECT_EQ(row("Earnings on cash & investments"), (std::vector<std::string>{"$-5,500", "-"}));
  EXPECT_EQ(row("Social Security benefits"), (std::vector<std::string>{"$0", "-"}));
  EXPECT_EQ(row("Capital needed at retirement"), (std::vector<std::string>{"-", "-"}));
  EXPECT_EQ(row("Monthly income to fund"), (std::vector<std::string>{"$1.00E+30", "-"}));
  // The foot names the time of the file name, and the page.
  const auto foot = std::find_if(chart.begin(), chart.end(),
                                 [](const std::string& line) { return line.find("Printed") != std::string::npos; });
  ASSERT_NE(foot, chart.end());
  std::istringstream foot_words(*foot);
  std::vector<std::string> words;
  for (std::string word; foot_words >> word;) words.push_back(word);
  EXPECT_EQ(words, (std::vector<std::string>{"Printed", "2026-12-21", "15:30", "Page", "2", "of", "2"}));
  EXPECT_EQ(pdf_reading::run_tool("pdftotext " + copy.string() + " -").output.find('%'), std::string::npos);
}

// The chart page is headed with who it is for and who prepared it where
// the request names them, and ends with the firm's own wording of the
// hypothetical-illustration line; a viewer shows the names too, and the
// file's structure (headings, the figure, the tables) reads in order.
TEST(RetplanPdfProgram, TheChartPageNamesTheClientTheFirmAndTheAdviser) {
  const struct {
    std::string name;
    PrintoutNames names;
    std::vector<std::string> shown, not_shown, info;
  } cases[] = {
      {"all names",
       {"ANNA M\xc3\x9cLLER", "NORTH STAR PLANNING", "B. ADVISER", "Past results do not promise future ones."},
       {"Prepared for ANNA M\xc3\x9cLLER", "Prepared by B. ADVISER, NORTH STAR PLANNING",
        "Past results do not promise future ones.", "Date 2026-12-21 15:30"},
       {"hypothetical illustration"},
       {"Subject:         Retirement planning illustration for ANNA M\xc3\x9cLLER",
        "Author:          B. ADVISER, NORTH STAR PLANNING", "Title:           PERSONAL RETIREMENT ANALYSIS",
        "Tagged:          yes"}},
      {"the firm alone", {"", "NORTH STAR PLANNING", "", ""},
       {"Prepared by NORTH STAR PLANNING", "This is a hypothetical illustration, not a guarantee of future results"},
       {"Prepared for"},
       {"Author:          NORTH STAR PLANNING", "Subject:         Retirement planning illustration\n"}},
      {"names too long for their lines",
       {std::string(60, 'W') + "\xc3\x9c" + std::string(120, 'W'), std::string(100, 'F'), std::string(99, 'A'), ""},
       {"Prepared for WWWWWWWWWW", "\xe2\x80\xa6", "Date 2026-12-21 15:30"},
       {std::string(100, 'F')},
       {"Tagged:          yes"}},
      {"no names", {},
       {"Date 2026-12-21 15:30", "This is a hypothetical illustration, not a guarantee of future results"},
       {"Prepared for", "Prepared by"},
       {"Subject:         Retirement planning illustration\n", "Tagged:          yes"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    Printout printout{PrintoutKind::illustration, false, {}, {"PAGE\r\n"}, c.names};
    printout.columns.push_back({"CURRENT", {{"age", 62, "62"}, {"required", 7739, "$7,739"}, {"total", 7667, "$7,667"}}, {}});
    const ProgramResult result = run_pdf_program(dir.path(), printout_copy_request(printout), {"--stamp", "2026-12-21-1530"});
    ASSERT_EQ(result.exit_status, 0) << result.errors;
    const fs::path copy = "PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF";
    std::string text = pdf_reading::run_tool("pdftotext -f 2 -l 2 " + copy.string() + " -").output;
    for (char& ch : text) {
      if (ch == '\n') ch = ' ';
    }
    for (const std::string& shown : c.shown) EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    for (const std::string& absent : c.not_shown) EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    const std::string info = pdf_reading::run_tool("pdfinfo " + copy.string()).output;
    for (const std::string& line : c.info) EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
    // Every word inside the page's margins, however long the names.
    for (const pdf_reading::Word& word : pdf_reading::words_of(copy, 2)) {
      EXPECT_GE(word.left, 18) << word.text;
      EXPECT_LE(word.right, 612 - 18) << word.text;
    }
    // The structure: a heading, the chart as a figure, the two tables.
    const std::string structure =
        pdf_reading::run_tool("qpdf --qdf --object-streams=disable " + copy.string() + " -").output;
    for (const char* tag : {"/S /H1", "/S /Figure", "/S /Table", "/S /TD", "/S /Sect"}) {
      EXPECT_NE(structure.find(tag), std::string::npos) << tag;
    }
  }
}

// The what-if page shows the rows the module sent, each figure as sent,
// the planned age marked; it works out nothing of its own.
TEST(RetplanPdfProgram, TheWhatIfPageShowsTheRowsAsSent) {
  ScratchDir dir;
  Printout printout{PrintoutKind::illustration, false, {}, {"PAGE\r\n"}, {}};
  printout.columns.push_back({"CURRENT",
                              {{"age", 62, "62"}, {"required", 7739, "$7,739"}},
                              {{61, {7371, 7046, 324.4f, 59860, 41024, 8474}},
                               {62, {7739, 7667, 72, 13299, 8558, 1560}},
                               {63, {8126, 8340, 0, 0, 0, 0}}}});
  printout.columns.push_back({"PROPOSED", {{"age", 60, "60"}}, {{60, {1, 2, 3, 1234567, 5, 6}}}});
  const ProgramResult result = run_pdf_program(dir.path(), printout_copy_request(printout), {"--stamp", "2026-12-21-1530"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  const fs::path copy = "PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF";
  ASSERT_EQ(pdf_reading::page_count(copy), 3);
  EXPECT_EQ(pdf_reading::file_complaints(copy), "");
  const pdf_reading::Lines page =
      pdf_reading::split_lines(pdf_reading::run_tool("pdftotext -layout -f 3 -l 3 " + copy.string() + " -").output);
  const auto words_of_row = [&](const std::string& first) {
    for (const std::string& line : page) {
      std::istringstream in(line);
      std::vector<std::string> words;
      for (std::string word; in >> word;) words.push_back(word);
      if (!words.empty() && words[0] == first) return words;
    }
    return std::vector<std::string>{"no row " + first};
  };
  EXPECT_EQ(words_of_row("61"), (std::vector<std::string>{"61", "$7,371", "$7,046", "$324", "$59,860", "$41,024", "$8,474"}));
  EXPECT_EQ(words_of_row("62"),
            (std::vector<std::string>{"62", "(planned)", "$7,739", "$7,667", "$72", "$13,299", "$8,558", "$1,560"}));
  EXPECT_EQ(words_of_row("63"), (std::vector<std::string>{"63", "$8,126", "$8,340", "$0", "$0", "$0", "$0"}));
  EXPECT_EQ(words_of_row("60"), (std::vector<std::string>{"60", "(planned)", "$1", "$2", "$3", "$1,234,567", "$5", "$6"}));
  const std::string text = pdf_reading::run_tool("pdftotext -f 3 -l 3 " + copy.string() + " -").output;
  EXPECT_NE(text.find("WHAT IF I RETIRE EARLIER OR LATER"), std::string::npos);
  EXPECT_NE(text.find("Page 3 of 3"), std::string::npos);
}

// A sample is marked across every sheet, in outlines that add no text.
TEST(RetplanPdfProgram, ASampleIsMarkedOnEverySheet) {
  ScratchDir dir;
  for (bool sample : {false, true}) {
    const std::string request = printout_copy_request({PrintoutKind::questionnaire, sample, {}, {"PAGE ONE\r\n", "PAGE TWO\r\n"}, {}});
    const ProgramResult result =
        run_pdf_program(dir.path(), request, {"--stamp", sample ? "2026-12-21-1531" : "2026-12-21-1530"});
    ASSERT_EQ(result.exit_status, 0) << result.errors;
  }
  const fs::path plain = "PRINTOUTS/2026-12-21-1530-QUESTIONNAIRE.PDF";
  const fs::path marked = "PRINTOUTS/2026-12-21-1531-QUESTIONNAIRE.PDF";
  for (int sheet : {1, 2}) {
    EXPECT_GT(pdf_reading::inked_share(marked, sheet, dir.path(), 250),
              pdf_reading::inked_share(plain, sheet, dir.path(), 250) + 0.02);
    EXPECT_EQ(pdf_reading::sheet_rows(marked, sheet), pdf_reading::sheet_rows(plain, sheet));
  }
}

TEST(RetplanPdfProgram, FilesNothingAndSaysWhyInOneLine) {
  struct Case {
    std::string name;
    std::string request;
    std::vector<std::string> arguments;
    std::string errors;
  };
  const Case cases[] = {
      {"not a request", "hello\n", {}, "retplan-pdf: the printout could not be read: not a printout request\n"},
      {"a request cut short", questionnaire_request().substr(0, 60), {},
       "retplan-pdf: the printout could not be read: line 4: the page is cut short\n"},
      {"the font missing", questionnaire_request(), {"--font", "/nonexistent/DejaVuSansMono.ttf"},
       "retplan-pdf: cannot read the font /nonexistent/DejaVuSansMono.ttf\n"},
      {"a file where the folder goes", questionnaire_request(), {"--directory", "RET1.DAT"},
       "retplan-pdf: cannot make the folder RET1.DAT: a file of that name is in the way\n"},
  };
  // A new directory for each case, so a PRINTOUTS folder left by one case cannot be laid to
  // another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // Present in all the cases, and the last one names it as the target folder. Its bytes are read
    // again at the end to show that it was not written over.
    write_file("RET1.DAT", "data");
    const ProgramResult result = run_pdf_program(dir.path(), c.request, c.arguments);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.errors, c.errors);
    // The path goes to standard output only on success, so an empty one together with status 1
    // tells a caller that nothing was filed.
    EXPECT_EQ(result.screen, "");
    // This holds for the missing font as well, where the request itself is good: no empty folder
    // is left behind.
    EXPECT_FALSE(fs::exists("PRINTOUTS"));
    EXPECT_EQ(file_bytes("RET1.DAT"), "data");
  }
}

// A request written by hand or damaged on the way: a figure no record can
// hold, text that cannot be drawn, a stamp that would name a file outside
// the folder. Each is refused with its reason before anything is filed,
// and none keeps the program busy (it runs under a time limit here, which
// a chart of endless grid lines met before).
TEST(RetplanPdfProgram, RefusesWhatNoPrintoutHoldsAndFilesNothing) {
  const auto illustration = [](const std::string& column, const std::string& figure) {
    return "retplan-pdf printout 1\nkind ILLUSTRATION\nsample 0\ncolumn " + column + "\nfigure " + figure +
           "\npage 6\nPAGE\r\nend\n";
  };
  struct Case {
    std::string name;
    std::string request;
    std::vector<std::string> arguments;
    int status;
    std::string errors;
  };
  const std::string unreadable = "retplan-pdf: the printout could not be read: ";
  const Case cases[] = {
      {"a figure past the largest float", illustration("CURRENT", "required 1.7e308 $1"), {}, 1,
       unreadable + "line 5: a figure is a key, a value and its text\n"},
      {"a figure past the largest float, negative", illustration("CURRENT", "cash -3.5e38 $1"), {}, 1,
       unreadable + "line 5: a figure is a key, a value and its text\n"},
      {"an infinite figure", illustration("CURRENT", "required inf $1"), {}, 1,
       unreadable + "line 5: a figure is a key, a value and its text\n"},
      {"a figure's text that is not UTF-8", illustration("CURRENT", "required 5 $\xff\xfe"), {}, 1,
       unreadable + "line 5: a figure that is not plain UTF-8 text\n"},
      {"a figure's text cut inside a character", illustration("CURRENT", "required 5 $5\xc3"), {}, 1,
       unreadable + "line 5: a figure that is not plain UTF-8 text\n"},
      {"an overlong form of a slash", illustration("CURRENT", "required 5 \xc0\xaf"), {}, 1,
       unreadable + "line 5: a figure that is not plain UTF-8 text\n"},
      {"a control character in a figure's text", illustration("CURRENT", "required 5 $5\x1b[2J"), {}, 1,
       unreadable + "line 5: a figure that is not plain UTF-8 text\n"},
      {"a C1 control in a column's name", illustration("CUR\xc2\x9bRENT", "required 5 $5"), {}, 1,
       unreadable + "line 4: a name that is not plain UTF-8 text\n"},
      {"a stamp climbing out of the folder", questionnaire_request(), {"--stamp", "../../x"}, 2,
       "retplan-pdf: the stamp is not a plain name (letters, digits, '-', '_' and '.')\n"},
      {"a stamp naming a folder", questionnaire_request(), {"--stamp", "sub/2026"}, 2,
       "retplan-pdf: the stamp is not a plain name (letters, digits, '-', '_' and '.')\n"},
      {"a hidden stamp", questionnaire_request(), {"--stamp", ".2026"}, 2,
       "retplan-pdf: the stamp is not a plain name (letters, digits, '-', '_' and '.')\n"},
      {"a stamp like an option", questionnaire_request(), {"--stamp", "-rf"}, 2,
       "retplan-pdf: the stamp is not a plain name (letters, digits, '-', '_' and '.')\n"},
      {"a folder outside the client's directory", questionnaire_request(), {"--directory", "/tmp"}, 2,
       "retplan-pdf: the folder is not a plain name (letters, digits, '-', '_' and '.')\n"},
      {"a folder above the client's directory", questionnaire_request(), {"--directory", ".."}, 2,
       "retplan-pdf: the folder is not a plain name (letters, digits, '-', '_' and '.')\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::vector<std::string> arguments = {"-s", "KILL", "60", RETPLAN_PDF_EXECUTABLE};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ProgramLaunch launch;
    launch.executable = "/usr/bin/timeout";
    launch.arguments = arguments;
    launch.stub_name.clear();
    const ProgramResult result = run_program(dir.path(), c.request, launch);
    EXPECT_EQ(result.exit_status, c.status);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(result.screen, "");
    EXPECT_FALSE(fs::exists("PRINTOUTS"));
    EXPECT_FALSE(fs::exists("../x-ILLUSTRATION.PDF"));
  }
}

// Figures at the ends of what a float holds, the smallest above nothing
// among them, still give a chart, with a grid of a few whole-dollar lines.
TEST(RetplanPdfProgram, TheChartOfTheSmallestAndLargestFiguresIsDrawnInBoundedTime) {
  const std::pair<std::string, std::string> cases[] = {
      {"4.9e-324", "$0"}, {"1.4e-45", "$0"}, {"0.004", "$0"}, {"3.4e38", "$%3.400000E+38"}, {"-3.4e38", "$%-3.40000E+38"}};
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(value);
    ScratchDir dir;
    const std::string request = "retplan-pdf printout 1\nkind ILLUSTRATION\nsample 0\ncolumn CURRENT\nfigure required " +
                                value + " " + text + "\nfigure cash " + value + " " + text +
                                "\npage 6\nPAGE\r\nend\n";
    ProgramLaunch launch;
    launch.executable = "/usr/bin/timeout";
    launch.arguments = {"-s", "KILL", "60", RETPLAN_PDF_EXECUTABLE, "--stamp", "2026-12-21-1530"};
    launch.stub_name.clear();
    const ProgramResult result = run_program(dir.path(), request, launch);
    ASSERT_EQ(result.exit_status, 0) << result.errors;
    const fs::path copy = "PRINTOUTS/2026-12-21-1530-ILLUSTRATION.PDF";
    EXPECT_EQ(pdf_reading::file_complaints(copy), "");
    EXPECT_GT(pdf_reading::inked_share(copy, 2, dir.path()), 0.01);
    const std::string chart = pdf_reading::run_tool("pdftotext -f 2 -l 2 " + copy.string() + " -").output;
    EXPECT_NE(chart.find("FIGURES OF THE ILLUSTRATION"), std::string::npos) << chart;
  }
}

// None of these runs gets a request, and the input is empty. Version and help answer on standard
// output with status 0. An unknown option puts the usage on the error output with status 2, which
// keeps it apart from the 1 of a copy that could not be filed.
TEST(RetplanPdfProgram, AnswersVersionAndHelp) {
  ScratchDir dir;
  const ProgramResult version = run_pdf_program(dir.path(), "", {"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.screen, "retplan-pdf (VORNA retirement planning) 1.0\n");
  const ProgramResult help = run_pdf_program(dir.path(), "", {"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_TRUE(help.screen.starts_with("Usage: retplan-pdf [--directory DIR]")) << help.screen;
  const ProgramResult unknown = run_pdf_program(dir.path(), "", {"--colour", "red"});
  EXPECT_EQ(unknown.exit_status, 2);
  EXPECT_TRUE(unknown.errors.starts_with("Usage: retplan-pdf")) << unknown.errors;
}

}  // namespace
