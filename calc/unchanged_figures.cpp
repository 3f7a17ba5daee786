#include "calc/unchanged_figures.hpp"

#include <cstring>
#include <type_traits>

namespace {

// The parts a computation reads, in one list for taking, comparing and
// putting back, the columns first as they are the most likely to differ.
// `visit` returns false to stop. Each part is copied as it lies in memory:
// the columns and the client are floats and ten-byte notes in pairs, so
// they have no padding whose bytes could differ between two copies of the
// same figures.
template <typename SessionRef, typename Visit>
bool each_part(SessionRef& s, Visit visit) {
  return visit(s.current) && visit(s.proposed) && visit(s.client) && visit(s.state.annuity_active) &&
         visit(s.state.averaging_pass) && visit(s.ctl.analysis_mode) && visit(s.entry.option);
}

static_assert(std::is_trivially_copyable_v<Column> && std::is_trivially_copyable_v<Client>);
// The bytes held for the parts above, so that a part added there cannot
// run past them.
static_assert(ComputedFigures::size == 2 * sizeof(Column) + sizeof(Client) + sizeof(ModuleState::annuity_active) +
                                           sizeof(ModuleState::averaging_pass) + sizeof(ControlValues::analysis_mode) +
                                           sizeof(EntryState::option));

}  // namespace

void take_figures(const Session& s, std::array<unsigned char, ComputedFigures::size>& bytes) {
  unsigned char* at = bytes.data();
  each_part(s, [&](const auto& part) {
    std::memcpy(at, &part, sizeof part);
    at += sizeof part;
    return true;
  });
}

bool figures_are(const Session& s, const std::array<unsigned char, ComputedFigures::size>& bytes) {
  const unsigned char* at = bytes.data();
  return each_part(s, [&](const auto& part) {
    const bool equal = std::memcmp(at, &part, sizeof part) == 0;
    at += sizeof part;
    return equal;
  });
}

void put_back_figures(Session& s, const std::array<unsigned char, ComputedFigures::size>& bytes) {
  const unsigned char* at = bytes.data();
  each_part(s, [&](auto& part) {
    std::memcpy(&part, at, sizeof part);
    at += sizeof part;
    return true;
  });
}
