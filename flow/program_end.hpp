#pragma once

#include <string_view>

class Console;
class FatalFault;

// How a run of either program ends, as an exit status.

// The fault report on the screen, and also on standard error when the screen
// is not a terminal (or cannot be written at all). Returns 1.
int end_on_fault(Console& console, const FatalFault& fault, std::string_view program);

// A run that went well still fails when the screen did not take everything:
// a line on standard error and 1. Otherwise 0.
int screen_status(Console& console, std::string_view program);
