// The floor program: for every line typed, the module screen's bytes for
// that answer formatted with snprintf into one buffer and sent with one
// write(). What a module screen round trip cannot go below.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "screen_floor.hpp"

int main() {
  char line[256];
  char screen[4096];
  while (std::fgets(line, sizeof line, stdin)) {
    const int size = screen_floor::format(screen, sizeof screen, line, screen_floor::demonstration);
    if (size <= 0 || ::write(STDOUT_FILENO, screen, std::size_t(size)) != size) return 1;
  }
  return 0;
}
