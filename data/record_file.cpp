#include "data/record_file.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/fatal_fault.hpp"
#include "data/stored_number.hpp"

void throw_file_fault(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: throw FatalFault("Disk full");
    case EACCES:
    case EPERM:
    case EROFS: throw FatalFault("Permission denied");
    case ENOENT: throw FatalFault("Path not found");
    default: throw FatalFault("Device I/O error");
  }
}

namespace {

[[noreturn]] void fail(int error) { throw_file_fault(error); }

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    bytes.remove_prefix(std::size_t(n));
  }
}

}  // namespace

std::string read_record(const std::string& name, std::size_t length) {
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(errno);
  std::string record(length, '\0');
  std::size_t got = 0;
  while (got < length) {
    ssize_t n = ::read(fd, record.data() + got, length - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      fail(error);
    }
    if (n == 0) break;  // a short file: the rest stays zero
    got += std::size_t(n);
  }
  ::close(fd);
  return record;
}

void write_record(const std::string& name, std::string_view record) {
  const std::string temporary = name + ".new";
  struct stat old_file {};
  const bool replacing = ::stat(name.c_str(), &old_file) == 0;
  // The rename would get round a write-protected file; refuse it as writing
  // into the file itself would.
  if (replacing && ::access(name.c_str(), W_OK) != 0) fail(errno);
  // A temporary left by a killed run goes first, so the record always lands
  // in a fresh file of its own and never through a link to somewhere else.
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) fail(errno);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) fail(errno);
  try {
    // The new file takes the old one's place, permissions included.
    if (replacing && ::fchmod(fd, old_file.st_mode & 07777) != 0) fail(errno);
    write_all(fd, record);
    if (::fsync(fd) != 0) fail(errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    fail(error);
  }
  if (std::rename(temporary.c_str(), name.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    fail(error);
  }
}

void put_int16(std::string& record, std::size_t offset, std::size_t width, int value) {
  auto bits = std::uint16_t(std::int16_t(value));
  record[offset] = char(bits & 0xFF);
  record[offset + 1] = char(bits >> 8);
  for (std::size_t i = 2; i < width; ++i) record[offset + i] = ' ';
}

int get_int16(const std::string& record, std::size_t offset) {
  auto bits = std::uint16_t(std::uint8_t(record[offset]) | (std::uint8_t(record[offset + 1]) << 8));
  return std::int16_t(bits);
}

void put_float(std::string& record, std::size_t offset, std::size_t width, float value) {
  value = stored(value);  // no NaN or infinity ever reaches a file
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (std::size_t i = 0; i < 4; ++i) record[offset + i] = char((bits >> (8 * i)) & 0xFF);
  for (std::size_t i = 4; i < width; ++i) record[offset + i] = ' ';
}

float get_float(const std::string& record, std::size_t offset) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) bits |= std::uint32_t(std::uint8_t(record[offset + i])) << (8 * i);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  // A file written elsewhere could hold a NaN or an infinity; keep them out.
  return stored(value);
}
