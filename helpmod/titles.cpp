/*
 * Heads the help module's screens with a title chosen from the run mode, and shows the notice for
 * the return.
 */
#include "helpmod/titles.hpp"

#include "console/screen_frames.hpp"

void show_titles(const HelpModuleState& help, Console& console) {
  print_rule_line(console);
  // Tested first, so the presentation setting counts only when the run is not a titled client run.
  if (titled_client_run(help.ctl.run_mode)) {
    console.print_line("VORNA - RETIREMENT PLANNER - REGULAR MODE");
  } else if (help.ctl.auto_presentation == Presentation::automatic) {
    console.print_line("VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE -        AUTOMATIC PRESENTATION");
  } else {
    console.print_line("VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE");
  }
}

void return_to_module(Console& console) {
  show_wait_notice(console, "-----  RETURNING TO RETIREMENT PLANNING MODULE, WAIT FOR NEW SCREEN  -----");
}
