#include "data/record_file.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "console/file_faults.hpp"
#include "data/open_record_file.hpp"
#include "data/stored_number.hpp"

namespace {

[[noreturn]] void fail(int error, const std::string& name) { throw file_fault(error, name); }

// Writes all of `bytes` through `put`, which writes some of what it is given
// `done` bytes in; 0, or the error that stopped it. A write that takes no
// bytes is a fault of the device (EIO), not a reason to try forever.
template <typename Put>
int write_fully(std::string_view bytes, Put put) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = put(bytes.substr(done), done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += std::size_t(n);
  }
  return 0;
}

// Writes all of `bytes` where the file stands; 0, or the error.
int write_all(int fd, std::string_view bytes) {
  return write_fully(bytes, [fd](std::string_view rest, std::size_t) { return ::write(fd, rest.data(), rest.size()); });
}

// Writes all of `bytes` at `offset`; 0, or the error.
int write_all_at(int fd, std::string_view bytes, off_t offset) {
  return write_fully(bytes, [fd, offset](std::string_view rest, std::size_t done) {
    return ::pwrite(fd, rest.data(), rest.size(), offset + off_t(done));
  });
}

// Copies everything after `offset` in `from` to the end of `to`; 0, or the
// error of the write that failed. A failed read is a fault of its own.
int copy_tail(int from, off_t offset, int to, const std::string& name) {
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t n = ::pread(from, buffer.data(), buffer.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, name);
    }
    if (n == 0) return 0;
    if (const int error = write_all(to, std::string_view(buffer.data(), std::size_t(n)))) return error;
    offset += n;
  }
}

// The file a name finally stands for: a symbolic link is followed to its
// target (which need not exist yet), so that a record saved through a link
// reaches the file it points to instead of replacing the link.
std::string final_target(const std::string& name) {
  std::string path = name;
  for (int hops = 0; hops < 40; ++hops) {
    std::array<char, PATH_MAX> link{};
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) {
      if (errno == EINVAL || errno == ENOENT) return path;  // not a link, or absent
      fail(errno, name);
    }
    const std::string points_to(link.data(), std::size_t(n));
    const auto slash = path.rfind('/');
    // A relative link is relative to the directory that holds it.
    path = points_to.front() == '/' || slash == std::string::npos ? points_to : path.substr(0, slash + 1) + points_to;
  }
  fail(ELOOP, name);
}

std::string directory_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A directory whose renames still wait for their flush to the disk, with the
// file last renamed in it (the one a failed flush is reported with).
using WaitingFlush = RecordSetFlush::Waiting;

// While a set of files is saved, the renames' directories are flushed once
// at its end instead of once a file.
std::vector<WaitingFlush>* waiting_flushes = nullptr;

// Makes the renames in a directory survive a power cut: a failure is a
// failed save, since the files may come back old after a crash. Some file
// systems cannot flush a directory at all; the records are on disk already,
// so that alone is no fault.
void flush_directory(const WaitingFlush& waiting) {
  const int fd = ::open(waiting.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (refused(errno)) return;  // a directory that may be written but not read
    fail(errno, waiting.name);
  }
  OpenFile directory(fd);
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) fail(errno, waiting.name);
}

void flush_after_rename(const std::string& directory, const std::string& name) {
  if (!waiting_flushes) return flush_directory({directory, name});
  for (WaitingFlush& waiting : *waiting_flushes) {
    if (waiting.directory == directory) {
      waiting.name = name;
      return;
    }
  }
  waiting_flushes->push_back({directory, name});
}

// Writes the record over the start of the open file, one write followed by
// a flush to the disk; the bytes after the record stay as they are. If the
// write stops half-way (a size limit, a full disk while the file grows),
// the old bytes are put back so that the file is not left torn.
void write_in_place(OpenFile& file, const struct stat& status, std::string_view record, const std::string& name) {
  std::string old_bytes(record.size(), '\0');
  old_bytes.resize(read_prefix(file.fd(), old_bytes, name.c_str()));
  if (const int error = write_all_at(file.fd(), record, 0)) {
    if (::ftruncate(file.fd(), status.st_size) == 0) write_all_at(file.fd(), old_bytes, 0);
    ::fsync(file.fd());
    fail(error, name);
  }
  if (::fsync(file.fd()) != 0) fail(errno, name);
  if (!file.close()) fail(errno, name);
}

enum class Replaced { yes, not_here };

// No room left for a second copy of the file, where the file itself still
// holds its blocks: it can be written in place.
bool out_of_space(int error) { return error == ENOSPC || error == EDQUOT; }

// A name beside the target that no other process is using.
std::string temporary_name(const std::string& target) {
  static unsigned long made = 0;
  return target + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
}

