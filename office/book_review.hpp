#pragma once

#include <optional>
#include <string>
#include <vector>

#include "office/book_folder.hpp"
#include "office/client_figures.hpp"

// The review of a whole book: every client worked out from its saved set,
// as its module screen would show it, optionally under the office's new
// economic assumptions. Nothing of any client is written or locked.

struct ReviewedClient {
  std::string name;                     // the folder's name, as it is
  std::optional<ClientFigures> figures; // none when it could not be read
  std::string reason;                   // why not
};

struct BookReview {
  // The clients read, by monthly income to fund (CURRENT column), largest
  // first, then by name; after them those that could not be read, by name.
  std::vector<ReviewedClient> clients;
  int reviewed = 0;             // clients read
  int short_of_income = 0;      // clients read with an income to fund
  int not_read = 0;
  double total_capital_needed = 0;  // over the clients read, CURRENT column
};

// One client, from its folder in the book.
ReviewedClient review_client(const BookFolder& book, const BookEntry& entry, const NewAssumptions& assumptions,
                             Console& quiet);

// The whole book; `threads` read clients side by side (at least one).
BookReview review_book(const BookFolder& book, const NewAssumptions& assumptions, int threads);

// The threads a review uses on this machine.
int review_threads();
