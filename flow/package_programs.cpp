/*
 * Finds an executable by walking the PATH entries and then the running executable's own directory,
 * and replaces the process with the first match. A successful exec never returns, so a returned
 * ProgramNotStarted means failure: an empty program says the search found nothing, otherwise error
 * holds the errno of execv.
 */
#include "flow/package_programs.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "flow/client_lock.hpp"

namespace {

// Directories can pass the X_OK test too, as search permission, so they are ruled out separately.
bool is_program(const std::string& file) { return ::access(file.c_str(), X_OK) == 0 && !std::filesystem::is_directory(file); }

}  // namespace

std::string running_program_directory() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // The empty result makes find_package_program skip its last lookup.
  if (error) return {};
  return exe.parent_path().string();
}

std::optional<std::string> find_package_program(std::string_view name, const char* path_variable,
                                                const std::string& own_dir) {
  if (path_variable) {
    std::string_view rest(path_variable);
    while (true) {
      auto colon = rest.find(':');
      std::string_view dir = rest.substr(0, colon);
      // Empty and relative entries would mean the current directory.
      if (!dir.empty() && dir.front() == '/') {
        std::string candidate = std::string(dir) + "/" + std::string(name);
        if (is_program(candidate)) return candidate;
      }
      // The last entry has no colon; npos + 1 wraps to 0, so going on would try it forever.
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  if (!own_dir.empty() && own_dir.front() == '/') {
    std::string candidate = own_dir + "/" + std::string(name);
    if (is_program(candidate)) return candidate;
  }
  return std::nullopt;
}

ProgramNotStarted start_package_program(std::string_view name) {
  std::fflush(nullptr);
  // Answers read ahead from a file go back to it, so that the program
  // taking this one's place reads them next.
  std::fflush(stdin);
  auto program = find_package_program(name, std::getenv("PATH"), running_program_directory());
  if (!program) return {};
  const std::string argv0(name);
  char* argv[] = {const_cast<char*>(argv0.c_str()), nullptr};
  keep_client_lock_across_exec(true);
  ::execv(program->c_str(), argv);
  // Saved at once, as the next call may overwrite errno.
  const int error = errno;
  keep_client_lock_across_exec(false);
  return {*program, error};
}

std::string start_failure_reason(const ProgramNotStarted& failure) {
  return "cannot start " + failure.program + ": " + std::strerror(failure.error);
}
