#include "data/data_records.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "data/record_file.hpp"

namespace {

// Where a field of a data file lives in memory.
enum class Holder {
  current,       // a number of the CURRENT column
  proposed,      // a number of the PROPOSED column
  client,        // a number of the client's ages
  state,         // a number of the module state
  current_text,  // one of the CURRENT column's raw ten-byte notes
  reserved,      // written as zeros, ignored when read
};

// One field of a record. A number takes the first four bytes of its field,
// little-endian, and spaces fill the rest; a text takes all of its bytes.
struct DataField {
  std::size_t offset;
  std::size_t width;
  Holder holder;
  float Column::*column_number = nullptr;
  float Client::*client_number = nullptr;
  float ModuleState::*state_number = nullptr;
  NoteText Column::*text = nullptr;
};

constexpr DataField current_field(std::size_t offset, std::size_t width, float Column::*number) {
  return {offset, width, Holder::current, number};
}
constexpr DataField proposed_field(std::size_t offset, std::size_t width, float Column::*number) {
  return {offset, width, Holder::proposed, number};
}
constexpr DataField client_field(std::size_t offset, std::size_t width, float Client::*number) {
  return {offset, width, Holder::client, nullptr, number};
}
constexpr DataField state_field(std::size_t offset, std::size_t width, float ModuleState::*number) {
  return {offset, width, Holder::state, nullptr, nullptr, number};
}
constexpr DataField note_field(std::size_t offset, NoteText Column::*text) {
  return {offset, NoteText{}.size(), Holder::current_text, nullptr, nullptr, nullptr, text};
}
constexpr DataField reserved_bytes(std::size_t offset, std::size_t width) {
  return {offset, width, Holder::reserved};
}

// RET1.DAT / RET6.DAT: economic assumptions.
constexpr DataField assumptions_layout[] = {
    current_field(0, 4, &Column::inflation_rate),
    current_field(4, 4, &Column::tax_bracket),
    proposed_field(8, 4, &Column::inflation_rate),
    proposed_field(12, 4, &Column::tax_bracket),
    current_field(16, 4, &Column::before_tax_yield),
    proposed_field(20, 4, &Column::before_tax_yield),
    note_field(24, &Column::note_1),
    note_field(34, &Column::note_2),
};

// RET2.DAT / RET7.DAT: ages, income and benefits.
constexpr DataField ages_layout[] = {
    client_field(0, 6, &Client::current_age),
    current_field(6, 6, &Column::retirement_age),
    proposed_field(12, 6, &Column::retirement_age),
    current_field(18, 6, &Column::desired_income),
    proposed_field(24, 6, &Column::desired_income),
    current_field(30, 6, &Column::social_security),
    proposed_field(36, 6, &Column::social_security),
    current_field(42, 6, &Column::other_benefits),
    proposed_field(48, 6, &Column::other_benefits),
    current_field(54, 6, &Column::yearly_savings),
    current_field(60, 10, &Column::sale_of_assets),
    proposed_field(70, 10, &Column::sale_of_assets),
    client_field(80, 4, &Client::age_input),
    current_field(84, 4, &Column::average_to_age),
    current_field(88, 4, &Column::retirement_age_entered),
    proposed_field(92, 4, &Column::average_to_age),
    proposed_field(96, 4, &Column::retirement_age_entered),
    current_field(100, 4, &Column::retirement_age_before_average),
    proposed_field(104, 4, &Column::retirement_age_before_average),
};

// RET3.DAT / RET8.DAT: contributions, yields and rates of increase.
constexpr DataField contributions_layout[] = {
    proposed_field(0, 6, &Column::yearly_savings),
    current_field(6, 6, &Column::ira_yield),
    proposed_field(12, 6, &Column::ira_yield),
    current_field(18, 6, &Column::ira_yearly_addition),
    proposed_field(24, 6, &Column::ira_yearly_addition),
    current_field(30, 6, &Column::pension_yield),
    proposed_field(36, 6, &Column::pension_yield),
    current_field(42, 6, &Column::pension_yearly_contribution),
    proposed_field(48, 6, &Column::pension_yearly_contribution),
    state_field(54, 4, &ModuleState::annuity_active),
    current_field(58, 6, &Column::social_security_increase),
    proposed_field(64, 6, &Column::social_security_increase),
    current_field(70, 6, &Column::other_benefits_increase),
    proposed_field(76, 6, &Column::other_benefits_increase),
    reserved_bytes(82, 2),
};

// RET4.DAT / RET9.DAT: funding results. Loaded after the computation, so
// these stored values replace what it worked out.
constexpr DataField funding_layout[] = {
    current_field(0, 8, &Column::capital_needed),
    proposed_field(8, 8, &Column::annuity_amount),
    current_field(16, 8, &Column::lump_sum_now),
    proposed_field(24, 8, &Column::lump_sum_now),
    current_field(32, 8, &Column::yearly_deposit),
    proposed_field(40, 8, &Column::yearly_deposit),
    proposed_field(48, 8, &Column::capital_needed),
    client_field(56, 6, &Client::current_age),
    proposed_field(62, 6, &Column::retirement_age),
    reserved_bytes(68, 12),
};

// RET5.DAT / RET10.DAT: balances and benefit bases.
constexpr DataField balances_layout[] = {
    proposed_field(0, 6, &Column::pension_balance),
    current_field(6, 6, &Column::pension_balance),
    proposed_field(12, 6, &Column::ira_balance),
    current_field(18, 6, &Column::ira_balance),
    proposed_field(24, 6, &Column::cash_investments),
    current_field(30, 6, &Column::cash_investments),
    current_field(36, 6, &Column::social_security_base),
    current_field(42, 6, &Column::other_benefits_base),
    proposed_field(48, 6, &Column::social_security_base),
    proposed_field(54, 6, &Column::other_benefits_base),
};

// Sets one field's holder from the record. The field is a constant, so the
// choice of holder is made when compiling and a file's fields are read as a
// straight run of loads and stores, with no choosing left for each reload.
template <DataField field>
void take_field(Session& s, const char* record) {
  const char* at = record + field.offset;
  if constexpr (field.holder == Holder::current) {
    take_float_at(s.current.*field.column_number, at);
  } else if constexpr (field.holder == Holder::proposed) {
    take_float_at(s.proposed.*field.column_number, at);
  } else if constexpr (field.holder == Holder::client) {
    take_float_at(s.client.*field.client_number, at);
  } else if constexpr (field.holder == Holder::state) {
    take_float_at(s.state.*field.state_number, at);
  } else if constexpr (field.holder == Holder::current_text) {
    NoteText& text = s.current.*field.text;
    // A copy of a known size, which the compiler makes two moves.
    std::memcpy(text.data(), at, text.size());
  } else {
    static_assert(field.holder == Holder::reserved, "a holder that is not read");  // reserved bytes are not read
  }
}

// Every field of one layout from its record, in the table's order.
template <const auto& fields>
void take_fields(Session& s, const char* record) {
  [&]<std::size_t... i>(std::index_sequence<i...>) {
    (take_field<fields[i]>(s, record), ...);
  }(std::make_index_sequence<std::size(fields)>{});
}

struct DataLayout {
  std::size_t length;
  std::span<const DataField> fields;
  void (*read)(Session&, const char* record);  // reads `fields`
};

// The fields and their reader from the one table, so the two cannot differ.
template <const auto& fields>
constexpr DataLayout layout_of_record(std::size_t length) {
  return {length, fields, take_fields<fields>};
}

// The longest record, the size of the buffer a read goes through.
constexpr std::size_t longest_record = 108;

constexpr DataLayout layouts[files_per_set] = {
    layout_of_record<assumptions_layout>(44),   layout_of_record<ages_layout>(108),
    layout_of_record<contributions_layout>(84), layout_of_record<funding_layout>(80),
    layout_of_record<balances_layout>(60),
};

// Every byte of a record belongs to exactly one field, in order, and every
// number has room for its four bytes.
constexpr bool covers_record(const DataLayout& layout) {
  std::size_t next = 0;
  for (const auto& field : layout.fields) {
    if (field.offset != next) return false;
    bool number = field.holder != Holder::current_text && field.holder != Holder::reserved;
    if (number && field.width < 4) return false;
    next += field.width;
  }
  return next == layout.length;
}
static_assert(std::all_of(std::begin(layouts), std::end(layouts), covers_record));
static_assert(std::all_of(std::begin(layouts), std::end(layouts),
                          [](const DataLayout& layout) { return layout.length <= longest_record; }));

// Constants, so that a read builds no name.
constexpr const char* file_names[2 * files_per_set] = {
    "RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT",
    "RET6.DAT", "RET7.DAT", "RET8.DAT", "RET9.DAT", "RET10.DAT",
};

const DataLayout& layout_of(int file_number) {
  if (file_number < 1 || file_number > 2 * files_per_set) throw std::logic_error("no such data file");
  return layouts[(file_number - 1) % files_per_set];
}

// The memory behind a numeric field; const for writing, so a save cannot
// change the record.
template <typename SessionRef>
auto& number_of(SessionRef& s, const DataField& field) {
  switch (field.holder) {
    case Holder::current: return s.current.*field.column_number;
    case Holder::proposed: return s.proposed.*field.column_number;
    case Holder::client: return s.client.*field.client_number;
    case Holder::state: return s.state.*field.state_number;
    case Holder::current_text:
    case Holder::reserved: break;
  }
  throw std::logic_error("not a numeric data field");
}

}  // namespace

