#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace pdf {

// "2026-12-21-1530": the local date and time the names sort by.
std::string local_stamp(std::time_t when);

// The stamp as a reader writes a date and time: "2026-12-21 15:30" for
// "2026-12-21-1530"; a stamp of another form as it stands.
std::string readable_stamp(std::string_view stamp);

// "2026-12-21-1530-ILLUSTRATION.PDF" for the first try, then "-2", "-3" ...
// before ".PDF" while an earlier copy holds the name.
std::string printout_file_name(std::string_view stamp, std::string_view kind, int attempt);

// Puts the copy in `directory` (made when missing) whole or not at all:
// `write` fills a new temporary file there through the descriptor it is
// given, and the file then takes the first free name, never one an earlier
// copy holds. Returns the path of the new file, or empty and the reason in
// `fault`.
std::string store_printout_file(const std::string& directory, std::string_view stamp, std::string_view kind,
                                const std::function<bool(int fd, std::string& fault)>& write, std::string& fault);

}  // namespace pdf