// A name that no other process takes for a file of its own: taken with
// O_EXCL, so two sessions saving at once never write, rename or remove each
// other's temporary. One left by a killed run, or by a process of another
// machine sharing the directory, is passed by. -1 with errno set on failure.
int create_named_temporary(const std::string& target, std::string& temporary) {
  for (int tries = 0; tries < 100; ++tries) {
    temporary = temporary_name(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Names the unnamed temporary beside the target, the same way; 0 or the error.
int name_temporary(int fd, const std::string& target, std::string& temporary) {
  const std::string open_file = "/proc/self/fd/" + std::to_string(fd);
  for (int tries = 0; tries < 100; ++tries) {
    temporary = temporary_name(target);
    if (::linkat(AT_FDCWD, open_file.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) {
      temporary.clear();
      return errno;
    }
  }
  temporary.clear();
  return EEXIST;
}

enum class Temporary { unnamed, named };

// Writes the record and the old file's bytes after it to a temporary file
// beside the target, then renames it over the target: a crash, a kill or a
// full disk in the middle leaves either the old file or the new one. The
// temporary is made without a name where the file system allows, so that a
// run killed while writing it leaves nothing behind, and named only for the
// rename. Where the directory takes no new file, the new file could not keep
// the old one's owner, or the disk has no room for a second copy, nothing
// is changed and the caller writes in place instead.
Replaced replace_file(int old_fd, const struct stat& status, const std::string& target, std::string_view record,
                      const std::string& name, Temporary kind) {
  std::string temporary;
  int fd = -1;
  if (kind == Temporary::unnamed) {
    fd = ::open(directory_of(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // A file system (or a system) without unnamed files: a named one.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
      return replace_file(old_fd, status, target, record, name, Temporary::named);
  } else {
    fd = create_named_temporary(target, temporary);
  }
  if (fd < 0) {
    if (refused(errno) || errno == EEXIST || out_of_space(errno)) return Replaced::not_here;
    fail(errno, name);
  }
  OpenFile file(fd);
  const auto discard = [&] {
    file.close();
    if (!temporary.empty()) ::unlink(temporary.c_str());
  };
  try {
    // Someone else's file in a shared directory stays theirs; if it cannot,
    // it is written in place rather than taken over.
    if ((status.st_uid != ::geteuid() || status.st_gid != ::getegid()) &&
        ::fchown(fd, status.st_uid, status.st_gid) != 0) {
      discard();
      return Replaced::not_here;
    }
    if (::fchmod(fd, status.st_mode & 07777) != 0) fail(errno, name);
    int error = write_all(fd, record);
    if (error == 0 && std::uintmax_t(status.st_size) > record.size())
      error = copy_tail(old_fd, off_t(record.size()), fd, name);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error == 0 && kind == Temporary::unnamed) {
      error = name_temporary(fd, target, temporary);
      if (error == ENOENT) {
        // No /proc to name an open file by: the record goes through a named
        // temporary instead.
        discard();
        return replace_file(old_fd, status, target, record, name, Temporary::named);
      }
    }
    if (error == 0 && !file.close()) error = errno;
    // No room, no right to name it, or no free name: the file is written
    // in place instead.
    if (out_of_space(error) || refused(error) || error == EEXIST) {
      discard();
      return Replaced::not_here;
    }
    if (error != 0) fail(error, name);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) fail(errno, name);
  } catch (...) {
    discard();
    throw;
  }
  flush_after_rename(directory_of(target), name);
  return Replaced::yes;
}

}  // namespace

RecordSetFlush::RecordSetFlush() : owner_(waiting_flushes == nullptr) {
  if (owner_) waiting_flushes = &waiting_;
}

RecordSetFlush::~RecordSetFlush() {
  if (!owner_) return;
  waiting_flushes = nullptr;
  // A set stopped by a fault: what was renamed goes to the disk as far as it
  // can; the fault already on its way is the one reported.
  for (const WaitingFlush& waiting : waiting_) {
    try {
      flush_directory(waiting);
    } catch (...) {
    }
  }
}

void RecordSetFlush::finish() {
  if (!owner_) return;
  waiting_flushes = nullptr;
  std::vector<WaitingFlush> waiting;
  waiting.swap(waiting_);
  for (const WaitingFlush& each : waiting) flush_directory(each);
}

void write_record(const std::string& name, std::string_view record) {
  const std::string target = final_target(name);
  const int fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) fail(errno, name);
  OpenFile file(fd);
  const struct stat status = regular_file_status(fd, name.c_str());
  // A file with a second name keeps both only when written in place.
  if (status.st_nlink == 1 && replace_file(fd, status, target, record, name, Temporary::unnamed) == Replaced::yes)
    return;
  write_in_place(file, status, record, name);
}

void check_record_writable(const std::string& name) {
  const std::string target = final_target(name);
  const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;
    fail(errno, name);
  }
  OpenFile file(fd);
  regular_file_status(fd, name.c_str());
}

void put_int16(std::string& record, std::size_t offset, std::size_t width, int value) {
  auto bits = std::uint16_t(std::int16_t(value));
  record[offset] = char(bits & 0xFF);
  record[offset + 1] = char(bits >> 8);
  for (std::size_t i = 2; i < width; ++i) record[offset + i] = ' ';
}

void put_float(std::string& record, std::size_t offset, std::size_t width, float value) {
  value = stored(value);  // no NaN or infinity ever reaches a file
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (std::size_t i = 0; i < 4; ++i) record[offset + i] = char((bits >> (8 * i)) & 0xFF);
  for (std::size_t i = 4; i < width; ++i) record[offset + i] = ' ';
}
