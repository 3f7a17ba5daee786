#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

#include "data/client_folder.hpp"

// Opening a file of the client folder in a folder that other users may
// write. A colleague who shares the folder can put any name there: a
// symbolic link to a file of the adviser's, a second hard name of one, a
// FIFO, a link swapped in while the session runs. None of them may turn a
// load, a save or a printout into a read or a write of anything but the
// client's own files.
//
// The rules, the same in a sticky folder, a group folder and a private one:
// - a symbolic link, in the client folder or on the way to the file it
//   points to, is followed only when it belongs to the user running the
//   session or to root (the rule the system applies in sticky folders),
//   and has no second name but in a folder only the user may write; any
//   other is refused, and nothing is read or written through it;
// - every name is opened without following a link on its last part, and
//   what was opened is checked (device and inode) against what was looked
//   at, so a link or a file swapped in between is never the one written;
// - a file with a second hard name is refused unless it is the user's own
//   in a folder that only the user may write;
// - in a sticky folder that all may write, a file of neither the user nor
//   the folder's owner is refused (anyone could have made it first, to
//   read what the session writes to it);
// - nothing is ever created through a link, not even a link's missing
//   target;
// - new files are made for the user and the group only (0660 before the
//   umask): a client's figures are no one else's to read.

// A descriptor of a folder, closed with it unless it is the held client
// folder itself.
class FolderHandle {
 public:
  FolderHandle() = default;
  FolderHandle(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FolderHandle() { reset(); }
  FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_), owned_(other.owned_) { other.owned_ = false; }
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  int fd() const { return fd_; }

 private:
  void reset();
  int fd_ = -1;
  bool owned_ = false;
};

// What a name of the client stands for once the user's own links are
// followed: the folder that holds the last name, that name, and whether it
// is there.
struct ClientFilePlace {
  FolderHandle folder;
  std::string name;
  bool exists = false;
  bool through_link = false;  // a link was followed to get here
  struct stat entry {};       // the entry itself (never what it points to)
};

// Finds the place of `path`: a plain name in the held client folder, or a
// path (relative to the client folder, or absolute) whose every part is
// looked at as above. `shown` names the file in a fault. Throws FatalFault:
// "Not the client's own file (RET2.DAT)" for a link of another user, or the
// system's reason ("Path not found", "Too many symbolic links", ...).
ClientFilePlace find_client_file(const std::string& path, const std::string& shown);

// How a client file may be opened.
enum class ClientFileKind {
  records,  // a file of records: a plain file only
  printer,  // the printed pages: a plain file, or a character device that
            // the user's own link or the user's (or root's) own name leads to
};

// An open client file; fd -1 when the file is absent and was not made.
struct OpenedClientFile {
  int fd = -1;
  struct stat status {};  // of the open file
  bool created = false;
  int error = 0;  // the system's reason when the open itself failed (fd -1)
  ClientFilePlace place;
};

// Opens `path` with `flags` (O_RDONLY, O_RDWR, O_WRONLY | O_APPEND, ...;
// never blocking, never following a link on the last name, closed on exec).
// An absent file is made empty (0660 before the umask) when `create` is
// set and the name was not reached through a link; otherwise the result
// has fd -1. A FIFO, a directory or a device (but as allowed for the
// printer) is refused as "Not a regular file"; a second hard name of
// another user's file, and a link of another user, as "Not the client's
// own file"; these, and a failed look on the way, throw FatalFault naming
// `shown`. When the open (or the making) itself fails, fd is -1 and error
// the system's reason, for the caller to choose what follows (a read-only
// file is read). The caller closes fd.
OpenedClientFile open_client_file(const std::string& path, int flags, bool create, ClientFileKind kind,
                                  const std::string& shown);

// The usual case, kept lean for a reload, which opens six files: a plain
// name of the client folder that stands for a plain file with one name,
// opened at once without following a link on it (the open file itself is
// what is looked at, so nothing can be swapped in between). -1 for
// anything else, with nothing reported: the caller then takes
// open_client_file, which finds out what stands there and says so. Opened
// for reading and writing, as a file of records is: a file that may only be
// read is one for the careful way too. Inline, so that the read of a
// record opens, looks and reads in one call.
inline int open_plain_client_file(const char* name, struct stat& status) {
  const int folder = client_folder_as_held();
  if (folder < 0) return -1;
  // No O_CREAT: a name is made the careful way. O_NOCTTY: a terminal met
  // here never becomes the session's. The flags are one constant, so that
  // a build with checked opens calls the open itself, with no check of a
  // mode that cannot be missing.
  const int fd = ::openat(folder, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  // The user's own: another user's is looked at the careful way.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 && status.st_uid == ::geteuid())
    return fd;
  ::close(fd);
  return -1;
}

// The mode a new client file is made with, before the umask.
inline constexpr mode_t client_file_mode = 0660;
