#include "menu/menu_program.hpp"

#include "console/console.hpp"
#include "console/screen_frames.hpp"
#include "flow/control_file.hpp"
#include "menu/main_menu.hpp"
#include "menu/module_start.hpp"

MenuOutcome run_menu_program(Console& console) {
  // The module wrote these back when it left (request 3), if it ever ran
  // here; RETIRE starts afresh each time the module comes back.
  ControlValues ctl = read_returned_values();
  const std::optional<ModuleRun> run = run_main_menu(console, ctl);
  if (!run) {
    console.clear_screen();
    return MenuOutcome::leave;
  }
  write_control_file(control_values_for(*run, ctl));
  show_wait_notice(console, "-----  LOADING RETIREMENT PLANNING MODULE, WAIT FOR NEW SCREEN  -----");
  return MenuOutcome::start_module;
}
