#include "flow/client_lock.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "console/file_faults.hpp"

namespace {

// The descriptor holding the lock. It stays open for the whole run. A lock
// taken with flock belongs to the open file, so the program of the package
// that takes this one's place holds it on: the descriptor is left open
// across that one exec, and closed in every other program started (a PDF
// maker that outlived a killed session would keep its client locked).
int held_descriptor = -1;

void close_on_exec(int fd, bool close) {
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, close ? flags | FD_CLOEXEC : flags & ~FD_CLOEXEC);
}

struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};

bool file_id(int fd, FileId& id) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  id = {status.st_dev, status.st_ino};
  return true;
}

// A plain decimal number, no sign, no blanks, within [least, most].
bool plain_number(std::string_view text, long least, long most, long& number) {
  if (text.empty() || text.size() > 10 || text.front() < '0' || text.front() > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number >= least && number <= most;
}

// The descriptor that the program this one replaced left open for it, or
// -1. The variable says "descriptor:process"; exec keeps the process, so a
// value made for another process - one inherited from a shell, or set by
// hand - names nothing here, whatever descriptor it gives: two sessions
// started from one shell never share one open file as their lock. The
// variable goes at once, so that no program started from here inherits it.
int handed_over_descriptor() {
  const char* value = std::getenv(client_lock_variable);
  if (!value) return -1;
  const std::string text = value;
  ::unsetenv(client_lock_variable);
  const auto colon = text.find(':');
  if (colon == std::string::npos) return -1;
  long fd = 0;
  long process = 0;
  if (!plain_number(std::string_view(text).substr(0, colon), 3, 65535, fd) ||
      !plain_number(std::string_view(text).substr(colon + 1), 1, 0x7fffffffL, process) || process != ::getpid())
    return -1;
  if (::fcntl(int(fd), F_GETFD) < 0) return -1;
  // Whether or not it turns out to be the lock, it goes to no program
  // started from here. It is never closed: the number may be one that this
  // process opened for something else.
  close_on_exec(int(fd), true);
  return int(fd);
}

enum class Attempt { locked, busy, cannot_lock };

// Never waits: a session that finds the client in use says so at once.
Attempt try_lock(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? Attempt::busy : Attempt::cannot_lock;
  }
  return Attempt::locked;
}

