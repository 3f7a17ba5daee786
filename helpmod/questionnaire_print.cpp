/*
 * Sends the two questionnaire page tables to the printer and fills each up to a full page with
 * empty lines, with a cancellable prompt before page 1 and a pause before page 2. The wording of
 * every line is settled as it is printed, from the analysis mode and run mode in help.ctl, while
 * the printer type only moves the page down the paper. Noted values are taken from
 * help.questionnaire, so they must be loaded before a page goes out: the full print does this
 * itself, the single-page entry leaves it to its caller.
 */
#include "helpmod/questionnaire_print.hpp"

#include <string_view>

#include "console/console.hpp"
#include "console/screen_frames.hpp"
#include "helpmod/questionnaire_copy.hpp"
#include "helpmod/questionnaire_pages.hpp"
#include "helpmod/questionnaire_values.hpp"
#include "helpmod/titles.hpp"

namespace {

constexpr std::string_view short_rule_line =
    "------------------------------------------------------------------------------";
constexpr std::string_view set_up_closing_line =
    "-----------------------------------------------------------------------";
// A hyphen lost or added in either literal stops the build; on the screen such a slip would hardly
// show.
static_assert(short_rule_line.size() == 78 && set_up_closing_line.size() == 71);

// There is no form feed: a page is 66 printer lines, counted out with empty
// lines. A laser printer takes 4 of them before the page and 1 after it, a
// regular printer 5 after it.
constexpr int page_length = 66;
constexpr int laser_lines_before_page = 4;

bool laser_printer(const HelpModuleState& help) { return help.ctl.printer_type == PrinterType::laser; }
bool data_noted(const HelpModuleState& help) { return help.ctl.analysis_mode == AnalysisMode::compare; }
bool regular_mode(const HelpModuleState& help) { return titled_client_run(help.ctl.run_mode); }

// A zero or negative count prints nothing, which is how a regular printer gets no lines before the
// page.
void print_empty_lines(PrintTarget& printer, int count) {
  for (int i = 0; i < count; ++i) printer.print_line("");
}

void show_set_up_screen(const HelpModuleState& help, Console& console) {
  console.clear_screen();
  show_titles(help, console);
  console.print_line(short_rule_line);
  console.print_line("QUESTIONNAIRE PRINT MODULE");
  console.print_line("--------------------------");
  console.print_line("");
  console.print_text("        PRINTER SET-UP FOR:  ");
  console.print_line(laser_printer(help) ? "LASER PRINTER" : "REGULAR PRINTER");
  console.print_line("        (Can Change at MAIN UTILITIES MENU Option #3)");
  console.print_line("");
  console.print_text("        WILL PRINT ");
  console.print_line(data_noted(help) ? "QUESTIONNAIRE WITH CURRENT DATA NOTED" : "BLANK QUESTIONNAIRE");
  console.print_line("        (Can Change at UTILITIES/EDIT MENU Option #4)");
  console.print_line("");
  console.print_line("        (To CANCEL this PRINT - Type 1 and Press Return)");
  console.print_line("");
  console.print_line("        Questionnaire is 2 Pages & Printer will STOP Between Pages.");
  console.print_line("");
  console.print_line(set_up_closing_line);
}

void show_page_2_prompt(const HelpModuleState& help, Console& console) {
  console.clear_screen();
  show_titles(help, console);
  console.print_line(short_rule_line);
  for (int i = 0; i < 3; ++i) console.print_line("");
  // Any answer goes on: the print cannot be cancelled once page 1 is out.
  console.read_number(" - PRINTER READY? - PRESS RETURN TO PRINT PAGE 2 - ");
}

void show_printing_notice(Console& console) {
  show_wait_notice(console, "-------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN --------");
}

// Must produce exactly one printer line per entry, since print_page works out the closing empty
// lines from the number of entries.
void print_page_line(const HelpModuleState& help, const PageLine& line, PrintTarget& printer) {
  const bool noted = data_noted(help);
  std::string_view text = line.text;
  // The noted text has to pass three tests. An entry marked noted_outside_regular_mode keeps its
  // plain text in regular mode even when data is noted; an empty noted_text never replaces the
  // line.
  if (noted && !line.noted_text.empty() && !(line.noted_outside_regular_mode && regular_mode(help))) {
    text = line.noted_text;
  }
  printer.print_text(text);
  if (noted && line.value != nullptr) {
    printer.print_formatted(line.picture, {help.questionnaire.*line.value}, true);
  } else {
    printer.end_line();
  }
}

void print_page(const HelpModuleState& help, std::span<const PageLine> page, PrintTarget& printer) {
  const int lines_before = laser_printer(help) ? laser_lines_before_page : 0;
  print_empty_lines(printer, lines_before);
  for (const PageLine& line : page) print_page_line(help, line, printer);
  // With 61 entries this leaves 66 - 4 - 61 = 1 line on a laser printer and 66 - 0 - 61 = 5 on a
  // regular one. The cast keeps the subtraction signed.
  print_empty_lines(printer, page_length - lines_before - int(page.size()));
}

}  // namespace

// Any number other than 1 gives page 2.
void print_questionnaire_page(const HelpModuleState& help, int page, PrintTarget& printer) {
  print_page(help, page == 1 ? questionnaire_page_1() : questionnaire_page_2(), printer);
}

void print_questionnaire(HelpModuleState& help, Console& console) {
  show_set_up_screen(help, console);
  // Cancelling here comes before any value is loaded or any line is printed.
  if (console.read_number(" - PRINTER READY? - PRESS RETURN TO PRINT FIRST PAGE  - ") == 1) {
    return_to_module(console);
    return;
  }
  show_printing_notice(console);
  // Loaded once, ahead of page 1, so both pages show the same set of values. The blank variant
  // never looks at them and needs no load.
  if (data_noted(help)) load_questionnaire_values(help);
  print_page(help, questionnaire_page_1(), console.printer());
  // A fault of the printer shows under page 1's notice, not under the
  // prompt for page 2.
  console.flush_printer();

  show_page_2_prompt(help, console);
  show_printing_notice(console);
  print_page(help, questionnaire_page_2(), console.printer());
  copy_questionnaire(help, console);
  // Back to the main module at once: the notice stays on the screen until
  // the module's next screen replaces it.
}
