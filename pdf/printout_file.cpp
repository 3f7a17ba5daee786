#include "pdf/printout_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pdf {

namespace {

// No printer makes a thousand copies in a minute; past that something is wrong.
constexpr int most_attempts = 999;

std::string system_reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

bool make_directory(const std::string& directory, std::string& fault) {
  if (::mkdir(directory.c_str(), 0777) == 0) return true;
  const int error = errno;
  struct stat entry {};
  if (error == EEXIST && ::stat(directory.c_str(), &entry) == 0) {
    if (S_ISDIR(entry.st_mode)) return true;
    fault = "cannot make the folder " + directory + ": a file of that name is in the way";
    return false;
  }
  fault = system_reason("cannot make the folder " + directory, error);
  return false;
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
  constexpr std::string_view form = "dddd-dd-dd-dddd";
  if (stamp.size() != form.size()) return std::string(stamp);
  for (std::size_t i = 0; i < form.size(); ++i) {
    const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
    if (form[i] == 'd' ? !digit : stamp[i] != form[i]) return std::string(stamp);
  }
  return std::string(stamp.substr(0, 10)) + " " + std::string(stamp.substr(11, 2)) + ":" + std::string(stamp.substr(13, 2));
}

std::string printout_file_name(std::string_view stamp, std::string_view kind, int attempt) {
  std::string name = std::string(stamp) + "-" + std::string(kind);
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + ".PDF";
}

std::string store_printout_file(const std::string& directory, std::string_view stamp, std::string_view kind,
                                const std::function<bool(int fd, std::string& fault)>& write, std::string& fault) {
  if (!make_directory(directory, fault)) return {};
  // Hidden and without the .PDF ending until whole, so that nobody takes a
  // half-written file for a copy.
  std::string temporary = directory + "/.printout-XXXXXX";
  std::vector<char> pattern(temporary.begin(), temporary.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    fault = system_reason("cannot write in the folder " + directory, errno);
    return {};
  }
  temporary = pattern.data();
  // mkstemp makes the file for its owner alone; a copy is an ordinary file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  bool written = write(fd, fault);
  if (written && ::fsync(fd) != 0) {
    fault = system_reason("cannot write the copy", errno);
    written = false;
  }
  if (::close(fd) != 0 && written) {
    fault = system_reason("cannot write the copy", errno);
    written = false;
  }
  std::string stored;
  if (written) {
    // A link to a name that is taken fails, where a rename would replace
    // the earlier copy.
    for (int attempt = 1; attempt <= most_attempts && stored.empty(); ++attempt) {
      const std::string name = directory + "/" + printout_file_name(stamp, kind, attempt);
      if (::link(temporary.c_str(), name.c_str()) == 0) {
        stored = name;
      } else if (errno != EEXIST) {
        fault = system_reason("cannot name the copy " + name, errno);
        break;
      }
    }
    if (stored.empty() && fault.empty()) fault = "every name for the copy is taken";
  }
  ::unlink(temporary.c_str());
  return stored;
}

}  // namespace pdf
