#include "data/client_folder.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct HeldFolder {
  int fd = -1;
  bool readable = false;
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
  }
  // Above the standard descriptors, so that a program started with one of
  // them closed never reads or writes the folder through it.
  if (held.fd >= 0 && held.fd <= 2) {
    const int moved = ::fcntl(held.fd, F_DUPFD_CLOEXEC, 3);
    ::close(held.fd);
    held.fd = moved;
  }
  return held;
}

const HeldFolder& held_folder() {
  static const HeldFolder held = open_working_directory();
  return held;
}

}  // namespace

int client_folder() { return held_folder().fd; }

bool client_folder_readable() { return held_folder().readable; }
