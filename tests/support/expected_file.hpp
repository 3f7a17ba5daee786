#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.hpp"
#include "support/test_file.hpp"

// Whether this run brings the expected files up to date instead of
// checking against them: RETPLAN_UPDATE_EXPECTED=1, as
// scripts/update-expected.sh sets it after a deliberate change of a screen
// or a page.
inline bool updating_expected_files() {
  const char* update = std::getenv("RETPLAN_UPDATE_EXPECTED");
  return update != nullptr && std::strcmp(update, "1") == 0;
}

// The lines an expected file beside the tests holds (`below_tests`, as for
// test_file). When the run brings the files up to date, the file is first
// written with `actual`'s lines, each ended by a line end, so that the
// check that follows passes and `git diff` shows what changed.
inline std::string expected_file_text(const std::string& below_tests, const std::vector<std::string>& actual) {
  const std::filesystem::path file = test_file(below_tests);
  if (updating_expected_files()) {
    std::string text;
    for (const std::string& line : actual) text += line + "\n";
    write_file(file, text);
  }
  return file_bytes(file);
}
