#include "flow/printout_copy.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "console/console.hpp"
#include "data/client_folder.hpp"
#include "flow/package_programs.hpp"

namespace {

constexpr std::size_t notice_width = 79;
// A reason longer than this is not read any further.
constexpr std::size_t most_reason_bytes = 4096;

// The float's value in full: nine significant digits give it back exactly.
std::string value_text(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(value));
  return text;
}

// While the request goes down the pipe, a program that has ended already
// must not end the module with it.
class PipeSignalIgnored {
 public:
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~PipeSignalIgnored() { ::sigaction(SIGPIPE, &previous_, nullptr); }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::string first_line(std::string text) {
  const auto end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  constexpr std::string_view own_prefix = "retplan-pdf: ";
  if (text.starts_with(own_prefix)) text.erase(0, own_prefix.size());
  return text;
}

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, for poll(): 0 once it has passed.
int left_until(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : int(std::min<long long>(left, 1000000));
}

// Writes the request and reads the error output together, so that neither
// side waits on a full pipe. False when the deadline came first.
bool exchange(int& to_child, int& from_child, std::string_view request, std::string& errors,
              Clock::time_point deadline) {
  std::size_t sent = 0;
  if (request.empty()) close_fd(to_child);
  while (to_child >= 0 || from_child >= 0) {
    pollfd fds[2] = {{to_child, POLLOUT, 0}, {from_child, POLLIN, 0}};
    const int ready = ::poll(fds, 2, left_until(deadline));
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ready == 0) {
      close_fd(to_child);
      close_fd(from_child);
      return false;
    }
    if (to_child >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = ::write(to_child, request.data() + sent, request.size() - sent);
      if (n > 0) sent += std::size_t(n);
      // A program that stopped reading has its say on its error output.
      if ((n < 0 && errno != EINTR && errno != EAGAIN) || sent == request.size()) close_fd(to_child);
    }
    if (from_child >= 0 && (fds[1].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
      char buffer[512];
      const ssize_t n = ::read(from_child, buffer, sizeof buffer);
      if (n > 0 && errors.size() < most_reason_bytes) errors.append(buffer, std::size_t(n));
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) close_fd(from_child);
    }
  }
  close_fd(to_child);
  close_fd(from_child);
  return true;
}

// Waits for the child until the deadline; false when it was still running.
bool wait_until(pid_t child, int& status, Clock::time_point deadline) {
  for (;;) {
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return true;
    if (ended < 0 && errno != EINTR) return true;  // nothing left to wait for
    if (Clock::now() >= deadline) return false;
    ::usleep(10000);
  }
}

// The copy program writes its PDF to a temporary file in PRINTOUTS and
// renames it into place; one that was ended on the way leaves it. The
// client's lock keeps any other session out of the folder, so every such
// file there is a leftover.
void remove_copy_temporaries() {
  const int folder = ::openat(client_folder(), "PRINTOUTS", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  DIR* listing = ::fdopendir(folder);
  if (!listing) {
    ::close(folder);
    return;
  }
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(listing)) {
    if (std::string_view(entry->d_name).starts_with(".printout-")) leftovers.emplace_back(entry->d_name);
  }
  for (const std::string& name : leftovers) ::unlinkat(::dirfd(listing), name.c_str(), 0);
  ::closedir(listing);
}

std::string seconds_text(std::chrono::milliseconds limit) {
  const auto seconds = (limit.count() + 999) / 1000;
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

}  // namespace

std::chrono::milliseconds copy_time_limit_for_run() {
  const char* set = std::getenv("RETPLAN_PDF_TIME_LIMIT_MS");
  if (!set || !*set) return copy_time_limit;
  char* end = nullptr;
  const long long value = std::strtoll(set, &end, 10);
  if (*end != '\0' || value <= 0) return copy_time_limit;
  return std::chrono::milliseconds(value);
}

std::string printout_copy_request(const Printout& printout) {
  namespace format = printout_format;
  const auto line = [](std::string& request, std::string_view word, std::string_view rest) {
    request.append(word).append(" ").append(rest).append("\n");
  };
  std::string request = std::string(format::first_line) + "\n";
  line(request, format::entry::kind, format::kind_word(printout.kind));
  line(request, format::entry::sample, printout.sample ? "1" : "0");
  const std::pair<std::string_view, const std::string&> names[] = {{format::entry::client, printout.names.client},
                                                                   {format::entry::firm, printout.names.firm},
                                                                   {format::entry::adviser, printout.names.adviser},
                                                                   {format::entry::notice, printout.names.notice}};
  for (const auto& [word, name] : names) {
    const std::string shown = format::drawable_name(name);
    if (!shown.empty()) line(request, word, shown);
  }
  for (const PrintoutColumn& column : printout.columns) {
    line(request, format::entry::column, column.name);
    for (const PrintoutFigure& figure : column.figures) {
      line(request, format::entry::figure, std::string(figure.key) + " " + value_text(figure.value) + " " + figure.text);
    }
    for (const WhatIfRow& row : column.what_if) {
      std::string values = value_text(row.age);
      for (float value : row.values) values += " " + value_text(value);
      line(request, format::entry::what_if, values);
    }
  }
  for (const std::string& page : printout.pages) {
    line(request, format::entry::page, std::to_string(page.size()));
    request += page;
  }
  request.append(format::entry::end).append("\n");
  return request;
}

