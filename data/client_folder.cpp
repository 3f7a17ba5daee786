#include "data/client_folder.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct HeldFolder {
  int fd = -1;
  bool readable = false;
  int error = 0;  // why it could not be opened
};

// "." is the process's own working directory, not a name looked up in a
// parent folder, so opening it cannot be redirected by a rename elsewhere.
HeldFolder open_working_directory() {
  HeldFolder held;
  held.fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (held.fd >= 0) {
    held.readable = true;
  } else {
    held.fd = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (held.fd < 0) held.error = errno;
  }
  // Above the standard descriptors, so that a program started with one of
  // them closed never reads or writes the folder through it.
  if (held.fd >= 0 && held.fd <= 2) {
    const int moved = ::fcntl(held.fd, F_DUPFD_CLOEXEC, 3);
    if (moved < 0) held.error = errno;
    ::close(held.fd);
    held.fd = moved;
  }
  return held;
}

bool same_folder(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

struct Hold {
  HeldFolder folder;
  struct stat status {};
};

Hold& hold() {
  static Hold held = [] {
    Hold first;
    first.folder = open_working_directory();
    if (first.folder.fd >= 0) ::fstat(first.folder.fd, &first.status);
    return first;
  }();
  return held;
}

// The working directory can change only by the program's own chdir (the
// menu program moving to another client's folder, a test moving to a new
// scratch folder): then the new one is held. A folder renamed, moved or
// replaced by someone else changes nothing here, since "." is the folder
// itself, not its name. The folder held before stays open: a lock taken
// on it must not go with a close.
const HeldFolder& held_folder() {
  Hold& held = hold();
  struct stat now {};
  if (held.folder.fd >= 0 && ::stat(".", &now) == 0 && !same_folder(now, held.status)) {
    held.folder = open_working_directory();
    if (held.folder.fd >= 0) ::fstat(held.folder.fd, &held.status);
  }
  return held.folder;
}

}  // namespace

int client_folder() {
  LastHeldFolder::fd_ = held_folder().fd;
  return LastHeldFolder::fd_;
}

bool client_folder_readable() { return held_folder().readable; }

int client_folder_error() { return held_folder().error; }
