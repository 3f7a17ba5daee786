/*
 * Passes held bytes on to a stream or a file descriptor. Descriptor output goes through
 * write_all(), whose first failure sets fd_failed_ and makes later sends drop their bytes. A
 * stream keeps its own failure state, which failed() reads.
 */
#include "console/screen_stream.hpp"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>

namespace {

// Every byte of both pieces, one after the other, in one write; also when a
// signal interrupts it or a pipe takes only part of it.
bool write_all(int fd, std::string_view first, std::string_view second = {}) {
  while (!first.empty() || !second.empty()) {
    iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                      {const_cast<char*>(second.data()), second.size()}};
    const ssize_t written = ::writev(fd, parts, 2);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // With pieces of 5 and 10 bytes and 7 written, 5 come off the first and 2 off the second,
    // leaving 8.
    const std::size_t from_first = std::min(std::size_t(written), first.size());
    first.remove_prefix(from_first);
    second.remove_prefix(std::size_t(written) - from_first);
  }
  return true;
}

}  // namespace

void ScreenStreamBuffer::send() {
  const std::string_view held(pending_.data(), held_);
  // The view still reaches the bytes in pending_; after a failure they are not sent again.
  held_ = 0;
  if (device_) {
    if (!held.empty()) device_->write(held.data(), std::streamsize(held.size()));
    device_->flush();
    return;
  }
  if (!held.empty() && !fd_failed_ && !write_all(fd_, held)) fd_failed_ = true;
}

void ScreenStreamBuffer::send_with(std::string_view more) {
  if (device_) {
    append(more);
    send();
    return;
  }
  const std::string_view held(pending_.data(), held_);
  held_ = 0;
  if (!fd_failed_ && !write_all(fd_, held, more)) fd_failed_ = true;
}

// append() empties the buffer before calling this, which keeps the bytes in order; a stream is not
// flushed here.
void ScreenStreamBuffer::send_now(std::string_view bytes) {
  if (device_) {
    device_->write(bytes.data(), std::streamsize(bytes.size()));
    return;
  }
  if (!fd_failed_ && !write_all(fd_, bytes)) fd_failed_ = true;
}

bool ScreenStreamBuffer::failed() const { return device_ ? !*device_ : fd_failed_; }
