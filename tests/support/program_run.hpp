#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scratch_dir.hpp"
#include "support/transcript.hpp"
#include "support/unprivileged.hpp"

// Runs a built program of the package as the other one would: in the given
// directory, with the typed answers on standard input (not a terminal), and
// a stub of the other program first on PATH.
struct ProgramResult {
  int exit_status = -1;  // -1 when a signal ended the run
  int signal = 0;        // the signal that ended it, if one did
  std::string screen;    // standard output: the transcript
  std::string errors;    // standard error

  // The transcript, one entry per cleared screen.
  std::vector<std::string> screens() const { return split_at_form_feeds(screen); }
};

// A stub RETIRE that notes it ran by creating RETIRE.RAN; quiet and content
// where the directory takes no new file.
inline const std::string stub_menu_program = "#!/bin/sh\n{ true > RETIRE.RAN; } 2>/dev/null\nexit 0\n";

// A script's own PATH, after its first line: the program under test gets
// the stub's folder alone on PATH (so that a package installed in /usr/bin
// is not found where a test says there is no program), while the stub, a
// tool of the test, finds the system's commands.
inline std::string with_system_path(const std::string& body) {
  const auto first_line_end = body.find('\n');
  if (body.rfind("#!", 0) != 0 || first_line_end == std::string::npos) return body;
  return body.substr(0, first_line_end + 1) + "PATH=/usr/bin:/bin\n" + body.substr(first_line_end + 1);
}

inline std::filesystem::path install_stub_program(const std::filesystem::path& bin, const std::string& name,
                                                  const std::string& body) {
  std::filesystem::create_directories(bin);
  write_file(bin / name, with_system_path(body));
  ::chmod((bin / name).c_str(), 0755);
  return bin;
}

inline std::filesystem::path install_stub_menu_program(const std::filesystem::path& dir) {
  return install_stub_program(dir / "stub-bin", "RETIRE", stub_menu_program);
}

enum class MenuProgram { stub, absent };

// `dropped` runs the program as the unprivileged user 65534, so that
// permission faults happen even when the tests run as root.
enum class Privileges { as_is, dropped };

struct ProgramLaunch {
  std::string executable = RETPLAN_EXECUTABLE;
  std::vector<std::string> arguments;
  // The stub put first on PATH (none when the name is empty).
  std::string stub_name = "RETIRE";
  std::string stub_body = stub_menu_program;
  // Standard output goes here instead of being kept (for instance /dev/full).
  std::string screen_file;
  Privileges privileges = Privileges::as_is;
  // The answers come through a pipe instead of a file.
  bool answers_through_pipe = false;
  std::vector<std::string> environment;  // NAME=value, beside PATH
  // A library loaded into the program first (LD_PRELOAD), or none.
  std::string preload;
  rlim_t file_size_limit = RLIM_INFINITY;
};

