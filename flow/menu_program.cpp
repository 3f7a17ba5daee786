/*
 * Finds the menu program and replaces the running process with it. The search path is tried first,
 * in order, and the module's own directory last.
 */
#include "flow/menu_program.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace {

// Execute permission on a directory means it may be searched, so access alone would accept a
// directory of that name.
bool is_program(const std::string& file) { return ::access(file.c_str(), X_OK) == 0 && !std::filesystem::is_directory(file); }

// Empty when the link cannot be read, which the search then passes over as not absolute.
std::string own_directory() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path().string();
}

}  // namespace

std::optional<std::string> find_menu_program(const char* path_variable, const std::string& own_dir) {
  if (path_variable) {
    std::string_view rest(path_variable);
    while (true) {
      auto colon = rest.find(':');
      // The last entry has no colon and takes the whole rest. From "/usr/bin::bin" only /usr/bin
      // is searched.
      std::string_view dir = rest.substr(0, colon);
      // Empty and relative entries would mean the current directory.
      if (!dir.empty() && dir.front() == '/') {
        std::string candidate = std::string(dir) + "/" + menu_program_name;
        if (is_program(candidate)) return candidate;
      }
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  if (!own_dir.empty() && own_dir.front() == '/') {
    std::string candidate = own_dir + "/" + menu_program_name;
    if (is_program(candidate)) return candidate;
  }
  return std::nullopt;
}

void start_menu_program() {
  // A successful exec discards what stdio still holds in its buffers.
  std::fflush(nullptr);
  auto program = find_menu_program(std::getenv("PATH"), own_directory());
  if (!program) {
    std::fprintf(stderr, "retplan: menu program %s not found; the module has ended\n", menu_program_name);
    return;
  }
  char* argv[] = {const_cast<char*>(menu_program_name), nullptr};
  ::execv(program->c_str(), argv);
  std::fprintf(stderr, "retplan: could not start %s\n", program->c_str());
}
