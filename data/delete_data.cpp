#include "data/delete_data.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/file_faults.hpp"
#include "console/screen_frames.hpp"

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

// The data file names of the current directory, listed before anything is
// deleted and in a fixed order.
std::vector<std::string> data_file_names() {
  std::error_code error;
  std::filesystem::directory_iterator entries(".", error);
  if (error) throw file_fault(error.value(), ".");
  std::vector<std::string> names;
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    if (error) throw file_fault(error.value(), ".");
    std::string name = entries->path().filename().string();
    if (has_data_extension(name)) names.push_back(std::move(name));
  }
  if (error) throw file_fault(error.value(), ".");
  std::sort(names.begin(), names.end());
  return names;
}

// What the delete would remove, checked before anything is removed: a
// write-protected data file is refused as the data files' own writes refuse
// it, and a directory that takes no change refuses them all. The first
// refusal is the fault; then nothing is removed.
std::vector<std::string> removable_data_files() {
  struct stat directory {};
  if (::stat(".", &directory) != 0) throw file_fault(errno, ".");
  // In a shared directory with the sticky bit only the owner of a file (or
  // of the directory) may remove it.
  const uid_t user = ::geteuid();
  const bool owners_only = (directory.st_mode & S_ISVTX) != 0 && user != 0 && directory.st_uid != user;
  std::vector<std::string> removable;
  for (const std::string& name : data_file_names()) {
    struct stat entry {};
    if (::lstat(name.c_str(), &entry) != 0) {
      if (errno == ENOENT) continue;  // gone since the listing
      throw file_fault(errno, name);
    }
    if (owners_only && entry.st_uid != user && (S_ISREG(entry.st_mode) || S_ISLNK(entry.st_mode))) {
      throw file_fault(EPERM, name);
    }
    if (S_ISREG(entry.st_mode)) {
      // Instead of being unlinked from under its protection.
      if (::access(name.c_str(), W_OK) != 0) throw file_fault(errno, name);
    } else if (!S_ISLNK(entry.st_mode)) {
      continue;  // directories, pipes and devices are not data files
    }
    removable.push_back(name);
  }
  if (!removable.empty() && ::access(".", W_OK | X_OK) != 0) throw file_fault(errno, removable.front());
  return removable;
}

}  // namespace

void delete_data_files() {
  const std::vector<std::string> names = removable_data_files();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (::unlink(names[i].c_str()) == 0 || errno == ENOENT) continue;
    // Checked above, so only a fault of the disk itself gets here: say how
    // far the delete came.
    const FatalFault fault = file_fault(errno, names[i]);
    if (i == 0) throw fault;
    throw fault.with_note("THE DELETE STOPPED PART-WAY. " + std::to_string(i) + " OF " +
                          std::to_string(names.size()) + " DATA FILES WERE DELETED");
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
