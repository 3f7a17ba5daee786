#pragma once

#include <ctime>
#include <span>
#include <string>

// A client's files reached from its folder's descriptor, for reading only:
// the book lists and reviews clients without taking their lock and without
// writing anything into their folders. (The module's own reading creates an
// absent file; these never do.)

// Reads record 1 of `name` in the folder into `record`. An absent or empty
// file reads as zeros, as the module reads it; so do the bytes after the
// record in a longer one, which are ignored. Returns the reason the client
// cannot be read, empty when it was: a file that is a symbolic link or no
// plain file, one shorter than its record (a torn file), or one the system
// will not read. `newest` is raised to the file's time of change.
std::string read_client_record(int folder, const char* name, std::span<char> record, std::timespec& newest);

// Opens the client folder `name` of the book (a name in it, never a path)
// as a descriptor to read its files through: neither a symbolic link nor a
// folder of another owner than the book's. -1 with the reason otherwise.
int open_client_folder(int book, const char* name, unsigned book_owner, std::string& reason);

// Closes the descriptor on every way out.
class HeldDescriptor {
 public:
  explicit HeldDescriptor(int fd) : fd_(fd) {}
  ~HeldDescriptor();
  HeldDescriptor(const HeldDescriptor&) = delete;
  HeldDescriptor& operator=(const HeldDescriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};
