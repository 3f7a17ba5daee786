#include "data/delete_data.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/fault_report.hpp"
#include "console/file_faults.hpp"
#include "console/screen_frames.hpp"
#include "data/client_folder.hpp"
#include "data/record_file.hpp"

namespace {

bool has_data_extension(std::string_view name) {
  constexpr std::string_view extension = ".DAT";
  // A name that is nothing but the extension is a hidden file, not a data file.
  if (name.size() <= extension.size()) return false;
  const std::string_view tail = name.substr(name.size() - extension.size());
  return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
    return (a >= 'a' && a <= 'z' ? char(a - 'a' + 'A') : a) == b;
  });
}

// The folder the delete moves the files into before it removes them:
// ".deleting-PID-N", hidden, and no data file by its name. Once every file
// is in it, it is renamed ".deleted-PID-N": the one step that makes the
// delete happen. A run killed before that step leaves the files to be put
// back; one killed after it, the files to be removed.
constexpr std::string_view deleting_prefix = ".deleting-";
constexpr std::string_view deleted_prefix = ".deleted-";

// "4711-3" (the rest of a temporary's or a deleting folder's name): the
// process that made it, or 0 when the text is not of that form.
pid_t maker_of(std::string_view rest) {
  const auto dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
  return pid_t(std::stol(std::string(rest.substr(0, dash))));
}

// Whether the process that made a name is gone: not this one, and none of
// that number is left (one of another user's still counts as there).
bool maker_gone(pid_t maker) {
  if (maker <= 0) return false;
  if (maker == ::getpid()) return false;
  return ::kill(maker, 0) != 0 && errno == ESRCH;
}

// A temporary file of the module's own saves ("RET2.DAT.new-4711-1", and so
// for the control file) whose process is gone: a run killed between making
// it and the rename left it.
bool stale_temporary(std::string_view name) {
  const auto infix = name.rfind(temporary_infix);
  if (infix == std::string_view::npos) return false;
  const std::string_view target = name.substr(0, infix);
  if (!has_data_extension(target) && target != "OPNS.CTR") return false;
  return maker_gone(maker_of(name.substr(infix + temporary_infix.size())));
}

bool stale_folder(std::string_view name, std::string_view prefix) {
  return name.starts_with(prefix) && maker_gone(maker_of(name.substr(prefix.size())));
}

// Reads the names of a folder, without following anything.
std::vector<std::string> names_in_folder(int folder, const std::string& shown) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw file_fault(errno, shown);
  DIR* listing = ::fdopendir(fd);
  if (listing == nullptr) {
    const int error = errno;
    ::close(fd);
    throw file_fault(error, shown);
  }
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
    errno = 0;
  }
  const int error = errno;
  ::closedir(listing);
  if (error != 0) throw file_fault(error, shown);
  std::sort(names.begin(), names.end());
  return names;
}

int held_folder() {
  const int folder = client_folder();
  if (folder < 0) throw file_fault(client_folder_error(), ".");
  return folder;
}

// What the delete would remove, checked before anything is removed: a
// write-protected data file is refused as the data files' own writes refuse
// it, and a directory that takes no change refuses them all. The first
// refusal is the fault; then nothing is removed. The module's own stale
// temporaries go with the data files: one of them may hold a record.
std::vector<std::string> removable_data_files(int folder) {
  struct stat directory {};
  if (::fstat(folder, &directory) != 0) throw file_fault(errno, ".");
  // In a shared directory with the sticky bit only the owner of a file (or
  // of the directory) may remove it.
  const uid_t user = ::geteuid();
  const bool owners_only = (directory.st_mode & S_ISVTX) != 0 && user != 0 && directory.st_uid != user;
  std::vector<std::string> removable;
  for (const std::string& name : names_in_folder(folder, ".")) {
    if (!has_data_extension(name) && !stale_temporary(name)) continue;
    struct stat entry {};
    if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // gone since the listing
      throw file_fault(errno, name);
    }
    if (owners_only && entry.st_uid != user && (S_ISREG(entry.st_mode) || S_ISLNK(entry.st_mode))) {
      // Another user's temporary is theirs to remove: it holds up no delete.
      if (!has_data_extension(name)) continue;
      throw file_fault(EPERM, name);
    }
    if (S_ISREG(entry.st_mode)) {
      // Instead of being unlinked from under its protection.
      if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0) throw file_fault(errno, name);
    } else if (!S_ISLNK(entry.st_mode)) {
      continue;  // directories, pipes and devices are not data files
    }
    removable.push_back(name);
  }
  if (!removable.empty() && ::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0)
    throw file_fault(errno, removable.front());
  return removable;
}