// Above the standard descriptors: one started closed would otherwise be
// taken by the lock, and the program taking this one's place would not know
// the number for the session's.
int above_standard(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

// Read and write for whoever may write the folder, and for nobody else. Set
// as it is, past the umask: the file holds nothing but the lock, and a
// colleague who may write the folder but not open the lock file could never
// get in.
mode_t lock_file_mode(const struct stat& folder) {
  mode_t mode = 0600;
  if (folder.st_mode & S_IWGRP) mode |= 0060;
  if (folder.st_mode & S_IWOTH) mode |= 0006;
  return mode;
}

// A new lock file belongs where the folder does. One made by root in an
// adviser's folder is the folder owner's, or the owner could never open it
// again; nobody else may give a file away. Its group is the folder's, as in
// a folder that hands its group on to new files: the group bits of its mode
// are for those who write the folder through that group, and the maker's
// own group would shut them out. False when the file could not be given
// the folder's group (the maker is not of it, and writes the folder as its
// owner or as anyone).
bool give_to_folder(int fd, const struct stat& file, const struct stat& folder) {
  const uid_t owner = ::geteuid() == 0 && folder.st_uid != 0 ? folder.st_uid : uid_t(-1);
  const gid_t group = file.st_gid != folder.st_gid ? folder.st_gid : gid_t(-1);
  if (owner == uid_t(-1) && group == gid_t(-1)) return true;
  return ::fchown(fd, owner, group) == 0 || group == gid_t(-1);
}

// The lock file, opened for writing (which a lock on a network file
// system asks for, and which only those it lets write may do), or the
// system's reason. A new one is read and write for whoever may write the
// folder, past the umask (lock_file_mode); one that is there keeps the mode
// it has, which the folder's owner may have widened for advisers who write
// the client's files but not the folder. Its bytes are never read or
// written, so another adviser's lock file, or one with a second name,
// serves as well as one's own; what is not a plain file (a link, a FIFO, a
// device) is refused. `made_none` tells that there was none and none could
// be made.
int open_lock_file(int folder, int& error, bool& made_none) {
  constexpr int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  struct stat folder_status {};
  if (::fstat(folder, &folder_status) != 0) {
    error = errno;
    return -1;
  }
  const mode_t mode = lock_file_mode(folder_status);
  made_none = false;
  bool made = true;
  int fd = ::openat(folder, client_lock_file_name, flags | O_CREAT | O_EXCL, mode);
  int make_error = errno;
  if (fd < 0) {
    made = false;
    fd = ::openat(folder, client_lock_file_name, flags);
    if (fd < 0 && errno == ENOENT && make_error != EEXIST) {
      made_none = true;
      errno = make_error;
    }
  }
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat status {};
  const bool looked = ::fstat(fd, &status) == 0;
  if (!looked || !S_ISREG(status.st_mode)) {
    error = looked ? EISDIR : errno;
    ::close(fd);
    return -1;
  }
  if (made && (status.st_mode & 07777) != mode) ::fchmod(fd, mode);
  // Left in the maker's own group, the file gives that group what it gives
  // anyone: being of the maker's group makes nobody a writer of the folder.
  if (made && !give_to_folder(fd, status, folder_status)) ::fchmod(fd, (mode & ~mode_t(0070)) | ((mode & 0007) << 3));
  // Whoever may open the file may lock it, for reading as well as for
  // writing: one's own lock file that some may read but not write (as an
  // earlier umask made it) is closed to them. Not one with a second name: a
  // colleague who may write the folder may have linked the lock file's
  // name to a file of this user's, whose mode is not the session's to change.
  const mode_t readers_only = ((status.st_mode & S_IRGRP) && !(status.st_mode & S_IWGRP) ? S_IRGRP : 0) |
                              ((status.st_mode & S_IROTH) && !(status.st_mode & S_IWOTH) ? S_IROTH : 0);
  if (!made && readers_only != 0 && status.st_uid == ::geteuid() && status.st_nlink == 1)
    ::fchmod(fd, status.st_mode & 07777 & ~readers_only);
  const int kept = above_standard(fd);
  if (kept < 0) error = errno;
  return kept;
}

// The folder itself, for a lock where no file can be made.
int open_folder_for_lock(int folder, int& error) {
  const int kept = above_standard(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (kept < 0) error = errno;
  return kept;
}

[[noreturn]] void cannot_lock(int error) {
  switch (error) {
    case ENOLCK:
    case EOPNOTSUPP:
    case EINVAL: throw file_fault("Locks not supported", client_lock_file_name);
    default: throw file_fault(error, client_lock_file_name);
  }
}

// A whole-file record lock on the open file that holds the flock, put
// there only so that another program can see that the client is taken
// without taking anything itself (held_by_another_session): a flock can be
// tested only by taking it, and a session starting at that moment would
// find its client in use. Like the flock it belongs to the open file, so
// it passes with the descriptor to the program that takes this one's
// place, and goes when the last program of the session ends. The flock
// alone keeps sessions apart: where the system takes no record lock,
// nothing but the sign is lost.
//
// A write lock where the file is open for writing: on a network file
// system the flock is itself a whole-file record lock of the same open
// file, which a read lock would weaken to a shared one. A read lock of
// someone who may read the lock file (an old one of another user's) stands
// in the way of a write lock but not of a read lock; there the flock is
// local and a read lock serves as well.
void put_in_use_sign(int fd) {
  const int access = ::fcntl(fd, F_GETFL);
  struct flock whole {};
  whole.l_type = access >= 0 && (access & O_ACCMODE) != O_RDONLY ? F_WRLCK : F_RDLCK;
  whole.l_whence = SEEK_SET;
  int put;
  while ((put = ::fcntl(fd, F_OFD_SETLK, &whole)) != 0 && errno == EINTR) {
  }
  if (put != 0 && errno == EAGAIN && whole.l_type == F_WRLCK) {
    whole.l_type = F_RDLCK;
    while (::fcntl(fd, F_OFD_SETLK, &whole) != 0 && errno == EINTR) {
    }
  }
}

// The sign another open file of the file of `fd` carries.
SessionSign in_use_sign(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_GETLK, &whole) != 0) return SessionSign::unknown;
  return whole.l_type == F_UNLCK ? SessionSign::none : SessionSign::held;
}

