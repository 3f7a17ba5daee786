#include "office/book_folder.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool is_data_file_name(const char* name) {
  const std::size_t length = std::strlen(name);
  return length >= 7 && std::strncmp(name, "RET", 3) == 0 && std::strcmp(name + length - 4, ".DAT") == 0;
}

// OPNS.CTR first, which nearly every client has: one look-up. Otherwise
// the folder is read for a RET*.DAT.
bool holds_client(int book, const char* name) {
  const std::string control = std::string(name) + "/OPNS.CTR";
  struct stat status {};
  if (::fstatat(book, control.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return true;
  const int fd = ::openat(book, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == EACCES;  // a client folder shut to the book's reader is still listed
  DIR* folder = ::fdopendir(fd);
  if (!folder) {
    ::close(fd);
    return false;
  }
  bool found = false;
  while (const dirent* entry = ::readdir(folder)) {
    if (is_data_file_name(entry->d_name)) {
      found = true;
      break;
    }
  }
  ::closedir(folder);
  return found;
}

}  // namespace

bool open_book_folder(const std::string& path, BookFolder& book, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0) {
    reason = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  // Above the standard descriptors, so that nothing read or written as the
  // screen or keyboard ever reaches the book.
  int held = fd;
  if (fd <= 2) {
    held = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
  }
  book = {held, unsigned(status.st_uid), path};
  return held >= 0;
}

void close_book_folder(BookFolder& book) {
  if (book.fd >= 0) ::close(book.fd);
  book.fd = -1;
}

std::vector<BookEntry> list_book_clients(const BookFolder& book, int threads) {
  std::vector<BookEntry> clients;
  // The sub-folders, by the folder's own listing; whether each holds a
  // client is a look-up of its own, done below.
  std::vector<std::string> folders;
  const int fd = ::openat(book.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return clients;
  DIR* folder = ::fdopendir(fd);
  if (!folder) {
    ::close(fd);
    return clients;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const char* name = entry->d_name;
    if (name[0] == '.' || std::strcmp(name, reviews_folder_name) == 0) continue;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat status {};
      if (::fstatat(book.fd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISLNK(status.st_mode) ? DT_LNK : DT_REG;
    }
    if (type == DT_LNK) {
      // Listed when it leads to a folder: a client someone linked in, which
      // the book does not follow.
      struct stat target {};
      if (::fstatat(book.fd, name, &target, 0) == 0 && S_ISDIR(target.st_mode)) clients.push_back({name, true});
      continue;
    }
    if (type == DT_DIR) folders.emplace_back(name);
  }
  ::closedir(folder);
  // A look-up per folder is most of the listing's time in a large book; a
  // few at once, each on its own share of the folders.
  std::vector<char> holds(folders.size(), 0);
  std::atomic<std::size_t> next{0};
  auto look = [&] {
    for (std::size_t i = next++; i < folders.size(); i = next++) holds[i] = holds_client(book.fd, folders[i].c_str());
  };
  constexpr std::size_t folders_per_thread = 512;
  const std::size_t helpers =
      std::min(std::size_t(std::max(threads, 1) - 1), folders.size() / folders_per_thread);
  std::vector<std::thread> lookers;
  for (std::size_t i = 0; i < helpers; ++i) lookers.emplace_back(look);
  look();
  for (auto& looker : lookers) looker.join();
  for (std::size_t i = 0; i < folders.size(); ++i)
    if (holds[i]) clients.push_back({std::move(folders[i]), false});
  std::sort(clients.begin(), clients.end(), [](const BookEntry& a, const BookEntry& b) { return a.name < b.name; });
  return clients;
}