// A folder is the delete's own only when it says so from inside: a colleague
// who may rename names in a shared folder (one without the sticky bit) can
// give any folder of the user's a hidden folder's name, and that folder
// must neither be emptied nor have its files put out into the client
// folder. The delete makes its folder for the user alone and puts in it,
// first of all, a mark named as the folder was made (".deleting-4711-1",
// which it keeps when the folder becomes ".deleted-4711-1"); no one but
// the user can put a name into such a folder, and no folder of the user's
// holds that name unless the delete made it.
std::string mark_of(std::string_view hidden_name) {
  const std::string_view rest = hidden_name.starts_with(deleted_prefix) ? hidden_name.substr(deleted_prefix.size())
                                                                        : hidden_name.substr(deleting_prefix.size());
  return std::string(deleting_prefix) + std::string(rest);
}

// Whether the open folder `inside` is one only the user can change.
bool private_folder(int inside) {
  struct stat status {};
  return ::fstat(inside, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
         (status.st_mode & 077) == 0;
}

// Whether the open folder `inside` is a delete's own, by the rule above.
bool delete_folder(int inside, const std::string& name) {
  if (!private_folder(inside)) return false;
  struct stat mark {};
  return ::fstatat(inside, mark_of(name).c_str(), &mark, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(mark.st_mode) &&
         mark.st_uid == ::geteuid();
}

// Opens a folder of the client folder without following a link; -1 if it
// is not one.
int open_folder(int folder, const std::string& name) {
  return ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Removes the name `name` of the folder open as `inside` once it is empty,
// only if the name still stands for that folder.
bool remove_empty_folder(int folder, const std::string& name, int inside) {
  struct stat opened {};
  struct stat named {};
  if (::fstat(inside, &opened) != 0 || ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) return false;
  return ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0;
}

// A new hidden folder in the client folder for the files on their way out,
// made for the user alone and marked as the delete's own; its name, and the
// folder open in `inside`.
std::string make_deleting_folder(int folder, const std::string& first_file, int& inside) {
  static unsigned long made = 0;
  for (int tries = 0; tries < 100; ++tries) {
    std::string name =
        std::string(deleting_prefix) + std::to_string(::getpid()) + "-" + std::to_string(++made);
    if (::mkdirat(folder, name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      throw file_fault(errno, first_file);
    }
    // Opened again by its name: what was made is what is used only when it
    // is the user's own and empty (a colleague may have put another folder
    // under that name in between).
    inside = open_folder(folder, name);
    if (inside < 0) continue;
    bool fresh = private_folder(inside);
    try {
      fresh = fresh && names_in_folder(inside, name).empty();
    } catch (const FatalFault&) {
      fresh = false;
    }
    if (!fresh) {
      ::close(inside);
      inside = -1;
      continue;
    }
    const int mark = ::openat(inside, mark_of(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (mark < 0 || ::close(mark) != 0) {
      const int error = errno;
      ::close(inside);
      inside = -1;
      ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
      throw file_fault(error, first_file);
    }
    return name;
  }
  throw file_fault(EEXIST, first_file);
}

// Whether `name` is a folder of the user's own (the delete's hidden folders
// are made by the user who deletes).
bool own_folder(int folder, const std::string& name) {
  struct stat status {};
  return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid();
}

// Puts the files of a delete that did not happen back into the client
// folder, never over a name made there since; true when all went back.
bool put_back(int folder, int inside, const std::vector<std::string>& names) {
  bool all_back = true;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (::renameat2(inside, it->c_str(), folder, it->c_str(), RENAME_NOREPLACE) != 0) all_back = false;
  }
  return all_back;
}

// Takes the delete's mark out of its folder `inside`, named `name`, and the
// folder with it; true when both went.
bool remove_marked_folder(int folder, const std::string& name, int inside) {
  if (::unlinkat(inside, mark_of(name).c_str(), 0) != 0 && errno != ENOENT) return false;
  return remove_empty_folder(folder, name, inside);
}

// The names a delete's folder holds but its mark: the client's files.
std::vector<std::string> moved_files(int inside, const std::string& name) {
  std::vector<std::string> names = names_in_folder(inside, name);
  std::erase(names, mark_of(name));
  return names;
}

// Removes the delete's folder open as `inside` and all it holds (a delete's
// own, or one a killed run left); false when something stayed. The mark
// goes last, so that what a failed removal leaves is still known as the
// delete's at the next start.
bool remove_deleting_folder(int folder, const std::string& name, int inside) {
  bool all_gone = true;
  try {
    for (const std::string& each : moved_files(inside, name)) {
      if (::unlinkat(inside, each.c_str(), 0) != 0 && errno != ENOENT) all_gone = false;
    }
  } catch (const FatalFault&) {
    all_gone = false;
  }
  return all_gone && remove_marked_folder(folder, name, inside);
}

}  // namespace

// All or nothing, even when the disk fails half-way: every file is first
// renamed into a hidden folder of the client folder, and only when all of
// them are there does anything go; a rename that fails puts back those
// moved before it. From then on the client's data is gone from the folder,
// whether or not the removal of the hidden folder then completes (what is
// left of it is removed at the next start, see remove_stale_temporaries).
// The hidden folder is reached by the descriptor it was checked by, never
// by its name again, so that no folder put in its place is emptied.
void delete_data_files() {
  const int folder = held_folder();
  const std::vector<std::string> names = removable_data_files(folder);
  if (names.empty()) return;
  int inside = -1;
  const std::string deleting = make_deleting_folder(folder, names.front(), inside);
  std::vector<std::string> moved;
  for (const std::string& name : names) {
    if (::renameat(folder, name.c_str(), inside, name.c_str()) == 0) {
      moved.push_back(name);
      continue;
    }
    if (errno == ENOENT) continue;  // gone since the listing
    const FatalFault fault = file_fault(errno, name);
    const bool all_back = put_back(folder, inside, moved) && remove_marked_folder(folder, deleting, inside);
    ::close(inside);
    if (all_back) throw fault;
    // Still in the hidden folder, put back at the next start.
    throw fault.with_note("THE DELETE STOPPED PART-WAY. SOME DATA FILES COME BACK AT THE NEXT START");
  }
  const std::string deleted = std::string(deleted_prefix) + deleting.substr(deleting_prefix.size());
  // The step that deletes: until it, the client's files are all still his.
  if (::renameat2(folder, deleting.c_str(), folder, deleted.c_str(), RENAME_NOREPLACE) != 0) {
    const FatalFault fault = file_fault(errno, names.front());
    const bool all_back = put_back(folder, inside, moved) && remove_marked_folder(folder, deleting, inside);
    ::close(inside);
    if (!all_back) throw fault.with_note("THE DELETE STOPPED PART-WAY. SOME DATA FILES COME BACK AT THE NEXT START");
    throw fault;
  }
  // From here on the data is deleted; what the removal leaves goes at the
  // next start.
  remove_deleting_folder(folder, deleted, inside);
  ::close(inside);
}

void remove_stale_temporaries() {
  const int folder = client_folder();
  if (folder < 0 || !client_folder_readable()) return;
  std::vector<std::string> names;
  try {
    names = names_in_folder(folder, ".");
  } catch (const FatalFault&) {
    return;  // a folder that cannot be listed has nothing to tidy that we can find
  }
  for (const std::string& name : names) {
    if (stale_temporary(name)) {
      ::unlinkat(folder, name.c_str(), 0);
      continue;
    }
    const bool deleted = stale_folder(name, deleted_prefix);
    if ((!deleted && !stale_folder(name, deleting_prefix)) || !own_folder(folder, name)) continue;
    const int inside = open_folder(folder, name);
    if (inside < 0) continue;
    // Looked at through what was opened: another folder of the user's
    // under that name is none of the module's.
    if (delete_folder(inside, name)) {
      if (deleted) {
        remove_deleting_folder(folder, name, inside);
      } else {
        // A delete killed before it happened: the files are the client's.
        try {
          if (put_back(folder, inside, moved_files(inside, name))) remove_marked_folder(folder, name, inside);
        } catch (const FatalFault&) {
        }
      }
    } else {
      // One whose removal stopped after its mark went: empty, so nothing
      // of anyone's is lost by removing it (a folder that holds anything
      // stays).
      remove_empty_folder(folder, name, inside);
    }
    ::close(inside);
  }
}

void forget_analysis(Session& s) {
  s.current = Column{};
  s.proposed = Column{};
  s.client = Client{};
  s.state.annuity_active = 0;  // kept with the data files, so it goes with them
}

Step delete_all_data(Session& s, Console& console) {
  console.clear_screen();
  print_rule_line(console);
  console.print_line("");
  console.print_line("ARE YOU SURE YOU WANT TO DELETE EXISTING DATA?");
  console.print_line("");
  print_rule_line(console);
  console.print_line("TYPE 1 AND PRESS RETURN TO DELETE DATA or");
  s.entry.delete_answer = console.read_number("                         Just Press Return for Utilities Menu:....  ");
  s.state.single_item_edit = 0;
  if (s.entry.delete_answer == 0) return Step::edit_menu;

  console.print_line("");
  console.print_line(" ******  DELETEING DATA FILES - WAIT ******");
  // The demonstration works on the sample client and never on the files of
  // the directory it runs in, which may be a real client's: the delete only
  // starts the sample afresh.
  if (!demonstration_mode(s)) {
    try {
      delete_data_files();
    } catch (const FatalFault& fault) {
      if (!fault.is_file_fault()) throw fault.at_if_unplaced("delete_all_data");
      // The files are all there (or the note says how many went), and so is
      // the analysis in memory: back to the edit menu with both.
      report_fault_and_go_on(console, fault);
      return Step::edit_menu;
    }
  }
  // Nothing of the deleted client may come back with the next save, whatever
  // part of the record the restart reloads.
  forget_analysis(s);
  return Step::start_module;
}
