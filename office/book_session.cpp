#include "office/book_session.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/console.hpp"
#include "console/screen_frames.hpp"
#include "flow/client_lock.hpp"
#include "flow/control_file.hpp"
#include "menu/main_menu.hpp"
#include "menu/menu_frame.hpp"
#include "menu/module_start.hpp"
#include "office/book_hand_over.hpp"
#include "office/client_files.hpp"
#include "office/client_folder_name.hpp"
#include "office/lock_holder.hpp"
#include "office/review_screen.hpp"
#include "office/review_table.hpp"
#include "office/screen_text.hpp"

namespace {

// Each screen of the book returns the one that comes next.
enum class BookScreen { settings_notes, list, reason, open_client, in_use, new_client, review, client_menu, leave };

constexpr std::size_t name_room = 26;
// "BOOK: " and the path, up to the page number at column 66.
constexpr std::size_t book_path_room = 59;

void show_book_title(Console& console) { show_package_title(console, "BOOK OF CLIENTS", 66); }

// An age in its four columns: whole, or with one decimal where it fits;
// one that does not fit at all shows as "****", not as its first digits.
std::string age_text(float age) {
  char text[48];
  if (!(age > -1000 && age < 10000)) return "****";
  if (age == std::floor(age))
    std::snprintf(text, sizeof text, "%d", int(age));
  else
    std::snprintf(text, sizeof text, "%.1f", double(age));
  return std::string(text).substr(0, 4);
}

// A figure too large for its picture is printed whole, as the module
// screen prints it; the line is cut at the screen's edge rather than broken.
std::string client_line(std::size_t number, const BookEntry& entry, const ListedClient& client) {
  const char mark = client.in_use ? '*' : client.figures ? ' ' : '!';
  char line[256];
  if (!client.figures) {
    std::snprintf(line, sizeof line, "%3zu%c %-26s %s", number, mark, screen_name(entry.name, name_room).c_str(),
                  "CANNOT BE READ (?NUMBER TELLS WHY)");
    return line;
  }
  const ClientFigures& f = *client.figures;
  const std::string saved = saved_date(f.saved).substr(0, 10);
  std::snprintf(line, sizeof line, "%3zu%c %-26s %-10s %4s %4s %11s %13s", number, mark,
                screen_name(entry.name, name_room).c_str(), saved.empty() ? "NOT SAVED" : saved.c_str(),
                age_text(f.current_age).c_str(), age_text(f.current.retirement_age).c_str(),
                format_with("$##,###,###", f.current.monthly_shortfall).c_str(),
                format_with("$##,###,###", f.current.capital_needed).c_str());
  return std::string(line).substr(0, 79);
}

// The folder of a client of the list, or -1 (a link, or not the book
// owner's folder).
int open_listed_folder(const BookSession& session, const BookEntry& entry) {
  if (entry.symbolic_link) return -1;
  std::string ignored;
  return open_client_folder(session.book.fd, entry.name.c_str(), session.book.owner, ignored);
}

// The kernel's lock table, read once for a screen, and only when a screen
// needs it: its first line is slow to come (its reader waits for every
// processor to pass a quiet point, tens of milliseconds on a busy machine).
class LockTable {
 public:
  const std::vector<HeldLock>& locks() {
    if (!read_) locks_ = held_locks();
    read_ = true;
    return locks_;
  }

