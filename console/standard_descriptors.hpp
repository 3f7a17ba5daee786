#pragma once

// Standard input, output and error (descriptors 0-2) that were closed when
// the program started are opened on /dev/null, before any file is opened:
// otherwise the first file the program opens (the printer file, a data
// file) would take one of their numbers, and messages meant for the screen
// or the error stream would be written into it.
void open_closed_standard_descriptors();
