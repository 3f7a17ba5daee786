#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scratch_dir.hpp"
#include "support/transcript.hpp"
#include "support/unprivileged.hpp"

// Runs the built module as the package's menu program would: in the given
// directory, with the typed answers on standard input (not a terminal), and
// a stub RETIRE first on PATH that notes it ran by creating RETIRE.RAN.
struct ProgramResult {
  int exit_status = -1;  // -1 when a signal ended the run
  int signal = 0;        // the signal that ended it, if one did
  std::string screen;  // standard output: the transcript
  std::string errors;  // standard error

  // The transcript, one entry per cleared screen.
  std::vector<std::string> screens() const { return split_at_form_feeds(screen); }
};

inline std::filesystem::path install_stub_menu_program(const std::filesystem::path& dir) {
  const auto bin = dir / "stub-bin";
  std::filesystem::create_directories(bin);
  // Quiet and content where the directory takes no new file.
  write_file(bin / "RETIRE", "#!/bin/sh\n{ true > RETIRE.RAN; } 2>/dev/null\nexit 0\n");
  ::chmod((bin / "RETIRE").c_str(), 0755);
  return bin;
}

enum class MenuProgram { stub, absent };

// `dropped` runs the module as the unprivileged user 65534, so that
// permission faults happen even when the tests run as root.
enum class Privileges { as_is, dropped };

struct RunOptions {
  MenuProgram menu = MenuProgram::stub;
  std::vector<std::string> environment;  // NAME=value, beside PATH
  bool unprivileged = false;             // as the user 65534, when the test runs as root
  rlim_t file_size_limit = RLIM_INFINITY;
};

inline ProgramResult run_program(const std::filesystem::path& dir, const std::string& answers,
                                 const RunOptions& options) {
  const MenuProgram menu = options.menu;
  const auto bin = install_stub_menu_program(dir.parent_path() / (dir.filename().string() + "-tools"));
  const auto tools = bin.parent_path();
  write_file(tools / "stdin", answers);
  const auto out_file = tools / "stdout";
  const auto err_file = tools / "stderr";

  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int in = ::open((tools / "stdin").c_str(), O_RDONLY);
    int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (options.file_size_limit != RLIM_INFINITY) {
      const rlimit limit{options.file_size_limit, options.file_size_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    if (options.unprivileged && !drop_privileges()) ::_exit(127);
    const std::string path =
        "PATH=" + (menu == MenuProgram::stub ? bin.string() + ":" : std::string()) + "/usr/bin:/bin";
    char* argv[] = {const_cast<char*>("retplan"), nullptr};
    std::vector<char*> envp = {const_cast<char*>(path.c_str())};
    for (const auto& variable : options.environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    ::execve(RETPLAN_EXECUTABLE, argv, envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ProgramResult result;
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.screen = file_bytes(out_file);
  result.errors = file_bytes(err_file);
  std::error_code ignored;
  std::filesystem::remove_all(tools, ignored);
  return result;
}

inline ProgramResult run_program(const std::filesystem::path& dir, const std::string& answers,
                                 MenuProgram menu = MenuProgram::stub, Privileges privileges = Privileges::as_is) {
  return run_program(dir, answers, RunOptions{menu, {}, privileges == Privileges::dropped, RLIM_INFINITY});
}
