/*
 * Each function reads one number from the console and settles which value is kept; the two rate
 * forms write through their references, so the caller's values change in place.
 */
#include "entry/answer_forms.hpp"

#include "console/console.hpp"

namespace {

constexpr float default_yield = 10;

}  // namespace

float ask_replacing(Console& console, std::string_view prompt) { return console.read_number(prompt); }

float ask_with_default_ten(Console& console, std::string_view prompt) {
  const float answer = console.read_number(prompt);
  return answer == 0 ? default_yield : answer;
}

float ask_type_one_if_same(Console& console, std::string_view prompt, float current_value) {
  const float answer = console.read_number(prompt);
  return answer == 1 ? current_value : answer;
}

void ask_current_rate(Console& console, std::string_view prompt, float& rate, float& previous) {
  previous = rate;
  rate = console.read_number(prompt);
  // With 8 stored, an answer of 0 puts 8 back from `previous`; a negative answer is not undone.
  if (rate == 0) rate = previous;
}

void ask_proposed_rate(Console& console, std::string_view prompt, float& rate, float& answer) {
  answer = console.read_number(prompt);
  if (answer > 0) rate = answer;
}
