// The sign of a client in use, told without taking anything: a session
// of another process, in its lock file or, where none could be made, in
// the folder itself; never this process's own; nothing once the holder
// has gone; "cannot tell" where the lock file is closed to the one who
// looks; and no wait on a lock file that is not a plain file. Every lock
// is taken in a forked process, since a process holds one client's lock
// for the rest of its life.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "flow/client_lock.hpp"
#include "support/scratch_dir.hpp"
#include "support/test_file.hpp"
#include "support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

// What another process does with the client while the test looks.
enum class Holding {
  session,       // takes the client's lock as a session does
  flock_only,    // a flock on the lock file and nothing beside it
  reading_lock,  // a record lock for reading on the lock file, as a reader of it may put
  folder_read,   // a record lock for reading on the folder
};

// Another process holding the client in `folder` as `holding` says, until
// the object goes and kills it; unprivileged, it runs as nobody where the
// test runs as root.
class OtherProcess {
 public:
  explicit OtherProcess(int folder, Holding holding = Holding::session, bool unprivileged = false) {
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      char got = 'F';
      try {
        if (!unprivileged || drop_privileges()) got = take(folder, holding) ? 'H' : 'U';
      } catch (...) {
      }
      if (::write(ready[1], &got, 1) != 1) ::_exit(1);
      // Until it is killed, as a session may end.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char got = 0;
    if (::read(ready[0], &got, 1) != 1) got = 0;
    ::close(ready[0]);
    held_ = got == 'H';
  }
  ~OtherProcess() { leave(); }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  bool held() const { return held_; }
  void leave() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  static bool take(int folder, Holding holding) {
    if (holding == Holding::session) return lock_client_directory(folder) == ClientLock::held;
    if (holding == Holding::flock_only) {
      const int fd = ::openat(folder, "OPNS.LCK", O_RDWR | O_CREAT, 0600);
      return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    const int fd = holding == Holding::folder_read ? ::openat(folder, ".", O_RDONLY | O_DIRECTORY)
                                                   : ::openat(folder, "OPNS.LCK", O_RDONLY);
    struct flock whole {};
    whole.l_type = F_RDLCK;
    whole.l_whence = SEEK_SET;
    return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
  }

  pid_t pid_ = -1;
  bool held_ = false;
};

std::string said(SessionSign sign) {
  switch (sign) {
    case SessionSign::none: return "none";
    case SessionSign::held: return "held";
    case SessionSign::unknown: return "cannot tell";
  }
  return "?";
}

class ClientLockSign : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(client_);
    folder_ = ::open(client_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder_, 0);
  }
  void TearDown() override { ::close(folder_); }

  std::string sign() const { return said(held_by_another_session(folder_)); }
  // The same, looked at by a process of its own, as nobody where the test
  // runs as root; killed after five seconds, which an answer never takes.
  std::string sign_in_child(bool unprivileged) const {
    const int folder = folder_;
    return run_in_child(
        [folder] {
          ::alarm(5);
          return said(held_by_another_session(folder));
        },
        unprivileged);
  }

  ScratchDir dir_;
  fs::path client_ = dir_.path() / "client";
  int folder_ = -1;
};

TEST_F(ClientLockSign, AnotherSessionsSignShowsUntilItLeaves) {
  EXPECT_EQ(sign(), "none");
  OtherProcess other(folder_);
  ASSERT_TRUE(other.held());
  EXPECT_EQ(sign(), "held");
  // Looking took nothing: the holder still has the client, and a second
  // session finds it in use.
  EXPECT_FALSE(OtherProcess(folder_).held());
  EXPECT_EQ(sign(), "held");
  other.leave();
  EXPECT_EQ(sign(), "none");
  EXPECT_TRUE(OtherProcess(folder_).held());
}

// A look that tried for the lock would find this one taken; while it held
// the lock itself, it would keep a session starting then out.
TEST_F(ClientLockSign, ALookIsNoTryForTheLock) {
  OtherProcess flock_alone(folder_, Holding::flock_only);
  ASSERT_TRUE(flock_alone.held());
  EXPECT_EQ(sign(), "none");
  EXPECT_FALSE(OtherProcess(folder_).held());
}

TEST_F(ClientLockSign, ASessionThatLockedTheFolderItselfShows) {
  // A folder the other session may search but not write (it runs as
  // nobody where the test runs as root): no lock file can be made, so it
  // locks the folder.
  ::chmod(client_.c_str(), 0555);
  OtherProcess other(folder_, Holding::session, true);
  ASSERT_TRUE(other.held());
  ASSERT_FALSE(fs::exists(client_ / "OPNS.LCK"));
  EXPECT_EQ(sign(), "held");
  other.leave();
  EXPECT_EQ(sign(), "none");
}

// Sessions lock the lock file where there is one: a lock that someone who
// may only read the folder put on the folder is no session's.
TEST_F(ClientLockSign, AReadersLockOnTheFolderMarksNothingWhereTheLockFileIs) {
  write_file(client_ / "OPNS.LCK", "");
  OtherProcess reader(folder_, Holding::folder_read, true);
  ASSERT_TRUE(reader.held());
  EXPECT_EQ(sign(), "none");
}

TEST_F(ClientLockSign, ThisProcesssOwnLockDoesNotCount) {
  const int folder = folder_;
  const auto own_sign = [folder] {
    if (lock_client_directory(folder) != ClientLock::held) return std::string("not held");
    return said(held_by_another_session(folder));
  };
  EXPECT_EQ(run_in_child(own_sign), "none");
  fs::remove(client_ / "OPNS.LCK");
  // Where the session locked the folder itself.
  ::chmod(client_.c_str(), 0555);
  EXPECT_EQ(run_in_child(own_sign, true), "none");
}

// Someone who may read an old lock file puts a lock for reading on it: the
// session that comes after still puts its sign, and the sign stays when the
// reader goes.
TEST_F(ClientLockSign, AReaderOfTheLockFileDoesNotHideTheSession) {
  write_file(client_ / "OPNS.LCK", "");
  ::chmod((client_ / "OPNS.LCK").c_str(), 0644);
  OtherProcess reader(folder_, Holding::reading_lock, true);
  ASSERT_TRUE(reader.held());
  OtherProcess session(folder_);
  ASSERT_TRUE(session.held());
  reader.leave();
  EXPECT_EQ(sign(), "held");
}

TEST_F(ClientLockSign, ALockFileClosedToTheOneWhoLooksCannotTell) {
  OtherProcess session(folder_);
  ASSERT_TRUE(session.held());
  // Closed to nobody, and to its owner too where the test does not run as
  // root.
  ::chmod((client_ / "OPNS.LCK").c_str(), 0);
  EXPECT_EQ(sign_in_child(true), "cannot tell");
}

// A FIFO in the lock file's place keeps every session out, so whatever
// lock it carries is no session's; and it is not waited on.
TEST_F(ClientLockSign, ALockFileThatIsNoPlainFileIsNoSessionsAndIsNotWaitedFor) {
  ASSERT_EQ(::mkfifo((client_ / "OPNS.LCK").c_str(), 0600), 0);
  EXPECT_EQ(sign_in_child(false), "none");  // nobody has it open
  const int fifo = ::open((client_ / "OPNS.LCK").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fifo, 0);
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(fifo, F_OFD_SETLK, &whole), 0);
  EXPECT_EQ(sign_in_child(false), "none");
  ::close(fifo);
}

}  // namespace
