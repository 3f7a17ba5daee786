// Arbitrary single values through the free format and every picture the
// program uses, and through arbitrary pictures: no crash, no NaN or infinity
// shown, and the exact digits always those of the value.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/exact_decimal.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"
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

// The field as the print path takes it, and as the print operations append
// it, must be the text of the exact digits.
void check_quick_field(const Picture& picture, float value) {
  const std::string exact = format_with_exact_digits(picture, value);
  if (format_with(picture, value) != exact) finding("a quick field differs from the exact digits");
  FieldRoom room;
  const std::optional<std::string_view> field = fitting_field_text(room, picture, value);
  if (field && *field != exact) finding("a field the print path takes differs from the exact digits");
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
  if (free_format(value) != free_format_from_exact_digits(value)) {
    finding("the quick free format differs from the exact digits");
  }
  for (const char* picture : program_pictures) {
    check(format_picture(picture, value));
    check_quick_field(parse_picture(picture), value);
  }

  // An arbitrary picture of modest length (its literal text may say
  // anything); one without a "#" is a fault of the calling code, not tried.
  const std::string picture = bytes.take(40);
  if (picture.find('#') != std::string::npos) {
    format_picture(picture, value);
    check_quick_field(parse_picture(picture), value);
  }
  return 0;
}
