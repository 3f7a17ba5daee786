#include "helpmod/questionnaire_print.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/fatal_fault.hpp"
#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "helpmod/help_module.hpp"
#include "helpmod/questionnaire_expected.hpp"
#include "support/mode_names.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

const std::string rule(79, '-');
const std::string short_rule(78, '-');

// The control file as the main module writes it when it hands over for the
// questionnaire print.
void write_print_request(RunMode run_mode, AnalysisMode analysis_mode, float printer_type, float partial_load = 0) {
  // With the default partial_load of 0 the noted values come from all five data files; the partial
  // load test passes 1 and gets the values of files 6 and 7 only.
  ControlValues ctl;
  ctl.run_mode = run_mode;
  ctl.analysis_mode = analysis_mode;
  ctl.printer_type = printer_type_numbered(printer_type);
  ctl.partial_load = load_extent_numbered(partial_load);
  ctl.module_request = ModuleRequest::questionnaire;
  ctl.module_number = 6;
  write_control_file(ctl);
}

// A client whose twenty printed values all differ, with a PROPOSED column
// that differs from every one of them, so that a value read from the wrong
// field or column shows on the page. The working copy's first ages file
// holds 56, the funding results' file 57.
Session distinct_client() {
  Session s;
  Column& c = s.current;
  c.before_tax_yield = 9.5f;
  c.inflation_rate = 4;
  c.tax_bracket = 28;
  c.retirement_age = 63;
  c.desired_income = 5500;
  c.average_to_age = 85;
  c.social_security_base = 1200;
  c.social_security_increase = 3;
  c.other_benefits_base = 450;
  c.other_benefits_increase = 2.5f;
  c.cash_investments = 173200;
  c.yearly_savings = 7000;
  c.ira_balance = 35000;
  c.ira_yearly_addition = 4000;
  c.ira_yield = 8;
  c.pension_balance = 276000;
  c.pension_yearly_contribution = 3000;
  c.pension_yield = 7.25f;
  c.sale_of_assets = 90000;
  c.social_security = 1111;  // the benefits at retirement sit beside the bases
  c.other_benefits = 2222;
  // Adding 11 to each field moves the PROPOSED value away from the CURRENT one in the same place:
  // a yield of 9.5 becomes 20.5, a retirement age of 63 becomes 74. The current age is not in this
  // list because it belongs to the client and not to a column.
  for (float Column::*field :
       {&Column::before_tax_yield, &Column::inflation_rate, &Column::tax_bracket, &Column::retirement_age,
        &Column::desired_income, &Column::average_to_age, &Column::social_security_base,
        &Column::social_security_increase, &Column::other_benefits_base, &Column::other_benefits_increase,
        &Column::cash_investments, &Column::yearly_savings, &Column::ira_balance, &Column::ira_yearly_addition,
        &Column::ira_yield, &Column::pension_balance, &Column::pension_yearly_contribution, &Column::pension_yield,
        &Column::sale_of_assets}) {
    s.proposed.*field = c.*field + 11;
  }
  s.client.current_age = 56;
  return s;
}

// Taken by value, so the change of age below stays out of the caller's session. File 9 has to be
// written after that change and the other four before it; the printed age then tells which file it
// was read from, 57 for file 9 and 56 for an earlier one.
void write_working_copy(Session s) {
  for (int file : {6, 7, 8, 10}) write_data_file(s, file);
  s.client.current_age = 57;
  write_data_file(s, 9);
}

// The values of distinct_client as text, in print order. Page 1 shows 9.5 as " 9.5%", while page 2
// shows 2.5 as " 2.50%". The age is 57 because a full load ends up with the one in file 9.
NotedValues distinct_client_values() {
  return {{" 9.5%", " 4.0%", "28.0%", " 57", " 63"},
          {"$  5,500", "  85", "$  1,200", " 3.00%", "$    450", " 2.50%", "$173,200", "$  7,000", "$ 35,000",
           "$  4,000", " 8.00%", "$276,000", "$  3,000", " 7.25%", "$ 90,000"}};
}

// Keeps the scripted run alive beyond the call, so screens and printer bytes can still be read
// after call() has thrown. printed() goes through printer_lines and so also reports stray control
// bytes and an unended last line.
struct HelpRun {
  explicit HelpRun(std::string answers) : run(std::move(answers)) {}
  void call() { run_help_module(run.session.help_module, run.console); }
  std::vector<std::string> printed() const { return printer_lines(run.printer.bytes()); }
  std::vector<std::string> screens() const { return run.screens(); }
  ScriptedRun run;
};

