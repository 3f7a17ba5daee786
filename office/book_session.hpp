#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "office/book_folder.hpp"
#include "office/book_review.hpp"
#include "office/office_settings.hpp"

class Console;

// How a book session's RETIRE ends.
enum class BookOutcome {
  leave,         // the adviser left the book
  start_module,  // OPNS.CTR of the open client is written: the module takes RETIRE's place
  back_to_book,  // a client's menu was left: RETIRE --book again, without the client's lock
};

// A client as the book lists it, worked out when its page is first shown.
struct ListedClient {
  std::optional<ClientFigures> figures;
  std::string reason;  // why it cannot be read
  bool in_use = false; // another session has it open
};

// Everything the book's screens share for one run.
struct BookSession {
  BookFolder book;  // path: absolute, as handed on to the programs that follow
  OfficeSettings settings;
  std::vector<BookEntry> clients;  // the whole book, by name
  std::vector<std::size_t> shown;  // the clients of the list, narrowed
  std::string narrowing;           // the text the names hold, as typed
  std::size_t page = 0;
  std::map<std::size_t, ListedClient> listed;  // by index into clients
  std::size_t chosen = 0;          // the client opened, an index into clients
  std::string note;                // said once on the next list
  // The settings' lines that were not taken, shown before the book.
  std::vector<std::string> settings_notes;
};

inline constexpr std::size_t clients_per_page = 12;

// The book screen and everything reached from it, up to a client's menu
// and the end of the book. `book_path` is absolute.
BookOutcome run_book(Console& console, BookSession& session);

// The menu of the client in the current directory, which a book session
// opened (and holds the lock of): 5 goes back to the book.
BookOutcome run_book_client_menu(Console& console, const std::string& book_path);
