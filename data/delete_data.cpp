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
  if (error) throw FatalFault(file_fault_text(error.value()));
  std::vector<std::string> names;
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    if (error) throw FatalFault(file_fault_text(error.value()));
    std::string name = entries->path().filename().string();
    if (has_data_extension(name)) names.push_back(std::move(name));
  }
  if (error) throw FatalFault(file_fault_text(error.value()));
  std::sort(names.begin(), names.end());
  return names;
}

void clear_computed_sums(Session& s) {
  // The computation leaves the additions values alone when their yearly
  // amount is 0, so they would survive the restart unless cleared here.
  for (Column* column : {&s.current, &s.proposed}) {
    column->cash_additions_value = 0;
    column->ira_additions_value = 0;
    column->pension_additions_value = 0;
    column->total_future_income = 0;
  }
}

}  // namespace

void delete_data_files() {
  for (const std::string& name : data_file_names()) {
    struct stat entry {};
    if (::lstat(name.c_str(), &entry) != 0) {
      if (errno == ENOENT) continue;  // gone since the listing
      throw file_fault(errno, name);
    }
    if (S_ISREG(entry.st_mode)) {
      // A write-protected data file is refused as the data files' own writes
      // refuse it, instead of being unlinked from under its protection.
      if (::access(name.c_str(), W_OK) != 0) throw file_fault(errno, name);
    } else if (!S_ISLNK(entry.st_mode)) {
      continue;  // directories, pipes and devices are not data files
    }
    if (::unlink(name.c_str()) != 0 && errno != ENOENT) throw file_fault(errno, name);
  }
}

Step delete_all_data(Session& s, Console& console) {
  console.clear_screen();
  print_rule_line(console);
  console.print_text("", true);
  console.print_text("ARE YOU SURE YOU WANT TO DELETE EXISTING DATA?", true);
  console.print_text("", true);
  print_rule_line(console);
  console.print_text("TYPE 1 AND PRESS RETURN TO DELETE DATA or", true);
  s.entry.delete_answer = console.read_number("                         Just Press Return for Utilities Menu:....  ");
  s.state.single_item_edit = 0;
  if (s.entry.delete_answer == 0) return Step::edit_menu;

  console.print_text("", true);
  console.print_text(" ******  DELETEING DATA FILES - WAIT ******", true);
  clear_computed_sums(s);
  try {
    delete_data_files();
  } catch (const FatalFault& fault) {
    throw fault.at("delete_all_data");
  }
  return Step::start_module;
}
