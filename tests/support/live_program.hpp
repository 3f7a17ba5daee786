#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

// Holds any number of programs back until they are let go at the same
// moment, so that two sessions really start together.
class StartGate {
 public:
  StartGate() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  }
  ~StartGate() { open(); }
  StartGate(const StartGate&) = delete;
  StartGate& operator=(const StartGate&) = delete;
  // In a forked child: blocks until open() (end of file on the pipe).
  void wait_in_child() const {
    ::close(ends_[1]);
    char byte;
    while (::read(ends_[0], &byte, 1) > 0) {
    }
    ::close(ends_[0]);
  }
  void open() {
    for (int& end : ends_) {
      if (end >= 0) ::close(end);
      end = -1;
    }
  }

 private:
  int ends_[2] = {-1, -1};
};

// A built program of the package running beside the test in `dir`: its
// keyboard a pipe the test types into, its screen a pipe the test reads as
// the program goes (waiting for the program, never for a time). The stub and
// environment come from the launch, as for run_program.
class LiveProgram {
 public:
  LiveProgram(const std::filesystem::path& dir, const ProgramLaunch& launch, const std::string& tag,
              const StartGate* gate = nullptr)
      : tools_(dir.parent_path() / (dir.filename().string() + "-live-" + tag)) {
    const auto bin = tools_ / "stub-bin";
    std::filesystem::create_directories(bin);
    std::string executable = launch.executable;
    if (!launch.stub_name.empty()) {
      executable = program_beside_stub(executable, bin, launch.stub_name);
      install_stub_program(bin, launch.stub_name, launch.stub_body);
    }
    const auto err_file = tools_ / "stderr";
    int keyboard[2];
    int screen[2];
    // Close-on-exec, so that no other program started meanwhile holds them:
    // the keyboard's end of input must reach this program alone.
    if (::pipe2(keyboard, O_CLOEXEC) != 0 || ::pipe2(screen, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    // The stub's folder alone, as for run_program.
    const std::string path = "PATH=" + bin.string();
    std::vector<std::string> environment = {path};
    for (const auto& variable : launch.environment) environment.push_back(variable);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
      ::dup2(keyboard[0], 0);
      ::dup2(screen[1], 1);
      ::dup2(err, 2);
      for (int fd : {keyboard[0], keyboard[1], screen[0], screen[1], err}) ::close(fd);
      if (gate) gate->wait_in_child();
      std::vector<char*> envp;
      for (auto& variable : environment) envp.push_back(variable.data());
      envp.push_back(nullptr);
      std::string name = std::filesystem::path(executable).filename().string();
      std::vector<char*> argv = {name.data()};
      for (const auto& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execve(executable.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(keyboard[0]);
    ::close(screen[1]);
    keyboard_ = keyboard[1];
    screen_fd_ = screen[0];
  }
  ~LiveProgram() {
    end_input();
    if (pid_ > 0) kill_now();
    if (screen_fd_ >= 0) ::close(screen_fd_);
    std::error_code ignored;
    std::filesystem::remove_all(tools_, ignored);
  }
  LiveProgram(const LiveProgram&) = delete;
  LiveProgram& operator=(const LiveProgram&) = delete;

  // Reads the screen until `text` shows after what earlier calls found;
  // false when the program ended (or stopped sending for half a minute, a
  // hang) first.
  bool read_until(std::string_view text) {
    for (;;) {
      const auto at = screen_.find(text, searched_from_);
      if (at != std::string::npos) {
        searched_from_ = at + text.size();
        return true;
      }
      if (!read_some(30000)) return false;
    }
  }
  void type(std::string_view line) {
    if (::write(keyboard_, line.data(), line.size()) != ssize_t(line.size())) throw std::runtime_error("keyboard");
  }
  void end_input() {
    if (keyboard_ >= 0) ::close(keyboard_);
    keyboard_ = -1;
  }
  // The whole screen so far, and everything after what was found.
  const std::string& screen() const { return screen_; }
  std::string screen_since_found() const { return screen_.substr(searched_from_); }

  // Ends the input, reads the screen to its end and waits for the program.
  ProgramResult finish() {
    end_input();
    while (read_some(30000)) {
    }
    ProgramResult result;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.screen = screen_;
    result.errors = file_bytes(tools_ / "stderr");
    return result;
  }
  // The program's process, while it runs.
  pid_t pid() const { return pid_; }
  // Kills the program where it stands, as a crash or a closed window would.
  void kill_now() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  bool read_some(int wait_ms) {
    pollfd ready{screen_fd_, POLLIN, 0};
    if (::poll(&ready, 1, wait_ms) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(screen_fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen_.append(buffer, std::size_t(n));
    return true;
  }

  std::filesystem::path tools_;
  pid_t pid_ = -1;
  int keyboard_ = -1;
  int screen_fd_ = -1;
  std::string screen_;
  std::size_t searched_from_ = 0;
};
