// The book's clients as listed: in a book large enough that its folders are
// looked into by several threads, the same clients, in the same order, as
// one thread finds them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "office/book_folder.hpp"
#include "support/scratch_dir.hpp"
#include "support/test_file.hpp"

namespace {

namespace fs = std::filesystem;

TEST(BookFolder, ALargeBookIsListedWholeAndByNameWhateverTheThreads) {
  ScratchDir dir;
  const fs::path book = dir.path() / "book";
  fs::create_directories(book / "REVIEWS");
  fs::create_directories(book / ".hidden");
  write_file(book / ".hidden" / "OPNS.CTR", "");
  write_file(book / "a-plain-file", "");
  std::vector<std::string> expected;
  // Made in a scattered order; every fourth kind is no client at all.
  for (int i = 1999; i >= 0; --i) {
    char name[32];
    std::snprintf(name, sizeof name, "client-%04d", (i * 7919) % 2000);
    const fs::path folder = book / name;
    fs::create_directory(folder);
    switch (i % 4) {
      case 0: write_file(folder / "OPNS.CTR", ""); break;
      case 1: write_file(folder / "RET3.DAT", ""); break;
      case 2: write_file(folder / "NOTES.TXT", ""); break;  // not a client
      case 3: write_file(folder / "RETIRE.DAT", ""); break;
    }
    if (i % 4 != 2) expected.push_back(name);
  }
  fs::create_directory_symlink(book / "client-0001", book / "linked");
  expected.push_back("linked");
  std::sort(expected.begin(), expected.end());

  BookFolder opened;
  std::string reason;
  ASSERT_TRUE(open_book_folder(book.string(), opened, reason)) << reason;
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    const std::vector<BookEntry> listed = list_book_clients(opened, threads);
    std::vector<std::string> names;
    for (const BookEntry& entry : listed) {
      names.push_back(entry.name);
      EXPECT_EQ(entry.symbolic_link, entry.name == "linked") << entry.name;
    }
    EXPECT_EQ(names, expected);
  }
  close_book_folder(opened);
}

}  // namespace
