// A client folder shared with other users of the machine: every session,
// whoever opens the folder, meets the same lock; a user who may only read
// the folder cannot take it; a descriptor handed down from a shell is no
// lock. Real processes of the built module as real users: the attacker is
// the user 65534, the victims root and another user.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "faults/fault_run.hpp"
#include "support/live_program.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

constexpr uid_t root = 0;
constexpr uid_t attacker = 65534;
constexpr uid_t colleague = 4242;
// A user who writes the colleague's folder only as a member of its group.
constexpr uid_t group_member = 4343;
constexpr gid_t advisers = 4444;

const std::string options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";
const std::string in_use_screen =
    "\f\n\n\nTHIS CLIENT IS IN USE BY ANOTHER SESSION\n\n"
    "WHEN IT HAS LEFT, 1 TRIES AGAIN. JUST PRESS RETURN TO LEAVE.\n\n"
    "TYPE OPTION DESIRED AND PRESS RETURN:.. ";
const std::string lock_refused = "Permission denied (OPNS.LCK)\nHit any key to return to system\n";

std::string user_name(uid_t user) {
  return user == root ? "root" : user == attacker ? "the attacker" : "a colleague";
}

bool become(uid_t user) {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(user, user, user) == 0 && ::setresuid(user, user, user) == 0;
}

// The module and a stub RETIRE beside it, where every user reaches them,
// run as any user.
class SharedPrograms {
 public:
  explicit SharedPrograms(const fs::path& dir) : folder_(dir / "programs") {
    install_stub_program(folder_, "RETIRE", stub_menu_program);
    ::chmod(folder_.c_str(), 0755);
    module_ = program_beside_stub(RETPLAN_EXECUTABLE, folder_, "RETIRE");
  }
  ProgramLaunch module_as(uid_t user) const {
    ProgramLaunch launch;
    launch.stub_name.clear();
    launch.executable = module_;
    if (user == root) return launch;
    const std::string id = std::to_string(user);
    launch.executable = "/usr/bin/setpriv";
    launch.arguments = {"--reuid=" + id, "--regid=" + id, "--clear-groups", module_};
    return launch;
  }
  // The same as a user whose own group is theirs alone, also in `group`.
  ProgramLaunch module_as_member(uid_t user, gid_t group) const {
    ProgramLaunch launch = module_as(user);
    launch.arguments = {"--reuid=" + std::to_string(user), "--regid=" + std::to_string(user),
                        "--groups=" + std::to_string(group), module_};
    return launch;
  }
  // The module started by a shell that first runs `shell_line`.
  ProgramLaunch module_after(const std::string& shell_line) const {
    ProgramLaunch launch;
    launch.stub_name.clear();
    launch.executable = "/bin/sh";
    launch.arguments = {"-c", shell_line + "; exec \"$0\"", module_};
    return launch;
  }

 private:
  fs::path folder_;
  std::string module_;
};

// A saved client in `folder`, its files and the folder made `owner`'s.
void make_client(const fs::path& folder, uid_t owner, mode_t folder_mode, mode_t file_mode) {
  fs::create_directory(folder);
  // Written by a process of its own, which holds this folder and no other.
  const std::string written = run_in_child([&] {
    fs::current_path(folder);
    Session s;
    s.client.current_age = 55;
    s.current.retirement_age = 62;
    s.current.desired_income = 5500;
    save_regular_client(s);
    return std::string("saved");
  });
  if (written != "saved") throw std::runtime_error(written);
  for (const auto& entry : fs::directory_iterator(folder)) {
    ::chown(entry.path().c_str(), owner, owner);
    ::chmod(entry.path().c_str(), file_mode);
  }
  ::chown(folder.c_str(), owner, owner);
  ::chmod(folder.c_str(), folder_mode);
}

std::map<std::string, std::string> client_files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != "OPNS.LCK") files[entry.path().filename()] = file_bytes(entry.path());
  return files;
}

