// The floor program: for every line typed, the module screen's bytes for
// that answer made by hand into one buffer (bench/screen_floor.hpp) and sent
// with one write(). What a module screen round trip cannot go below.
//
//   floor_screen            the demonstration client
//   floor_screen regular    the saved sample client in regular mode: every
//                           answer also reads each of its files once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "screen_floor.hpp"

namespace {

// One open, one read and one close a file: the least a reload can do.
bool read_files() {
  char record[128];
  for (const char* name : screen_floor::regular_files) {
    const int fd = ::open(name, O_RDONLY);
    if (fd < 0 || ::read(fd, record, sizeof record) < 0) return false;
    ::close(fd);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool regular = argc > 1 && std::strcmp(argv[1], "regular") == 0;
  const screen_floor::Screen& screen = regular ? screen_floor::regular : screen_floor::demonstration;
  char line[256];
  char bytes[screen_floor::most_bytes];
  while (std::fgets(line, sizeof line, stdin)) {
    if (regular && !read_files()) return 1;
    const std::size_t size = screen_floor::format(bytes, line, screen);
    if (::write(STDOUT_FILENO, bytes, size) != ssize_t(size)) return 1;
  }
  return 0;
}
