#include "calc/unchanged_figures.hpp"

#include <cstring>
#include <type_traits>

namespace {

// Each part is copied as it lies in memory. The columns and the client are
// floats and ten-byte notes in pairs, so they have no padding whose bytes
// could differ between two copies of the same figures.
template <typename Part>
unsigned char* take(unsigned char* at, const Part& part) {
  static_assert(std::is_trivially_copyable_v<Part>);
  std::memcpy(at, &part, sizeof part);
  return at + sizeof part;
}

template <typename Part>
const unsigned char* put_back(const unsigned char* at, Part& part) {
  std::memcpy(&part, at, sizeof part);
  return at + sizeof part;
}

template <typename Part>
bool same(const unsigned char*& at, const Part& part) {
  const bool equal = std::memcmp(at, &part, sizeof part) == 0;
  at += sizeof part;
  return equal;
}

}  // namespace

void take_figures(const Session& s, std::array<unsigned char, ComputedFigures::size>& bytes) {
  unsigned char* at = bytes.data();
  at = take(at, s.current);
  at = take(at, s.proposed);
  at = take(at, s.client);
  at = take(at, s.state.annuity_active);
  at = take(at, s.state.averaging_pass);
  at = take(at, s.ctl.analysis_mode);
  take(at, s.entry.option);
}

// In the order of take_figures, the parts most likely to differ first.
bool figures_are(const Session& s, const std::array<unsigned char, ComputedFigures::size>& bytes) {
  const unsigned char* at = bytes.data();
  return same(at, s.current) && same(at, s.proposed) && same(at, s.client) && same(at, s.state.annuity_active) &&
         same(at, s.state.averaging_pass) && same(at, s.ctl.analysis_mode) && same(at, s.entry.option);
}

void put_back_figures(Session& s, const std::array<unsigned char, ComputedFigures::size>& bytes) {
  const unsigned char* at = bytes.data();
  at = put_back(at, s.current);
  at = put_back(at, s.proposed);
  at = put_back(at, s.client);
  at = put_back(at, s.state.annuity_active);
  at = put_back(at, s.state.averaging_pass);
  at = put_back(at, s.ctl.analysis_mode);
  put_back(at, s.entry.option);
}
