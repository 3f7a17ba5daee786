// The names on the head of the illustration's copy, made by the module
// itself: the client's from the folder's name in a session of the book, the
// firm's, the adviser's and the firm's notice from the office's settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "pdf_reading.hpp"
#include "support/program_run.hpp"
#include "support/sample_client.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace pdf_reading;

struct NamesCase {
  std::string name;
  std::string folder;        // the client's folder, in the book
  bool book_session;         // VORNA_BOOK names the book
  std::string system_file;   // the settings, none when empty
  std::string user_file;
  std::vector<std::string> shown;  // in the copy's text
  std::vector<std::string> not_shown;
};

std::ostream& operator<<(std::ostream& out, const NamesCase& c) { return out << c.name; }

const std::string settings_of_the_office =
    "firm = Example Advisers\nadviser = A. N. Adviser\nnotice = Our figures are estimates only.\n";

const NamesCase cases[] = {
    {"a session of the book, with the office's settings", "Jane Q. Doe", true, settings_of_the_office, "",
     {"Prepared for Jane Q. Doe", "Prepared by A. N. Adviser, Example Advisers", "Our figures are estimates only."},
     {"hypothetical illustration, not a guarantee"}},
    {"the user's file over the system's", "M\xc3\xbcller", true, settings_of_the_office,
     "adviser = B. Other\nnotice = Past results are no promise.\n",
     {"Prepared for M\xc3\xbcller", "Prepared by B. Other, Example Advisers", "Past results are no promise."},
     {"A. N. Adviser", "estimates only"}},
    {"the same folder outside a book session: no client", "Jane Q. Doe", false, settings_of_the_office, "",
     {"Prepared by A. N. Adviser, Example Advisers"},
     {"Prepared for", "Jane"}},
    {"no book and no settings: no names, the copy's own notice", "Jane Q. Doe", false, "", "",
     {"hypothetical illustration, not a guarantee"},
     {"Prepared for", "Prepared by", "Jane"}},
    {"a folder's control bytes and Latin-1 shown as '?'", "Ann\x01\x1b" "B\xff" "C", true, "", "",
     {"Prepared for Ann??B?C"},
     {}},
    {"a folder's name of 240 bytes shortened, the copy still made", std::string(240, 'W'), true, "", "",
     {"Prepared for WWW", "\u2026"},
     {}},
    {"a firm's name that is not UTF-8 in the settings", "Jane", true, "firm = M\xfcller & Co\n", "",
     {"Prepared for Jane", "Prepared by M?ller & Co"},
     {}},
};

class CopyNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(CopyNames, TheHeadNamesWhoTheCopyIsForAndWhoMadeIt) {
  const NamesCase& c = GetParam();
  ScratchDir dir;
  const fs::path book = dir.path() / "book";
  const fs::path client = book / c.folder;
  fs::create_directories(client);
  fs::current_path(client);
  Session s = saved_sample_client();
  for (int file = 1; file <= 5; ++file) write_data_file(s, file);
  ControlValues ctl;
  ctl.run_mode = RunMode::regular;
  write_control_file(ctl);
  fs::create_directories(dir.path() / "config" / "vorna");
  const fs::path system_file = dir.path() / "system.conf";
  if (!c.system_file.empty()) write_file(system_file, c.system_file);
  if (!c.user_file.empty()) write_file(dir.path() / "config" / "vorna" / "vorna.conf", c.user_file);
  RunOptions options;
  // Outside a session of the book, a value left behind names another folder.
  options.environment = {"VORNA_BOOK=" + (c.book_session ? book : dir.path()).string(),
                         "VORNA_SYSTEM_SETTINGS=" + system_file.string(),
                         "XDG_CONFIG_HOME=" + (dir.path() / "config").string()};
  const ProgramResult run = run_program(client, "\n\n3\n", options);
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  ASSERT_EQ(run.screen.find("NO PDF COPY"), std::string::npos) << run.screen;
  fs::path copy;
  for (const auto& entry : fs::directory_iterator(client / "PRINTOUTS")) copy = entry.path();
  ASSERT_FALSE(copy.empty());
  const ToolRun text = run_tool("pdftotext " + quoted(copy.string()) + " -");
  ASSERT_EQ(text.status, 0) << text.output;
  // Words of a line may be spread by the text tool; one line each here.
  for (const std::string& shown : c.shown) EXPECT_NE(text.output.find(shown), std::string::npos) << shown << "\n" << text.output;
  for (const std::string& hidden : c.not_shown) EXPECT_EQ(text.output.find(hidden), std::string::npos) << hidden;
}

INSTANTIATE_TEST_SUITE_P(Names, CopyNames, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<NamesCase>& param) { return "case" + std::to_string(param.index); });

}  // namespace
