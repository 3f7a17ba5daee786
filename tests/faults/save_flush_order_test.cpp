// The order of a save's calls, as the fault library logs them: each file
// of the saved set is flushed to the disk after its last write and before
// it is renamed into place, and the client directory is flushed once for
// the whole set, after its last rename; the control file likewise.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "faults/fault_run.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct LoggedCall {
  std::string call;  // write, fsync, fsync-directory, rename
  unsigned long inode = 0;
  std::string name;  // a rename's new name
};

std::vector<LoggedCall> logged_calls(const fs::path& log) {
  std::vector<LoggedCall> calls;
  std::istringstream lines(file_bytes(log));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    LoggedCall call;
    fields >> call.call >> call.inode >> call.name;
    calls.push_back(call);
  }
  return calls;
}

// Where the one rename to `name` is in the log; the log's size when there
// is none or more than one.
std::size_t only_rename_to(const std::vector<LoggedCall>& calls, const std::string& name) {
  std::size_t found = calls.size();
  for (std::size_t at = 0; at < calls.size(); ++at) {
    if (calls[at].call != "rename" || calls[at].name != name) continue;
    if (found != calls.size()) return calls.size();
    found = at;
  }
  return found;
}

// Where the next rename (to `name`, or to any name when empty) after
// `after` is; the log's size when there is none.
std::size_t next_rename(const std::vector<LoggedCall>& calls, std::size_t after, const std::string& name = "") {
  for (std::size_t at = after + 1; at < calls.size(); ++at)
    if (calls[at].call == "rename" && (name.empty() || calls[at].name == name)) return at;
  return calls.size();
}

// Whether the file renamed at `rename` was flushed after its last write
// and before that rename.
bool flushed_before_rename(const std::vector<LoggedCall>& calls, std::size_t rename) {
  const unsigned long inode = calls[rename].inode;
  bool flushed = false;
  for (std::size_t at = 0; at < rename; ++at) {
    if (calls[at].inode != inode) continue;
    if (calls[at].call == "write") flushed = false;
    if (calls[at].call == "fsync") flushed = true;
  }
  return flushed;
}

std::size_t directory_flushes(const std::vector<LoggedCall>& calls, std::size_t from, std::size_t to) {
  return std::size_t(std::count_if(calls.begin() + long(from), calls.begin() + long(to),
                                   [](const LoggedCall& c) { return c.call == "fsync-directory"; }));
}

TEST(SaveFlushOrder, EachFileIsFlushedBeforeItsRenameAndTheDirectoryOnceAfterTheSet) {
  // Saved (answer 5), and the working copy of a visit to the help menus,
  // each a set of five files followed by the control file (which leaving
  // with 3 writes once more).
  struct Case {
    const char* what;
    std::string answers;
    std::vector<std::string> set;
  } cases[] = {
      {"save", "5\n", {"RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT"}},
      {"working copy", "2\n5\n\n3\n", {"RET6.DAT", "RET7.DAT", "RET8.DAT", "RET9.DAT", "RET10.DAT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    save_regular_client(client_of_50());
    const fs::path log = dir.path().parent_path() / (dir.path().filename().string() + "-calls");
    RunOptions options;
    options.preload = RETPLAN_WRITE_FAULTS;
    options.environment = {"RETPLAN_CALL_LOG=" + log.string(), "ASAN_OPTIONS=verify_asan_link_order=0"};
    const ProgramResult run = run_program(dir.path(), c.answers, options);
    const std::vector<LoggedCall> calls = logged_calls(log);
    fs::remove(log);
    ASSERT_FALSE(calls.empty()) << run.errors;

    // Every file the run renamed into place, the set's and the others.
    for (std::size_t at = 0; at < calls.size(); ++at) {
      if (calls[at].call == "rename") {
        EXPECT_TRUE(flushed_before_rename(calls, at)) << calls[at].name << " is renamed before it is flushed";
      }
    }
    std::size_t first = calls.size();
    std::size_t last = 0;
    for (const std::string& file : c.set) {
      const std::size_t at = only_rename_to(calls, file);
      ASSERT_LT(at, calls.size()) << file << " is not renamed into place once";
      first = std::min(first, at);
      last = std::max(last, at);
    }
    const std::size_t control = next_rename(calls, last, "OPNS.CTR");
    ASSERT_LT(control, calls.size()) << "no control file after the set";
    EXPECT_EQ(directory_flushes(calls, first, last), 0u) << "the directory is flushed within the set";
    EXPECT_EQ(directory_flushes(calls, last, control), 1u) << "the set's renames are not flushed once";
    EXPECT_EQ(directory_flushes(calls, control, next_rename(calls, control)), 1u)
        << "the control file's rename is not flushed once";
  }
}

}  // namespace
