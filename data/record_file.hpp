#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "console/fatal_fault.hpp"
#include "data/stored_number.hpp"

// Files of one fixed-length record (record 1 at byte 0) in the client
// folder: the control file and the ten data files. A name is a plain name
// in the held client folder (or a path from it), opened by the rules of
// data/client_file.hpp: only the user's own (or root's) links are followed,
// nothing is made through a link, a second hard name of another user's file
// is refused, and new files are made 0660 before the umask.

// Reads record 1. An absent file is created empty first (but where a link's
// target is missing: it reads as zeros and nothing is made); the bytes a
// short file lacks read as zeros, and the bytes after the record are
// ignored. Anything but a plain file (a directory, a FIFO, a device) is
// refused, and so is a file that is not the client's own. Faults throw
// FatalFault, naming the cause and the file.
std::string read_record(const std::string& name, std::size_t length);
// The same for a file that is only read where it is there: false, with
// nothing made and `record` untouched, when it is absent (or a link's
// target is missing). The same refusals and faults as read_record.
bool read_record_if_there(const char* name, std::span<char> record);
// The same into the caller's bytes, `record.size()` of them: a client's
// reload reads the control file and five data files each time the module
// screen comes back, and this form allocates nothing for the name or the
// record.
void read_record(const char* name, std::span<char> record);

// Puts `record` at the start of the file; the bytes a longer file holds
// after it stay. The user's own link is written through to the file it
// points to (which must exist: nothing is made through a link). The record
// normally goes to a temporary file beside that file, which is then renamed
// over it, so a crash, a kill or a full disk in the middle leaves either the
// old record or the new one, never a torn file; the new file keeps the old
// one's permissions and owner. Where that cannot be done (a directory that
// takes no new files, a file of another owner, the user's own file with a
// second name, more than 64 KiB after the record) the record is written in
// place: one write of the whole record, then a flush to the disk. A
// write-protected file is refused rather than replaced. The temporary file
// is made without a name where the file system allows (a killed run leaves
// nothing behind) and takes a name that no other process takes, so two
// sessions saving at once never install each other's half-written file;
// where the disk has no room for it, the record is written in place. An
// absent file is made whole before it takes its name (a failed write leaves
// no empty file), and never over a name put there meanwhile. After the
// rename the directory is flushed too, so that the new file is the one
// found after a power cut; a flush that fails is a failed write. Faults
// throw FatalFault; a flush that failed after the record was written in
// place throws UnconfirmedRecord, since the file then holds the new record.
void write_record(const std::string& name, std::string_view record);

// A write whose record reached the file, but whose flush to the disk failed
// (written in place): the file holds the new record unless the machine
// stops before the disk takes it.
class UnconfirmedRecord : public FatalFault {
 public:
  explicit UnconfirmedRecord(const FatalFault& fault) : FatalFault(fault) {}
};

// The part of a temporary file's name between the file it stands in for and
// the process and count: "RET2.DAT.new-4711-1".
inline constexpr std::string_view temporary_infix = ".new-";

// Refuses, as write_record would, a file that is there and may not be
// written (write-protected, another user's, not the client's own, a link's
// missing target) or is no plain file, before
// anything is written: a set of files is checked whole first, so that a
// refusal known in advance never leaves half a set new. An absent file
// passes, as a write creates it. Faults throw FatalFault.
void check_record_writable(const std::string& name);

// Around the save of a set of files: each file is written, flushed and
// renamed as above, but each directory is flushed once, by finish(), for
// the whole set. A set stopped by a fault (no finish()) flushes what it
// renamed on the way out, quietly. Inside another one it adds nothing.
class RecordSetFlush {
 public:
  RecordSetFlush();
  ~RecordSetFlush();
  RecordSetFlush(const RecordSetFlush&) = delete;
  RecordSetFlush& operator=(const RecordSetFlush&) = delete;
  // Flushes the directories; a failure throws FatalFault naming the last
  // file renamed in that directory.
  void finish();

  struct Waiting {
    int folder;  // held until the flush
    dev_t device;
    ino_t inode;
    std::string name;  // the file renamed there last
  };

 private:
  bool owner_;
  std::vector<Waiting> waiting_;
};

// Little-endian fields of a record, padded with spaces to their width. Floats
// are IEEE single precision; a NaN or an infinity is neither written nor read
// (NaN becomes 0, an infinity the largest single value of its sign).
void put_int16(std::string& record, std::size_t offset, std::size_t width, int value);
int get_int16(const std::string& record, std::size_t offset);
void put_float(std::string& record, std::size_t offset, std::size_t width, float value);
float get_float(const std::string& record, std::size_t offset);

// The values of the field that starts at `bytes`. Inline, and assembled byte
// by byte so that the compiler makes them one load whatever the machine's
// byte order: a reload decodes some sixty fields.
inline int int16_at(const char* bytes) {
  const auto bits = std::uint16_t(std::uint8_t(bytes[0]) | (std::uint8_t(bytes[1]) << 8));
  return std::int16_t(bits);
}
inline std::uint32_t float_bits_at(const char* bytes) {
  return std::uint32_t(std::uint8_t(bytes[0])) | (std::uint32_t(std::uint8_t(bytes[1])) << 8) |
         (std::uint32_t(std::uint8_t(bytes[2])) << 16) | (std::uint32_t(std::uint8_t(bytes[3])) << 24);
}
// A file written elsewhere could hold a NaN or an infinity (all ones in the
// exponent); stored() keeps them out. Any other value is kept as it is,
// which is what stored() gives it, so only those take the longer way. The
// test shifts the sign out rather than masking the exponent, which takes
// one instruction less on each of a reload's sixty fields.
inline bool kept_as_it_is(std::uint32_t bits) {
  constexpr std::uint32_t all_ones_exponent = 0xFF000000;  // shifted left by one
  return (bits << 1) < all_ones_exponent;
}
inline float float_at(const char* bytes) {
  const std::uint32_t bits = float_bits_at(bytes);
  if (kept_as_it_is(bits)) return std::bit_cast<float>(bits);
  return stored(std::bit_cast<float>(bits));
}
// The same into `field`: a value kept as it is goes in as its four bytes,
// with no detour through a floating-point register.
inline void take_float_at(float& field, const char* bytes) {
  const std::uint32_t bits = float_bits_at(bytes);
  if (kept_as_it_is(bits)) [[likely]]
    std::memcpy(&field, &bits, sizeof field);
  else
    field = stored(std::bit_cast<float>(bits));
}
