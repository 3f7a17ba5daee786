#include "flow/module_screen.hpp"

#include "console/console.hpp"

ScreenEnd show_module_screen(Session&, Console& console, ScreenStart) {
  console.clear_screen();
  return ScreenEnd::options_prompt;
}