// Whether the user 65534 can pass through every folder down to `folder`
// and into it (as through /tmp), not only through the folder itself.
inline bool others_reach(const std::filesystem::path& folder) {
  std::filesystem::path at = std::filesystem::absolute(folder);
  for (;;) {
    struct stat status {};
    if (::stat(at.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
    if (at == at.root_path()) return true;
    at = at.parent_path();
  }
}

// A new folder named `dir`'s name and `tag`, for what a run as the user
// 65534 opens by name (the program, the fault library, the stub on PATH,
// the fault's mark): beside `dir` where that user reaches `dir`'s folder.
// A private TMPDIR (mode 700, as libpam-tmpdir makes it) is closed to that
// user all the way down, whatever the mode of a folder made in it, so the
// folder goes in the first of the system's shared temporary folders that
// the user reaches. Open to all (mode 1777, as /tmp) when `writable`, else
// readable and searchable by all; the caller removes it.
inline std::filesystem::path reachable_folder(const std::filesystem::path& dir, const std::string& tag,
                                              bool writable = false) {
  const std::string name = dir.filename().string() + tag;
  std::filesystem::path folder = dir.parent_path() / name;
  if (others_reach(dir.parent_path())) {
    std::filesystem::create_directories(folder);
  } else {
    // Among other tests' folders there: a name of its own.
    folder.clear();
    for (const char* shared : {"/tmp", "/var/tmp", "/dev/shm"}) {
      if (!others_reach(shared) || ::access(shared, W_OK | X_OK) != 0) continue;
      std::string pattern = std::string(shared) + "/retplan-" + name + ".XXXXXX";
      if (::mkdtemp(pattern.data()) != nullptr) {
        folder = pattern;
        break;
      }
    }
    if (folder.empty())
      throw std::runtime_error("no folder the user 65534 can reach for a run as that user: TMPDIR (" +
                               dir.parent_path().string() + ") is closed to others, and so are /tmp, /var/tmp and /dev/shm");
  }
  ::chmod(folder.c_str(), writable ? 01777 : 0755);
  return folder;
}

// The same folder, removed with all it holds when the test's scope ends.
class ReachableFolder {
 public:
  ReachableFolder(const std::filesystem::path& dir, const std::string& tag, bool writable)
      : path_(reachable_folder(dir, tag, writable)) {}
  ~ReachableFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ReachableFolder(const ReachableFolder&) = delete;
  ReachableFolder& operator=(const ReachableFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The build tree may lie where the user 65534 cannot enter (a clone in
// root's home, or in any mktemp -d, is mode 700), so a run as that user
// starts a second name or copy of the file in `dir`, beside the client's
// directory, which that user reaches. A hard link costs nothing; a copy is
// made only across file systems.
inline std::string reachable_copy_of(const std::string& file, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const auto copy = dir / std::filesystem::path(file).filename();
  std::error_code not_linked;
  std::filesystem::create_hard_link(file, copy, not_linked);
  if (not_linked) std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
  return copy.string();
}

// The programs of the package look for each other beside themselves before
// PATH, so a stub is put beside a second name of the program run, with the
// package's other programs: the stub is the one found, the rest are the
// built ones. Returns the program to run; one that is not of the package
// (a shell) runs where it lies.
inline std::string program_beside_stub(const std::string& executable, const std::filesystem::path& bin,
                                       const std::string& stub_name) {
  const std::filesystem::path program(executable);
  const std::string names[] = {"RETIRE", "retplan", "retplan-pdf"};
  if (std::find(std::begin(names), std::end(names), program.filename().string()) == std::end(names))
    return executable;
  for (const std::string& name : names) {
    const auto built = program.parent_path() / name;
    // A stub put there already (another program of the package stubbed
    // too) stays.
    if (name != stub_name && std::filesystem::exists(built) && !std::filesystem::exists(bin / name))
      reachable_copy_of(built.string(), bin);
  }
  return (bin / program.filename()).string();
}

inline ProgramResult run_program(const std::filesystem::path& dir, const std::string& answers,
                                 const ProgramLaunch& launch) {
  const auto tools = launch.privileges == Privileges::dropped ? reachable_folder(dir, "-tools")
                                                              : dir.parent_path() / (dir.filename().string() + "-tools");
  const auto bin = tools / "stub-bin";
  std::filesystem::create_directories(bin);
  std::string executable = launch.executable;
  std::string preload = launch.preload;
  if (!launch.stub_name.empty()) {
    executable = program_beside_stub(executable, bin, launch.stub_name);
    if (!preload.empty() && launch.privileges == Privileges::dropped)
      preload = reachable_copy_of(preload, tools / "library");
  } else if (launch.privileges == Privileges::dropped) {
    // The PDF maker is found beside the module, so it goes along.
    const auto pdf_maker = std::filesystem::path(executable).parent_path() / "retplan-pdf";
    if (std::filesystem::exists(pdf_maker)) reachable_copy_of(pdf_maker.string(), tools / "program");
    executable = reachable_copy_of(executable, tools / "program");
    if (!preload.empty()) preload = reachable_copy_of(preload, tools / "library");
  }
  const std::string preload_variable = "LD_PRELOAD=" + preload;
  if (!launch.stub_name.empty()) install_stub_program(bin, launch.stub_name, launch.stub_body);
  write_file(tools / "stdin", answers);
  const auto out_file = launch.screen_file.empty() ? tools / "stdout" : std::filesystem::path(launch.screen_file);
  const auto err_file = tools / "stderr";

  int answer_pipe[2] = {-1, -1};
  if (launch.answers_through_pipe) {
    // Written whole before the start: the answers are far smaller than a pipe holds.
    if (::pipe(answer_pipe) != 0 ||
        ::write(answer_pipe[1], answers.data(), answers.size()) != ssize_t(answers.size()))
      throw std::runtime_error("pipe failed");
    ::close(answer_pipe[1]);
  }
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int in = launch.answers_through_pipe ? answer_pipe[0] : ::open((tools / "stdin").c_str(), O_RDONLY);
    int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (launch.file_size_limit != RLIM_INFINITY) {
      const rlimit limit{launch.file_size_limit, launch.file_size_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    if (launch.privileges == Privileges::dropped && !drop_privileges()) ::_exit(127);
    // The stub's folder alone: the package's programs are found there or
    // beside the program, never in a system folder the package may be in.
    const std::string path = "PATH=" + bin.string();
    std::vector<char*> envp = {const_cast<char*>(path.c_str())};
    if (!preload.empty()) envp.push_back(const_cast<char*>(preload_variable.c_str()));
    for (const auto& variable : launch.environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    const std::string name = std::filesystem::path(executable).filename().string();
    std::vector<char*> argv = {const_cast<char*>(name.c_str())};
    for (const auto& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execve(executable.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  if (launch.answers_through_pipe) ::close(answer_pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ProgramResult result;
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (launch.screen_file.empty()) result.screen = file_bytes(out_file);
  result.errors = file_bytes(err_file);
  std::error_code ignored;
  std::filesystem::remove_all(tools, ignored);
  return result;
}

// A copy of the built program in a directory of its own, so that nothing
// of the package lies beside it.
inline std::string lone_copy_of(const std::string& executable, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const auto copy = dir / std::filesystem::path(executable).filename();
  std::filesystem::copy_file(executable, copy, std::filesystem::copy_options::overwrite_existing);
  return copy.string();
}

// The module with the stub RETIRE, or with no RETIRE to be found at all.
inline ProgramResult run_module_program(const std::filesystem::path& dir, const std::string& answers,
                                        MenuProgram menu, ProgramLaunch launch) {
  if (menu == MenuProgram::absent) {
    // The build puts the real RETIRE beside the module, where it would be found.
    launch.stub_name.clear();
    launch.executable = lone_copy_of(launch.executable, dir.parent_path() / (dir.filename().string() + "-alone"));
  }
  ProgramResult result = run_program(dir, answers, launch);
  if (menu == MenuProgram::absent) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(launch.executable).parent_path(), ignored);
  }
  return result;
}

// What the fault tests set for a run of the module.
struct RunOptions {
  MenuProgram menu = MenuProgram::stub;
  std::vector<std::string> environment;  // NAME=value, beside PATH
  std::string preload;                   // a library loaded first (LD_PRELOAD)
  bool unprivileged = false;             // as the user 65534, when the test runs as root
  rlim_t file_size_limit = RLIM_INFINITY;
  // Standard output goes here instead of being kept: /dev/null, for a file
  // size limit that the screen's own file would meet first.
  std::string screen_file;
};

inline ProgramResult run_program(const std::filesystem::path& dir, const std::string& answers,
                                 const RunOptions& options) {
  ProgramLaunch launch;
  launch.environment = options.environment;
  launch.preload = options.preload;
  launch.privileges = options.unprivileged ? Privileges::dropped : Privileges::as_is;
  launch.file_size_limit = options.file_size_limit;
  launch.screen_file = options.screen_file;
  return run_module_program(dir, answers, options.menu, launch);
}

inline ProgramResult run_program(const std::filesystem::path& dir, const std::string& answers,
                                 MenuProgram menu = MenuProgram::stub, Privileges privileges = Privileges::as_is) {
  ProgramLaunch launch;
  launch.privileges = privileges;
  return run_module_program(dir, answers, menu, launch);
}