std::string data_file_name(int file_number) {
  layout_of(file_number);
  return file_names[file_number - 1];
}

std::size_t data_record_length(int file_number) { return layout_of(file_number).length; }

void read_data_file(Session& s, int file_number) {
  const DataLayout& layout = layout_of(file_number);
  // On the stack: a reload reads five of these files each time.
  std::array<char, longest_record> record;
  read_record(file_names[file_number - 1], std::span(record.data(), layout.length));
  layout.read(s, record.data());
}

void take_data_record(Session& s, int file_number, std::string_view record) {
  const DataLayout& layout = layout_of(file_number);
  std::array<char, longest_record> bytes{};
  std::copy_n(record.begin(), std::min(record.size(), layout.length), bytes.begin());
  layout.read(s, bytes.data());
}

void decode_data_record(Session& s, int file_number, const char* record) { layout_of(file_number).read(s, record); }

void write_data_file(const Session& s, int file_number) {
  write_record(data_file_name(file_number), data_record(s, file_number));
}

std::string data_record(const Session& s, int file_number) {
  const DataLayout& layout = layout_of(file_number);
  std::string record(layout.length, '\0');
  for (const auto& field : layout.fields) {
    switch (field.holder) {
      case Holder::reserved: break;
      case Holder::current_text: {
        const NoteText& text = s.current.*field.text;
        std::copy(text.begin(), text.end(), record.begin() + std::ptrdiff_t(field.offset));
        break;
      }
      case Holder::current:
      case Holder::proposed:
      case Holder::client:
      case Holder::state: put_float(record, field.offset, field.width, number_of(s, field)); break;
    }
  }
  return record;
}
