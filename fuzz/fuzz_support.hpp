#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

// Shared by the fuzz targets: a private working directory for the files a
// target writes, and the check that no number text ever shows a NaN or an
// infinity.

// Works in a new directory of its own for the whole fuzzing process, and
// removes it when the process ends.
inline std::filesystem::path fuzz_directory;

inline void enter_scratch_directory() {
  if (!fuzz_directory.empty()) return;
  fuzz_directory = std::filesystem::temp_directory_path() / ("retplan-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(fuzz_directory);
  std::filesystem::current_path(fuzz_directory);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(fuzz_directory, ignored);
  });
}

// "nan" or "inf" standing as a word of its own, in any letter case: what a
// NaN or an infinity looks like when a number routine lets one through
// ("INFLATION" is not one).
inline bool shows_non_finite(std::string_view text) {
  auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  auto is_letter = [&](std::size_t i) { return i < text.size() && lower(text[i]) >= 'a' && lower(text[i]) <= 'z'; };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const std::string word{lower(text[i]), lower(text[i + 1]), lower(text[i + 2])};
    if ((word == "nan" || word == "inf") && (i == 0 || !is_letter(i - 1)) && !is_letter(i + 3)) return true;
  }
  return false;
}

// Stops the fuzzer with a message it records next to the input.
[[noreturn]] inline void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

// Reads from the front of the fuzzer's bytes.
struct FuzzBytes {
  const std::uint8_t* data;
  std::size_t size;

  std::string take(std::size_t n) {
    n = n < size ? n : size;
    std::string bytes(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return bytes;
  }
  std::uint32_t take_u32() {
    std::uint32_t value = 0;
    const std::string bytes = take(4);
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
  }
  std::string rest() { return take(size); }
};
