#include "office/book_review.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <unistd.h>

#include "office/client_files.hpp"

ReviewedClient review_client(const BookFolder& book, const BookEntry& entry, const NewAssumptions& assumptions,
                             Console& quiet) {
  ReviewedClient reviewed;
  reviewed.name = entry.name;
  if (entry.symbolic_link) {
    reviewed.reason = "THE FOLDER IS A SYMBOLIC LINK";
    return reviewed;
  }
  HeldDescriptor folder(open_client_folder(book.fd, entry.name.c_str(), book.owner, reviewed.reason));
  if (folder.get() < 0) return reviewed;
  reviewed.figures = client_figures(folder.get(), assumptions, quiet, reviewed.reason);
  return reviewed;
}

int review_threads() {
  // Reading is what takes the time; a few readers at once keep the disk
  // busy without crowding a shared machine.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return int(std::min(4u, cores));
}

BookReview review_book(const BookFolder& book, const NewAssumptions& assumptions, int threads) {
  const std::vector<BookEntry> entries = list_book_clients(book);
  BookReview review;
  review.clients.resize(entries.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    QuietConsole quiet;
    for (std::size_t i = next++; i < entries.size(); i = next++) {
      // One client's fault is that client's alone: nothing may leave a
      // reading thread, and the others are reviewed all the same.
      try {
        review.clients[i] = review_client(book, entries[i], assumptions, quiet.console());
      } catch (const std::exception& fault) {
        review.clients[i] = {entries[i].name, std::nullopt, std::string("INTERNAL ERROR: ") + fault.what()};
      }
    }
  };
  const int helpers = std::max(1, std::min(threads, int(entries.size()))) - 1;
  std::vector<std::thread> readers;
  for (int i = 0; i < helpers; ++i) readers.emplace_back(work);
  work();
  for (auto& reader : readers) reader.join();

  for (const auto& client : review.clients) {
    if (!client.figures) {
      ++review.not_read;
      continue;
    }
    ++review.reviewed;
    if (client.figures->current.monthly_shortfall > 0) ++review.short_of_income;
    review.total_capital_needed += double(client.figures->current.capital_needed);
  }
  // Names are unique in a folder, so the order is whole without a stable
  // sort's second copy of the table.
  std::sort(review.clients.begin(), review.clients.end(), [](const ReviewedClient& a, const ReviewedClient& b) {
    if (bool(a.figures) != bool(b.figures)) return bool(a.figures);
    if (a.figures && a.figures->current.monthly_shortfall != b.figures->current.monthly_shortfall)
      return a.figures->current.monthly_shortfall > b.figures->current.monthly_shortfall;
    return a.name < b.name;
  });
  return review;
}
