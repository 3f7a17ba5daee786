#include "office/lock_holder.hpp"

#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "flow/client_lock.hpp"

namespace {

// The seconds since the epoch at which the system started.
long boot_time() {
  std::ifstream stat_file("/proc/stat");
  std::string key;
  long value = 0;
  while (stat_file >> key) {
    if (key == "btime" && stat_file >> value) return value;
    stat_file.ignore(4096, '\n');
  }
  return 0;
}

// The process's start, in seconds since the epoch; 0 when not known.
std::time_t process_start(pid_t pid) {
  std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat_file, line)) return 0;
  // The name in parentheses may hold anything; the fields follow the last ")".
  const auto close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  // Field 22 of the line is the start time; the state is field 3.
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return 0;
  const long per_second = ::sysconf(_SC_CLK_TCK);
  const long booted = boot_time();
  if (per_second <= 0 || booted == 0) return 0;
  return std::time_t(booted + long(ticks / (unsigned long long)per_second));
}

}  // namespace

std::vector<HeldLock> held_locks() {
  std::vector<HeldLock> locks;
  std::ifstream table("/proc/locks");
  std::string line;
  while (std::getline(table, line)) {
    // "1: FLOCK  ADVISORY  WRITE 4711 fe:00:10953828 0 EOF", or with "->"
    // after the number for a process waiting for the lock.
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid_text, file;
    fields >> number >> kind;
    if (kind == "->") fields >> kind;
    if (!(fields >> mode >> access >> pid_text >> file)) continue;
    if (number == "->" || line.find("->") != std::string::npos) continue;  // waiting, not holding
    unsigned major_number = 0, minor_number = 0;
    unsigned long long inode = 0;
    if (std::sscanf(file.c_str(), "%x:%x:%llu", &major_number, &minor_number, &inode) != 3) continue;
    locks.push_back({::makedev(major_number, minor_number), ino_t(inode), pid_t(std::stol(pid_text))});
  }
  return locks;
}

pid_t lock_holder(const std::vector<HeldLock>& locks, dev_t device, ino_t inode) {
  for (const auto& lock : locks)
    if (lock.device == device && lock.inode == inode && lock.holder != ::getpid() && lock.holder > 0) return lock.holder;
  return 0;
}

pid_t client_lock_holder(const std::vector<HeldLock>& locks, int folder) {
  struct stat status {};
  if (::fstat(folder, &status) == 0)
    if (const pid_t holder = lock_holder(locks, status.st_dev, status.st_ino)) return holder;
  if (::fstatat(folder, client_lock_file_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
    return lock_holder(locks, status.st_dev, status.st_ino);
  return 0;
}

std::string holder_text(pid_t holder) {
  std::string text = "HELD BY";
  struct stat process {};
  // A lock outlives the process that took it when a child kept its open
  // file: the table's number then names nobody.
  if (holder <= 0 || ::stat(("/proc/" + std::to_string(holder)).c_str(), &process) != 0) return {};
  {
    passwd entry {};
    passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(process.st_uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
      text += std::string(" ") + found->pw_name;
    else
      text += " USER " + std::to_string(process.st_uid);
  }
  text += " (PROCESS " + std::to_string(holder) + ")";
  if (const std::time_t start = process_start(holder)) {
    std::tm local {};
    char when[32];
    if (::localtime_r(&start, &local) && std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local))
      text += std::string(" SINCE ") + when;
  }
  return text;
}
