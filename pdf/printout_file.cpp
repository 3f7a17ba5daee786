#include "pdf/printout_file.hpp"

#include "flow/printout_format.hpp"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf {

namespace {

// No printer makes a thousand copies in a minute; past that something is wrong.
constexpr int most_attempts = 999;
// Tries at a free temporary name before giving up on the folder.
constexpr int most_temporary_names = 100;

std::string system_reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// A descriptor closed when it goes out of scope.
class OwnedFd {
 public:
  explicit OwnedFd(int fd = -1) : fd_(fd) {}
  ~OwnedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor over; close() then reports what closing it says.
  int close() {
    const int result = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// The folder for the copies, made when missing and opened without
// following a link; refused when it is a link, no folder, or another
// user's (who could read every copy, or swap one).
int open_copies_folder(int directory_fd, const std::string& folder, std::string& fault) {
  if (::mkdirat(directory_fd, folder.c_str(), 0770) != 0 && errno != EEXIST) {
    fault = system_reason("cannot make the folder " + folder, errno);
    return -1;
  }
  const int fd = ::openat(directory_fd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat entry {};
    if (::fstatat(directory_fd, folder.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISLNK(entry.st_mode)) {
        fault = "the folder " + folder + " is a link, not a folder of the client's";
        return -1;
      }
      if (!S_ISDIR(entry.st_mode)) {
        fault = "cannot make the folder " + folder + ": a file of that name is in the way";
        return -1;
      }
    }
    fault = system_reason("cannot open the folder " + folder, error);
    return -1;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || opened.st_uid != ::geteuid()) {
    ::close(fd);
    fault = "the folder " + folder + " belongs to another user";
    return -1;
  }
  return fd;
}

struct ClosesListing {
  void operator()(DIR* listing) const { ::closedir(listing); }
};

bool is_temporary_name(std::string_view name) {
  return name.size() == temporary_prefix.size() + 6 && name.starts_with(temporary_prefix);
}

// A temporary whose maker has gone holds no lock: every maker locks its
// temporary from the moment it has made it until it is done with it. One
// younger than a minute is left, since its maker may be about to lock it.
void remove_abandoned_temporaries(int folder_fd) {
  const int listing_fd = ::dup(folder_fd);
  if (listing_fd < 0) return;
  const std::unique_ptr<DIR, ClosesListing> listing(::fdopendir(listing_fd));
  if (!listing) {
    ::close(listing_fd);
    return;
  }
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(listing.get())) {
    if (!is_temporary_name(entry->d_name)) continue;
    const OwnedFd file(::openat(folder_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
    if (now - opened.st_mtime < abandoned_after_seconds) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    // The name still the file looked at, not one put there since.
    struct stat named {};
    if (::fstatat(folder_fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
      ::unlinkat(folder_fd, entry->d_name, 0);
    }
  }
}

// A new temporary file in the folder, made by this call alone and locked
// for as long as it is open.
int make_temporary(int folder_fd, const std::string& folder, std::string& name, std::string& fault) {
  constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 pick(seed());
  std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
  for (int attempt = 0; attempt < most_temporary_names; ++attempt) {
    name = std::string(temporary_prefix);
    for (int i = 0; i < 6; ++i) name += letters[letter(pick)];
    const int fd = ::openat(folder_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0660);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX);
      return fd;
    }
    if (errno != EEXIST) {
      fault = system_reason("cannot write in the folder " + folder, errno);
      return -1;
    }
  }
  fault = "cannot write in the folder " + folder + ": every temporary name is taken";
  return -1;
}

}  // namespace

std::string local_stamp(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M", &local);
  return text;
}

std::string readable_stamp(std::string_view stamp) {
  // With the seconds too, as a review's stamp has them.
  constexpr std::string_view form = "dddd-dd-dd-dddddd";
  const bool seconds = stamp.size() == form.size();
  if (stamp.size() != form.size() - 2 && !seconds) return std::string(stamp);
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
    if (form[i] == 'd' ? !digit : stamp[i] != form[i]) return std::string(stamp);
  }
  return std::string(stamp.substr(0, 10)) + " " + std::string(stamp.substr(11, 2)) + ":" + std::string(stamp.substr(13, 2)) +
         (seconds ? ":" + std::string(stamp.substr(15, 2)) : std::string());
}

std::string printout_file_name(std::string_view stamp, std::string_view kind, int attempt) {
  // A review is named as the CSV that RETIRE files beside it.
  const bool review = kind == printout_format::kind_word(PrintoutKind::review);
  std::string name = review ? std::string(kind) + "-" + std::string(stamp) : std::string(stamp) + "-" + std::string(kind);
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + (review ? ".pdf" : ".PDF");
}

std::string store_printout_file(int directory_fd, const std::string& folder, std::string_view stamp,
                                std::string_view kind, const std::function<bool(int fd, std::string& fault)>& write,
                                std::string& fault) {
  const OwnedFd folder_fd(open_copies_folder(directory_fd, folder, fault));
  if (folder_fd.get() < 0) return {};
  remove_abandoned_temporaries(folder_fd.get());
  std::string temporary;
  OwnedFd file(make_temporary(folder_fd.get(), folder, temporary, fault));
  if (file.get() < 0) return {};
  bool written = write(file.get(), fault);
  if (written && ::fsync(file.get()) != 0) {
    fault = system_reason("cannot write the copy", errno);
    written = false;
  }
  std::string stored;
  if (written) {
    // A link to a name that is taken fails, where a rename would replace
    // the earlier copy.
    for (int attempt = 1; attempt <= most_attempts && stored.empty(); ++attempt) {
      const std::string name = printout_file_name(stamp, kind, attempt);
      if (::linkat(folder_fd.get(), temporary.c_str(), folder_fd.get(), name.c_str(), 0) == 0) {
        stored = folder + "/" + name;
      } else if (errno != EEXIST) {
        fault = system_reason("cannot name the copy " + folder + "/" + name, errno);
        break;
      }
    }
    if (stored.empty() && fault.empty()) fault = "every name for the copy is taken";
  }
  ::unlinkat(folder_fd.get(), temporary.c_str(), 0);
  // Closed only now, so that the lock is held until the name is gone.
  if (file.close() != 0 && !stored.empty()) {
    fault = system_reason("cannot write the copy", errno);
    ::unlinkat(folder_fd.get(), stored.substr(folder.size() + 1).c_str(), 0);
    return {};
  }
  if (!stored.empty()) ::fsync(folder_fd.get());
  return stored;
}

}  // namespace pdf