CopyOutcome run_copy_program(const std::string& program, const std::string& request,
                             std::chrono::milliseconds limit, const CopyRun& run) {
  const Clock::time_point deadline = Clock::now() + limit;
  int input[2] = {-1, -1};
  int errors_pipe[2] = {-1, -1};
  if (::pipe2(input, O_CLOEXEC) != 0) return {false, std::string("no pipe: ") + std::strerror(errno)};
  if (::pipe2(errors_pipe, O_CLOEXEC) != 0) {
    const int error = errno;
    close_fd(input[0]);
    close_fd(input[1]);
    return {false, std::string("no pipe: ") + std::strerror(error)};
  }
  const std::string argv0 = printout_copy_program_name;
  std::vector<char*> argv = {const_cast<char*>(argv0.c_str())};
  for (const std::string& argument : run.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The child execs or ends with _exit: nothing buffered here is written twice.
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    for (int* fd : {&input[0], &input[1], &errors_pipe[0], &errors_pipe[1]}) close_fd(*fd);
    return {false, std::string("cannot start it: ") + std::strerror(error)};
  }
  if (child == 0) {
    // Only calls that are safe between fork and exec: the screen is the
    // module's, so the program's own output goes nowhere.
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (::dup2(input[0], STDIN_FILENO) < 0 || ::dup2(errors_pipe[1], STDERR_FILENO) < 0 ||
        (nothing >= 0 && ::dup2(nothing, STDOUT_FILENO) < 0) ||
        (run.directory_fd >= 0 && ::fchdir(run.directory_fd) != 0)) {
      ::_exit(126);
    }
    ::execv(program.c_str(), argv.data());
    const char* reason = std::strerror(errno);
    const char prefix[] = "cannot start it: ";
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    ignored = ::write(STDERR_FILENO, reason, std::strlen(reason));
    ::_exit(127);
  }
  close_fd(input[0]);
  close_fd(errors_pipe[1]);
  // Neither end may block: a program that stops reading must not keep the
  // module past the time limit in a write.
  for (int fd : {input[1], errors_pipe[0]}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string errors;
  bool in_time = false;
  {
    PipeSignalIgnored ignore_broken_pipe;
    in_time = exchange(input[1], errors_pipe[0], request, errors, deadline);
  }
  int status = 0;
  if (!in_time || !wait_until(child, status, deadline)) {
    // Asked to end first, so that it can clean up; then ended.
    ::kill(child, SIGTERM);
    if (!wait_until(child, status, Clock::now() + std::chrono::seconds(1))) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
    if (run.directory_fd < 0) remove_copy_temporaries();
    return {false, "it took more than " + seconds_text(limit) + " and was stopped"};
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, {}};
  std::string reason = first_line(errors);
  if (!reason.empty()) return {false, reason};
  if (WIFSIGNALED(status)) return {false, "it was ended by signal " + std::to_string(WTERMSIG(status))};
  return {false, "it ended with status " + std::to_string(WEXITSTATUS(status))};
}

std::string no_copy_notice(std::string_view reason) {
  std::string notice = "NO PDF COPY MADE - " + std::string(reason);
  for (char& c : notice) {
    if (c < ' ' || c > '~') c = '?';
  }
  if (notice.size() > notice_width) notice.resize(notice_width);
  return notice;
}

bool printout_copies_wanted(const Console& console) { return !console.printout_copy_program().empty(); }

// Looking for the program is a file operation like any other: a fault of
// the file system on the way (an input/output error on a directory of
// PATH) is a reason for no copy, not a fault of the program.
std::optional<std::string> find_copy_program(const std::string& name, std::string& reason) {
  try {
    const auto program = find_package_program(name, std::getenv("PATH"), running_program_directory());
    if (!program) reason = name + " not found";
    return program;
  } catch (const std::filesystem::filesystem_error& fault) {
    reason = "cannot look for " + name + ": " + fault.code().message();
  }
  return std::nullopt;
}

void make_printout_copy(Console& console, const Printout& printout) {
  if (!printout_copies_wanted(console)) return;
  // The printout is on paper, and the screen's printing notice on the
  // terminal, before anything else is tried: a copy that takes a while
  // must not look like a module that has stopped.
  console.flush();
  const std::string name = console.printout_copy_program();
  std::string reason;
  const auto program = find_copy_program(name, reason);
  const CopyOutcome outcome =
      program ? run_copy_program(*program, printout_copy_request(printout), copy_time_limit_for_run())
              : CopyOutcome{false, reason};
  if (outcome.made) return;
  console.print_line(no_copy_notice(outcome.reason));
  // A build without the copy program says so once, not at every printout.
  if (!program) console.set_printout_copy_program({});
  // At a terminal the module screen that follows at once would wipe a
  // notice that did not wait; a script's next answer is no key for it.
  if (!console.keyboard_is_terminal()) return;
  console.print_line("Hit any key to continue");
  console.read_any_key();
}
