#pragma once

#include <cerrno>
#include <cstddef>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

// What reading and writing a record file share.

// Closes the descriptor on every way out.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }
  // Closes now and tells whether the system took it well (a late write
  // fault can show up here).
  bool close() {
    const int fd = fd_;
    if (fd < 0) return true;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Faults that mean "not allowed here" rather than "went wrong".
inline bool refused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Fills `bytes` from the start of the file, or goes on after the first
// `got` of them, read already; the count read, fewer if the file is
// shorter. A failed read throws FatalFault naming the file.
std::size_t read_prefix(int fd, std::span<char> bytes, const char* name, std::size_t got = 0);
