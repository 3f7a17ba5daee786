#include "console/screen_stream.hpp"

#include <unistd.h>

#include <cerrno>

namespace {

// Every byte, also when a signal interrupts the write or a pipe takes only
// part of it.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(std::size_t(written));
  }
  return true;
}

}  // namespace

void ScreenStreamBuffer::send() {
  if (device_) {
    if (!pending_.empty()) device_->write(pending_.data(), std::streamsize(pending_.size()));
    pending_.clear();
    device_->flush();
    return;
  }
  if (!pending_.empty() && !fd_failed_ && !write_all(fd_, pending_)) fd_failed_ = true;
  pending_.clear();
}

bool ScreenStreamBuffer::failed() const { return device_ ? !*device_ : fd_failed_; }
