// The review of a book of clients beside its floor, and the book's first
// page beside its own, side by side in every round, each figure the median
// over the rounds of the ratio within a round (wall time, warm caches).
//
//   review_bench [ROUNDS] [DIR] [SIZES...]
//
// For each size (1,000, 10,000 and 30,000 clients unless given) a book of
// generated clients is made under DIR (the system's temporary folder unless
// given) and removed afterwards:
//   - the review: review_book(), every client read and worked out as its
//     module screen shows it, with the threads the review uses; the floor:
//     one thread that opens, reads and closes each client's five saved
//     files;
//   - the cost per client at each size against that at the smallest;
//   - the peak resident set of a process that reviews the book, against the
//     smallest book's plus the table's own size;
//   - the book's first page: RETIRE's book screen from the listing to its
//     first page drawn, against a floor that reads the clients' folder names
//     and the save date of each, each in a program of its own as RETIRE --book
//     is, from its start to its end.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "office/book_review.hpp"
#include "office/book_session.hpp"
#include "support/sample_client.hpp"

namespace {

namespace fs = std::filesystem;

double now_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::string file_bytes_of(const std::string& name) {
  std::string bytes;
  const int fd = ::open(name.c_str(), O_RDONLY);
  char buffer[256];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, std::size_t(n));
  ::close(fd);
  return bytes;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The records of a few clients of differing figures, made by the module's
// own writing in a template folder; every client of a book is one of them.
std::vector<std::vector<std::string>> client_records(const fs::path& dir) {
  std::vector<std::vector<std::string>> variants;
  const fs::path folder = dir / "template";
  fs::create_directories(folder);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  std::mt19937 random(20270103);
  for (int v = 0; v < 16; ++v) {
    Session s = saved_sample_client();
    s.ctl.run_mode = RunMode::regular;
    s.ctl.analysis_mode = v % 3 == 0 ? AnalysisMode::compare : AnalysisMode::current;
    s.client.current_age = float(40 + random() % 20);
    s.current.desired_income = s.proposed.desired_income = float(3000 + random() % 9000);
    write_control_file(s.ctl);
    std::vector<std::string> files;
    for (int file = 1; file <= 5; ++file) {
      write_data_file(s, file);
      files.push_back(file_bytes_of(data_file_name(file)));
    }
    files.push_back(file_bytes_of("OPNS.CTR"));
    variants.push_back(files);
  }
  fs::current_path(previous);
  fs::remove_all(folder);
  return variants;
}

void put_file(const fs::path& file, const std::string& bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::abort();
  ::close(fd);
}

fs::path make_book(const fs::path& dir, int clients, const std::vector<std::vector<std::string>>& variants) {
  const fs::path book = dir / ("book-" + std::to_string(clients));
  fs::create_directories(book);
  for (int i = 0; i < clients; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "client-%06d", i);
    const fs::path folder = book / name;
    fs::create_directory(folder);
    const auto& files = variants[std::size_t(i) % variants.size()];
    for (int file = 1; file <= 5; ++file) put_file(folder / data_file_name(file), files[std::size_t(file - 1)]);
    put_file(folder / "OPNS.CTR", files[5]);
    put_file(folder / "OPNS.LCK", "");  // as every client once opened has it
  }
  return book;
}

std::vector<std::string> folder_names(int book) {
  std::vector<std::string> names;
  DIR* folder = ::fdopendir(::openat(book, ".", O_RDONLY | O_DIRECTORY));
  while (const dirent* entry = ::readdir(folder))
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  ::closedir(folder);
  return names;
}

// The floor of the review: every client's five saved files opened, read
// and closed, one after another.
double read_floor(const fs::path& book_path) {
  const double start = now_ms();
  const int book = ::open(book_path.c_str(), O_RDONLY | O_DIRECTORY);
  char record[128];
  long bytes = 0;
  for (const auto& name : folder_names(book)) {
    for (int file = 1; file <= 5; ++file) {
      const std::string path = name + "/" + data_file_name(file);
      const int fd = ::openat(book, path.c_str(), O_RDONLY);
      if (fd < 0) continue;
      bytes += ::read(fd, record, sizeof record);
      ::close(fd);
    }
  }
  ::close(book);
  if (bytes <= 0) std::abort();
  return now_ms() - start;
}

double review_time(const fs::path& book_path, BookReview* kept = nullptr) {
  const double start = now_ms();
  BookFolder book;
  std::string reason;
  if (!open_book_folder(book_path.string(), book, reason)) std::abort();
  BookReview review = review_book(book, {}, review_threads());
  close_book_folder(book);
  const double took = now_ms() - start;
  if (review.reviewed == 0) std::abort();
  if (kept) *kept = std::move(review);
  return took;
}

// The floor of the book's first page: the folder names and each client's
// save date.
double names_and_dates_floor(const fs::path& book_path) {
  const double start = now_ms();
  const int book = ::open(book_path.c_str(), O_RDONLY | O_DIRECTORY);
  long dates = 0;
  for (const auto& name : folder_names(book)) {
    struct stat status {};
    if (::fstatat(book, (name + "/RET1.DAT").c_str(), &status, 0) == 0) dates += status.st_mtime > 0;
  }
  ::close(book);
  if (dates == 0) std::abort();
  return now_ms() - start;
}

