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
  // `more` any further NAME=value.
  TerminalRun(const std::string& executable, const std::filesystem::path& dir, const std::string& path,
              const std::string& term, unsigned short columns = 80, unsigned short lines = 25,
              const std::vector<std::string>& more = {}) {
    struct winsize size {};
    size.ws_row = lines;
    size.ws_col = columns;
    if (::openpty(&master_, &terminal_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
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
  }
  ~TerminalRun() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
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

  void send_signal(int signal_number) { ::kill(pid_, signal_number); }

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
      struct pollfd ready {master_, POLLIN, 0};
      if (::poll(&ready, 1, 50) > 0) {
        char buffer[4096];
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) output_.append(buffer, std::size_t(n));
      }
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
  int master_ = -1;
  int terminal_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string output_;
};
