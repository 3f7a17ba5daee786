#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace pdf {

// "2026-12-21-1530": the local date and time the names sort by.
std::string local_stamp(std::time_t when);

// The stamp as a reader writes a date and time: "2026-12-21 15:30" for
// "2026-12-21-1530", "2027-01-03 06:12:09" for a review's
// "2027-01-03-061209"; a stamp of another form as it stands.
std::string readable_stamp(std::string_view stamp);

// "2026-12-21-1530-ILLUSTRATION.PDF" for the first try, then "-2", "-3" ...
// before ".PDF" while an earlier copy holds the name. A review's is named
// as its CSV: "REVIEW-2027-01-03-061200.pdf" for the stamp
// "2027-01-03-061200".
std::string printout_file_name(std::string_view stamp, std::string_view kind, int attempt);

// The hidden name a copy has while it is written: ".printout-" and six
// letters or digits. Never a copy's name, so nobody takes a half-written
// file for one.
inline constexpr std::string_view temporary_prefix = ".printout-";

// Puts the copy in the folder `folder` of the directory open at
// `directory_fd` (made there when missing) whole or not at all. The folder
// is opened once, without following a link, and must belong to the user
// running the program; everything after is done inside that folder's
// descriptor, so a folder renamed or replaced meanwhile takes nothing.
// `write` fills a new temporary file there through the descriptor it is
// given (made for the owner and the group, 0660 before the umask), and the
// file then takes the first free name, never one an earlier copy holds.
// Temporaries left by a maker that was killed are removed on the way.
// Returns the new file's path ("PRINTOUTS/2026-...PDF"), or empty and the
// reason in `fault`.
std::string store_printout_file(int directory_fd, const std::string& folder, std::string_view stamp,
                                std::string_view kind, const std::function<bool(int fd, std::string& fault)>& write,
                                std::string& fault);

// How old a temporary must be before a later run may take it for one left
// behind: a maker that has just made its file may not hold its lock yet.
inline constexpr std::time_t abandoned_after_seconds = 60;

}  // namespace pdf
