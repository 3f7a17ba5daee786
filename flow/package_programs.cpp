#include "flow/package_programs.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>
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
  // Beside the running program first: a build tree hands over within
  // itself, an installed package within its own folder, and a program of
  // that name that someone else put on PATH is never run in its place.
  if (!own_dir.empty() && own_dir.front() == '/') {
    std::string candidate = own_dir + "/" + std::string(name);
    if (is_program(candidate)) return candidate;
  }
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
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return std::nullopt;
}

std::vector<std::string> environment_for_package_program(char* const* environment,
                                                         const std::optional<std::string>& lock_entry) {
  std::vector<std::string> entries;
  const std::string lock_prefix = std::string(client_lock_variable) + "=";
  for (char* const* entry = environment; entry && *entry; ++entry) {
    if (!std::string_view(*entry).starts_with(lock_prefix)) entries.emplace_back(*entry);
  }
  if (lock_entry) entries.push_back(*lock_entry);
  return entries;
}

ProgramNotStarted start_package_program(std::string_view name) {
  std::fflush(nullptr);
  // Answers read ahead from a file go back to it, so that the program
  // taking this one's place reads them next.
  std::fflush(stdin);
  std::optional<std::string> program;
  try {
    program = find_package_program(name, std::getenv("PATH"), running_program_directory());
  } catch (const std::filesystem::filesystem_error& fault) {
    // Said as a program that would not start, with the file and the
    // system's reason: the callers end the run there, outside any screen.
    return {fault.path1().string(), fault.code().value() != 0 ? fault.code().value() : EIO};
  }
  if (!program) return {};
  const std::string argv0(name);
  char* argv[] = {const_cast<char*>(argv0.c_str()), nullptr};
  std::vector<std::string> entries = environment_for_package_program(environ, hand_over_client_lock());
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  ::execve(program->c_str(), argv, envp.data());
  const int error = errno;
  keep_client_lock_to_this_program();
  return {*program, error};
}

std::string start_failure_reason(const ProgramNotStarted& failure) {
  return "cannot start " + failure.program + ": " + std::strerror(failure.error);
}
