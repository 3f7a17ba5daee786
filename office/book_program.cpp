#include "office/book_program.hpp"

#include <climits>
#include <cstdlib>
#include <exception>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/printable_text.hpp"
#include "console/terminal.hpp"
#include "flow/client_in_use.hpp"
#include "flow/package_programs.hpp"
#include "flow/program_end.hpp"
#include "office/book_hand_over.hpp"
#include "office/book_session.hpp"
#include "office/review_command.hpp"

namespace {

OfficeSettings settings_noted(std::ostream& errors, std::vector<std::string>* kept = nullptr) {
  std::vector<SettingsNote> notes;
  OfficeSettings settings = read_office_settings(settings_files_from_environment(), notes);
  for (const auto& note : notes) {
    errors << "RETIRE: " << printable_text(note_text(note)) << '\n';
    if (kept) kept->push_back(note_text(note));
  }
  return settings;
}

int start_module_program(std::ostream& errors) {
  const ProgramNotStarted failure = start_package_program(module_program_name);
  if (failure.program.empty())
    errors << "RETIRE: retirement planning module " << module_program_name << " not found\n";
  else
    errors << "RETIRE: " << start_failure_reason(failure) << '\n';
  return 1;
}

// Whatever the screens ended in, as the process's end or its next program.
int follow_outcome(Console& console, BookOutcome outcome, const std::string& book_path, std::ostream& errors) {
  if (int status = screen_status(console, "RETIRE"); status != 0) return status;
  console.flush();
  switch (outcome) {
    case BookOutcome::leave: return 0;
    case BookOutcome::start_module: return start_module_program(errors);
    case BookOutcome::back_to_book: {
      // Returns only when RETIRE could not take this one's place.
      const std::string failure = return_to_book(book_path);
      errors << "RETIRE: " << failure << '\n';
      return 1;
    }
  }
  return 1;
}

template <typename Run>
int run_screens(Console& console, Run run) {
  try {
    return run();
  } catch (const FatalFault& fault) {
    return end_on_fault(console, fault.at_if_unplaced("book of clients"), "RETIRE");
  } catch (const std::exception& fault) {
    return end_on_fault(console, FatalFault(std::string("Internal error: ") + fault.what(), "book of clients"), "RETIRE");
  }
}

int run_book_screens(const std::string& given_path, const OfficeSettings& settings,
                     const std::vector<std::string>& notes, std::ostream& errors) {
  // Absolute, for the programs that follow in other folders.
  char* resolved = ::realpath(given_path.c_str(), nullptr);
  BookSession session;
  std::string reason;
  const std::string path = resolved ? resolved : given_path;
  std::free(resolved);
  if (!open_book_folder(path, session.book, reason)) {
    errors << "RETIRE: cannot open the book " << printable_text(given_path) << ": " << reason << '\n';
    return 1;
  }
  session.settings = settings;
  session.settings_notes = notes;
  StringPrinter no_printer;
  Console console(standard_console_streams(), no_printer);
  return run_screens(console, [&] { return follow_outcome(console, run_book(console, session), path, errors); });
}

int run_returned_client(const std::string& book_path, std::ostream& errors) {
  StringPrinter no_printer;
  Console console(standard_console_streams(), no_printer);
  return run_screens(console, [&] {
    if (const auto left = open_client_session(console, "RETIRE")) return *left;
    return follow_outcome(console, run_book_client_menu(console, book_path), book_path, errors);
  });
}

}  // namespace

std::optional<int> run_book_program(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
  if (argc <= 1) {
    if (const auto book = book_handed_on()) return run_returned_client(*book, errors);
    return std::nullopt;
  }
  const std::string_view first = argv[1];
  if (first == "--review") {
    const OfficeSettings settings = settings_noted(errors);
    return run_review_command(std::vector<std::string_view>(argv + 2, argv + argc), settings, out, errors);
  }
  if (first != "--book") return std::nullopt;
  if (argc > 3) {
    errors << "RETIRE: unknown argument '" << printable_text(argv[3]) << "'\nUsage: RETIRE --book [DIR]\n";
    return 2;
  }
  std::vector<std::string> notes;
  const OfficeSettings settings = settings_noted(errors, &notes);
  const std::string path = argc == 3 ? argv[2] : settings.book_folder;
  if (path.empty()) {
    errors << "RETIRE: no book of clients: give --book DIR, or set book in the settings file\n";
    return 2;
  }
  return run_book_screens(path, settings, notes, errors);
}
