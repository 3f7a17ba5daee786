#pragma once

#include <string>
#include <vector>

// The office's book of clients: a folder whose sub-folders each hold a
// client (an OPNS.CTR or any RET*.DAT in it). Everything in it is reached
// from the book's descriptor, by names, one level down.

struct BookFolder {
  int fd = -1;        // held for the whole run
  unsigned owner = 0; // the owner of the book folder; its clients' folders must be this user's
  std::string path;   // as given, for the screens and messages
};

// Opens the book; false with the system's reason.
bool open_book_folder(const std::string& path, BookFolder& book, std::string& reason);
void close_book_folder(BookFolder& book);

// A name of the book that holds a client, or that may (a symbolic link
// is not followed, and is listed as a client that cannot be read).
struct BookEntry {
  std::string name;
  bool symbolic_link = false;
};

// The clients of the book, sorted by name (byte order). The folder of the
// reviews (REVIEWS) and hidden names are left out. A large book's folders
// are looked into by up to `threads` threads at once.
std::vector<BookEntry> list_book_clients(const BookFolder& book, int threads = 1);

inline constexpr const char* reviews_folder_name = "REVIEWS";
