// Client directories as advisers keep them, and what befalls a run in them:
// a shared directory that takes no new file, a write-protected file, a file
// size limit, and the adviser breaking off at a prompt.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "data/data_records.hpp"
#include "faults/fault_run.hpp"
#include "flow/control_file.hpp"
#include "support/program_run.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"
#include "support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

const char* const client_files[] = {"OPNS.CTR", "RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT"};
const std::string options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";
const std::string leaving_notice = "-----  RETURNING TO MAIN MENU, WAIT FOR NEW SCREEN  -----";

// A regular run's control file and a client's saved set.
void make_client() {
  Session s = client_of_50();
  s.current.before_tax_yield = 8;
  s.current.inflation_rate = 4;
  save_regular_client(s);
}

std::map<std::string, std::string> client_bytes() {
  std::map<std::string, std::string> bytes;
  for (const char* name : client_files) bytes[name] = file_bytes(name);
  return bytes;
}

// The client's names: the lock file, made by the first session and never
// removed, is left out.
std::set<std::string> names_here() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
  names.erase("OPNS.LCK");
  return names;
}

TEST(AdviserDirectory, SharedDirectoryThatTakesNoNewFileStillSavesAndLeaves) {
  ScratchDir dir;
  make_client();
  // The first save of a new client: empty files, so every record differs.
  for (const char* name : client_files) {
    if (std::string(name) != "OPNS.CTR") write_file(name, "");
    ::chmod(name, 0666);
  }
  const auto names = names_here();
  ::chmod(".", 0555);
  RunOptions options;
  options.unprivileged = true;
  const ProgramResult result = run_program(dir.path(), "5\n", options);
  ::chmod(".", 0755);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_NE(result.screen.find("\f\n\n\n" + leaving_notice + "\n"), std::string::npos) << result.screen;
  const std::uintmax_t lengths[] = {44, 108, 84, 80, 60};
  for (int file = 1; file <= 5; ++file) EXPECT_EQ(fs::file_size(data_file_name(file)), lengths[file - 1]);
  EXPECT_EQ(file_bytes("OPNS.CTR").substr(17, 4), hex_bytes("03 00 20 20"));
  EXPECT_EQ(names_here(), names);
}

// The data files alone, without the control file that leaving rewrites.
std::map<std::string, std::string> data_bytes() {
  std::map<std::string, std::string> bytes = client_bytes();
  bytes.erase("OPNS.CTR");
  return bytes;
}

// A failed save keeps the work: the fault is shown, and the module screen
// comes back for another try or a leave with 3.
TEST(AdviserDirectory, WriteProtectedDataFileStopsTheSaveAndTheModuleScreenComesBack) {
  ScratchDir dir;
  make_client();
  for (const char* name : client_files) ::chmod(name, 0666);
  ::chmod("RET3.DAT", 0444);
  ::chmod(".", 0777);  // the rename would be allowed: the protection alone refuses
  const auto before = data_bytes();
  auto names = names_here();
  names.insert("RETIRE.RAN");  // left with 3: the stub menu program's mark
  RunOptions options;
  options.unprivileged = true;
  // Desired income 6000 (H3), edit complete, the save; a key after the
  // fault, and out with 3.
  const ProgramResult result = run_program(dir.path(), "2\nH3\n6000\n\n\n2\n5\n\n3\n", options);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_NE(result.screen.find("SAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN\n"
                               "Permission denied (RET3.DAT)\n"
                               "3 AT THE MODULE SCREEN LEAVES WITHOUT SAVING\n"
                               "Hit any key to continue\n\n\f"),
            std::string::npos)
      << result.screen;
  // Back at the module screen, and from there out with 3.
  EXPECT_NE(result.screen.find(options_prompt + "3\n"), std::string::npos) << result.screen;
  // The protection is found before any file is written: RET2.DAT, first of
  // the save, does not take the edit beside the old RET3.DAT.
  EXPECT_EQ(data_bytes(), before);
  EXPECT_EQ(file_bytes("OPNS.CTR").substr(17, 4), hex_bytes("03 00 20 20"));
  EXPECT_EQ(names_here(), names);
}

TEST(AdviserDirectory, FileSizeLimitStopsTheSaveWithTheOldFilesWhole) {
  ScratchDir dir;
  make_client();
  write_file("RET1.DAT", "");
  write_file("RET2.DAT", "");  // 108 bytes would pass the limit
  const auto before = data_bytes();
  auto names = names_here();
  names.insert("RETIRE.RAN");  // left with 3: the stub menu program's mark
  RunOptions options;
  options.file_size_limit = 100;
  options.screen_file = "/dev/null";  // the limit is for the files the module writes
  const ProgramResult result = run_program(dir.path(), "5\n\n3\n", options);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(data_bytes(), before);
  EXPECT_EQ(names_here(), names);
}

