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
#include "data/client_file.hpp"
#include "data/open_record_file.hpp"
#include "data/stored_number.hpp"

namespace {

[[noreturn]] void fail(int error, const std::string& name) { throw file_fault(error, name); }
[[noreturn]] void fail(const char* text, const std::string& name) { throw file_fault(text, name); }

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

// Copies what `from` holds from `offset` up to `end` (the length it had
// when it was looked at: a file that someone makes grow meanwhile is not
// followed) to the end of `to`; 0, or the error of the write that failed.
// A failed read is a fault of its own.
int copy_tail(int from, off_t offset, off_t end, int to, const std::string& name) {
  std::array<char, 65536> buffer;
  while (offset < end) {
    const std::size_t wanted = std::min(buffer.size(), std::size_t(end - offset));
    const ssize_t n = ::pread(from, buffer.data(), wanted, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, name);
    }
    if (n == 0) return 0;
    if (const int error = write_all(to, std::string_view(buffer.data(), std::size_t(n)))) return error;
    offset += n;
  }
  return 0;
}

// A save copies at most this much of what a file holds after its record
// (nothing the module writes; an older version's or another program's
// bytes). A longer tail is kept by writing the record in place instead:
// a file grown (or made sparse) to gigabytes by someone sharing the folder
// must not make every save copy, and allocate, all of it.
constexpr std::uintmax_t most_tail_copied = 64 * 1024;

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
  const int fd = ::openat(waiting.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (refused(errno)) return;  // a directory that may be written but not read
    fail(errno, waiting.name);
  }
  OpenFile directory(fd);
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) fail(errno, waiting.name);
}

void close_waiting(std::vector<WaitingFlush>& waiting) {
  for (WaitingFlush& each : waiting) {
    if (each.folder >= 0) ::close(each.folder);
    each.folder = -1;
  }
}

void flush_after_rename(int folder, const std::string& name) {
  struct stat status {};
  if (::fstat(folder, &status) != 0) fail(errno, name);
  if (!waiting_flushes) return flush_directory({folder, status.st_dev, status.st_ino, name});
  for (WaitingFlush& waiting : *waiting_flushes) {
    if (waiting.device == status.st_dev && waiting.inode == status.st_ino) {
      waiting.name = name;
      return;
    }
  }
  // Its own descriptor: the folder a link led to is closed when the file is.
  const int held = ::fcntl(folder, F_DUPFD_CLOEXEC, 3);
  if (held < 0) fail(errno, name);
  waiting_flushes->push_back({held, status.st_dev, status.st_ino, name});
}

// Writes the record over the start of the open file, one write followed by
// a flush to the disk; the bytes after the record stay as they are. If the
// write stops half-way (a size limit, a full disk while the file grows),
// the old bytes are put back so that the file is not left torn. A flush
// that fails after the write is reported as such: the file holds the new
// record, which the disk did not confirm.
void write_in_place(OpenFile& file, const struct stat& status, std::string_view record, const std::string& name) {
  std::string old_bytes(record.size(), '\0');
  old_bytes.resize(read_prefix(file.fd(), old_bytes, name.c_str()));
  if (const int error = write_all_at(file.fd(), record, 0)) {
    if (::ftruncate(file.fd(), status.st_size) == 0) write_all_at(file.fd(), old_bytes, 0);
    ::fsync(file.fd());
    fail(error, name);
  }
  if (::fsync(file.fd()) != 0) throw UnconfirmedRecord(file_fault(errno, name));
  if (!file.close()) throw UnconfirmedRecord(file_fault(errno, name));
}

enum class Replaced { yes, not_here };

// No room left for a second copy of the file, where the file itself still
// holds its blocks: it can be written in place.
bool out_of_space(int error) { return error == ENOSPC || error == EDQUOT; }

// A name beside the target that no other process is using.
std::string temporary_name(const std::string& target) {
  static unsigned long made = 0;
  return target + std::string(temporary_infix) + std::to_string(::getpid()) + "-" + std::to_string(++made);
}

