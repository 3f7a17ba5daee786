#include "data/data_records.hpp"

#include <gtest/gtest.h>

#include "data/stored_fields.hpp"
#include "support/scratch_dir.hpp"

namespace {

std::string note_bytes(const NoteText& note) { return std::string(note.begin(), note.end()); }

TEST(DataRecords, NamesAndLengthsOfBothSets) {
  for (int file = 1; file <= 10; ++file) {
    EXPECT_EQ(data_file_name(file), "RET" + std::to_string(file) + ".DAT");
    EXPECT_EQ(data_record_length(file), expected_length(file)) << file;
  }
  EXPECT_THROW(data_file_name(0), std::logic_error);
  EXPECT_THROW(data_record_length(11), std::logic_error);
}

TEST(DataRecords, WritingPutsEveryFieldInItsPlace) {
  for (int first : {1, 6}) {
    ScratchDir dir;
    Session s;
    fill_stored_fields(s);
    for (int file = first; file < first + 5; ++file) write_data_file(s, file);
    for (int file = first; file < first + 5; ++file) {
      const std::string bytes = file_bytes(data_file_name(file));
      ASSERT_EQ(bytes.size(), expected_length(file)) << data_file_name(file);
    }
    for (const auto& number : stored_numbers()) {
      const std::string bytes = file_bytes(data_file_name(first - 1 + number.file));
      EXPECT_EQ(bytes.substr(number.offset, number.width), field_bytes(number.field(s), number.width))
          << number.name << " in " << data_file_name(first - 1 + number.file);
    }
    const std::string assumptions = file_bytes(data_file_name(first));
    EXPECT_EQ(assumptions.substr(24, 10), note_bytes(s.current.note_1));
    EXPECT_EQ(assumptions.substr(34, 10), note_bytes(s.current.note_2));
    EXPECT_EQ(file_bytes(data_file_name(first + 2)).substr(82), std::string(2, '\0'));
    EXPECT_EQ(file_bytes(data_file_name(first + 3)).substr(68), std::string(12, '\0'));
  }
}

TEST(DataRecords, KnownBytes) {
  ScratchDir dir;
  Session s;
  s.current.inflation_rate = 5;
  s.current.retirement_age = 62;
  s.state.annuity_active = 1;
  write_data_file(s, 1);
  write_data_file(s, 2);
  write_data_file(s, 8);
  EXPECT_EQ(file_bytes("RET1.DAT").substr(0, 4), hex_bytes("00 00 A0 40"));
  EXPECT_EQ(file_bytes("RET2.DAT").substr(6, 6), hex_bytes("00 00 78 42 20 20"));
  EXPECT_EQ(file_bytes("RET8.DAT").substr(54, 4), hex_bytes("00 00 80 3F"));
  // An empty record: zeros padded with spaces, notes and reserved bytes zero.
  EXPECT_EQ(file_bytes("RET1.DAT").substr(4), std::string(20, '\0') + std::string(20, '\0'));
}

TEST(DataRecords, ReadingTakesEveryFieldFromItsPlaceAndIgnoresPaddingAndReservedBytes) {
  for (int first : {1, 6}) {
    ScratchDir dir;
    Session written;
    fill_stored_fields(written, 3.0f);
    for (int file = 1; file <= 5; ++file) {
      std::string record(expected_length(file), '\xEE');  // junk wherever no number lives
      for (const auto& number : stored_numbers()) {
        if (number.file != file) continue;
        std::string field = field_bytes(number.field(written), number.width);
        record.replace(number.offset, 4, field.substr(0, 4));
      }
      if (file == 1) {
        record.replace(24, 10, note_bytes(written.current.note_1));
        record.replace(34, 10, note_bytes(written.current.note_2));
      }
      write_file(data_file_name(first - 1 + file), record);
    }
    Session s;
    for (int file = first; file < first + 5; ++file) read_data_file(s, file);
    for (const auto& number : stored_numbers()) {
      EXPECT_EQ(number.field(s), number.field(written)) << number.name;
    }
    EXPECT_EQ(s.current.note_1, written.current.note_1);
    EXPECT_EQ(s.current.note_2, written.current.note_2);
  }
}

TEST(DataRecords, ReadingOneFileLeavesTheOtherFieldsAlone) {
  ScratchDir dir;
  Session s;
  fill_stored_fields(s);
  const Session before = s;
  write_file("RET3.DAT", "");
  read_data_file(s, 3);
  for (const auto& number : stored_numbers()) {
    Session copy = before;
    float expected = number.file == 3 ? 0.0f : number.field(copy);
    EXPECT_EQ(number.field(s), expected) << number.name;
  }
  EXPECT_EQ(s.current.note_1, before.current.note_1);
}

TEST(DataRecords, ShortFileReadsZerosForTheMissingBytes) {
  ScratchDir dir;
  // RET2 ends inside the current retirement age's padding, RET1 before the notes.
  write_file("RET2.DAT", field_bytes(40, 6) + field_bytes(62, 6).substr(0, 4));
  std::string numbers;
  for (float value : {5.0f, 28.0f, 6.0f, 33.0f, 10.0f, 12.0f}) numbers += field_bytes(value, 4);
  write_file("RET1.DAT", numbers);
  Session s;
  fill_stored_fields(s);
  read_data_file(s, 1);
  read_data_file(s, 2);
  EXPECT_EQ(s.client.current_age, 40);
  EXPECT_EQ(s.current.retirement_age, 62);
  EXPECT_EQ(s.proposed.retirement_age, 0);
  EXPECT_EQ(s.proposed.retirement_age_before_average, 0);
  EXPECT_EQ(s.current.inflation_rate, 5);
  EXPECT_EQ(s.proposed.before_tax_yield, 12);
  EXPECT_EQ(s.current.note_1, NoteText{});
  EXPECT_EQ(s.current.note_2, NoteText{});
}

}  // namespace