// A small file system of its own, filled up or mounted read-only: mounted
// in a child with a mount namespace of its own, so nothing outside the test
// ever sees it. The keyboard ends at the options prompt the fault returns to.
TEST(AdviserDirectory, FullOrReadOnlyDiskStopsTheSaveWithTheOldFilesWholeAndTheWorkKept) {
  struct Case {
    const char* name;
    bool read_only;
    const char* fault;
  } cases[] = {
      {"a full disk", false, "Disk full (RET2.DAT)"},
      // Not "Permission denied": no change of permissions would help.
      {"a read-only file system", true, "Read-only file system (RET2.DAT)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    fs::create_directory("small");
    const std::string outcome = run_in_child([&] {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("tmpfs", "small", "tmpfs", 0, "size=64k") != 0) {
        return std::string("no file system of its own");
      }
      fs::current_path("small");
      make_client();
      write_file("RET2.DAT", "");  // 108 bytes to find room for
      if (c.read_only) {
        if (::mount(nullptr, fs::current_path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
          return std::string("no file system of its own");
        }
      } else {
        const int filler = ::open("FILLER", O_WRONLY | O_CREAT, 0644);
        const std::string block(512, 'x');
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        ::write(filler, "x", 1);
        ::fsync(filler);
        ::close(filler);
      }
      const auto before = client_bytes();
      const auto names = names_here();
      const ProgramResult result = run_program(fs::current_path(), "5\n\n", RunOptions{});
      std::string seen = std::to_string(result.exit_status) + " " + result.errors;
      const std::string shown = std::string("SAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN\n") + c.fault +
                                "\n3 AT THE MODULE SCREEN LEAVES WITHOUT SAVING\nHit any key to continue\n\n\f";
      seen += result.screen.find(shown) != std::string::npos ? "fault shown, " : "no fault shown, ";
      seen += client_bytes() == before ? "files as they were" : "files changed";
      if (names_here() != names) seen += ", temporary left";
      return seen;
    });
    if (outcome == "no file system of its own") GTEST_SKIP() << "this machine allows no mount namespace";
    // Back at the options prompt with nothing more typed.
    EXPECT_EQ(outcome, "1 Input past end in run_options_menu\nfault shown, files as they were");
  }
}

// The same full disk, where every file of the client already holds its
// blocks: there is no room for a second copy of a file, so the records are
// written in place and the session's edit reaches the disk.
TEST(AdviserDirectory, FullDiskWhereTheFilesHoldTheirBlocksStillSaves) {
  ScratchDir dir;
  fs::create_directory("small");
  const std::string outcome = run_in_child([] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "small", "tmpfs", 0, "size=64k") != 0) {
      return std::string("no file system of its own");
    }
    fs::current_path("small");
    make_client();
    const int filler = ::open("FILLER", O_WRONLY | O_CREAT, 0644);
    const std::string block(512, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    while (::write(filler, "x", 1) > 0) {
    }
    ::fsync(filler);
    ::close(filler);
    auto names = names_here();
    names.insert("RETIRE.RAN");  // the stub menu program's mark
    // Desired income 6000 (H3), edit complete, then the save.
    const ProgramResult result = run_program(fs::current_path(), "2\nH3\n6000\n\n\n2\n5\n");
    std::string seen = std::to_string(result.exit_status) + " " + result.errors;
    seen += file_bytes("RET2.DAT").substr(18, 4) == hex_bytes("00 80 BB 45") ? "edit saved" : "edit lost";
    for (const auto& name : names_here()) {
      if (!names.contains(name)) seen += ", left behind: " + name;
    }
    return seen;
  });
  if (outcome == "no file system of its own") GTEST_SKIP() << "this machine allows no mount namespace";
  EXPECT_EQ(outcome, "0 edit saved");
}

// The module waiting at a prompt, its keyboard a pipe held open by the test.
class WaitingRun {
 public:
  explicit WaitingRun(const fs::path& dir)
      : output_(dir.parent_path() / (dir.filename().string() + "-screen")),
        tools_(dir.parent_path() / (dir.filename().string() + "-tools")) {
    const auto bin = install_stub_menu_program(tools_);
    const std::string module = program_beside_stub(RETPLAN_EXECUTABLE, bin, "RETIRE");
    int keyboard[2];
    if (::pipe(keyboard) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
      ::dup2(keyboard[0], 0);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::close(keyboard[1]);
      const std::string path = "PATH=" + bin.string();  // the stub alone
      char* argv[] = {const_cast<char*>("retplan"), nullptr};
      char* envp[] = {const_cast<char*>(path.c_str()), nullptr};
      ::execve(module.c_str(), argv, envp);
      ::_exit(127);
    }
    ::close(keyboard[0]);
    keyboard_ = keyboard[1];
  }
  ~WaitingRun() {
    if (keyboard_ >= 0) ::close(keyboard_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    // Beside the client's directory, which the scratch directory's own
    // clean-up does not reach.
    std::error_code ignored;
    fs::remove(output_, ignored);
    fs::remove_all(tools_, ignored);
  }

  // Waits until the screen ends with the `count`th showing of `prompt`;
  // false if the run ended first or never got there.
  bool wait_for(const std::string& prompt, int count) {
    for (int look = 0; look < 6000; ++look) {
      const std::string screen = file_bytes(output_);
      int shown = 0;
      for (auto at = screen.find(prompt); at != std::string::npos; at = screen.find(prompt, at + 1)) ++shown;
      if (shown == count && screen.size() >= prompt.size() &&
          screen.compare(screen.size() - prompt.size(), prompt.size(), prompt) == 0) {
        return true;
      }
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  void type(const std::string& line) {
    if (::write(keyboard_, line.data(), line.size()) != ssize_t(line.size())) throw std::runtime_error("keyboard");
  }
  void signal_and_wait(int signal) {
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  fs::path output_;
  fs::path tools_;
  pid_t pid_ = -1;
  int keyboard_ = -1;
};

TEST(AdviserDirectory, InterruptOrHangUpAtAPromptLeavesEveryFileWhole) {
  for (int signal : {SIGINT, SIGHUP, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    ScratchDir dir;
    make_client();
    const auto before = client_bytes();
    const auto names = names_here();
    WaitingRun run(dir.path());
    ASSERT_TRUE(run.wait_for(options_prompt, 1));
    run.type("7\n");  // a reload, then the prompt again
    ASSERT_TRUE(run.wait_for(options_prompt, 2));
    run.signal_and_wait(signal);
    EXPECT_EQ(client_bytes(), before);
    EXPECT_EQ(names_here(), names);
  }
}

}  // namespace
