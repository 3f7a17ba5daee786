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

// The working directory can change only by the program's own chdir (the
// menu program moving to another client's folder, a test moving to a new
// scratch folder): then the new one is held. A folder renamed, moved or
// replaced by someone else changes nothing here, since "." is the folder
// itself, not its name. The folder held before stays open: a lock taken
// on it must not go with a close.
const HeldFolder& held_folder() {
  static HeldFolder held = open_working_directory();
  static struct stat held_status = [] {
    struct stat status {};
    if (held.fd >= 0) ::fstat(held.fd, &status);
    return status;
  }();
  struct stat now {};
  if (::stat(".", &now) == 0 && held.fd >= 0 && !same_folder(now, held_status)) {
    held = open_working_directory();
    if (held.fd >= 0) ::fstat(held.fd, &held_status);
  }
  return held;
}

}  // namespace

int client_folder() { return held_folder().fd; }

bool client_folder_readable() { return held_folder().readable; }

int client_folder_error() { return held_folder().error; }
