#include "flow/book_client.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "data/client_folder.hpp"

namespace {

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::string book_client_name() {
  const char* book_path = std::getenv(book_session_variable);
  if (!book_path || book_path[0] != '/') return {};
  const int folder = client_folder();
  if (folder < 0) return {};
  // The book is the parent of the folder the session holds, whatever path
  // that folder is reached by now.
  struct stat book {};
  struct stat parent {};
  struct stat held {};
  if (::stat(book_path, &book) != 0 || ::fstatat(folder, "..", &parent, 0) != 0 || ::fstat(folder, &held) != 0)
    return {};
  if (!same_file(book, parent)) return {};
  // The folder's name is the last part of the working directory's path,
  // taken only while that path still names the held folder.
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) == nullptr) return {};
  struct stat named {};
  if (::stat(path, &named) != 0 || !same_file(named, held)) return {};
  const std::string whole = path;
  const auto slash = whole.rfind('/');
  return slash == std::string::npos ? std::string() : whole.substr(slash + 1);
}
