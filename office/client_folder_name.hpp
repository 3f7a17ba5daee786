#pragma once

#include <string>
#include <string_view>

// A new client's folder name from the name the adviser typed: plain and
// safe to make in the book. A "/" becomes "-", control characters and
// blanks at either end go, dots at the start go (no hidden folder, no "."
// or ".."), and the name is cut to 64 bytes (never inside a UTF-8
// character). Empty when nothing usable is left, and for REVIEWS, the
// book's own folder of reviews.
std::string client_folder_name(std::string_view typed);