// The book screen from its listing to the first page, then Return to leave.
double first_page_time(const fs::path& book_path) {
  const double start = now_ms();
  std::istringstream keyboard("\n");
  std::ostringstream screen;
  StringPrinter printer;
  Console console({keyboard, screen}, printer);
  BookSession session;
  std::string reason;
  if (!open_book_folder(book_path.string(), session.book, reason)) std::abort();
  run_book(console, session);
  close_book_folder(session.book);
  return now_ms() - start;
}

// One of the measures below run in a program of its own, as RETIRE --book
// is started afresh: this program again, with the measure's name and the
// book; the wall time from the start to the end of that program. (Measured
// in a process forked from this one, the book's look-ups come out slower
// after the review's threads have run here, which no adviser's start meets.)
double in_new_program(const char* measure, const fs::path& book) {
  const double start = now_ms();
  const pid_t child = ::fork();
  if (child == 0) {
    const char* argv[] = {"review_bench", measure, book.c_str(), nullptr};
    ::execv("/proc/self/exe", const_cast<char* const*>(argv));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return now_ms() - start;
}

// The peak resident set (kB) of a child process that reviews the book.
long review_peak_kb(const fs::path& book_path) {
  const pid_t child = ::fork();
  if (child == 0) {
    review_time(book_path);
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  // The measures run as programs of their own (see in_new_program).
  if (argc == 3 && argv[1][0] == '-') {
    const std::string measure = argv[1];
    const fs::path book = argv[2];
    if (measure == "--names-and-dates") names_and_dates_floor(book);
    if (measure == "--first-page") first_page_time(book);
    if (measure == "--listing") {
      BookFolder listed_book;
      std::string reason;
      if (!open_book_folder(book.string(), listed_book, reason) || list_book_clients(listed_book, review_threads()).empty()) return 1;
    }
    return 0;
  }
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
  const fs::path dir = fs::path(argc > 2 ? argv[2] : fs::temp_directory_path().string()) /
                       ("retplan-review-bench-" + std::to_string(::getpid()));
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000, 30000};
  fs::create_directories(dir);
  const auto variants = client_records(dir);
  std::printf("review of a book (%d rounds, medians of the ratios within a round, %d reading threads)\n", rounds,
              review_threads());
  double smallest_per_client = 0;
  long smallest_peak = 0;
  for (int clients : sizes) {
    const fs::path book = make_book(dir, clients, variants);
    // The new files on the disk before anything is timed: their write-back
    // would otherwise fall on whichever measure runs while it lasts.
    const int written = ::open(book.c_str(), O_RDONLY | O_DIRECTORY);
    if (written < 0 || ::syncfs(written) != 0) std::abort();
    ::close(written);
    read_floor(book);  // the folders into the caches, for both alike
    std::vector<double> review_ratios, review_ms, floor_ms, page_ratios, page_ms, names_ms, listing_ms;
    for (int round = 0; round < rounds; ++round) {
      const double floor = read_floor(book);
      const double review = review_time(book);
      // In turns which goes first, so that neither always meets the caches
      // the other left.
      double names = 0, page = 0;
      if (round % 2 == 0) {
        names = in_new_program("--names-and-dates", book);
        page = in_new_program("--first-page", book);
      } else {
        page = in_new_program("--first-page", book);
        names = in_new_program("--names-and-dates", book);
      }
      // The listing alone, the part of the first page that grows with the book.
      listing_ms.push_back(in_new_program("--listing", book));
      review_ratios.push_back(review / floor);
      review_ms.push_back(review);
      floor_ms.push_back(floor);
      page_ratios.push_back(page / names);
      page_ms.push_back(page);
      names_ms.push_back(names);
    }
    // Measured first, so that the child starts with nothing of a review in it.
    const long peak = review_peak_kb(book);
    BookReview kept;
    review_time(book, &kept);
    const double table_kb = double(kept.clients.size() * sizeof(ReviewedClient)) / 1024.0;
    const double per_client = median(review_ms) / clients;
    if (smallest_per_client == 0) {
      smallest_per_client = per_client;
      smallest_peak = peak;
    }
    std::printf("  %d clients: review %.1f ms, floor %.1f ms: ratio %.2f  [<= 1.0 at 10,000]\n", clients,
                median(review_ms), median(floor_ms), median(review_ratios));
    std::printf("    per client %.2f us, %.2f times the smallest book's  [<= 1.2]\n", per_client * 1000,
                per_client / smallest_per_client);
    std::printf("    peak resident set %ld kB, smallest book's %ld kB + table %.0f kB: ratio %.2f  [<= 1.5]\n", peak,
                smallest_peak, table_kb, double(peak) / (double(smallest_peak) + table_kb));
    std::printf("    book screen's first page %.1f ms, names and save dates %.1f ms: ratio %.2f  [<= 1.2 at 10,000]\n",
                median(page_ms), median(names_ms), median(page_ratios));
    std::printf("      of which the listing of the book %.1f ms\n", median(listing_ms));
    fs::remove_all(book);
  }
  fs::remove_all(dir);
  return 0;
}
