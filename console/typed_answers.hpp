#pragma once

#include <string>
#include <string_view>

// What the adviser typed, read as the answer the prompt asked for.

// What a typed line means as a number.
struct NumberAnswer {
  enum class Kind { number, invalid, type_mismatch, overflow };
  Kind kind = Kind::invalid;
  float value = 0;
};
NumberAnswer parse_number_answer(std::string_view line);

// What a typed line means as a text; `valid` is false for a comma outside quotes.
struct TextAnswer {
  bool valid = false;
  std::string text;
};
TextAnswer parse_text_answer(std::string_view line);
