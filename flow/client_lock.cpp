#include "flow/client_lock.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The descriptor holding the lock. It stays open for the whole run. A lock
// taken with flock belongs to the open file, so the program of the package
// that takes this one's place holds it on: the descriptor is left open
// across that one exec, and closed in every other program started (a PDF
// maker that outlived a killed session would keep its client locked).
int held_descriptor = -1;

void close_on_exec(int fd, bool close) {
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, close ? flags | FD_CLOEXEC : flags & ~FD_CLOEXEC);
}

bool same_file(int fd, const char* name) {
  struct stat open_file {};
  struct stat named {};
  return ::fstat(fd, &open_file) == 0 && ::stat(name, &named) == 0 && open_file.st_dev == named.st_dev &&
         open_file.st_ino == named.st_ino;
}

// The descriptor named by the variable, when it is an open file of this
// very directory (or its lock file): a number left in the environment by
// something else is passed by.
int handed_over_descriptor() {
  const char* value = std::getenv(client_lock_variable);
  if (!value || *value == '\0') return -1;
  char* end = nullptr;
  const long number = std::strtol(value, &end, 10);
  if (*end != '\0' || number < 3 || number > 65535) return -1;
  const int fd = int(number);
  return same_file(fd, ".") || same_file(fd, client_lock_file_name) ? fd : -1;
}

enum class Attempt { locked, busy, cannot_lock };

// Never waits: a session that finds the client in use says so at once.
Attempt try_lock(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? Attempt::busy : Attempt::cannot_lock;
  }
  return Attempt::locked;
}

ClientLock hold(int fd) {
  held_descriptor = fd;
  close_on_exec(fd, true);
  ::setenv(client_lock_variable, std::to_string(fd).c_str(), 1);
  return ClientLock::held;
}

// Above the standard descriptors: one started closed would otherwise be
// taken by the lock, and the program taking this one's place would not know
// the number for the session's.
int above_standard(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = ::fcntl(fd, F_DUPFD, 3);
  ::close(fd);
  return moved;
}

// The lock file, created if need be; -1 when it can be neither opened nor made.
int open_lock_file() {
  // Any adviser sharing the directory must be able to open it for writing,
  // which a lock on a network file system asks for.
  int fd = ::open(client_lock_file_name, O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
  if (fd < 0) fd = ::open(client_lock_file_name, O_RDONLY | O_NOFOLLOW);
  return above_standard(fd);
}

}  // namespace

ClientLock lock_client_directory() {
  if (held_descriptor >= 0) return ClientLock::held;
  if (const int handed = handed_over_descriptor(); handed >= 0) {
    // Locking again through the same open file keeps the lock it has; it
    // only fails when the number was not the session's at all.
    switch (try_lock(handed)) {
      case Attempt::locked: return hold(handed);
      case Attempt::busy: return ClientLock::in_use;
      case Attempt::cannot_lock: break;
    }
  }
  // The directory itself: nothing is added to it, and a directory that
  // takes no new file is locked all the same.
  const int directory = above_standard(::open(".", O_RDONLY | O_DIRECTORY));
  if (directory >= 0) {
    switch (try_lock(directory)) {
      case Attempt::locked: return hold(directory);
      case Attempt::busy: ::close(directory); return ClientLock::in_use;
      case Attempt::cannot_lock: ::close(directory); break;
    }
  }
  const int file = open_lock_file();
  if (file < 0) return ClientLock::none;
  switch (try_lock(file)) {
    case Attempt::locked: return hold(file);
    case Attempt::busy: ::close(file); return ClientLock::in_use;
    case Attempt::cannot_lock: break;
  }
  ::close(file);
  return ClientLock::none;
}

void keep_client_lock_across_exec(bool keep) {
  if (held_descriptor >= 0) close_on_exec(held_descriptor, !keep);
}
