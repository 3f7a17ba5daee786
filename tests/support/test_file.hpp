#pragma once

#include <filesystem>
#include <string>

// A file kept beside the tests (an expected screen, page or record), found
// through the source folder that the build names, so that a test reads it
// whatever folder it runs in.
inline std::filesystem::path test_file(const std::string& below_tests) {
  return std::filesystem::path(RETPLAN_TESTS_FOLDER) / below_tests;
}
