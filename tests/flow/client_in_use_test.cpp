// Whether another session has a client, told without taking anything: a
// session of another process, in its lock file or, where none could be
// made, in the folder itself; never this process's own; nothing once the
// holder has gone; and no wait on a lock file that is not a plain file.
// Every lock is taken in a forked process, since a process holds one
// client's lock for the rest of its life.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "flow/client_lock.hpp"
#include "support/scratch_dir.hpp"
#include "support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

// A session of another process: it takes the lock of the client in
// `folder` and holds it until the object goes.
class OtherSession {
 public:
  explicit OtherSession(int folder, bool unprivileged = false) {
    int ready[2];
    int done[2];
    if (::pipe(ready) != 0 || ::pipe(done) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(done[1]);
      char held = 'F';
      try {
        if (!unprivileged || drop_privileges()) held = lock_client_directory(folder) == ClientLock::held ? 'H' : 'U';
      } catch (...) {
      }
      if (::write(ready[1], &held, 1) != 1) ::_exit(1);
      char byte;
      while (::read(done[0], &byte, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char held = 0;
    if (::read(ready[0], &held, 1) != 1) held = 0;
    ::close(ready[0]);
    held_ = held == 'H';
    done_ = done[1];
  }
  ~OtherSession() { leave(); }
  OtherSession(const OtherSession&) = delete;
  OtherSession& operator=(const OtherSession&) = delete;

  bool held() const { return held_; }
  void leave() {
    if (done_ < 0) return;
    ::close(done_);
    done_ = -1;
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  int done_ = -1;
  bool held_ = false;
};

class ClientInUse : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(client_);
    folder_ = ::open(client_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder_, 0);
  }
  void TearDown() override { ::close(folder_); }

  ScratchDir dir_;
  fs::path client_ = dir_.path() / "client";
  int folder_ = -1;
};

TEST_F(ClientInUse, AnotherSessionsLockShowsUntilItLeaves) {
  EXPECT_FALSE(client_in_use(folder_));
  OtherSession other(folder_);
  ASSERT_TRUE(other.held());
  EXPECT_TRUE(client_in_use(folder_));
  // Looking took nothing: the holder still has the client, and a second
  // session finds it in use.
  EXPECT_FALSE(OtherSession(folder_).held());
  EXPECT_TRUE(client_in_use(folder_));
  other.leave();
  EXPECT_FALSE(client_in_use(folder_));
  EXPECT_TRUE(OtherSession(folder_).held());
}

TEST_F(ClientInUse, ASessionThatLockedTheFolderItselfShows) {
  // A folder the other session may search but not write (it runs as
  // nobody where the test runs as root): no lock file can be made, so it
  // locks the folder.
  ::chmod(client_.c_str(), 0555);
  OtherSession other(folder_, true);
  ASSERT_TRUE(other.held());
  ASSERT_FALSE(fs::exists(client_ / "OPNS.LCK"));
  EXPECT_TRUE(client_in_use(folder_));
  other.leave();
  EXPECT_FALSE(client_in_use(folder_));
}

TEST_F(ClientInUse, ThisProcesssOwnLockDoesNotCount) {
  const int folder = folder_;
  const std::string seen = run_in_child([folder] {
    if (lock_client_directory(folder) != ClientLock::held) return std::string("not held");
    return std::string(client_in_use(folder) ? "in use" : "free");
  });
  EXPECT_EQ(seen, "free");
}

TEST_F(ClientInUse, ALockFileThatIsNoPlainFileIsNoLockAndIsNotWaitedFor) {
  ASSERT_EQ(::mkfifo((client_ / "OPNS.LCK").c_str(), 0600), 0);
  EXPECT_FALSE(client_in_use(folder_));
}

}  // namespace
