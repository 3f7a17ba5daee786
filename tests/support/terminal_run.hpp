#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// Runs a built program on a pseudo-terminal of its own, as an adviser at a
// real terminal would meet it: the program's standard input, output and
// error are the terminal, which is also its controlling terminal, so Ctrl+C
// typed here interrupts it.
class TerminalRun {
 public:
  // `path` is the PATH the program gets; `term` its TERM (none when empty);
  // `more` any further NAME=value. With `as_a_job`, the program runs as a
  // shell runs a job: in a process group of its own in the foreground of
  // the terminal, below a parent in the same session (which only waits for
  // it), so that Ctrl+Z really stops it until it gets SIGCONT. Otherwise it
  // leads the session itself, where the system lets no stop signal stop it.
  TerminalRun(const std::string& executable, const std::filesystem::path& dir, const std::string& path,
              const std::string& term, unsigned short columns = 80, unsigned short lines = 25,
              const std::vector<std::string>& more = {}, bool as_a_job = false) {
    struct winsize size {};
    size.ws_row = lines;
    size.ws_col = columns;
    if (::openpty(&master_, &terminal_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
    int job_pid[2] = {-1, -1};
    if (as_a_job && ::pipe2(job_pid, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      ::close(master_);
      ::setsid();
      ::ioctl(terminal_, TIOCSCTTY, 0);
      ::dup2(terminal_, 0);
      ::dup2(terminal_, 1);
      ::dup2(terminal_, 2);
      if (terminal_ > 2) ::close(terminal_);
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      if (as_a_job) become_a_job(job_pid);
      std::vector<std::string> environment = {"PATH=" + path};
      if (!term.empty()) environment.push_back("TERM=" + term);
      environment.insert(environment.end(), more.begin(), more.end());
      std::vector<char*> envp;
      for (auto& entry : environment) envp.push_back(entry.data());
      envp.push_back(nullptr);
      const std::string name = std::filesystem::path(executable).filename().string();
      char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
      ::execve(executable.c_str(), argv, envp.data());
      ::_exit(127);
    }
    program_pid_ = pid_;
    if (as_a_job) {
      ::close(job_pid[1]);
      if (::read(job_pid[0], &program_pid_, sizeof program_pid_) != ssize_t(sizeof program_pid_)) program_pid_ = -1;
      ::close(job_pid[0]);
    }
  }
  ~TerminalRun() {
    if (program_pid_ > 0 && program_pid_ != pid_ && !ended_) ::kill(-program_pid_, SIGKILL);
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    ::close(terminal_);
  }
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  // Reads what the program writes until `text` has appeared (after the
  // first `from` bytes of the output). A program that never writes it is a
  // failure, not a hang: the wait is bounded.
  bool wait_for(const std::string& text, std::size_t from = 0) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      struct pollfd ready {master_, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return output_.find(text, from) != std::string::npos;
      output_.append(buffer, std::size_t(n));
    }
    return true;
  }

  void type(const std::string& keys) {
    if (::write(master_, keys.data(), keys.size()) != ssize_t(keys.size())) throw std::runtime_error("write failed");
  }

  // The window resized, as a terminal emulator does it: the program gets
  // SIGWINCH.
  void resize(unsigned short columns, unsigned short lines) {
    struct winsize size {};
    size.ws_row = lines;
    size.ws_col = columns;
    if (::ioctl(master_, TIOCSWINSZ, &size) != 0) throw std::runtime_error("TIOCSWINSZ failed");
  }

  void send_signal(int signal_number) { ::kill(program_pid_, signal_number); }

  // The terminal goes away, as when its window is closed or the remote
  // connection drops: the master side is closed, so the system hangs the
  // terminal up (SIGHUP to the program that leads its session) and every
  // read of it after that fails. Nothing the program writes is read after.
  void close_terminal() {
    ::close(master_);
    master_ = -1;
  }

  // Waits (bounded) until the program is stopped by a signal.
  bool wait_until_stopped() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const std::string stat_file = "/proc/" + std::to_string(program_pid_) + "/stat";
    while (std::chrono::steady_clock::now() < give_up) {
      std::ifstream stat(stat_file);
      std::string pid, name, state;
      // The name is in parentheses and holds no blank here.
      if (stat >> pid >> name >> state && state == "T") return true;
      drain();
      ::usleep(10000);
    }
    return false;
  }

  // The wait status once the program has ended; -1 when it has not within
  // the bounded wait.
  int wait_for_end() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < give_up) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return status;
      }
      // Keep the terminal drained so the program never blocks on output.
      drain(50);
    }
    return -1;
  }

  // Waits until the program has switched the terminal out of line input.
  bool wait_for_single_key_mode() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((settings().c_lflag & ICANON) != 0) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      ::usleep(10000);
    }
    return true;
  }

  // Bytes typed and not read by anyone yet.
  int unread_input() const {
    int count = 0;
    ::ioctl(terminal_, FIONREAD, &count);
    return count;
  }

  // The terminal's settings as the program left them.
  struct termios settings() const {
    struct termios now {};
    ::tcgetattr(terminal_, &now);
    return now;
  }

  const std::string& output() const { return output_; }

 private:
  // In the forked child, as a shell starts a job: the program goes on in a
  // process group of its own, made the terminal's foreground, and this
  // process waits for it and ends as it ended (a stop only stops it). The
  // program's process id goes to the test through `job_pid`.
  static void become_a_job(const int job_pid[2]) {
    int go[2];
    if (::pipe(go) != 0) ::_exit(127);
    const pid_t program = ::fork();
    if (program < 0) ::_exit(127);
    if (program == 0) {
      ::close(go[1]);
      char byte;
      // Started only once it holds the terminal.
      if (::read(go[0], &byte, 1) != 1) ::_exit(127);
      ::close(go[0]);
      return;
    }
    ::setpgid(program, program);
    ::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(0, program);
    if (::write(job_pid[1], &program, sizeof program) != ssize_t(sizeof program)) ::_exit(127);
    if (::write(go[1], "g", 1) != 1) ::_exit(127);
    int status = 0;
    while (::waitpid(program, &status, 0) != program) {
    }
    if (WIFSIGNALED(status)) {
      ::signal(WTERMSIG(status), SIG_DFL);
      ::kill(::getpid(), WTERMSIG(status));
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
  }

  // Reads what the program wrote, waiting up to `wait_ms` for it.
  void drain(int wait_ms = 0) {
    struct pollfd ready {master_, POLLIN, 0};
    if (::poll(&ready, 1, wait_ms) > 0) {
      char buffer[4096];
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) output_.append(buffer, std::size_t(n));
    }
  }

  int master_ = -1;
  int terminal_ = -1;
  pid_t pid_ = -1;
  pid_t program_pid_ = -1;  // the program itself: pid_, or the job below it
  bool ended_ = false;
  std::string output_;
};
