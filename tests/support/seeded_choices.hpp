#pragma once

#include <cstdint>

// A fixed sequence of choices from a seed, the same on every machine and
// library, for the long mixed runs that hold a fast path to a plain one:
// a failing seed repeats exactly.
class SeededChoices {
 public:
  explicit SeededChoices(std::uint32_t seed) : state_(seed) {}
  // A number from 0 to n - 1.
  int below(int n) {
    state_ = state_ * 1664525u + 1013904223u;
    return int((state_ >> 8) % std::uint32_t(n));
  }

 private:
  std::uint32_t state_;
};
