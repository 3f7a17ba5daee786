/*
 * Checks that a Session's numbers and notes go to and come from fixed places in the record files
 * RET1.DAT to RET10.DAT. Files 1 to 5 and files 6 to 10 are two sets with the same five layouts,
 * so one table, stored_numbers(), gives the file, offset, width and session field for both. The
 * tests compare raw bytes with that table, with bytes written out by hand, or with the separate
 * decoder plainly_read(). File names are relative, so a ScratchDir has to exist before a test
 * reads or writes.
 */
#include "data/data_records.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "data/stored_number.hpp"

#include "data/stored_fields.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Copies the whole note, zero bytes included, so it can be compared with a ten-byte piece of a
// file.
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
  // The table numbers files 1 to 5 only, and first - 1 + number.file moves that to the set under
  // test: with first = 6, table file 2 is RET7.DAT.
  for (int first : {1, 6}) {
    ScratchDir dir;
    Session s;
    fill_stored_fields(s);
    for (int file = first; file < first + 5; ++file) write_data_file(s, file);
    for (int file = first; file < first + 5; ++file) {
      const std::string bytes = file_bytes(data_file_name(file));
      // An ASSERT, because substr() below throws when its offset lies past the end of a short
      // file.
      ASSERT_EQ(bytes.size(), expected_length(file)) << data_file_name(file);
    }
    for (const auto& number : stored_numbers()) {
      const std::string bytes = file_bytes(data_file_name(first - 1 + number.file));
      EXPECT_EQ(bytes.substr(number.offset, number.width), field_bytes(number.field(s), number.width))
          << number.name << " in " << data_file_name(first - 1 + number.file);
    }
    const std::string assumptions = file_bytes(data_file_name(first));
    // The notes are not in the number table, so they are checked by offset: bytes 24 to 33 and 34
    // to 43, the end of a 44-byte record.
    EXPECT_EQ(assumptions.substr(24, 10), note_bytes(s.current.note_1));
    EXPECT_EQ(assumptions.substr(34, 10), note_bytes(s.current.note_2));
    // The third and fourth layouts end in reserved zeros. With no length given, substr() runs to
    // the end of the file, so this also fixes the sizes: 82 + 2 = 84 and 68 + 12 = 80 bytes.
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
  // 5.0f has the bits 0x40A00000, and the lowest byte is stored first.
  EXPECT_EQ(file_bytes("RET1.DAT").substr(0, 4), hex_bytes("00 00 A0 40"));
  // The retirement age follows the six-byte current age. 62.0f takes four bytes and two spaces
  // fill the field.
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
        // Only the four value bytes are copied in, so a wider field keeps 0xEE where its padding
        // would be.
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
    // The accessor gives a reference that can be assigned through, so it is handed a copy and the
    // saved session stays const.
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
  // Six numbers of four bytes make 24, exactly the offset where the first note starts.
  for (float value : {5.0f, 28.0f, 6.0f, 33.0f, 10.0f, 12.0f}) numbers += field_bytes(value, 4);
  write_file("RET1.DAT", numbers);
  Session s;
  // The session is filled first, so zeros found afterwards come from the read and not from a fresh
  // session.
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

// A number read the plain way, from the bytes the file holds at its place:
// four little-endian bytes (zeros past the end of a short file), kept out of
// NaN and infinity by stored().
std::uint32_t plainly_read(const std::string& file, std::size_t offset) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // The cast to an unsigned byte matters where char is signed: 0xA0 would otherwise widen to a
    // negative value and set all the higher bits.
    const std::uint8_t byte = offset + i < file.size() ? std::uint8_t(file[offset + i]) : 0;
    bits |= std::uint32_t(byte) << (8 * i);
  }
  // Returns the bits and not the float, so callers can compare exactly. Bytes 00 00 A0 40 give
  // 0x40A00000, which is 5.
  return std::bit_cast<std::uint32_t>(stored(double(std::bit_cast<float>(bits))));
}

// Records of random bytes, some of them short, some numbers NaN or infinite,
// read file by file: each read must set exactly its own file's fields, as a
// plain decode of its bytes gives them, and leave every other field alone.
TEST(DataRecords, ReadingAgreesWithAPlainDecodeOverManyRecords) {
  // The fixed seed gives the same records on each run, so a failing round can be repeated.
  std::mt19937 random(17);
  const std::uint32_t specials[] = {0x7F800000, 0xFF800000, 0x7FC00000, 0xFFFFFFFF, 0x7F800001,
                                    0x00000001, 0x80000000, 0x7F7FFFFF};
  ScratchDir dir;
  for (int round = 0; round < 200; ++round) {
    for (int file = 1; file <= 10; ++file) {
      const std::size_t full = expected_length(file);
      // One in four short (an empty file among them), the rest whole or longer.
      const std::size_t length = random() % 4 == 0 ? random() % full : full + random() % 3;
      std::string bytes(length, '\0');
      for (char& byte : bytes) byte = char(random() & 0xFF);
      for (const auto& number : stored_numbers()) {
        // (file - 1) % 5 + 1 folds the second set onto the table, so file 8 uses layout 3. A
        // number that does not fit wholly within the length is skipped, which keeps the writes
        // below inside the string. About one in eight of the rest gets a special pattern.
        if (number.file != (file - 1) % 5 + 1 || number.offset + 4 > length || random() % 8 != 0) continue;
        const std::uint32_t bits = specials[random() % std::size(specials)];
        for (std::size_t i = 0; i < 4; ++i) bytes[number.offset + i] = char((bits >> (8 * i)) & 0xFF);
      }
      write_file(data_file_name(file), bytes);

      Session s;
      fill_stored_fields(s, float(round));
      s.current.after_tax_rate = 7.5f;  // kept in no file
      const Session before = s;
      read_data_file(s, file);
      // Some numbers live in two files (the current age in RET2 and RET4):
      // the file read gives them their value.
      Session expected = before;
      for (const auto& number : stored_numbers()) {
        if (number.file == (file - 1) % 5 + 1)
          number.field(expected) = std::bit_cast<float>(plainly_read(bytes, number.offset));
      }
      for (const auto& number : stored_numbers()) {
        // Compared as bits because == on floats takes -0 and 0 as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(number.field(s)), std::bit_cast<std::uint32_t>(number.field(expected)))
            << number.name << " from " << data_file_name(file) << " of " << length << " bytes, round " << round;
      }
      NoteText note_1 = before.current.note_1, note_2 = before.current.note_2;
      // Only the first layout holds notes. With a length of 30, note_1 gets bytes 24 to 29 and
      // then four zeros, and note_2 is all zeros.
      if (file == 1 || file == 6) {
        for (std::size_t i = 0; i < 10; ++i) {
          note_1[i] = 24 + i < length ? bytes[24 + i] : '\0';
          note_2[i] = 34 + i < length ? bytes[34 + i] : '\0';
        }
      }
      ASSERT_EQ(s.current.note_1, note_1) << data_file_name(file) << ", round " << round;
      ASSERT_EQ(s.current.note_2, note_2) << data_file_name(file) << ", round " << round;
      ASSERT_EQ(s.proposed.note_1, before.proposed.note_1);
      ASSERT_EQ(s.current.after_tax_rate, 7.5f);
    }
  }
}

}  // namespace