// The caller gives the parts that vary. The typed answer is echoed behind the prompt on the last
// line, so "1" ends the screen with "FIRST PAGE  - 1", and a bare Return leaves the prompt as it
// is.
std::vector<std::string> set_up_screen(const std::string& title, const std::string& printer, const std::string& variant,
                                       const std::string& answer) {
  return {rule,
          title,
          short_rule,
          "QUESTIONNAIRE PRINT MODULE",
          "--------------------------",
          "",
          "        PRINTER SET-UP FOR:  " + printer,
          "        (Can Change at MAIN UTILITIES MENU Option #3)",
          "",
          "        WILL PRINT " + variant,
          "        (Can Change at UTILITIES/EDIT MENU Option #4)",
          "",
          "        (To CANCEL this PRINT - Type 1 and Press Return)",
          "",
          "        Questionnaire is 2 Pages & Printer will STOP Between Pages.",
          "",
          std::string(71, '-'),
          " - PRINTER READY? - PRESS RETURN TO PRINT FIRST PAGE  - " + answer};
}

const std::string printing_notice = "\n\n\n-------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN --------\n";
const std::string returning_notice =
    "\n\n\n-----  RETURNING TO RETIREMENT PLANNING MODULE, WAIT FOR NEW SCREEN  -----\n";

// The cases also fix how other numbers are taken: printer type 2 shows as the regular printer, run
// mode 3 gets the demonstration title, and analysis mode 0 gives the blank variant.
TEST(QuestionnairePrint, SetUpScreenNamesThePrinterAndTheVariantAndOneCancels) {
  struct Case {
    float run_mode, analysis_mode, printer_type;
    const char* title;
    const char* printer;
    const char* variant;
  } cases[] = {
      {4, 1, 0, "VORNA - RETIREMENT PLANNER - REGULAR MODE", "REGULAR PRINTER", "BLANK QUESTIONNAIRE"},
      {4, 2, 1, "VORNA - RETIREMENT PLANNER - REGULAR MODE", "LASER PRINTER", "QUESTIONNAIRE WITH CURRENT DATA NOTED"},
      {0, 2, 2, "VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE", "REGULAR PRINTER",
       "QUESTIONNAIRE WITH CURRENT DATA NOTED"},
      {3, 0, 1, "VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE", "LASER PRINTER", "BLANK QUESTIONNAIRE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    ScratchDir dir;
    write_print_request(run_mode_numbered(c.run_mode), analysis_mode_numbered(c.analysis_mode), c.printer_type);
    // The single answer 1 cancels at the first prompt. The noted cases have no data files on disk,
    // so both the screen and the cancel have to work without them.
    HelpRun help("1\n");
    help.call();
    const auto screens = help.screens();
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(lines_of(screens[1]), set_up_screen(c.title, c.printer, c.variant, "1"));
    EXPECT_EQ(screens[2], returning_notice);
    EXPECT_EQ(help.run.printer.bytes(), "");
    // Neither showing the screen nor cancelling may leave a data file behind.
    for (int file = 6; file <= 10; ++file) EXPECT_FALSE(std::filesystem::exists(data_file_name(file)));
  }
}

// At the first prompt an empty answer, 2 and 0 all start the print; at the second even 1 and -3
// let page 2 follow.
TEST(QuestionnairePrint, BlankQuestionnaireIsTwoPagesOfSixtySixLines) {
  struct Case {
    float run_mode, printer_type;
    const char* answers;  // first prompt, then the page-2 prompt
  } cases[] = {
      {4, 0, "\n\n"},
      {4, 1, "2\n1\n"},  // at the page-2 prompt even 1 goes on
      {0, 0, "0\n-3\n"},
      {0, 1, "\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("run mode ") + std::to_string(int(c.run_mode)) + ", printer " +
                 std::to_string(int(c.printer_type)));
    ScratchDir dir;
    write_print_request(run_mode_numbered(c.run_mode), AnalysisMode::current, c.printer_type);
    HelpRun help(c.answers);
    help.call();
    PrintedVariant blank;
    blank.laser = c.printer_type == 1;
    // Checks the expected pages themselves first: 61 text lines and five empty ones. A slip in the
    // blank texts then shows up here and not as a fault of the print.
    ASSERT_EQ(expected_page(1, blank).size(), 66u);
    ASSERT_EQ(expected_page(2, blank).size(), 66u);
    expect_lines(help.printed(), expected_pages(blank));
    for (int file = 6; file <= 10; ++file) EXPECT_FALSE(std::filesystem::exists(data_file_name(file)));
  }
}

TEST(QuestionnairePrint, ScreensBetweenThePages) {
  ScratchDir dir;
  write_print_request(RunMode::regular, AnalysisMode::current, 0);
  // Return prints page 1, x is refused as input at the page 2 prompt, and 1 then goes on to page
  // 2.
  HelpRun help("\nx\n1\n");
  help.call();
  const auto screens = help.screens();
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_EQ(lines_of(screens[1]),
            set_up_screen("VORNA - RETIREMENT PLANNER - REGULAR MODE", "REGULAR PRINTER", "BLANK QUESTIONNAIRE", ""));
  EXPECT_EQ(screens[2], printing_notice);
  const std::string page_2_prompt = " - PRINTER READY? - PRESS RETURN TO PRINT PAGE 2 - ";
  // The refused x stays on the screen, followed by the message and the prompt again, so the whole
  // exchange belongs to one captured screen.
  const std::vector<std::string> prompt_screen = {rule,
                                                  "VORNA - RETIREMENT PLANNER - REGULAR MODE",
                                                  short_rule,
                                                  "",
                                                  "",
                                                  "",
                                                  page_2_prompt + "x",
                                                  "",
                                                  "Redo from start",
                                                  page_2_prompt + "1"};
  EXPECT_EQ(lines_of(screens[3]), prompt_screen);
  // No return notice after a print: the print notice stays up.
  EXPECT_EQ(screens[4], printing_notice);
}

// However the session ends at the page-2 prompt (here the end of the typed
// answers; a hang-up or Ctrl+C alike), page 1 is taken back: the printer
// file never holds half a questionnaire.
TEST(QuestionnairePrint, PageOneIsTakenBackWhenTheSessionEndsAtThePageTwoPrompt) {
  ScratchDir dir;
  write_print_request(RunMode::regular, AnalysisMode::current, 1);
  HelpRun help("\n");  // the keyboard ends at the page-2 prompt
  try {
    help.call();
    ADD_FAILURE() << "the print went on without an answer";
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.kind(), FaultKind::input_past_end);
  }
  EXPECT_EQ(help.printed(), std::vector<std::string>{});
}

