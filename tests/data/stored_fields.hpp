/*
 * Pairs the place of each number in the data files with an accessor to the matching Session
 * member, so that a test can walk one table to check a whole layout. A test can fill a Session
 * with fill_stored_fields, have it written, then compare each slot with field_bytes and each
 * file's size with expected_length. The two text notes are outside the table and are set only by
 * the fill.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/session.hpp"

// Every numeric field of the data files with its place, written out here on
// its own so that the tests check the program's layout tables against it.
struct StoredNumber {
  int file;  // 1-5, the same places in 6-10
  std::size_t offset;
  std::size_t width;
  // Returns a reference, so one entry can both set the member and read it back.
  float& (*field)(Session&);
  const char* name;
};

// The lambda captures nothing, which lets it convert to the plain function pointer in
// StoredNumber.
#define STORED(file, offset, width, path) \
  StoredNumber { file, offset, width, [](Session& s) -> float& { return s.path; }, #path }

// client.current_age and proposed.retirement_age are listed twice, in file 2 and in file 4, so two
// entries can reach the same member.
inline const std::vector<StoredNumber>& stored_numbers() {
  static const std::vector<StoredNumber> all = {
      STORED(1, 0, 4, current.inflation_rate),
      STORED(1, 4, 4, current.tax_bracket),
      STORED(1, 8, 4, proposed.inflation_rate),
      STORED(1, 12, 4, proposed.tax_bracket),
      STORED(1, 16, 4, current.before_tax_yield),
      STORED(1, 20, 4, proposed.before_tax_yield),

      STORED(2, 0, 6, client.current_age),
      STORED(2, 6, 6, current.retirement_age),
      STORED(2, 12, 6, proposed.retirement_age),
      STORED(2, 18, 6, current.desired_income),
      STORED(2, 24, 6, proposed.desired_income),
      STORED(2, 30, 6, current.social_security),
      STORED(2, 36, 6, proposed.social_security),
      STORED(2, 42, 6, current.other_benefits),
      STORED(2, 48, 6, proposed.other_benefits),
      STORED(2, 54, 6, current.yearly_savings),
      STORED(2, 60, 10, current.sale_of_assets),
      STORED(2, 70, 10, proposed.sale_of_assets),
      STORED(2, 80, 4, client.age_input),
      STORED(2, 84, 4, current.average_to_age),
      STORED(2, 88, 4, current.retirement_age_entered),
      STORED(2, 92, 4, proposed.average_to_age),
      STORED(2, 96, 4, proposed.retirement_age_entered),
      STORED(2, 100, 4, current.retirement_age_before_average),
      STORED(2, 104, 4, proposed.retirement_age_before_average),

      STORED(3, 0, 6, proposed.yearly_savings),
      STORED(3, 6, 6, current.ira_yield),
      STORED(3, 12, 6, proposed.ira_yield),
      STORED(3, 18, 6, current.ira_yearly_addition),
      STORED(3, 24, 6, proposed.ira_yearly_addition),
      STORED(3, 30, 6, current.pension_yield),
      STORED(3, 36, 6, proposed.pension_yield),
      STORED(3, 42, 6, current.pension_yearly_contribution),
      STORED(3, 48, 6, proposed.pension_yearly_contribution),
      STORED(3, 54, 4, state.annuity_active),
      STORED(3, 58, 6, current.social_security_increase),
      STORED(3, 64, 6, proposed.social_security_increase),
      STORED(3, 70, 6, current.other_benefits_increase),
      STORED(3, 76, 6, proposed.other_benefits_increase),

      STORED(4, 0, 8, current.capital_needed),
      STORED(4, 8, 8, proposed.annuity_amount),
      STORED(4, 16, 8, current.lump_sum_now),
      STORED(4, 24, 8, proposed.lump_sum_now),
      STORED(4, 32, 8, current.yearly_deposit),
      STORED(4, 40, 8, proposed.yearly_deposit),
      STORED(4, 48, 8, proposed.capital_needed),
      STORED(4, 56, 6, client.current_age),
      STORED(4, 62, 6, proposed.retirement_age),

      STORED(5, 0, 6, proposed.pension_balance),
      STORED(5, 6, 6, current.pension_balance),
      STORED(5, 12, 6, proposed.ira_balance),
      STORED(5, 18, 6, current.ira_balance),
      STORED(5, 24, 6, proposed.cash_investments),
      STORED(5, 30, 6, current.cash_investments),
      STORED(5, 36, 6, current.social_security_base),
      STORED(5, 42, 6, current.other_benefits_base),
      STORED(5, 48, 6, proposed.social_security_base),
      STORED(5, 54, 6, proposed.other_benefits_base),
  };
  return all;
}

#undef STORED

// Record lengths of RET1-RET5 and of RET6-RET10.
inline std::size_t expected_length(int file) {
  // Numbers need not fill a record: those of file 3 end at 76 + 6 = 82 of 84 bytes.
  constexpr std::size_t lengths[] = {44, 108, 84, 80, 60};
  // File 6 gives (6 - 1) % 5 = 0, the length of file 1. File numbers start at 1.
  return lengths[(file - 1) % 5];
}

// The bytes a number takes in its field: four little-endian bytes, spaces.
inline std::string field_bytes(float value, std::size_t width) {
  auto bits = std::bit_cast<std::uint32_t>(value);
  std::string bytes;
  // Shifting puts the low byte first whatever the host's byte order: 1.0f is 0x3F800000 and
  // becomes 00 00 80 3F.
  for (int i = 0; i < 4; ++i) bytes.push_back(char((bits >> (8 * i)) & 0xFF));
  // Width must be at least 4, or the unsigned subtraction wraps. Width 6 adds two spaces.
  bytes.append(width - 4, ' ');
  return bytes;
}

// Gives every stored number its own value, fractions included, none of them
// the age marker 99 for the bases used here, and fills the notes with bytes of
// every kind.
inline void fill_stored_fields(Session& s, float base = 1.0f) {
  int i = 0;
  // The first entry gets 1 + 10.1 = 11.1. A member listed twice keeps the later value:
  // client.current_age is entry 7 and again entry 47, so it ends near 475.7.
  for (const auto& number : stored_numbers()) number.field(s) = base + 10.1f * float(++i);
  s.current.note_1 = {'N', 'O', 'T', 'E', ' ', '1', '\0', '\xFF', '\x80', ' '};
  s.current.note_2 = {'\x01', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
}
