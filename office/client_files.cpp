#include "office/client_files.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string upper_reason(int error) {
  std::string text = std::strerror(error);
  for (char& c : text) c = char(std::toupper((unsigned char)c));
  return text;
}

bool later(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

HeldDescriptor::~HeldDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

std::string read_client_record(int folder, const char* name, std::span<char> record, std::timespec& newest) {
  std::fill(record.begin(), record.end(), '\0');
  // Not blocking on a FIFO, not following a link a colleague left, and no
  // terminal taken over by a device put there.
  const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    if (errno == ELOOP) return std::string(name) + " IS A SYMBOLIC LINK";
    return std::string(name) + ": " + upper_reason(errno);
  }
  HeldDescriptor file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::string(name) + ": " + upper_reason(errno);
  if (!S_ISREG(status.st_mode)) return std::string(name) + " IS NOT A PLAIN FILE";
  if (later(status.st_mtim, newest)) newest = status.st_mtim;
  if (status.st_size == 0) return {};
  if (std::size_t(status.st_size) < record.size())
    return std::string(name) + " IS SHORT: " + std::to_string(status.st_size) + " OF " +
           std::to_string(record.size()) + " BYTES";
  std::size_t got = 0;
  while (got < record.size()) {
    const ssize_t n = ::pread(fd, record.data() + got, record.size() - got, off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::string(name) + ": " + upper_reason(errno);
    if (n == 0) return std::string(name) + " IS SHORT: " + std::to_string(got) + " OF " +
                       std::to_string(record.size()) + " BYTES";
    got += std::size_t(n);
  }
  return {};
}

int open_client_folder(int book, const char* name, unsigned book_owner, std::string& reason) {
  const int fd = ::openat(book, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    reason = errno == ELOOP || errno == ENOTDIR ? "THE FOLDER IS A SYMBOLIC LINK" : "THE FOLDER: " + upper_reason(errno);
    return -1;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    reason = "THE FOLDER: " + upper_reason(errno);
    ::close(fd);
    return -1;
  }
  if (status.st_uid != book_owner) {
    reason = "THE FOLDER IS NOT THE BOOK OWNER'S";
    ::close(fd);
    return -1;
  }
  return fd;
}