TEST(QuestionnairePrint, DataNotedFromTheWorkingCopy) {
  struct Case {
    float run_mode, printer_type;
    bool demonstration_heading;
  } cases[] = {
      {4, 0, false},
      {4, 1, false},
      {3, 0, true},  // neither regular nor demonstration: the data still come from the files
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("run mode ") + std::to_string(int(c.run_mode)) + ", printer " +
                 std::to_string(int(c.printer_type)));
    ScratchDir dir;
    write_print_request(run_mode_numbered(c.run_mode), AnalysisMode::compare, c.printer_type);
    write_working_copy(distinct_client());
    // Taken after the last write and before the run. The loop at the end goes through the same
    // names in the same order, since it matches them to these entries by position.
    std::vector<std::string> files_before;
    for (const char* name : {"OPNS.CTR", "RET6.DAT", "RET7.DAT", "RET8.DAT", "RET9.DAT", "RET10.DAT"}) {
      files_before.push_back(file_bytes(name));
    }
    HelpRun help("\n\n");
    help.call();
    PrintedVariant noted{c.printer_type == 1, true, c.demonstration_heading, distinct_client_values()};
    ASSERT_EQ(expected_page(1, noted).size(), 66u);
    // One more than page 1, for the empty line after the 80-character underline.
    ASSERT_EQ(expected_page(2, noted).size(), 67u);
    const auto printed = help.printed();
    expect_lines(printed, expected_pages(noted));
    // Page 2 line 12: the income ends in column 79.
    const std::size_t line_12 = 66 + (noted.laser ? 4 : 0) + 12;  // one more for the 80-character underline
    ASSERT_GT(printed.size(), line_12);
    EXPECT_EQ(printed[line_12], "            your retirement years:........................ $ _________ $  5,500");
    // The question text takes 71 columns and the amount 8, which stays clear of the break after
    // column 80.
    EXPECT_EQ(printed[line_12].size(), 79u);
    // Nothing written.
    std::size_t i = 0;
    for (const char* name : {"OPNS.CTR", "RET6.DAT", "RET7.DAT", "RET8.DAT", "RET9.DAT", "RET10.DAT"}) {
      EXPECT_EQ(file_bytes(name), files_before[i++]) << name;
    }
  }
}