 private:
  std::vector<HeldLock> locks_;
  bool read_ = false;
};

// Whether another session has the client: from the sign each session puts
// on its lock, and from the kernel's table where the sign cannot be seen
// (a lock file this user may not open).
bool in_use_by_another(const BookSession& session, const BookEntry& entry, LockTable& table) {
  HeldDescriptor folder(open_listed_folder(session, entry));
  if (folder.get() < 0) return false;
  switch (held_by_another_session(folder.get())) {
    case SessionSign::none: return false;
    case SessionSign::held: return true;
    case SessionSign::unknown: return client_lock_holder(table.locks(), folder.get()) != 0;
  }
  return false;
}

// The figures of a client on the page, worked out once; whether another
// session has it is looked at afresh at every drawing.
ListedClient& listed_client(BookSession& session, std::size_t index, Console& quiet, LockTable& table) {
  const BookEntry& entry = session.clients[index];
  auto found = session.listed.find(index);
  if (found == session.listed.end()) {
    ListedClient client;
    const ReviewedClient reviewed = review_client(session.book, entry, NewAssumptions{}, quiet);
    client.figures = reviewed.figures;
    client.reason = reviewed.reason;
    found = session.listed.emplace(index, std::move(client)).first;
  }
  found->second.in_use = in_use_by_another(session, entry, table);
  return found->second;
}

std::size_t page_count(const BookSession& session) {
  return std::max<std::size_t>(1, (session.shown.size() + clients_per_page - 1) / clients_per_page);
}

void narrow(BookSession& session, const std::string& text) {
  session.narrowing = text;
  session.shown.clear();
  const std::string wanted = upper(text);
  for (std::size_t i = 0; i < session.clients.size(); ++i)
    if (wanted.empty() || upper(session.clients[i].name).find(wanted) != std::string::npos) session.shown.push_back(i);
  session.page = 0;
}

void draw_book_list(Console& console, BookSession& session) {
  QuietConsole quiet;
  LockTable table;
  show_book_title(console);
  const std::size_t pages = page_count(session);
  session.page = std::min(session.page, pages - 1);
  // The end of a long path, as the main menu shows its directory: the
  // book's own name is the part that tells books apart.
  const std::string book_line = "BOOK: " + shown_directory(session.book.path, book_path_room);
  console.print_text(book_line);
  console.move_to_column(66);
  console.print_line("PAGE " + std::to_string(session.page + 1) + " OF " + std::to_string(pages));
  if (!session.note.empty()) {
    console.print_line(session.note);
    session.note.clear();
  } else if (!session.narrowing.empty()) {
    console.print_line("NAMES HOLDING \"" + screen_name(session.narrowing, 30) + "\": " +
                       std::to_string(session.shown.size()) + " OF " + std::to_string(session.clients.size()) +
                       " CLIENTS (* SHOWS ALL)");
  } else {
    console.print_line(std::to_string(session.clients.size()) + (session.clients.size() == 1 ? " CLIENT" : " CLIENTS"));
  }
  char header[96];
  std::snprintf(header, sizeof header, "%3s  %-26s %-10s %4s %4s %11s %13s", "NO.", "CLIENT", "SAVED", "AGE", "RET.",
                "TO FUND/MO.", "TOTAL TO HAVE");
  console.print_line(header);
  const std::size_t first = session.page * clients_per_page;
  for (std::size_t row = 0; row < clients_per_page; ++row) {
    const std::size_t at = first + row;
    if (at >= session.shown.size()) {
      console.print_line("");
      continue;
    }
    const std::size_t index = session.shown[at];
    console.print_line(client_line(at + 1, session.clients[index], listed_client(session, index, quiet.console(), table)));
  }
  print_rule_line(console);
  console.print_line("NUMBER: OPEN THAT CLIENT   N: NEW CLIENT   R: REVIEW OF THE BOOK   ?NUMBER: WHY");
  console.print_line("+ OR -: NEXT OR PREVIOUS PAGE   ANY OTHER TEXT: THE NAMES HOLDING IT   *: ALL");
  console.print_line("(CR) OR 0: LEAVE VORNA            MARKS: * IN USE BY ANOTHER   ! CANNOT BE READ");
}

// A whole number from 1 to the count of clients listed, or 0.
std::size_t listed_number(std::string_view text, std::size_t count) {
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit((unsigned char)c); }))
    return 0;
  const std::size_t number = std::stoul(std::string(text));
  return number <= count ? number : 0;
}

BookScreen show_book_list(Console& console, BookSession& session) {
  draw_book_list(console, session);
  const std::string answer = console.read_text("TYPE OPTION DESIRED AND PRESS RETURN:.. ");
  const std::string command = upper(answer);
  if (answer.empty() || answer == "0") return BookScreen::leave;
  if (command == "N") return BookScreen::new_client;
  if (command == "R") return BookScreen::review;
  if (answer == "+") {
    if (session.page + 1 < page_count(session)) ++session.page;
    return BookScreen::list;
  }
  if (answer == "-") {
    if (session.page > 0) --session.page;
    return BookScreen::list;
  }
  if (answer == "*") {
    narrow(session, "");
    return BookScreen::list;
  }
  if (answer.size() > 1 && answer[0] == '?') {
    if (const std::size_t number = listed_number(answer.substr(1), session.shown.size())) {
      session.chosen = session.shown[number - 1];
      return BookScreen::reason;
    }
  }
  if (const std::size_t number = listed_number(answer, session.shown.size())) {
    session.chosen = session.shown[number - 1];
    return BookScreen::open_client;
  }
  if (std::all_of(answer.begin(), answer.end(), [](char c) { return std::isdigit((unsigned char)c); })) {
    session.note = "THERE IS NO CLIENT " + answer + " IN THE LIST";
    return BookScreen::list;
  }
  narrow(session, answer);
  return BookScreen::list;
}

