// Arbitrary single values through the free format and every picture the
// program uses, and through arbitrary pictures: no crash, no NaN or infinity
// shown, and the exact digits always those of the value.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "console/exact_decimal.hpp"
#include "console/number_text.hpp"
#include "data/stored_number.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

const char* const program_pictures[] = {
    "###", "####", "##.#%", "##.##", "###.##", "######", "$#####", "##.##%", "$###,###",
    "$#,###,###", "$##,###,###", "$###,###,###",
};

// The exact digits as the C library writes them (121 digits are always
// enough for a single), and the decimal point's place.
struct ReferenceDigits {
  std::string digits;
  int point = 0;
};

ReferenceDigits reference_digits(float value) {
  ReferenceDigits result;
  if (value == 0) return result;
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", std::fabs(double(value)));
  const std::string text(buffer);
  const std::size_t e = text.find('e');
  result.digits.push_back(text[0]);
  result.digits.append(text, 2, e - 2);
  result.point = std::atoi(text.c_str() + e + 1) + 1;
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

void check(const std::string& text) {
  if (shows_non_finite(text)) finding("a number text shows a NaN or an infinity");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes{data, size};
  const std::uint32_t bits = bytes.take_u32();
  float raw;
  std::memcpy(&raw, &bits, sizeof raw);
  // Only finite values are ever stored; stored() is the way in for the rest.
  const float value = stored(double(raw));
  if (!std::isfinite(value)) finding("stored() let a non-finite value through");

  const DecimalDigits digits = exact_digits(value);
  const ReferenceDigits reference = reference_digits(value);
  if (digits.digits() != reference.digits || (!digits.empty() && digits.point != reference.point)) {
    finding("exact_digits differs from the C library's digits");
  }

  check(free_format(value));
  for (const char* picture : program_pictures) check(format_picture(picture, value));

  // An arbitrary picture of modest length (its literal text may say
  // anything); one without a "#" is a fault of the calling code, not tried.
  const std::string picture = bytes.take(40);
  if (picture.find('#') != std::string::npos) format_picture(picture, value);
  return 0;
}
