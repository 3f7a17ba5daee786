#include "flow/package_programs.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/scratch_dir.hpp"

namespace {

void make_program(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  write_file(file, "#!/bin/sh\n");
  ::chmod(file.c_str(), 0755);
}

TEST(MenuProgram, FoundOnTheAbsoluteDirectoriesOfThePathInOrder) {
  ScratchDir dir;
  const auto first = dir.path() / "first";
  const auto second = dir.path() / "second";
  // Created in reverse of the search order, so creation order cannot explain the result.
  make_program(second / "RETIRE");
  make_program(first / "RETIRE");
  const std::string path = first.string() + ":" + second.string();
  EXPECT_EQ(find_menu_program(path.c_str(), ""), (first / "RETIRE").string());
}

TEST(MenuProgram, NeverTakenFromTheCurrentDirectoryImplicitly) {
  ScratchDir dir;
  make_program(dir.path() / "RETIRE");  // a client's data directory
  // An empty entry, a dot and a relative name all yield nothing, though RETIRE is in the scratch
  // directory.
  EXPECT_EQ(find_menu_program(":.:relative", ""), std::nullopt);
  EXPECT_EQ(find_menu_program(nullptr, ""), std::nullopt);
}

// A build tree hands over within itself and an installed package within
// its own folder: a program of the same name on PATH is not the one run.
TEST(MenuProgram, FoundBesideTheRunningProgramBeforeThePath) {
  ScratchDir dir;
  const auto own = dir.path() / "own";
  const auto planted = dir.path() / "planted";
  const auto empty = dir.path() / "empty";
  make_program(own / "RETIRE");
  make_program(planted / "RETIRE");
  struct Case {
    const char* what;
    std::string own_directory;
    std::string path;
    std::optional<std::string> found;
  } cases[] = {
      {"beside it and on the path", own, planted, own / "RETIRE"},
      {"beside it alone", own, empty, own / "RETIRE"},
      {"nothing beside it", empty, planted, planted / "RETIRE"},
      {"a relative own folder, no folder to search", "own", ":.", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(find_menu_program(c.path.c_str(), c.own_directory), c.found) << c.what;
}

TEST(MenuProgram, SkipsFilesThatCannotRun) {
  ScratchDir dir;
  const auto bin = dir.path() / "bin";
  // Directories normally carry execute permission, so a permission test alone would accept this
  // one.
  std::filesystem::create_directories(bin / "RETIRE");  // a directory of that name
  const std::string path = bin.string();
  EXPECT_EQ(find_menu_program(path.c_str(), ""), std::nullopt);
}

}  // namespace

namespace {

TEST(PackagePrograms, EachProgramIsFoundByItsOwnName) {
  ScratchDir dir;
  const auto bin = dir.path() / "bin";
  make_program(bin / "retplan");
  const std::string path = bin.string();
  EXPECT_EQ(find_package_program(module_program_name, path.c_str(), ""), (bin / "retplan").string());
  EXPECT_EQ(find_package_program(menu_program_name, path.c_str(), ""), std::nullopt);
  EXPECT_EQ(find_package_program(module_program_name, "/nonexistent", bin.string()), (bin / "retplan").string());
}

}  // namespace

namespace {

// The program taking this one's place gets the environment as it is, but
// for the lock: only the entry that hands over this process's own.
TEST(PackagePrograms, TheEnvironmentPassedOnHoldsOnlyTheLockHandedOver) {
  char path[] = "PATH=/usr/bin";
  char inherited[] = "VORNA_CLIENT_LOCK=9";
  char term[] = "TERM=xterm";
  char other[] = "VORNA_CLIENT_LOCKS=kept";
  char* environment[] = {path, inherited, term, other, nullptr};
  using Entries = std::vector<std::string>;
  EXPECT_EQ(environment_for_package_program(environment, "VORNA_CLIENT_LOCK=5:1234"),
            (Entries{"PATH=/usr/bin", "TERM=xterm", "VORNA_CLIENT_LOCKS=kept", "VORNA_CLIENT_LOCK=5:1234"}));
  EXPECT_EQ(environment_for_package_program(environment, std::nullopt),
            (Entries{"PATH=/usr/bin", "TERM=xterm", "VORNA_CLIENT_LOCKS=kept"}));
  EXPECT_EQ(environment_for_package_program(nullptr, std::nullopt), Entries{});
}

}  // namespace
