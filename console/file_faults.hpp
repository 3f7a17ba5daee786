#pragma once

#include <string_view>

#include "console/fatal_fault.hpp"

// The fault of a failed file operation: the system's error turned into the
// module's fault text, with the file it met, as in "Permission denied
// (RET2.DAT)". It is marked as a file fault, which an activity that writes
// after start-up reports and survives (FatalFault::is_file_fault).
FatalFault file_fault(int error, std::string_view file);

// The fault text alone: "Disk full", "Permission denied", ...
const char* file_fault_text(int error);

// The same form for a fault that no system error names.
FatalFault file_fault(std::string_view text, std::string_view file);

// A directory, a FIFO or a device in place of a file of records.
inline constexpr const char* not_a_regular_file = "Not a regular file";

// A name in the client folder that leads to a file that is not the client's
// own: another user's symbolic link, or a second hard name of a file that
// is not the user's. Nothing is read or written through it.
inline constexpr const char* not_the_clients_own_file = "Not the client's own file";
