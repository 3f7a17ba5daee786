/*
 * Runs the printing of an illustration from the set-up screen to the stored copy. The session's
 * analysis mode is settled first, because the screen, the margin and the page all depend on it.
 * The user then confirms or cancels, and one PrintLayout is handed to both the printer page and
 * the copy made after it.
 */
#include "report/illustration.hpp"

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/screen_frames.hpp"
#include "report/illustration_copy.hpp"
#include "report/illustration_page.hpp"

namespace {

// Only exactly 1 cancels; any other number goes on to print.
constexpr float cancel_answer = 1;
// The indented lines' left margin: none side by side, nine blanks alone.
constexpr int compare_page_margin = 0;
constexpr int current_page_margin = 10;

bool laser_printer(const Session& s) { return s.ctl.printer_type == PrinterType::laser; }

void show_set_up_screen(const Session& s, Console& console) {
  console.clear_screen();
  print_rule_line(console);
  console.print_line("RETIREMENT PLANNING MODULE PRINT ILLUSTRATION ITEMS:");
  // 52 dashes, the length of the title above; a new title needs a new count.
  console.print_line(std::string(52, '-'));
  console.print_line("");

  const std::string_view printer_name = laser_printer(s) ? "LASER PRINTER" : "REGULAR PRINTER";
  console.print_text("            PRINTER SET-UP FOR: ");
  console.print_line(printer_name);
  console.print_line("            (Can Change at MAIN UTILITIES MENU Option #3)");
  console.print_line("");

  console.print_line(compare_layout(s) ? "            WILL PRINT CURRENT VS PROPOSED SITUATION ILLUSTRATION"
                                       : "            WILL PRINT CURRENT SITUATION ILLUSTRATION");
  console.print_line("            (Can Change at UTILITIES/EDIT MENU Option #4)");
  console.print_line("");
  console.print_line("            This Illustration is One Page");
  console.print_line("");
  console.print_line("            (To CANCEL this PRINT - Type 1 & Press Return)");
  console.print_line("");
  print_rule_line(console);
}

}  // namespace

void print_illustration(Session& s, Console& console) {
  follow_analysis_mode(s);
  show_set_up_screen(s, console);
  // The answer is kept in the session, also when it cancels.
  s.entry.print_confirm_answer =
      console.read_number(" - PRINTER READY? - PRESS RETURN TO PRINT ILLUSTRATION - ");
  console.clear_screen();
  if (s.entry.print_confirm_answer == cancel_answer) return;

  for (int i = 0; i < 3; ++i) console.print_line("");
  console.print_line("--------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN ---------");
  // Built once so that the copy gets the same margin and kind of printer as the page. Side by side
  // the margin is 0, which the page takes as no indent.
  const PrintLayout print{compare_layout(s) ? compare_page_margin : current_page_margin, laser_printer(s)};
  print_illustration_page(s, console.printer(), print);
  copy_illustration(s, print, console);
}
