#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

// The user and group "nobody": a test run as root drops to them, because
// root writes through every file and directory protection.
inline constexpr uid_t unprivileged_id = 65534;

// Gives up every privilege for good: no supplementary groups, then group
// and user nobody. False when it could not (the caller must not go on).
inline bool drop_privileges() {
  if (::geteuid() != 0) return true;  // an ordinary user meets protections already
  return ::setgroups(0, nullptr) == 0 && ::setresgid(unprivileged_id, unprivileged_id, unprivileged_id) == 0 &&
         ::setresuid(unprivileged_id, unprivileged_id, unprivileged_id) == 0;
}

// Runs `work` in a forked child and returns the text it returned (an
// exception's message, prefixed "exception: ", when it threw). Whatever the
// child changes about its own process stays there.
inline std::string run_in_child(const std::function<std::string()>& work, bool unprivileged = false) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    ::close(pipe_ends[0]);
    std::string result;
    if (unprivileged && !drop_privileges()) {
      result = "could not drop privileges";
    } else {
      try {
        result = work();
      } catch (const std::exception& fault) {
        result = std::string("exception: ") + fault.what();
      }
    }
    const char* next = result.data();
    std::size_t left = result.size();
    while (left > 0) {
      const ssize_t n = ::write(pipe_ends[1], next, left);
      if (n <= 0) break;
      next += n;
      left -= std::size_t(n);
    }
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string result;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipe_ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.append(buffer, std::size_t(n));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return "child ended by signal " + std::to_string(WTERMSIG(status));
  return result;
}

// The same, without privileges: the test's own process keeps its rights to
// set up and clean up.
inline std::string run_unprivileged(const std::function<std::string()>& work) { return run_in_child(work, true); }