// Whether the folder is on a file system that takes no writes, where a
// session locks the folder itself.
bool read_only_file_system(int folder) {
  struct statvfs system {};
  return ::fstatvfs(folder, &system) == 0 && (system.f_flag & ST_RDONLY) != 0;
}

ClientLock hold(int fd) {
  held_descriptor = fd;
  close_on_exec(fd, true);
  put_in_use_sign(fd);
  return ClientLock::held;
}

}  // namespace

ClientLock lock_client_directory(int folder) {
  if (held_descriptor >= 0) return ClientLock::held;
  const int handed = handed_over_descriptor();
  int error = 0;
  bool made_none = false;
  int lock = open_lock_file(folder, error, made_none);
  // Where there is no lock file and none can be made - a read-only file
  // system, a folder that takes no new file from this user - the folder
  // itself is locked. A user who may write the folder always makes and
  // locks the file instead, so a reader who locks the folder keeps no
  // adviser of the folder out.
  if (lock < 0 && (made_none || error == EROFS)) lock = open_folder_for_lock(folder, error);
  if (lock < 0) cannot_lock(error);
  // The descriptor handed over holds the lock already, when it is an open
  // file of the very file this session would lock; locking again through it
  // keeps that lock.
  FileId wanted;
  FileId offered;
  if (handed >= 0 && file_id(lock, wanted) && file_id(handed, offered) && wanted == offered) {
    ::close(lock);
    lock = handed;
  }
  switch (try_lock(lock)) {
    case Attempt::locked: return hold(lock);
    case Attempt::busy:
      if (lock != handed) ::close(lock);
      return ClientLock::in_use;
    case Attempt::cannot_lock: {
      error = errno;
      if (lock != handed) ::close(lock);
      cannot_lock(error);
    }
  }
  cannot_lock(EIO);
}

std::optional<std::string> hand_over_client_lock() {
  if (held_descriptor < 0) return std::nullopt;
  close_on_exec(held_descriptor, false);
  return std::string(client_lock_variable) + "=" + std::to_string(held_descriptor) + ":" + std::to_string(::getpid());
}

void keep_client_lock_to_this_program() {
  if (held_descriptor >= 0) close_on_exec(held_descriptor, true);
}

SessionSign held_by_another_session(int folder) {
  FileId held;
  const bool holding = held_descriptor >= 0 && file_id(held_descriptor, held);
  const auto own = [&](int fd) {
    FileId looked;
    return holding && file_id(fd, looked) && looked == held;
  };
  bool folder_may_be_locked = false;
  const int fd = ::openat(folder, client_lock_file_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat status {};
    SessionSign sign = SessionSign::unknown;
    bool lockable = false;
    if (::fstat(fd, &status) == 0) {
      // A lock file that is no plain file keeps every session out, and
      // this session's own is no other's.
      lockable = S_ISREG(status.st_mode) && !own(fd);
      sign = lockable ? in_use_sign(fd) : SessionSign::none;
    }
    ::close(fd);
    if (sign != SessionSign::none || !lockable) return sign;
    folder_may_be_locked = read_only_file_system(folder);
  } else if (errno == ENOENT) {
    folder_may_be_locked = true;
  } else if (errno != ELOOP) {
    // Closed to this user (who may not write the folder): others' locks
    // cannot be seen here.
    return SessionSign::unknown;
  }
  // The folder itself, locked where no lock file could be made or opened
  // for writing; looked at only there, so that a lock someone who may only
  // read the folder put on it marks nothing.
  if (!folder_may_be_locked || own(folder)) return SessionSign::none;
  return in_use_sign(folder);
}
