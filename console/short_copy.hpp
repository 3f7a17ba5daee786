#pragma once

#include <cstddef>
#include <cstring>

// A copy of a few characters whose count is known only at run time, such as
// the blank field of a picture for every field of a screen: the library's
// copy for any length is a call and a choice of method each time, where a
// text of at most 32 characters takes two fixed-size moves, overlapping
// where the text is shorter than both. Every byte read and written lies
// within the `count` characters.
inline void copy_short(char* to, const char* from, std::size_t count) {
  if (count >= 16) {
    if (count > 32) {
      std::memcpy(to, from, count);
      return;
    }
    std::memcpy(to, from, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    // One to three: the first, the middle and the last, some of them the same.
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}
