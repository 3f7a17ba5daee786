#pragma once

#include <memory>
#include <string>

#include "console/printer_port.hpp"

// Appends to a file, flushing every write so that what was sent stays
// printed if the run dies. The file is opened on the first write only: a
// plain name in the held client folder (or a path from it), by the rules of
// every client file (data/client_file.hpp); a FIFO is refused, never waited
// on.
std::unique_ptr<PrinterPort> make_file_printer(std::string path);