// A name that no other process takes for a file of its own: taken with
// O_EXCL, so two sessions saving at once never write, rename or remove each
// other's temporary. One left by a killed run, or by a process of another
// machine sharing the directory, is passed by. -1 with errno set on failure.
int create_named_temporary(int folder, const std::string& target, std::string& temporary, mode_t mode) {
  for (int tries = 0; tries < 100; ++tries) {
    temporary = temporary_name(target);
    const int fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Gives the unnamed file `fd` the name `as` in `folder`; 0 or the error
// (EEXIST when the name is taken: a name is never replaced this way).
int link_unnamed(int fd, int folder, const std::string& as) {
  const std::string open_file = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, open_file.c_str(), folder, as.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno;
}

// Names the unnamed temporary beside the target, the same way; 0 or the error.
int name_temporary(int fd, int folder, const std::string& target, std::string& temporary) {
  for (int tries = 0; tries < 100; ++tries) {
    temporary = temporary_name(target);
    const int error = link_unnamed(fd, folder, temporary);
    if (error == 0) return 0;
    if (error != EEXIST) {
      temporary.clear();
      return error;
    }
  }
  temporary.clear();
  return EEXIST;
}

enum class Temporary { unnamed, named };

// An unnamed file in `folder` (made for the file system to name later), or
// -1 with errno set; EOPNOTSUPP where the file system has none.
int open_unnamed(int folder, mode_t mode) {
  const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  // A file system (or a system) without unnamed files.
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) errno = EOPNOTSUPP;
  return fd;
}

// Writes the record and the old file's bytes after it to a temporary file
// beside the target, then renames it over the target: a crash, a kill or a
// full disk in the middle leaves either the old file or the new one. The
// temporary is made without a name where the file system allows, so that a
// run killed while writing it leaves nothing behind, and named only for the
// rename. Where the directory takes no new file, the new file could not keep
// the old one's owner, or the disk has no room for a second copy, nothing
// is changed and the caller writes in place instead.
Replaced replace_file(int old_fd, const struct stat& status, int folder, const std::string& target,
                      std::string_view record, const std::string& name, Temporary kind) {
  std::string temporary;
  int fd = -1;
  if (kind == Temporary::unnamed) {
    fd = open_unnamed(folder, 0600);
    if (fd < 0 && errno == EOPNOTSUPP) return replace_file(old_fd, status, folder, target, record, name, Temporary::named);
  } else {
    fd = create_named_temporary(folder, target, temporary, 0600);
  }
  if (fd < 0) {
    if (refused(errno) || errno == EEXIST || out_of_space(errno)) return Replaced::not_here;
    fail(errno, name);
  }
  OpenFile file(fd);
  const auto discard = [&] {
    file.close();
    if (!temporary.empty()) ::unlinkat(folder, temporary.c_str(), 0);
  };
  try {
    // Someone else's file in a shared directory stays theirs; if it cannot,
    // it is written in place rather than taken over.
    if ((status.st_uid != ::geteuid() || status.st_gid != ::getegid()) &&
        ::fchown(fd, status.st_uid, status.st_gid) != 0) {
      discard();
      return Replaced::not_here;
    }
    // The old file's permissions, whatever the umask: a file the adviser
    // made private stays private, one shared with the office stays shared.
    if (::fchmod(fd, status.st_mode & 07777) != 0) fail(errno, name);
    int error = write_all(fd, record);
    if (error == 0 && std::uintmax_t(status.st_size) > record.size())
      error = copy_tail(old_fd, off_t(record.size()), status.st_size, fd, name);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error == 0 && kind == Temporary::unnamed) {
      error = name_temporary(fd, folder, target, temporary);
      if (error == ENOENT) {
        // No /proc to name an open file by: the record goes through a named
        // temporary instead.
        discard();
        return replace_file(old_fd, status, folder, target, record, name, Temporary::named);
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
    // The name itself is replaced, whatever stands there now: a link
    // swapped in since the look is replaced, never written through.
    if (::renameat(folder, temporary.c_str(), folder, target.c_str()) != 0) fail(errno, name);
  } catch (...) {
    discard();
    throw;
  }
  flush_after_rename(folder, name);
  return Replaced::yes;
}

// Writes the whole record to a new file and flushes it; 0 or the error.
int write_new(int fd, std::string_view record) {
  if (const int error = write_all(fd, record)) return error;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Gives the named temporary the name `target`, which must still be free;
// 0 or the error (EEXIST when something stands there now).
int install_new_name(int folder, const std::string& temporary, const std::string& target) {
  if (::renameat2(folder, temporary.c_str(), folder, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  // A file system that cannot rename without replacing: a second name,
  // which can only be new, then the temporary's name goes.
  if (::linkat(folder, temporary.c_str(), folder, target.c_str(), 0) != 0) return errno;
  ::unlinkat(folder, temporary.c_str(), 0);
  return 0;
}

enum class Created { yes, name_taken, not_unnamed };

// The record in an unnamed file, named `target` once it is whole.
Created create_unnamed(int folder, const std::string& target, std::string_view record, const std::string& name) {
  const int fd = open_unnamed(folder, client_file_mode);
  if (fd < 0) {
    if (errno == EOPNOTSUPP) return Created::not_unnamed;
    fail(errno, name);
  }
  OpenFile file(fd);
  int error = write_new(fd, record);
  if (error == 0) error = link_unnamed(fd, folder, target);
  // No /proc to name an open file by.
  if (error == ENOENT) return Created::not_unnamed;
  if (error == EEXIST) return Created::name_taken;
  if (error == 0 && !file.close()) error = errno;
  if (error != 0) fail(error, name);
  return Created::yes;
}

// The same through a named temporary, for a file system without unnamed files.
Created create_named(int folder, const std::string& target, std::string_view record, const std::string& name) {
  std::string temporary;
  const int fd = create_named_temporary(folder, target, temporary, client_file_mode);
  if (fd < 0) fail(errno, name);
  OpenFile file(fd);
  int error = write_new(fd, record);
  if (error == 0 && !file.close()) error = errno;
  if (error == 0) error = install_new_name(folder, temporary, target);
  if (error != 0) {
    file.close();
    ::unlinkat(folder, temporary.c_str(), 0);
    if (error == EEXIST) return Created::name_taken;
    fail(error, name);
  }
  return Created::yes;
}

// Makes a new file that holds the record, where no file stands: written
// whole and flushed before it takes the name, so a write that fails leaves
// no file at all (not an empty one), and taken with a name that must still
// be free, so that nothing put there since the look is replaced. The file
// is made for the user and the group only (0660 before the umask). False
// when the name was taken meanwhile: the caller looks again.
bool create_file(int folder, const std::string& target, std::string_view record, const std::string& name) {
  Created created = create_unnamed(folder, target, record, name);
  if (created == Created::not_unnamed) created = create_named(folder, target, record, name);
  if (created == Created::name_taken) return false;
  flush_after_rename(folder, name);
  return true;
}

// The file a name of the client stands for, open for writing, or fd -1
// when it is absent (and may be made).
OpenedClientFile open_for_writing(const std::string& name) {
  OpenedClientFile opened = open_client_file(name, O_RDWR, false, ClientFileKind::records, name);
  if (opened.error != 0) fail(opened.error, name);
  // Nothing is made through a link: a link's missing target stays missing.
  if (opened.fd < 0 && opened.place.through_link) fail(ENOENT, name);
  return opened;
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
  close_waiting(waiting_);
}

void RecordSetFlush::finish() {
  if (!owner_) return;
  waiting_flushes = nullptr;
  std::vector<WaitingFlush> waiting;
  waiting.swap(waiting_);
  try {
    for (const WaitingFlush& each : waiting) flush_directory(each);
  } catch (...) {
    close_waiting(waiting);
    throw;
  }
  close_waiting(waiting);
}

void write_record(const std::string& name, std::string_view record) {
  for (int look = 0; look < 4; ++look) {
    OpenedClientFile opened = open_for_writing(name);
    const int folder = opened.place.folder.fd();
    if (opened.fd < 0) {
      if (create_file(folder, opened.place.name, record, name)) return;
      continue;  // a name put there since the look: looked at again
    }
    OpenFile file(opened.fd);
    const struct stat& status = opened.status;
    // A file with a second name keeps both only when written in place, and
    // so does a file with a long tail after its record.
    const bool short_tail = std::uintmax_t(status.st_size) <= record.size() + most_tail_copied;
    if (status.st_nlink == 1 && short_tail &&
        replace_file(opened.fd, status, folder, opened.place.name, record, name, Temporary::unnamed) == Replaced::yes)
      return;
    write_in_place(file, status, record, name);
    return;
  }
  fail(not_the_clients_own_file, name);
}

void check_record_writable(const std::string& name) {
  OpenedClientFile opened = open_for_writing(name);
  if (opened.fd >= 0) ::close(opened.fd);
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
