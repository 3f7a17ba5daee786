#include "office/book_hand_over.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "flow/client_lock.hpp"
#include "flow/package_programs.hpp"

void hand_book_on(const std::string& book_path) { ::setenv(book_session_variable, book_path.c_str(), 1); }

std::optional<std::string> book_handed_on() {
  const char* value = std::getenv(book_session_variable);
  if (!value || value[0] != '/') return std::nullopt;
  struct stat book {};
  struct stat parent {};
  if (::stat(value, &book) != 0 || ::stat("..", &parent) != 0) return std::nullopt;
  if (book.st_dev != parent.st_dev || book.st_ino != parent.st_ino) return std::nullopt;
  return std::string(value);
}

std::string return_to_book(const std::string& book_path) {
  std::fflush(nullptr);
  // Answers read ahead from a file go back to it, for the RETIRE that
  // takes this one's place.
  std::fflush(stdin);
  std::optional<std::string> program;
  try {
    program = find_package_program(menu_program_name, std::getenv("PATH"), running_program_directory());
  } catch (const std::filesystem::filesystem_error& fault) {
    return "cannot start " + fault.path1().string() + ": " + fault.code().message();
  }
  if (!program) return std::string("RETIRE not found");
  // The client's lock stays behind: its descriptor closes with the exec,
  // and the number is no longer the session's.
  ::unsetenv(client_lock_variable);
  const std::string name = menu_program_name;
  const std::string option = "--book";
  char* argv[] = {const_cast<char*>(name.c_str()), const_cast<char*>(option.c_str()),
                  const_cast<char*>(book_path.c_str()), nullptr};
  ::execv(program->c_str(), argv);
  return "cannot start " + *program + ": " + std::strerror(errno);
}
