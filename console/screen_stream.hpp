#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// The bytes on their way to the screen device, held until the stream over
// this buffer is flushed (the console does so before every keyboard read;
// the program before it ends or starts another one), then sent as one write:
// a whole screen and its prompt reach a terminal or a pipe in one piece
// instead of a write per line (a terminal's standard output is line
// buffered) or per byte.
//
// The device is a file descriptor (the program's standard output: the held
// bytes go to the kernel straight from here, with no second buffer between)
// or a stream (tests). The console appends to this buffer directly; other
// writers go through a std::ostream over it.
class ScreenStreamBuffer : public std::streambuf {
 public:
  explicit ScreenStreamBuffer(int device_fd) : fd_(device_fd) {}
  explicit ScreenStreamBuffer(std::ostream& device) : device_(&device) {}
  ~ScreenStreamBuffer() override { send(); }
  ScreenStreamBuffer(const ScreenStreamBuffer&) = delete;
  ScreenStreamBuffer& operator=(const ScreenStreamBuffer&) = delete;

  // Screens between two keyboard reads are a few kilobytes; a long run of
  // output without a read goes out in pieces of at most this size.
  static constexpr std::size_t most_held = 64 * 1024;

  void append(std::string_view bytes) {
    if (bytes.size() > most_held - held_) {
      send();
      if (bytes.size() > most_held) {
        send_now(bytes);
        return;
      }
    }
    std::memcpy(pending_.data() + held_, bytes.data(), bytes.size());
    held_ += bytes.size();
  }
  void append(char c) { append(std::string_view(&c, 1)); }
  // What is held, in one write, then the device's own flush. After a failed
  // write nothing more is sent, as a failed stream would do.
  void send();
  // What is held and `more` after it, as send() sends them. To a descriptor
  // in one write straight from both places, so that the screen the console
  // keeps is not copied in first; a stream takes them as one piece.
  void send_with(std::string_view more);
  // A write to the device has failed.
  bool failed() const;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) append(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    append(std::string_view(s, std::size_t(n)));
    return n;
  }
  int sync() override {
    send();
    return failed() ? -1 : 0;
  }

 private:
  int fd_ = -1;
  std::ostream* device_ = nullptr;
  bool fd_failed_ = false;
  // A plain array: the console appends to it once for every run of text.
  std::array<char, most_held> pending_;
  std::size_t held_ = 0;

  // Bytes too many to hold, after what is held.
  void send_now(std::string_view bytes);
};
