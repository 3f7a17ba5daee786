#include "flow/client_in_use.hpp"

#include <iostream>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "data/delete_data.hpp"
#include "flow/client_lock.hpp"

namespace {

void show_client_in_use(Console& console) {
  console.clear_screen();
  for (int i = 0; i < 3; ++i) console.print_line("");
  console.print_line("THIS CLIENT IS IN USE BY ANOTHER SESSION");
  console.print_line("");
  console.print_line("WHEN IT HAS LEFT, 1 TRIES AGAIN. JUST PRESS RETURN TO LEAVE.");
  console.print_line("");
}

// 1 to try again; Return alone (0) or the end of the answers to leave.
bool adviser_tries_again(Console& console) {
  for (;;) {
    float answer = 0;
    try {
      answer = console.read_number("TYPE OPTION DESIRED AND PRESS RETURN:.. ");
    } catch (const FatalFault& fault) {
      // No more answers: nobody is there to wait. A screen fault still ends
      // the run as one.
      if (fault.kind() != FaultKind::input_past_end && fault.kind() != FaultKind::terminal_gone) throw;
      return false;
    }
    if (answer == 1) return true;
    if (answer == 0) return false;
    show_client_in_use(console);  // any other number: the screen again
  }
}

}  // namespace

std::optional<int> open_client_session(Console& console, std::string_view program) {
  while (lock_client_directory() == ClientLock::in_use) {
    show_client_in_use(console);
    if (!adviser_tries_again(console)) {
      console.clear_screen();
      console.flush();
      if (!console.screen_is_terminal())
        std::cerr << program << ": the client in this directory is in use by another session\n";
      return 1;
    }
  }
  // No other session saves here now: what a killed run left can go.
  remove_stale_temporaries();
  return std::nullopt;
}
