#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts from outside the program as the book's screens show them.

// Printable ASCII only (each other byte as "?", so that every character
// takes one column), cut visibly with "..." when longer than `room`.
std::string screen_name(std::string_view name, std::size_t room);

// In capitals, as the screens' own texts are.
std::string upper(std::string_view text);