void wait_for_return(Console& console, std::string_view prompt) { console.read_text(prompt); }

// The process holding a client, from the kernel's lock table.
pid_t holder_of(const BookSession& session, const BookEntry& entry, LockTable& table) {
  HeldDescriptor folder(open_listed_folder(session, entry));
  return folder.get() >= 0 ? client_lock_holder(table.locks(), folder.get()) : 0;
}

BookScreen show_reason(Console& console, BookSession& session) {
  QuietConsole quiet;
  LockTable table;
  const BookEntry& entry = session.clients[session.chosen];
  const ListedClient& client = listed_client(session, session.chosen, quiet.console(), table);
  show_book_title(console);
  console.print_line("");
  console.print_line("CLIENT: " + screen_name(entry.name, 70));
  console.print_line("");
  if (client.in_use) {
    const std::string held_by = holder_text(holder_of(session, entry, table));
    console.print_line(held_by.empty() ? "IN USE BY ANOTHER SESSION" : "IN USE BY ANOTHER SESSION, " + held_by);
  }
  if (!client.figures) {
    console.print_line("CANNOT BE READ: " + client.reason);
  } else if (!client.in_use) {
    console.print_line("ITS FILES CAN BE READ, AND NO OTHER SESSION HAS IT OPEN.");
  }
  console.print_line("");
  wait_for_return(console, "PRESS RETURN TO GO BACK TO THE BOOK:.. ");
  return BookScreen::list;
}

