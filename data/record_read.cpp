#include "data/record_file.hpp"

#include <algorithm>
#include <cstdint>
#include <fcntl.h>

#include "console/file_faults.hpp"
#include "console/fatal_fault.hpp"
#include "data/client_file.hpp"
#include "data/open_record_file.hpp"

// Reading a record: a client's reload reads six files each time the module
// screen comes back, so this path is kept apart from the writing and its
// care for crashes, and stays lean.

namespace {

// The name is a constant here: it is measured only when a fault is reported.
[[noreturn]] void fail(int error, const char* name) { throw file_fault(error, name); }

// Read and write, creating an absent file, as a file of records is opened;
// a file that may be read but not written reads as well. When there is no
// file and the folder refused to make one, that refusal is the fault to
// report, not the absence the retry finds. fd -1: a link whose target is
// missing.
OpenedClientFile open_careful(const char* name) {
  const std::string path = name;
  OpenedClientFile opened = open_client_file(path, O_RDWR, true, ClientFileKind::records, path);
  if (refused(opened.error)) {
    const int refusal = opened.error;
    opened = open_client_file(path, O_RDONLY, false, ClientFileKind::records, path);
    if (opened.error == 0 && opened.fd < 0 && !opened.place.through_link) opened.error = refusal;
  }
  if (opened.error != 0) fail(opened.error, name);
  return opened;
}

}  // namespace

std::size_t read_prefix(int fd, std::span<char> bytes, const char* name, std::size_t got) {
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, off_t(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, name);
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  return got;
}

namespace {

// Reads record 1 from the open file `fd` (closed here) into `record`.
// Always inline: on a reload's way it is most of the work of a record.
[[gnu::always_inline]] inline void read_open_record(int fd, const struct stat& status, std::span<char> record,
                                                    const char* name) {
  OpenFile file(fd);
  // As much as the file holds, so that a short file takes one read, not a
  // second one to find its end.
  const std::size_t held = std::uintmax_t(status.st_size) < record.size() ? std::size_t(status.st_size) : record.size();
  // The first read of read_prefix here, as it nearly always takes the
  // record whole: the loop only for a read cut short by a signal, or by
  // the end of a file cut shorter since the look.
  const ssize_t first = held == 0 ? 0 : ::pread(fd, record.data(), held, 0);
  if (first < 0 && errno != EINTR) fail(errno, name);
  std::size_t got = first < 0 ? 0 : std::size_t(first);
  if (first != 0 && got < held) got = read_prefix(fd, record.first(held), name, got);
  // A short file: the rest reads as zeros.
  std::fill(record.begin() + std::ptrdiff_t(got), record.end(), '\0');
}

// Anything but a plain file of the user's own with one name, the careful
// way; out of line, so that the quick way's frame keeps no room for what
// the careful one opens.
[[gnu::noinline]] void read_record_carefully(const char* name, std::span<char> record) {
  OpenedClientFile opened = open_careful(name);
  // A link whose target is missing reads as an absent file, and nothing
  // is made where it points.
  if (opened.fd < 0) {
    std::fill(record.begin(), record.end(), '\0');
    return;
  }
  read_open_record(opened.fd, opened.status, record, name);
}

}  // namespace

// A plain file of the folder, with one name: read at once. Anything else
// (absent, a link, read-only, another kind of file) the careful way.
void read_record(const char* name, std::span<char> record) {
  struct stat status;
  const int fd = open_plain_client_file(name, status);
  if (fd < 0) {
    read_record_carefully(name, record);
    return;
  }
  read_open_record(fd, status, record, name);
}

bool read_record_if_there(const char* name, std::span<char> record) {
  const std::string path = name;
  OpenedClientFile opened = open_client_file(path, O_RDONLY, false, ClientFileKind::records, path);
  if (opened.error != 0) fail(opened.error, name);
  if (opened.fd < 0) return false;
  read_open_record(opened.fd, opened.status, record, name);
  return true;
}

std::string read_record(const std::string& name, std::size_t length) {
  std::string record(length, '\0');
  read_record(name.c_str(), record);
  return record;
}

int get_int16(const std::string& record, std::size_t offset) { return int16_at(record.data() + offset); }

float get_float(const std::string& record, std::size_t offset) { return float_at(record.data() + offset); }
