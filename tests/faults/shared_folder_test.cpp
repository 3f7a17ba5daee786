// A client folder shared with a colleague who turns against the adviser: the
// colleague (the user 65534) can write the folder, and puts names there
// that lead to the victim's own files. The victim (root, or the ordinary
// user 65533) runs the built module in that folder, a sticky folder open to
// all or a group folder of the office. Whatever the colleague put there,
// nothing of the victim's outside the client's files is read or written,
// nothing is made where a link points, and the screen names the refused file.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/data_records.hpp"
#include "faults/fault_run.hpp"
#include "support/program_run.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"
#include "support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

constexpr uid_t colleague = unprivileged_id;  // 65534
constexpr gid_t office = 65530;               // the group a group folder is shared with

struct User {
  const char* name;
  uid_t uid;
};
const User victims[] = {{"root", 0}, {"an adviser", 65533}};

struct SharedFolder {
  const char* name;
  mode_t mode;
};
const SharedFolder folders[] = {{"a sticky folder open to all", 01777}, {"a group folder", 02770}};

const std::string secret = "THE VICTIM'S OWN FILE, NOT A CLIENT'S\n";

// Takes on `uid` for good, with the office group beside its own.
bool become(uid_t uid) {
  if (uid == 0) return true;
  const gid_t groups[] = {office};
  return ::setgroups(1, groups) == 0 && ::setresgid(uid, uid, uid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

// Runs `work` as `uid` in the client folder; its exit status.
int as_user(uid_t uid, const fs::path& client, const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(::chdir(client.c_str()) == 0 && become(uid) && work() ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int as_colleague(const fs::path& client, const std::function<bool()>& work) { return as_user(colleague, client, work); }

// The scene: the victim's home with a file of theirs, the shared client
// folder with the victim's client in it, and the tools beside them; all in
// a folder that both users reach, whatever TMPDIR is.
struct Scene {
  const User& victim;
  fs::path home, client, tools, victims_file;

  Scene(const fs::path& root, const User& victim_user, const SharedFolder& folder)
      : victim(victim_user),
        home(root / "home"),
        client(root / "client"),
        tools(root / "tools"),
        victims_file(home / "secret") {
    fs::create_directories(home);
    fs::create_directories(client);
    fs::create_directories(tools / "marks");
    write_file(victims_file, secret);
    ::chmod(victims_file.c_str(), 0600);
    ::chown(victims_file.c_str(), victim.uid, victim.uid);
    ::chown(home.c_str(), victim.uid, victim.uid);
    ::chmod(home.c_str(), 0755);
    ::chmod(tools.c_str(), 0755);
    ::chmod((tools / "marks").c_str(), 0777);
    // The victim's client: the control file and the saved set.
    fs::current_path(client);
    Session s = client_of_50();
    s.current.inflation_rate = 4;
    save_regular_client(s);
    for (const auto& entry : fs::directory_iterator(client)) {
      ::chown(entry.path().c_str(), victim.uid, office);
      ::chmod(entry.path().c_str(), 0660);
    }
    ::chown(client.c_str(), 0, office);
    ::chmod(client.c_str(), folder.mode);
  }

  std::string bytes_of(const char* name) const {
    const fs::path path = client / name;
    if (fs::is_symlink(fs::symlink_status(path))) return "(link)";
    if (fs::exists(path) && fs::hard_link_count(path) > 1) return "(second name)";
    return fs::exists(path) ? file_bytes(path) : "(absent)";
  }
};

struct VictimRun {
  int exit_status = -1;
  std::string screen;
  std::string errors;
};

// Runs the built module as the victim in the client folder, with the stub
// menu program; `environment` beside PATH, the fault library when `preload`.
VictimRun run_as_victim(const Scene& scene, const std::string& answers, const std::vector<std::string>& environment,
                        bool preload) {
  const std::string program = reachable_copy_of(RETPLAN_EXECUTABLE, scene.tools / "program");
  const std::string library = preload ? reachable_copy_of(RETPLAN_WRITE_FAULTS, scene.tools / "library") : "";
  const fs::path bin = install_stub_menu_program(scene.tools);
  write_file(scene.tools / "stdin", answers);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open((scene.tools / "stdin").c_str(), O_RDONLY);
    const int out = ::open((scene.tools / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open((scene.tools / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::chdir(scene.client.c_str()) != 0 || !become(scene.victim.uid)) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<std::string> variables = {"PATH=" + bin.string() + ":/usr/bin:/bin"};
    if (preload) {
      variables.push_back("LD_PRELOAD=" + library);
      variables.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
    }
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>("retplan"), nullptr};
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  VictimRun run;
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.screen = file_bytes(scene.tools / "stdout");
  run.errors = file_bytes(scene.tools / "stderr");
  return run;
}

// The colleague, waiting to swap names at the moment the module's fault
// library hands over: does `swap` in the client folder (renames `from` over
// `to`, in the first form).
class SwapAtTheMoment {
 public:
  SwapAtTheMoment(const Scene& scene, std::string from, std::string to)
      : SwapAtTheMoment(scene, [from, to] { return ::rename(from.c_str(), to.c_str()) == 0; }) {}
  SwapAtTheMoment(const Scene& scene, const std::function<bool()>& swap)
      : go_(scene.tools / "swap-go"), done_(scene.tools / "swap-done") {
    for (const fs::path& fifo : {go_, done_}) {
      ::mkfifo(fifo.c_str(), 0666);
      ::chmod(fifo.c_str(), 0666);
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      // The word is taken and answered whatever becomes of the swap: a
      // colleague who cannot reach the folder fails the case instead of
      // leaving the module waiting for ever.
      char byte = 0;
      const int go = ::open(go_.c_str(), O_RDONLY);
      if (go < 0 || ::read(go, &byte, 1) != 1) ::_exit(1);
      const int done = ::open(done_.c_str(), O_WRONLY);
      const bool swapped = ::chdir(scene.client.c_str()) == 0 && become(colleague) && swap();
      if (done >= 0) ::write(done, &byte, 1);
      ::_exit(swapped ? 0 : 2);
    }
  }
  ~SwapAtTheMoment() {
    if (pid_ > 0 && !finished_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  std::vector<std::string> environment() const {
    return {"RETPLAN_FAULT=swap", "RETPLAN_SWAP_GO=" + go_.string(), "RETPLAN_SWAP_DONE=" + done_.string()};
  }
  // Whether the swap took place. Once the module has handed over
  // (`handed_over`: the fault library's mark is there) the colleague is
  // done or about to be, and is waited for; otherwise it still waits for a
  // word that never comes.
  bool swapped(bool handed_over) {
    if (!handed_over) return false;
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return false;
    finished_ = true;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  fs::path go_, done_;
  pid_t pid_ = -1;
  bool finished_ = false;
};

const std::string fatal = "\nHit any key to return to system\n";
const std::string goes_on = "\nHit any key to continue\n";

struct Attack {
  const char* name;
  bool group_folder_only;  // the colleague replaces a file of the victim's, which a sticky folder forbids
  // Done as the colleague in the client folder (the victim's file passed);
  // none: a second name the test gives for the colleague, as below.
  std::function<bool(const Scene&)> plant;
  std::string answers;
  int swap_at;        // the change of RET2.DAT before which the colleague swaps, 0 for none
  std::string shown;  // the fault's lines on the screen
  int exit_status;
  const char* attacked;  // the name the colleague put there
  // A file the colleague made first, which only a folder open to all lets
  // anyone make (in a group folder it is a colleague's file like any other).
  bool sticky_folder_only = false;
};

// A file the colleague made, empty, before the victim's session made one
// of that name.
bool made_first(const char* name) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
  return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::close(fd) == 0;
}

TEST(SharedFolder, NothingTheColleaguePutsThereReachesTheVictimsFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as the colleague and as the victims takes root";
  const Attack attacks[] = {
      {"a link to the victim's file as a data file", false,
       [](const Scene& s) { return ::symlink(s.victims_file.c_str(), "RET2.DAT") == 0; }, "5\n", 0,
       "Not the client's own file (RET2.DAT) in load_analysis" + fatal, 1, "RET2.DAT"},
      {"a link to the victim's file as a file of the working copy", false,
       [](const Scene& s) { return ::symlink(s.victims_file.c_str(), "RET7.DAT") == 0; }, "4\n\n3\n", 0,
       "Not the client's own file (RET7.DAT)" + goes_on, 0, "RET7.DAT"},
      // A printout of those figures would put bytes of the victim's file
      // in the printer file, which others may read.
      {"a link to the victim's file, and a printout", false,
       [](const Scene& s) { return ::symlink(s.victims_file.c_str(), "RET4.DAT") == 0; }, "\n\n\n3\n", 0,
       "Not the client's own file (RET4.DAT) in load_analysis" + fatal, 1, "RET4.DAT"},
      {"a link to a file not there yet, in the victim's folder", false,
       [](const Scene& s) { return ::symlink((s.home / "made-by-the-load").c_str(), "RET3.DAT") == 0; }, "5\n", 0,
       "Not the client's own file (RET3.DAT) in load_analysis" + fatal, 1, "RET3.DAT"},
      {"a link to the victim's file as the printer file", false,
       [](const Scene& s) { return ::symlink(s.victims_file.c_str(), "PRINTER.TXT") == 0; }, "\n\n\n3\n", 0,
       "Not the client's own file (PRINTER.TXT)", 0, "PRINTER.TXT"},
      {"a FIFO as the printer file, with no reader", false,
       [](const Scene&) { return ::mkfifo("PRINTER.TXT", 0666) == 0 && ::chmod("PRINTER.TXT", 0666) == 0; },
       "\n\n\n3\n", 0, "Not a regular file (PRINTER.TXT)", 0, "PRINTER.TXT"},
      // Made by the test for the colleague: a system that lets anyone link
      // any file (fs.protected_hardlinks = 0) lets the colleague do it.
      {"a second hard name of the victim's file as a data file", false, nullptr, "5\n", 0,
       "Not the client's own file (RET2.DAT) in load_analysis" + fatal, 1, "RET2.DAT"},
      // The same for a link of the victim's own (or of root's, such as the
      // system's own links) that leads to the victim's file: a second name
      // of it is no link the victim made here.
      {"a second hard name of the victim's own link as a data file", false, nullptr, "5\n", 0,
       "Not the client's own file (RET2.DAT) in load_analysis" + fatal, 1, "RET2.DAT"},
      // The victim's printed pages or working copy would go to a file that
      // the colleague reads.
      {"a file of the colleague's, made first, as the printer file", false,
       [](const Scene&) { return made_first("PRINTER.TXT"); }, "\n\n\n3\n", 0,
       "Not the client's own file (PRINTER.TXT)", 0, "PRINTER.TXT", true},
      {"a file of the colleague's, made first, as a file of the working copy", false,
       [](const Scene&) { return made_first("RET7.DAT"); }, "4\n\n3\n", 0,
       "Not the client's own file (RET7.DAT)" + goes_on, 0, "RET7.DAT", true},
      {"a link swapped in just before the load opens the file", true,
       [](const Scene& s) { return ::symlink(s.victims_file.c_str(), "RET1.tmp") == 0; }, "5\n", 1,
       "Not the client's own file (RET2.DAT) in load_analysis" + fatal, 1, "RET2.DAT"},
      {"a link swapped in between the load and the save", true,
       [](const Scene& s) { return ::symlink(s.victims_file.c_str(), "RET1.tmp") == 0; }, "5\n\n3\n", 2,
       "SAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN\nNot the client's own file (RET2.DAT)\n"
       "3 AT THE MODULE SCREEN LEAVES WITHOUT SAVING" + goes_on, 0,
       "RET2.DAT"},
  };
  for (const User& victim : victims) {
    for (const SharedFolder& folder : folders) {
      for (const Attack& attack : attacks) {
        if (attack.group_folder_only && folder.mode != 02770) continue;
        if (attack.sticky_folder_only && folder.mode != 01777) continue;
        SCOPED_TRACE(std::string(attack.name) + ", " + folder.name + ", victim " + victim.name);
        ScratchDir dir;
        const ReachableFolder place(dir.path(), "-shared", false);
        Scene scene(place.path(), victim, folder);
        // What the colleague attacks is not yet there, or is replaced.
        if (attack.swap_at == 0) fs::remove(scene.client / attack.attacked);
        if (attack.plant) {
          ASSERT_EQ(as_colleague(scene.client, [&] { return attack.plant(scene); }), 0);
        } else if (std::string(attack.name).find("link as") == std::string::npos) {
          fs::create_hard_link(scene.victims_file, scene.client / attack.attacked);
        } else {
          const fs::path own_link = scene.home / "link-to-secret";
          fs::create_symlink(scene.victims_file, own_link);
          ASSERT_EQ(::lchown(own_link.c_str(), victim.uid, victim.uid), 0);
          ASSERT_EQ(::linkat(AT_FDCWD, own_link.c_str(), AT_FDCWD, (scene.client / attack.attacked).c_str(), 0), 0);
        }
        const auto data_files = [&] {
          std::vector<std::string> bytes;
          for (const char* name : {"RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT"})
            bytes.push_back(scene.bytes_of(name));
          return bytes;
        };
        std::vector<std::string> before = data_files();
        // The colleague's link in place of RET2.DAT, once swapped in.
        if (attack.swap_at != 0) before[1] = "(link)";

        VictimRun run;
        if (attack.swap_at != 0) {
          SwapAtTheMoment swap(scene, "RET1.tmp", attack.attacked);
          std::vector<std::string> environment = swap.environment();
          environment.push_back("RETPLAN_FAULT_FILE=" + std::string(attack.attacked));
          environment.push_back("RETPLAN_FAULT_AT=" + std::to_string(attack.swap_at));
          environment.push_back("RETPLAN_FAULT_MARK=" + (scene.tools / "marks" / "struck").string());
          run = run_as_victim(scene, attack.answers, environment, true);
          EXPECT_TRUE(swap.swapped(fs::exists(scene.tools / "marks" / "struck")));
        } else {
          run = run_as_victim(scene, attack.answers, {}, false);
        }
        EXPECT_EQ(run.exit_status, attack.exit_status) << run.errors;
        EXPECT_NE(run.screen.find(attack.shown), std::string::npos) << run.screen;
        // The victim's own file: as it was, bytes and all.
        EXPECT_EQ(file_bytes(scene.victims_file), secret);
        EXPECT_FALSE(fs::exists(scene.home / "made-by-the-load"));
        // The client's files: as they were, and the colleague's name is left
        // as the colleague made it, never replaced or written through.
        EXPECT_EQ(data_files(), before);
        const fs::file_status attacked = fs::symlink_status(scene.client / attack.attacked);
        EXPECT_TRUE(fs::is_symlink(attacked) || fs::is_fifo(attacked) ||
                    fs::hard_link_count(scene.client / attack.attacked) == 2 ||
                    (attack.sticky_folder_only && fs::is_regular_file(attacked) &&
                     file_bytes(scene.client / attack.attacked).empty()));
        // Nothing was printed where the colleague can read it.
        if (attack.attacked != std::string("PRINTER.TXT")) {
          EXPECT_FALSE(fs::exists(scene.client / "PRINTER.TXT"));
        }
      }
    }
  }
}

// The adviser's own link, to a file of the adviser's: written through, as
// before, in every kind of shared folder.
TEST(SharedFolder, TheAdvisersOwnLinkIsStillWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as the victims takes root";
  for (const User& victim : victims) {
    for (const SharedFolder& folder : folders) {
      SCOPED_TRACE(std::string(folder.name) + ", adviser " + victim.name);
      ScratchDir dir;
      const ReachableFolder place(dir.path(), "-shared", false);
      Scene scene(place.path(), victim, folder);
      const fs::path kept = scene.home / "RET2.DAT";
      fs::copy_file(scene.client / "RET2.DAT", kept);
      ::chown(kept.c_str(), victim.uid, victim.uid);
      fs::remove(scene.client / "RET2.DAT");
      ASSERT_EQ(as_user(victim.uid, scene.client, [&] { return ::symlink(kept.c_str(), "RET2.DAT") == 0; }), 0);
      // Desired income 6000 (H3), edit complete, then the save.
      const VictimRun run = run_as_victim(scene, "2\nH3\n6000\n\n\n2\n5\n", {}, false);
      EXPECT_EQ(run.exit_status, 0) << run.errors;
      EXPECT_EQ(run.screen.find("Hit any key"), std::string::npos) << run.screen;
      EXPECT_TRUE(fs::is_symlink(scene.client / "RET2.DAT"));
      EXPECT_EQ(file_bytes(kept).substr(18, 4), hex_bytes("00 80 BB 45"));
      EXPECT_EQ(file_bytes(scene.victims_file), secret);
    }
  }
}

}  // namespace

namespace {

// A folder of the victim's own beside the client's files (an old client's
// record, notes of the victim's), which only the victim may read.
fs::path make_victims_folder(const Scene& scene) {
  const fs::path own = scene.client / "archive";
  fs::create_directory(own);
  write_file(own / "RET1.DAT", "AN OLD CLIENT'S RECORD");
  write_file(own / "notes", secret);
  for (const fs::path& path : {own / "RET1.DAT", own / "notes", own})
    ::chown(path.c_str(), scene.victim.uid, scene.victim.uid);
  ::chmod(own.c_str(), 0700);
  return own;
}

// The victim's folder, under whatever name it now has in the client
// folder, holds what it held.
void expect_victims_folder_whole(const Scene& scene) {
  int found = 0;
  for (const auto& entry : fs::directory_iterator(scene.client)) {
    if (!fs::exists(entry.path() / "notes")) continue;
    ++found;
    EXPECT_EQ(file_bytes(entry.path() / "RET1.DAT"), "AN OLD CLIENT'S RECORD") << entry.path();
    EXPECT_EQ(file_bytes(entry.path() / "notes"), secret) << entry.path();
  }
  EXPECT_EQ(found, 1);
  EXPECT_FALSE(fs::exists(scene.client / "notes"));
}

// A folder of the victim's own beside the client's files, which the
// colleague may rename (the folder is no sticky one) but not read or
// change: renamed as the hidden folder of a delete that a killed run left,
// it is neither emptied nor put back into the client folder by the
// victim's next session.
TEST(SharedFolder, AFolderOfTheVictimsNamedAsADeletesLeftoverIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as the colleague and as the victims takes root";
  const SharedFolder& group_folder = folders[1];
  for (const User& victim : victims) {
    for (const char* hidden : {".deleted-", ".deleting-"}) {
      SCOPED_TRACE(std::string(hidden) + ", victim " + victim.name);
      ScratchDir dir;
      const ReachableFolder place(dir.path(), "-shared", false);
      Scene scene(place.path(), victim, group_folder);
      make_victims_folder(scene);
      const std::string renamed = std::string(hidden) + std::to_string(gone_process()) + "-1";
      ASSERT_EQ(as_colleague(scene.client, [&] { return ::rename("archive", renamed.c_str()) == 0; }), 0);
      const std::vector<std::string> before = {scene.bytes_of("RET1.DAT"), scene.bytes_of("OPNS.CTR")};

      const VictimRun run = run_as_victim(scene, "3\n", {}, false);
      EXPECT_EQ(run.exit_status, 0) << run.errors;
      EXPECT_TRUE(fs::is_directory(scene.client / renamed));
      expect_victims_folder_whole(scene);
      EXPECT_EQ(scene.bytes_of("RET1.DAT"), before[0]);
    }
  }
}

// The same at the moment of a delete of all data: just before the victim's
// delete renames its hidden folder to the name that makes the delete
// happen, the colleague moves that folder aside and puts the victim's own
// folder in its place. The delete goes on with the folder it made: the
// client's files are deleted, and the victim's folder, now under the
// delete's name, is not emptied.
TEST(SharedFolder, AFolderOfTheVictimsSwappedInDuringADeleteIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as the colleague and as the victims takes root";
  const SharedFolder& group_folder = folders[1];
  for (const User& victim : victims) {
    SCOPED_TRACE(std::string("victim ") + victim.name);
    ScratchDir dir;
    const ReachableFolder place(dir.path(), "-shared", false);
    Scene scene(place.path(), victim, group_folder);
    make_victims_folder(scene);
    SwapAtTheMoment swap(scene, [] {
      for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".deleting-"))
          return ::rename(name.c_str(), "aside") == 0 && ::rename("archive", name.c_str()) == 0;
      }
      return false;
    });
    std::vector<std::string> environment = swap.environment();
    environment.push_back("RETPLAN_FAULT_CALLS=names");
    environment.push_back("RETPLAN_FAULT_FILE=.deleting-");
    environment.push_back("RETPLAN_FAULT_AT=1");
    environment.push_back("RETPLAN_FAULT_MARK=" + (scene.tools / "marks" / "struck").string());
    // The edit menu's delete, confirmed; then out with 3.
    const VictimRun run = run_as_victim(scene, "2\n3\n1\n3\n", environment, true);
    EXPECT_TRUE(swap.swapped(fs::exists(scene.tools / "marks" / "struck")));
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(run.screen.find("Hit any key"), std::string::npos) << run.screen;
    expect_victims_folder_whole(scene);
    // The client's files went with the delete (the restart made the saved
    // set anew, empty).
    EXPECT_EQ(scene.bytes_of("RET2.DAT"), "");
  }
}

}  // namespace
