#pragma once

#include <string_view>

class Console;

// The ways a typed answer keeps or replaces a stored value. Return alone is
// read as 0; text that is not a number is asked again by the console.

// Stored as typed.
float ask_replacing(Console& console, std::string_view prompt);
// Return stores 10; anything else as typed.
float ask_with_default_ten(Console& console, std::string_view prompt);
// 1 takes the CURRENT value of the same item; anything else as typed, so a
// PROPOSED value of 1 cannot be entered and Return stores 0.
float ask_type_one_if_same(Console& console, std::string_view prompt, float current_value);
// A CURRENT rate: Return (0) keeps the stored rate, which is parked in
// `previous` while the question waits; anything else as typed.
void ask_current_rate(Console& console, std::string_view prompt, float& rate, float& previous);
// A PROPOSED rate: only an answer above 0 replaces it; the answer itself is
// kept in `answer`.
void ask_proposed_rate(Console& console, std::string_view prompt, float& rate, float& answer);
