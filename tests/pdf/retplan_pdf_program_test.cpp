// The program retplan-pdf on its own: what it files, and how it says in
// one line on its error output that it filed nothing.
#include <gtest/gtest.h>

#include "flow/printout_copy.hpp"
#include "pdf_reading.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

ProgramResult run_pdf_program(const fs::path& dir, const std::string& request, std::vector<std::string> arguments) {
  ProgramLaunch launch;
  launch.executable = RETPLAN_PDF_EXECUTABLE;
  launch.arguments = std::move(arguments);
  launch.stub_name.clear();
  return run_program(dir, request, launch);
}

std::string questionnaire_request() {
  return printout_copy_request({PrintoutKind::questionnaire, false, {}, {"PAGE ONE\r\n", "PAGE TWO\r\n"}});
}

TEST(RetplanPdfProgram, FilesTheCopyAndNamesIt) {
  ScratchDir dir;
  const ProgramResult result = run_pdf_program(dir.path(), questionnaire_request(), {"--stamp", "2026-12-21-1530"});
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.screen, "PRINTOUTS/2026-12-21-1530-QUESTIONNAIRE.PDF\n");
  EXPECT_EQ(result.errors, "");
  const fs::path copy = "PRINTOUTS/2026-12-21-1530-QUESTIONNAIRE.PDF";
  EXPECT_EQ(pdf_reading::page_count(copy), 2);
  EXPECT_EQ(pdf_reading::sheet_rows(copy, 1), (pdf_reading::Lines{"PAGE ONE"}));
  EXPECT_EQ(pdf_reading::sheet_rows(copy, 2), (pdf_reading::Lines{"PAGE TWO"}));
  EXPECT_EQ(pdf_reading::file_complaints(copy), "");
  // The title a viewer shows.
  EXPECT_NE(pdf_reading::run_tool("pdfinfo " + copy.string()).output.find("Title:           RETIREMENT PLANNING QUESTIONNAIRE"),
            std::string::npos);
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file("RET1.DAT", "data");
    const ProgramResult result = run_pdf_program(dir.path(), c.request, c.arguments);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(result.screen, "");
    EXPECT_FALSE(fs::exists("PRINTOUTS"));
    EXPECT_EQ(file_bytes("RET1.DAT"), "data");
  }
}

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
