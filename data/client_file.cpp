#include "data/client_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <vector>

#include "console/file_faults.hpp"
#include "data/client_folder.hpp"

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    reset();
    fd_ = other.fd_;
    owned_ = other.owned_;
    other.owned_ = false;
  }
  return *this;
}

void FolderHandle::reset() {
  if (owned_ && fd_ >= 0) ::close(fd_);
  owned_ = false;
  fd_ = -1;
}

namespace {

// The system's own limit on links followed for one name.
constexpr int most_links = 40;

// Tries again after a swap seen between the look and the open; a name
// that keeps changing under the session is refused.
constexpr int most_looks = 4;

[[noreturn]] void fail(int error, const std::string& shown) { throw file_fault(error, shown); }

[[noreturn]] void not_own(const std::string& shown) { throw file_fault(not_the_clients_own_file, shown); }

// Whether others than the user may put names into the folder: one of
// another owner, or open to the group or to all.
bool shared_folder(int folder) {
  struct stat status {};
  if (::fstat(folder, &status) != 0) return true;
  return status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The links the session follows: its own user's, and root's (who could
// write anywhere anyway). This is the rule the system applies to links in
// sticky folders, applied in every folder, since a group folder is just as
// open to a colleague. A link is a file like any other, which a system that
// lets anyone link any file lets a colleague give a second name: a link of
// the user's or of root's found elsewhere (one of the system's own among
// them) would lead the session where the colleague chose. A link with a
// second name is followed only as a file with one is written: the user's
// own, in a folder that no one else may write.
bool followed_link(const struct stat& link, int folder) {
  if (link.st_uid != ::geteuid() && link.st_uid != 0) return false;
  return link.st_nlink <= 1 || (link.st_uid == ::geteuid() && !shared_folder(folder));
}

// The parts of a path, last part first, so that the next part is back().
void push_parts(std::vector<std::string>& pending, const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = slash + 1;
  }
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) pending.push_back(std::move(*it));
}

FolderHandle root_folder(const std::string& shown) {
  const int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail(errno, shown);
  return FolderHandle(fd, true);
}

FolderHandle held_client_folder(const std::string& shown) {
  const int fd = client_folder();
  if (fd < 0) fail(client_folder_error(), shown);
  return FolderHandle(fd, false);
}

std::string link_text(int link_fd, const std::string& shown) {
  std::array<char, PATH_MAX> text{};
  const ssize_t n = ::readlinkat(link_fd, "", text.data(), text.size());
  if (n < 0) fail(errno, shown);
  // An empty link points nowhere.
  if (n == 0) fail(ENOENT, shown);
  return std::string(text.data(), std::size_t(n));
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

// Each part is taken with O_PATH | O_NOFOLLOW: the entry itself, link or
// not, never opened for reading (a FIFO does not wait, a device is not
// touched). A link's text is read from that same descriptor, so the link
// read is the link whose owner was checked.
ClientFilePlace find_client_file(const std::string& path, const std::string& shown) {
  ClientFilePlace place;
  place.folder = !path.empty() && path.front() == '/' ? root_folder(shown) : held_client_folder(shown);
  std::vector<std::string> pending;
  push_parts(pending, path);
  if (pending.empty()) fail(EISDIR, shown);
  int links = 0;
  while (!pending.empty()) {
    std::string part = std::move(pending.back());
    pending.pop_back();
    const bool last = pending.empty();
    const int fd = ::openat(place.folder.fd(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT && last) {
        place.name = std::move(part);
        place.exists = false;
        return place;
      }
      fail(errno, shown);
    }
    FolderHandle entry(fd, true);
    struct stat status;
    if (::fstat(fd, &status) != 0) fail(errno, shown);
    if (S_ISLNK(status.st_mode)) {
      if (!followed_link(status, place.folder.fd())) not_own(shown);
      if (++links > most_links) fail(ELOOP, shown);
      const std::string target = link_text(fd, shown);
      // A link is relative to the folder that holds it, where the walk is.
      if (target.front() == '/') place.folder = root_folder(shown);
      push_parts(pending, target);
      if (pending.empty()) fail(EISDIR, shown);  // a link to "/" or "."
      place.through_link = true;
      continue;
    }
    if (last) {
      place.name = std::move(part);
      place.exists = true;
      place.entry = status;
      return place;
    }
    if (!S_ISDIR(status.st_mode)) fail(ENOTDIR, shown);
    place.folder = std::move(entry);
  }
  fail(EISDIR, shown);
}

namespace {

// Whether a file of this kind may be read or written as `kind`, looked at
// before it is opened: a FIFO would hang an open or a write.
void check_kind(const struct stat& status, bool through_link, ClientFileKind kind, const std::string& shown) {
  if (S_ISREG(status.st_mode)) return;
  if (kind == ClientFileKind::printer && S_ISCHR(status.st_mode)) {
    // A printer device: one the user's own link leads to, or a device node
    // of the user's or of root's own (only root makes device nodes).
    if (through_link || ((status.st_uid == ::geteuid() || status.st_uid == 0) && status.st_nlink == 1)) return;
    not_own(shown);
  }
  throw file_fault(not_a_regular_file, shown);
}

// In a folder that all may write, with the sticky bit (as /tmp), anyone can
// make a name before the client's own file has it: a printer file or a
// working copy made there first by someone else would take the client's
// figures to a file that person reads. A file there that belongs neither to
// the user nor to the folder's owner is therefore not the client's: the
// rule the system applies to such files in such folders when they are
// opened to be made, applied here, where they are opened as they are.
void check_first_maker(const struct stat& status, int folder, const std::string& shown) {
  if (status.st_uid == ::geteuid()) return;
  struct stat directory {};
  if (::fstat(folder, &directory) != 0) fail(errno, shown);
  const mode_t open_to_all = S_ISVTX | S_IWOTH;
  if ((directory.st_mode & open_to_all) == open_to_all && status.st_uid != directory.st_uid) not_own(shown);
}

// A second hard name may be one a colleague gave to a file of the user's
// elsewhere (where the system lets anyone link any file): a file with more
// than one name is written only when it is the user's own and stands in a
// folder that no one else may write, where no one else can have named it.
void check_hard_names(const struct stat& status, int folder, const std::string& shown) {
  if (!S_ISREG(status.st_mode) || status.st_nlink <= 1) return;
  if (status.st_uid != ::geteuid() || shared_folder(folder)) not_own(shown);
}

}  // namespace

OpenedClientFile open_client_file(const std::string& path, int flags, bool create, ClientFileKind kind,
                                  const std::string& shown) {
  for (int look = 0; look < most_looks; ++look) {
    OpenedClientFile opened;
    opened.place = find_client_file(path, shown);
    ClientFilePlace& place = opened.place;
    const int folder = place.folder.fd();
    if (!place.exists) {
      // Nothing is made through a link: its missing target stays missing.
      if (!create || place.through_link) return opened;
      // O_EXCL: a name put there since the look, a link included, is not
      // the one made; the name is looked at again.
      const int fd =
          ::openat(folder, place.name.c_str(),
                   flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, client_file_mode);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        opened.error = errno;
        return opened;
      }
      opened.fd = fd;
      opened.created = true;
      if (::fstat(fd, &opened.status) != 0) {
        const int error = errno;
        ::close(fd);
        fail(error, shown);
      }
      return opened;
    }
    check_kind(place.entry, place.through_link, kind, shown);
    check_first_maker(place.entry, folder, shown);
    check_hard_names(place.entry, folder, shown);
    const int fd = ::openat(folder, place.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      // A link (ELOOP) or nothing (ENOENT) where a file was looked at: the
      // name changed in between and is looked at again.
      if (errno == ELOOP || errno == ENOENT) continue;
      opened.error = errno;
      return opened;
    }
    opened.fd = fd;
    if (::fstat(fd, &opened.status) != 0) {
      const int error = errno;
      ::close(fd);
      fail(error, shown);
    }
    if (!same_file(opened.status, place.entry)) {
      ::close(fd);
      continue;
    }
    try {
      // The open file has the last word: a hard name added since the look
      // counts.
      check_hard_names(opened.status, folder, shown);
    } catch (...) {
      ::close(fd);
      throw;
    }
    return opened;
  }
  not_own(shown);
}
