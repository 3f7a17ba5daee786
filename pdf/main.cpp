// retplan-pdf: the client's copy of a printout as a PDF file. The module
// starts it after each printout and hands it the printed pages (and the
// illustration's figures) on its standard input; it files the copy in the
// folder PRINTOUTS of the client's directory, the current one. The firm's
// and the adviser's names on the copy come from the office's settings.
// RETIRE starts it in the book of clients, for the review's PDF.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "flow/client_lock.hpp"
#include "flow/command_line.hpp"
#include "office/office_settings.hpp"
#include "pdf/fonts.hpp"
#include "pdf/office_names.hpp"
#include "pdf/printout_document.hpp"
#include "pdf/printout_file.hpp"
#include "pdf/printout_request.hpp"

namespace {

constexpr std::string_view usage =
    "Usage: retplan-pdf [--directory DIR] [--stamp YYYY-MM-DD-HHMM] [--font FILE] < request\n"
    "Makes the PDF copy of a printout of the VORNA retirement planning module from\n"
    "the request on standard input, in the folder DIR of the working directory\n"
    "(PRINTOUTS by default, made when missing), named by the local date and time\n"
    "and the kind of printout; prints the file's path. RETIRE has it file the review\n"
    "of a book the same way, in REVIEWS of the book.\n";

struct Options {
  std::string directory = "PRINTOUTS";
  std::string stamp;
  std::string font;
};

bool read_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help") {
      std::cout << usage;
      std::exit(0);
    }
    if (option == "--version") {
      std::cout << "retplan-pdf (VORNA retirement planning) " << package_version << '\n';
      std::exit(0);
    }
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (option == "--directory") {
      options.directory = value;
    } else if (option == "--stamp") {
      options.stamp = value;
    } else if (option == "--font") {
      options.font = value;
    } else {
      return false;
    }
  }
  return !options.directory.empty();
}

// A name that stays inside the folder it is used in: letters, digits, '-',
// '_' and '.', not starting with '-' or '.', and short.
bool plain_name(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '-' || name.front() == '.') return false;
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '-' && c != '_' && c != '.') return false;
  }
  return true;
}

int fail(const std::string& reason) {
  // One line: the module shows it to the adviser as it stands.
  std::cerr << "retplan-pdf: " << reason << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The client's lock is the session's; nothing this program starts (a
  // font library's helper) may take it for its own.
  ::unsetenv(client_lock_variable);
  Options options;
  if (!read_options(argc, argv, options)) {
    std::cerr << usage;
    return 2;
  }
  if (!plain_name(options.directory)) {
    std::cerr << "retplan-pdf: the folder is not a plain name (letters, digits, '-', '_' and '.')\n";
    return 2;
  }
  if (!options.stamp.empty() && !plain_name(options.stamp)) {
    std::cerr << "retplan-pdf: the stamp is not a plain name (letters, digits, '-', '_' and '.')\n";
    return 2;
  }
  const std::string bytes(std::istreambuf_iterator<char>(std::cin), {});
  pdf::ReadRequest read = pdf::read_printout_request(bytes);
  if (!read.request) return fail("the printout could not be read: " + read.fault);
  // The firm and the adviser from the office's settings. A fault in those
  // files is RETIRE's to name, at the book; here a setting that cannot be
  // read is one the copy goes without.
  std::vector<SettingsNote> ignored_notes;
  pdf::take_office_names(*read.request, read_office_settings(settings_files_from_environment(), ignored_notes));

  const pdf::LoadedFonts loaded = pdf::load_fonts(options.font);
  if (!loaded.fault.empty()) return fail(loaded.fault);
  const std::string stamp = options.stamp.empty() ? pdf::local_stamp(std::time(nullptr)) : options.stamp;
  // The client's directory, held from here on: the folder of the copies
  // is found in it, whatever its path comes to name meanwhile.
  const int working_directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (working_directory < 0) {
    return fail(std::string("cannot open the working directory: ") + std::strerror(errno));
  }
  std::string fault;
  const std::string stored = pdf::store_printout_file(
      working_directory, options.directory, stamp, pdf::kind_word(read.request->kind),
      [&](int fd, std::string& write_fault) {
        return pdf::write_printout_document(*read.request, loaded.fonts, stamp, fd, write_fault);
      },
      fault);
  ::close(working_directory);
  if (stored.empty()) return fail(fault);
  std::cout << stored << '\n';
  return 0;
}
