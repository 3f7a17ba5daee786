#pragma once

#include <string>
#include <string_view>

#include "console/screen_model.hpp"

// The bytes that show the screen again on a terminal whose picture was lost
// (the program was stopped and taken up again, or the window was resized):
// `clear`, every line of the model down to the cursor line, then on the
// cursor line what stands before the cursor (the prompt) and `typed`, the
// answer so far. The lines below the cursor are blank on every screen, as
// screens are built from the top. A `note` gets a line of its own just above
// the cursor line, where a window too small for the screen still shows it.
std::string screen_redraw(const ScreenModel& model, std::string_view clear, std::string_view note,
                          std::string_view typed);