// Into the client's folder, through the book's descriptor; the module and
// its menu work in the current directory.
bool enter_client_folder(BookSession& session, const BookEntry& entry) {
  std::string reason = "THE FOLDER IS A SYMBOLIC LINK";
  const int fd = entry.symbolic_link ? -1 : open_client_folder(session.book.fd, entry.name.c_str(), session.book.owner, reason);
  if (fd < 0 || ::fchdir(fd) != 0) {
    if (fd >= 0) reason = std::strerror(errno);
    session.note = "THAT CLIENT CANNOT BE OPENED: " + reason;
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

void leave_client_folder(BookSession& session) {
  if (::fchdir(session.book.fd) != 0) session.note = "THE BOOK'S FOLDER CANNOT BE ENTERED AGAIN";
}

BookScreen open_client(Console&, BookSession& session) {
  if (!enter_client_folder(session, session.clients[session.chosen])) return BookScreen::list;
  if (lock_client_directory() == ClientLock::in_use) return BookScreen::in_use;
  return BookScreen::client_menu;
}

void show_in_use(Console& console, pid_t holder) {
  console.clear_screen();
  for (int i = 0; i < 3; ++i) console.print_line("");
  console.print_line("THIS CLIENT IS IN USE BY ANOTHER SESSION");
  if (const std::string held_by = holder_text(holder); !held_by.empty()) console.print_line(held_by);
  console.print_line("");
  console.print_line("WHEN IT HAS LEFT, 1 TRIES AGAIN. JUST PRESS RETURN TO LEAVE.");
  console.print_line("");
}

// Today's screen of a client in use, and who has it where the kernel says.
BookScreen show_client_in_use(Console& console, BookSession& session) {
  for (;;) {
    const int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    pid_t holder = 0;
    if (here >= 0) {
      holder = client_lock_holder(held_locks(), here);
      ::close(here);
    }
    show_in_use(console, holder);
    const float answer = console.read_number("TYPE OPTION DESIRED AND PRESS RETURN:.. ");
    if (answer == 1) {
      if (lock_client_directory() != ClientLock::in_use) return BookScreen::client_menu;
      continue;
    }
    if (answer == 0) {
      leave_client_folder(session);
      return BookScreen::list;
    }
  }
}

BookScreen make_new_client(Console& console, BookSession& session) {
  show_book_title(console);
  console.print_line("");
  console.print_line("NEW CLIENT IN THE BOOK " + shown_directory(session.book.path, 79 - 23));
  console.print_line("");
  console.print_line("THE CLIENT'S FOLDER TAKES THE NAME TYPED; A NAME WITH A COMMA IS TYPED IN");
  console.print_line("QUOTES: \"SMITH, JOHN\".");
  console.print_line("");
  const std::string typed = console.read_text("TYPE THE CLIENT'S NAME AND PRESS RETURN (Just Press Return to Cancel):.. ");
  if (typed.empty()) return BookScreen::list;
  const std::string name = client_folder_name(typed);
  if (name.empty()) {
    session.note = "NO FOLDER NAME CAN BE MADE FROM \"" + screen_name(typed, 30) + "\": NOTHING WAS MADE";
    return BookScreen::list;
  }
  if (::mkdirat(session.book.fd, name.c_str(), 0777) != 0) {
    session.note = errno == EEXIST ? "\"" + screen_name(name, 30) + "\" IS ALREADY IN THE BOOK: NOTHING WAS MADE"
                                   : "THE FOLDER CANNOT BE MADE: " + std::string(std::strerror(errno));
    return BookScreen::list;
  }
  if (!enter_client_folder(session, BookEntry{name, false})) return BookScreen::list;
  if (lock_client_directory() == ClientLock::in_use) return BookScreen::in_use;
  ControlValues returned;
  returned.printer_type = session.settings.new_client_printer;
  write_control_file(control_values_for(ModuleRun::regular, returned));
  return BookScreen::client_menu;
}

// Standard error has them too, but a terminal's screen is cleared at once.
BookScreen show_settings_notes(Console& console, const BookSession& session) {
  show_book_title(console);
  console.print_line("");
  console.print_line("THE OFFICE'S SETTINGS HAVE LINES THAT WERE NOT TAKEN:");
  console.print_line("");
  constexpr std::size_t shown = 14;
  for (std::size_t i = 0; i < session.settings_notes.size() && i < shown; ++i)
    console.print_line(screen_name(session.settings_notes[i], 79));
  if (session.settings_notes.size() > shown)
    console.print_line("AND " + std::to_string(session.settings_notes.size() - shown) + " MORE (ON STANDARD ERROR)");
  console.print_line("");
  wait_for_return(console, "PRESS RETURN TO GO ON:.. ");
  return BookScreen::list;
}

}  // namespace

BookOutcome run_book_client_menu(Console& console, const std::string& book_path) {
  ControlValues ctl = read_returned_values();
  const std::optional<ModuleRun> run = run_main_menu(console, ctl, MenuPlace::in_book);
  if (!run) {
    console.clear_screen();
    return BookOutcome::back_to_book;
  }
  write_control_file(control_values_for(*run, ctl));
  hand_book_on(book_path);
  show_wait_notice(console, "-----  LOADING RETIREMENT PLANNING MODULE, WAIT FOR NEW SCREEN  -----");
  return BookOutcome::start_module;
}

BookOutcome run_book(Console& console, BookSession& session) {
  BookScreen screen = session.settings_notes.empty() ? BookScreen::list : BookScreen::settings_notes;
  session.clients = list_book_clients(session.book, review_threads());
  narrow(session, "");
  for (;;) {
    switch (screen) {
      case BookScreen::settings_notes: screen = show_settings_notes(console, session); break;
      case BookScreen::list: screen = show_book_list(console, session); break;
      case BookScreen::reason: screen = show_reason(console, session); break;
      case BookScreen::open_client: screen = open_client(console, session); break;
      case BookScreen::in_use: screen = show_client_in_use(console, session); break;
      case BookScreen::new_client: screen = make_new_client(console, session); break;
      case BookScreen::review:
        show_book_review(console, session);
        screen = BookScreen::list;
        break;
      case BookScreen::client_menu: return run_book_client_menu(console, session.book.path);
      case BookScreen::leave: console.clear_screen(); return BookOutcome::leave;
    }
  }
}