// No data file is written before the run, so the values cannot come from a working copy on disk.
TEST(QuestionnairePrint, DataNotedDemonstrationRunPrintsTheSampleClient) {
  ScratchDir dir;
  write_print_request(RunMode::demonstration, AnalysisMode::compare, 0);
  HelpRun help("\n\n");
  help.call();
  PrintedVariant noted{false, true, true, sample_client_values()};
  const auto printed = help.printed();
  expect_lines(printed, expected_pages(noted));
  // 66 lines for page 1 and 67 for page 2; it also guards the fixed indexes below, the highest of
  // which is 104.
  ASSERT_EQ(printed.size(), 133u);
  EXPECT_EQ(printed[0], "RETIREMENT PLANNING QUESTIONNAIRE //DEMONSTRATION VERSION//");
  EXPECT_EQ(printed[13], "     F (1) Your assumed before-tax yield rate: ........ ________ %      10.0%");
  EXPECT_EQ(printed[49], "     H (1)   What is your current age? ................ ________       55");
  // Page 2 starts at index 66 and has one line more after its underline:
  // its line n is at index 66 + n.
  EXPECT_EQ(printed[66 + 38], "         (In addition to IRA/Keogh & Pension Accounts):... $ _________ $173,200");
  EXPECT_EQ(printed[66 + 17], " Optional FUTURE age to use with RETIREMENT AGE for Average:.  _____        0");
  for (int file = 6; file <= 10; ++file) EXPECT_FALSE(std::filesystem::exists(data_file_name(file)));
}

// Files 8, 9 and 10 are missing on purpose: the run has to get by without them and print zeros for
// the values they would hold.
TEST(QuestionnairePrint, PartialLoadNotesOnlyTheFirstTwoFiles) {
  ScratchDir dir;
  write_print_request(RunMode::regular, AnalysisMode::compare, 0, 1);
  Session client = distinct_client();
  write_data_file(client, 6);
  write_data_file(client, 7);
  HelpRun help("\n\n");
  help.call();
  NotedValues values = distinct_client_values();
  // With file 9 not loaded, the age stays at the 56 written to the first two files.
  values.page_1[3] = " 56";  // the age of the ages file
  // Starts at 2 because the income and the future age, entries 0 and 1, are also loaded.
  for (std::size_t i = 2; i < values.page_2.size(); ++i) {
    if (i == 7 || i == 14) continue;  // H(6) and H(11) are in the ages file
    // The first character tells an amount from a rate, so the zero keeps the form of the value it
    // replaces: "$  1,200" becomes "$      0" and " 3.00%" becomes " 0.00%".
    values.page_2[i] = values.page_2[i].front() == '$' ? "$      0" : " 0.00%";
  }
  expect_lines(help.printed(), expected_pages({false, true, false, values}));
  // The run must not create the files it did without.
  for (int file : {8, 9, 10}) EXPECT_FALSE(std::filesystem::exists(data_file_name(file)));
}

TEST(QuestionnairePrint, ValueTooLargeForItsPictureRunsOntoTheNextLine) {
  ScratchDir dir;
  write_print_request(RunMode::regular, AnalysisMode::compare, 0);
  Session client = distinct_client();
  // Eight digits, too many for the amount's place; it prints as "$%12,345,678", 12 characters
  // instead of 8.
  client.current.desired_income = 12345678;
  write_working_copy(client);
  HelpRun help("\n\n");
  help.call();
  const auto printed = help.printed();
  // The overflow marker and the whole number: 83 characters, broken by the
  // printer after the 80th, so page 2 is one line longer still.
  ASSERT_EQ(printed.size(), 66u + 68u);
  // The text before the amount fills 71 columns, which leaves room for nine characters,
  // "$%12,345,", before the break.
  EXPECT_EQ(printed[66 + 12], "            your retirement years:........................ $ _________ $%12,345,");
  EXPECT_EQ(printed[66 + 13], "678");
  // The text goes on right after the broken-off digits, one index later than on a page where the
  // amount fits.
  EXPECT_EQ(printed[66 + 14], "     (This figure does not account for any inflation during retirement. As");
}

}  // namespace