// A process of `user` that opens each of `paths` for reading and takes an
// exclusive lock on it where it can, and holds what it got until it goes:
// "L" locked, "o" opened but not locked, "-" not opened, one per path.
class LockHolder {
 public:
  LockHolder(uid_t user, const std::vector<fs::path>& paths) {
    int report[2];
    if (::pipe(report) != 0 || ::pipe(hold_) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(report[0]);
      ::close(hold_[1]);
      std::string got;
      if (!become(user)) ::_exit(127);
      for (const auto& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
        got += fd < 0 ? "-" : ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "L" : "o";
      }
      if (::write(report[1], got.data(), got.size()) != ssize_t(got.size())) ::_exit(127);
      char byte;
      while (::read(hold_[0], &byte, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(report[1]);
    ::close(hold_[0]);
    char buffer[16];
    const ssize_t n = ::read(report[0], buffer, sizeof buffer);
    ::close(report[0]);
    got_ = n > 0 ? std::string(buffer, std::size_t(n)) : "(no report)";
  }
  ~LockHolder() {
    ::close(hold_[1]);
    ::waitpid(pid_, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  const std::string& got() const { return got_; }

 private:
  pid_t pid_ = -1;
  int hold_[2] = {-1, -1};
  std::string got_;
};

class SharedFolderLock : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "sessions of other users need root to start them";
    if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv";
    ::chmod(dir_.path().c_str(), 0755);
  }
  // The lock file that a session of `launch`, which leaves at once, made
  // in the client's folder.
  struct stat lock_file_made_by(const ProgramLaunch& launch) {
    const ProgramResult run = run_program(client_, "3\n", launch);
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    struct stat lock {};
    EXPECT_EQ(::stat((client_ / "OPNS.LCK").c_str(), &lock), 0);
    return lock;
  }
  ScratchDir scratch_;
  // Where every user reaches, whatever TMPDIR lets others do.
  ReachableFolder dir_{scratch_.path(), "-shared", false};
  SharedPrograms programs_{dir_.path()};
  const fs::path client_ = dir_.path() / "client";
};

// The owner's session gets in whatever a user who may read the folder (and
// not write it) holds: the folder itself, or the lock file where an earlier
// umask let others read it. The reader's own session is refused and writes
// nothing.
TEST_F(SharedFolderLock, AReaderOfTheFolderCannotLockItsAdvisersOut) {
  struct Case {
    uid_t owner;
    const char* lock_file;  // "none", or the mode an earlier session left it with
  } cases[] = {{root, "none"}, {colleague, "none"}, {colleague, "0644"}, {root, "0644"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(user_name(c.owner) + "'s folder, lock file " + c.lock_file);
    fs::remove_all(client_);
    make_client(client_, c.owner, 0755, 0644);
    if (std::string(c.lock_file) != "none") {
      write_file(client_ / "OPNS.LCK", "");
      ::chown((client_ / "OPNS.LCK").c_str(), c.owner, c.owner);
      ::chmod((client_ / "OPNS.LCK").c_str(), 0644);
      // The owner's next session closes it to readers.
      const ProgramResult earlier = run_program(client_, "3\n", programs_.module_as(c.owner));
      ASSERT_EQ(earlier.exit_status, 0) << earlier.errors;
    }
    LockHolder reader(attacker, {client_, client_ / "OPNS.LCK"});
    EXPECT_EQ(reader.got().substr(1), "-") << "the reader opened the lock file";

    LiveProgram owner(client_, programs_.module_as(c.owner), "owner");
    ASSERT_TRUE(owner.read_until(options_prompt)) << owner.screen();
    EXPECT_EQ(owner.screen().find("IN USE"), std::string::npos);

    const auto before = client_files(client_);
    const ProgramResult readers_session = run_program(client_, "3\n", programs_.module_as(attacker));
    EXPECT_EQ(readers_session.exit_status, 1);
    EXPECT_EQ(readers_session.screen, lock_refused + "3\n");
    EXPECT_EQ(readers_session.errors, "Permission denied (OPNS.LCK)\n");
    EXPECT_EQ(client_files(client_), before);
    owner.type("3\n");
    EXPECT_EQ(owner.finish().exit_status, 0);
    EXPECT_EQ(fs::status(client_ / "OPNS.LCK").permissions(), fs::perms(0600));
  }
}

// A folder that others may search, and maybe write, but not list: every
// pair of sessions meets one lock, so the second is turned away - told the
// client is in use where it may write the folder, refused at the lock where
// it may not. The client's files take writes from anyone, so that a session
// that got in could save over the other's.
TEST_F(SharedFolderLock, FoldersOthersMaySearchButNotReadHaveOneSessionAtATime) {
  const mode_t modes[] = {0711, 0701, 0733, 01733};
  const std::pair<uid_t, uid_t> pairs[] = {
      {colleague, colleague}, {attacker, attacker}, {colleague, attacker}, {attacker, colleague}, {root, attacker}};
  for (const mode_t mode : modes) {
    for (const auto& [first_user, second_user] : pairs) {
      char mode_text[8];
      std::snprintf(mode_text, sizeof mode_text, "%04o", unsigned(mode));
      SCOPED_TRACE(std::string("folder ") + mode_text + " of a colleague, " + user_name(first_user) + " then " +
                   user_name(second_user));
      fs::remove_all(client_);
      make_client(client_, colleague, mode, 0666);
      const auto may_write = [&](uid_t user) { return user != attacker || (mode & S_IWOTH) != 0; };
      LiveProgram first(client_, programs_.module_as(first_user), "first");
      if (!may_write(first_user)) {
        const ProgramResult refused = first.finish();
        EXPECT_EQ(refused.exit_status, 1);
        EXPECT_EQ(refused.screen, lock_refused);
        continue;
      }
      ASSERT_TRUE(first.read_until(options_prompt)) << first.screen();
      const ProgramResult second = run_program(client_, "", programs_.module_as(second_user));
      EXPECT_EQ(second.exit_status, 1);
      EXPECT_EQ(second.screen, may_write(second_user) ? in_use_screen + "\f" : lock_refused);
      first.type("3\n");
      EXPECT_EQ(first.finish().exit_status, 0);
    }
  }
}

// The folder's owner may open the lock file to advisers who write the
// client's files but not the folder: then they too meet the one lock.
TEST_F(SharedFolderLock, ALockFileOpenedToAdvisersWhoMayNotWriteTheFolder) {
  make_client(client_, colleague, 0711, 0666);
  write_file(client_ / "OPNS.LCK", "");
  ::chmod((client_ / "OPNS.LCK").c_str(), 0666);
  LiveProgram first(client_, programs_.module_as(attacker), "first");
  ASSERT_TRUE(first.read_until(options_prompt)) << first.screen();
  for (const uid_t user : {attacker, colleague, root}) {
    SCOPED_TRACE(user_name(user));
    const ProgramResult second = run_program(client_, "", programs_.module_as(user));
    EXPECT_EQ(second.exit_status, 1);
    EXPECT_EQ(second.screen, in_use_screen + "\f");
  }
  first.type("3\n");
  EXPECT_EQ(first.finish().exit_status, 0);
  EXPECT_EQ(fs::status(client_ / "OPNS.LCK").permissions(), fs::perms(0666));
}

// Root's session in an adviser's folder leaves a lock file that the
// adviser can open: the adviser's next session gets in, the attacker's not.
TEST_F(SharedFolderLock, ALockFileMadeByRootIsTheFolderOwners) {
  make_client(client_, colleague, 0755, 0644);
  const struct stat lock = lock_file_made_by(programs_.module_as(root));
  EXPECT_EQ(lock.st_uid, colleague);
  EXPECT_EQ(lock.st_mode & 07777, 0600u);
  const ProgramResult by_colleague = run_program(client_, "3\n", programs_.module_as(colleague));
  EXPECT_EQ(by_colleague.exit_status, 0) << by_colleague.errors;
  EXPECT_EQ(by_colleague.screen.find("IN USE"), std::string::npos);
  EXPECT_EQ(run_program(client_, "3\n", programs_.module_as(attacker)).screen, lock_refused + "3\n");
}

// A folder the advisers share through its group, which does not hand its
// group on to new files: the lock file the first adviser makes is the
// folder's group's all the same, so the next adviser meets the lock
// instead of being refused at it.
TEST_F(SharedFolderLock, ALockFileInAGroupsFolderIsTheGroups) {
  make_client(client_, colleague, 0770, 0666);
  ::chown(client_.c_str(), colleague, advisers);
  const struct stat lock = lock_file_made_by(programs_.module_as_member(group_member, advisers));
  EXPECT_EQ(lock.st_gid, advisers);
  EXPECT_EQ(lock.st_mode & 07777, 0660u);
  LiveProgram first(client_, programs_.module_as_member(colleague, advisers), "first");
  ASSERT_TRUE(first.read_until(options_prompt)) << first.screen();
  const ProgramResult second = run_program(client_, "", programs_.module_as_member(group_member, advisers));
  EXPECT_EQ(second.exit_status, 1);
  EXPECT_EQ(second.screen, in_use_screen + "\f");
  first.type("3\n");
  EXPECT_EQ(first.finish().exit_status, 0);
}

// What stands in the lock file's place that is no plain file is refused at
// once, nothing is made or changed through it, and the session does not get
// in.
TEST_F(SharedFolderLock, ALockFileThatIsNoPlainFileKeepsEverySessionOut) {
  const fs::path secret = dir_.path() / "secret";
  const fs::path nowhere = dir_.path() / "nowhere";
  struct Case {
    const char* planted;
    std::string fault;
  } cases[] = {
      {"a link to the victim's file", "Too many symbolic links (OPNS.LCK)"},
      {"a link to nowhere", "Too many symbolic links (OPNS.LCK)"},
      {"a FIFO", "Not a regular file (OPNS.LCK)"},
      {"a folder", "Not a regular file (OPNS.LCK)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planted);
    fs::remove_all(client_);
    make_client(client_, root, 01777, 0644);
    write_file(secret, "secret\n");
    ::chmod(secret.c_str(), 0600);
    const fs::path lock = client_ / "OPNS.LCK";
    const std::string planted = c.planted;
    if (planted == "a link to the victim's file") fs::create_symlink(secret, lock);
    if (planted == "a link to nowhere") fs::create_symlink(nowhere, lock);
    if (planted == "a FIFO") ::mkfifo(lock.c_str(), 0666);
    if (planted == "a folder") fs::create_directory(lock);
    const auto before = client_files(client_);
    const ProgramResult run = run_program(client_, "3\n", programs_.module_as(root));
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.screen, c.fault + "\nHit any key to return to system\n3\n");
    EXPECT_EQ(client_files(client_), before);
    EXPECT_EQ(file_bytes(secret), "secret\n");
    EXPECT_EQ(fs::status(secret).permissions(), fs::perms(0600));
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
  }
}

// The same folder, its lock file made by its owner, who is not of its
// group: the file cannot be the folder's group's, and those of the owner's
// own group, who may only read the folder, may open it no more than anyone
// else may.
TEST_F(SharedFolderLock, ALockFileThatCannotBeTheFoldersGroupsIsOpenToNoOtherGroup) {
  make_client(client_, colleague, 0775, 0666);
  ::chown(client_.c_str(), colleague, advisers);
  const struct stat lock = lock_file_made_by(programs_.module_as(colleague));
  EXPECT_EQ(lock.st_gid, colleague);
  EXPECT_EQ(lock.st_mode & 07777, 0600u);
}

// A lock file that is a second name of another file, as a colleague who
// may write the folder can make one (where the system lets users link to
// files of others): it serves as the lock, but the session changes nothing
// of the file through it - not the mode that closes an own lock file to its
// readers.
TEST_F(SharedFolderLock, ALockFileWithASecondNameIsNotChangedThroughIt) {
  make_client(client_, root, 01777, 0644);
  const fs::path victims = dir_.path() / "victims-file";
  write_file(victims, "for all to read\n");
  ::chmod(victims.c_str(), 0644);
  fs::create_hard_link(victims, client_ / "OPNS.LCK");
  const ProgramResult run = run_program(client_, "3\n", programs_.module_as(root));
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(fs::status(victims).permissions(), fs::perms(0644));
  EXPECT_EQ(file_bytes(victims), "for all to read\n");
}

// In a folder that takes no new file, where the folder itself is locked,
// the lock still goes with the session from RETIRE to the module and back.
TEST_F(SharedFolderLock, TheFoldersOwnLockGoesWithTheHandOver) {
  make_client(client_, root, 0555, 0666);
  // Where the user 65534 reaches them, whatever TMPDIR is.
  const ReachableFolder programs(dir_.path(), "-session", false);
  const std::string real_retire = reachable_copy_of(RETIRE_EXECUTABLE, programs.path());
  const std::string module = reachable_copy_of(RETPLAN_EXECUTABLE, programs.path());
  ProgramLaunch launch;
  launch.stub_name.clear();
  launch.executable = "/usr/bin/setpriv";
  launch.arguments = {"--reuid=65534", "--regid=65534", "--clear-groups", real_retire};
  LiveProgram session(client_, launch, "session");
  session.type("1\n");
  ASSERT_TRUE(session.read_until(options_prompt)) << session.screen();
  const ProgramResult other = run_program(client_, "", programs_.module_as(attacker));
  EXPECT_EQ(other.screen, in_use_screen + "\f");
  session.type("3\n5\n");
  const ProgramResult result = session.finish();
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.screen.find("IN USE"), std::string::npos) << result.screen;
  EXPECT_FALSE(fs::exists(client_ / "OPNS.LCK"));
}

// The lock file opened once by a shell (`exec 9<>OPNS.LCK`) and named in
// the variable, then two sessions started from that shell: the same open
// file in both, so a lock taken through it would let both in.
TEST_F(SharedFolderLock, ADescriptorInheritedByTwoSessionsIsNoLock) {
  // 9 as a shell would take it, or the next number free in this process
  // (where earlier tests of the same run keep descriptors open).
  int number = 9;
  while (::fcntl(number, F_GETFD) >= 0) ++number;
  const std::string shown = std::to_string(number);
  const std::string values[] = {shown, shown + ":" + std::to_string(::getpid())};
  for (const std::string& value : values) {
    SCOPED_TRACE("VORNA_CLIENT_LOCK=" + value);
    fs::remove_all(client_);
    make_client(client_, root, 0755, 0644);
    const int lock_file = ::open((client_ / "OPNS.LCK").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::dup2(lock_file, number), number);
    ::close(lock_file);
    ProgramLaunch launch = programs_.module_as(root);
    launch.environment = {"VORNA_CLIENT_LOCK=" + value};
    LiveProgram first(client_, launch, "first");
    ASSERT_TRUE(first.read_until(options_prompt)) << first.screen();
    const ProgramResult second = run_program(client_, "", launch);
    ::close(number);
    EXPECT_EQ(second.exit_status, 1);
    EXPECT_EQ(second.screen, in_use_screen + "\f");
    first.type("3\n");
    EXPECT_EQ(first.finish().exit_status, 0);
  }
}

// While one session has the client, another started with a descriptor of
// its own on the lock file (`exec 7<>OPNS.LCK`), or with any odd value,
// is turned away like any other: no value lets anyone in. "$$" is the
// session's own process, which the shell's exec keeps.
TEST_F(SharedFolderLock, NoValueOfTheVariableLetsASecondSessionIn) {
  make_client(client_, root, 0755, 0644);
  LiveProgram first(client_, programs_.module_as(root), "first");
  ASSERT_TRUE(first.read_until(options_prompt)) << first.screen();
  const std::string values[] = {"7",     "7:$$",  "",      "x",     "9",      "-7",  "7:",        ":$$",
                                "7:x",   "0:$$",  "1:$$",  "2:$$",  "9:$$",   "3:1", "+7:$$",     " 7:$$",
                                "7:$$x", "7:+$$", "7:-$$", "7:$$:", "07:0$$", "7 ",  "99999999999:$$"};
  for (const std::string& value : values) {
    SCOPED_TRACE("VORNA_CLIENT_LOCK=" + value);
    const ProgramResult second = run_program(
        client_, "", programs_.module_after("exec 7<>OPNS.LCK 9<.; export VORNA_CLIENT_LOCK=\"" + value + "\""));
    EXPECT_EQ(second.exit_status, 1) << second.errors;
    EXPECT_EQ(second.screen, in_use_screen + "\f");
  }
  first.type("3\n");
  EXPECT_EQ(first.finish().exit_status, 0);
}

}  // namespace
