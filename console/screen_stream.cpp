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
  const std::string_view held(pending_.data(), held_);
  held_ = 0;
  if (device_) {
    if (!held.empty()) device_->write(held.data(), std::streamsize(held.size()));
    device_->flush();
    return;
  }
  if (!held.empty() && !fd_failed_ && !write_all(fd_, held)) fd_failed_ = true;
}

void ScreenStreamBuffer::send_now(std::string_view bytes) {
  if (device_) {
    device_->write(bytes.data(), std::streamsize(bytes.size()));
    return;
  }
  if (!fd_failed_ && !write_all(fd_, bytes)) fd_failed_ = true;
}

bool ScreenStreamBuffer::failed() const { return device_ ? !*device_ : fd_failed_; }
