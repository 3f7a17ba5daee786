#pragma once

#include "console/terminal.hpp"

// The window size the package's programs last looked at for the note that
// a window is too small, handed from one program to the next through the
// environment (the hand-overs keep it), so that the menu and the module
// name a small window once between them, not once each.
inline constexpr const char* noted_window_variable = "RETPLAN_NOTED_WINDOW";

// The size an earlier program of the session looked at; none (0 x 0) when
// there was none, or the variable holds no size.
WindowSize window_noted_before();

// Hands the size on to the programs this one starts.
void note_window_for_next(WindowSize size);
