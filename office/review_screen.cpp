#include "office/review_screen.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "console/console.hpp"
#include "console/screen_frames.hpp"
#include "menu/menu_frame.hpp"
#include "office/book_session.hpp"
#include "office/client_files.hpp"
#include "office/review_command.hpp"
#include "office/review_pdf.hpp"
#include "office/review_table.hpp"
#include "office/screen_text.hpp"

namespace {

constexpr std::size_t review_lines_per_page = 14;

void show_review_title(Console& console) { show_package_title(console, "REVIEW OF THE BOOK", 62); }

// Return keeps each client's own; anything else must be a rate.
std::optional<float> ask_rate(Console& console, std::string_view prompt, bool tax_bracket) {
  for (;;) {
    const std::string typed = console.read_text(prompt);
    if (typed.empty()) return std::nullopt;
    if (const auto rate = parse_rate(typed, tax_bracket)) return rate;
    console.print_line("Redo from start");
  }
}

NewAssumptions ask_assumptions(Console& console) {
  show_review_title(console);
  console.print_line("");
  console.print_line("THE REVIEW WORKS OUT EVERY CLIENT OF THE BOOK FROM THE DATA LAST SAVED.");
  console.print_line("NEW ECONOMIC ASSUMPTIONS, WHEN TYPED, STAND IN BOTH COLUMNS OF EVERY CLIENT.");
  console.print_line("");
  NewAssumptions assumptions;
  assumptions.before_tax_yield =
      ask_rate(console, "F(1) NEW BEFORE-TAX YIELD % (Just Press Return to Keep Each Client's):.. ", false);
  assumptions.inflation_rate =
      ask_rate(console, "F(2) NEW INFLATION RATE % (Just Press Return to Keep Each Client's):.. ", false);
  assumptions.tax_bracket =
      ask_rate(console, "F(3) NEW TAX BRACKET % (Just Press Return to Keep Each Client's):.. ", true);
  return assumptions;
}

std::string assumptions_line(const NewAssumptions& a) {
  if (!a.any()) return "ASSUMPTIONS: EACH CLIENT'S OWN";
  std::string line = "NEW ASSUMPTIONS:";
  auto add = [&](const char* label, const std::optional<float>& rate) {
    if (rate) line += std::string(" ") + label + " " + format_with("###.##%", *rate);
  };
  add("YIELD", a.before_tax_yield);
  add("INFLATION", a.inflation_rate);
  add("TAX", a.tax_bracket);
  return line;
}

std::string review_line(std::size_t number, const ReviewedClient& client) {
  char line[256];
  if (!client.figures) {
    std::snprintf(line, sizeof line, "%3zu  %-19s NOT READ: %s", number, screen_name(client.name, 19).c_str(),
                  client.reason.c_str());
    return std::string(line).substr(0, 79);
  }
  const ClientFigures& f = *client.figures;
  std::snprintf(line, sizeof line, "%3zu  %-19s %-3s %11s %13s %11s %11s", number, screen_name(client.name, 19).c_str(),
                f.compare_mode ? "C-P" : "CUR", format_with("$##,###,###", f.current.monthly_shortfall).c_str(),
                format_with("$##,###,###", f.current.capital_needed).c_str(),
                format_with("$##,###,###", f.current.lump_sum_now).c_str(),
                format_with("$##,###,###", f.current.yearly_deposit).c_str());
  // A figure too large for its picture must not break the line.
  return std::string(line).substr(0, 79);
}

void show_review_pages(Console& console, const BookReview& review, const NewAssumptions& assumptions,
                       const std::string& filed, const std::string& pdf_filed) {
  const std::size_t pages = std::max<std::size_t>(1, (review.clients.size() + review_lines_per_page - 1) / review_lines_per_page);
  std::size_t page = 0;
  for (;;) {
    show_review_title(console);
    console.print_text(assumptions_line(assumptions));
    console.move_to_column(66);
    console.print_line("PAGE " + std::to_string(page + 1) + " OF " + std::to_string(pages));
    char header[96];
    std::snprintf(header, sizeof header, "%3s  %-19s %-3s %11s %13s %11s %11s", "NO.", "CLIENT", "", "TO FUND/MO.",
                  "TOTAL TO HAVE", "LUMP-SUM", "DEPOSIT/YR");
    console.print_line(header);
    for (std::size_t row = 0; row < review_lines_per_page; ++row) {
      const std::size_t at = page * review_lines_per_page + row;
      console.print_line(at < review.clients.size() ? review_line(at + 1, review.clients[at]) : "");
    }
    print_rule_line(console);
    console.print_line(upper(review_summary(review)));
    console.print_line(filed);
    console.print_line(pdf_filed);
    const std::string answer = console.read_text("+ OR -: NEXT OR PREVIOUS PAGE, (CR): BACK TO THE BOOK:.. ");
    if (answer == "+" && page + 1 < pages) {
      ++page;
    } else if (answer == "-" && page > 0) {
      --page;
    } else if (answer != "+" && answer != "-") {
      return;
    }
  }
}

}  // namespace

std::string file_review(const BookFolder& book, const BookReview& review, std::string& reason) {
  if (::mkdirat(book.fd, reviews_folder_name, 0777) != 0 && errno != EEXIST) {
    reason = std::strerror(errno);
    return {};
  }
  HeldDescriptor folder(::openat(book.fd, reviews_folder_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.get() < 0) {
    reason = std::strerror(errno);
    return {};
  }
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "REVIEW-%Y-%m-%d-%H%M%S", &local);
  std::ostringstream csv;
  write_review_csv(review, csv);
  const std::string bytes = csv.str();
  for (int copy = 1; copy < 1000; ++copy) {
    const std::string name = std::string(stamp) + (copy == 1 ? "" : "-" + std::to_string(copy)) + ".csv";
    HeldDescriptor file(::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() < 0) {
      if (errno == EEXIST) continue;
      reason = std::strerror(errno);
      return {};
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        reason = std::strerror(errno);
        ::unlinkat(folder.get(), name.c_str(), 0);
        return {};
      }
      done += std::size_t(n);
    }
    if (::fsync(file.get()) != 0 || ::close(file.release()) != 0) {
      reason = std::strerror(errno);
      return {};
    }
    return std::string(reviews_folder_name) + "/" + name;
  }
  reason = "too many reviews this second";
  return {};
}

void show_book_review(Console& console, BookSession& session) {
  const NewAssumptions assumptions = ask_assumptions(console);
  show_wait_notice(console, "REVIEWING THE BOOK - WAIT FOR NEW SCREEN");
  console.flush();
  const BookReview review = review_book(session.book, assumptions, review_threads());
  std::string reason;
  const std::string filed = file_review(session.book, review, reason);
  const std::string filed_line =
      filed.empty() ? "THE CSV COULD NOT BE WRITTEN: " + upper(reason) : "WRITTEN TO " + screen_name(filed, 68);
  // The PDF is named as the CSV, so it follows only a CSV filed; the
  // notice that the book is being reviewed stays until it is made.
  std::string pdf_line = "NO PDF MADE";
  if (!filed.empty()) {
    std::string pdf_reason;
    const std::string csv_name = filed.substr(filed.rfind('/') + 1);
    const std::string pdf = file_review_pdf(session.book, csv_name,
                                            review_pdf_request(review, session.book.path, assumptions_line(assumptions)),
                                            pdf_reason);
    pdf_line = pdf.empty() ? screen_name("NO PDF MADE - " + upper(pdf_reason), 79) : "AND " + screen_name(pdf, 75);
  }
  show_review_pages(console, review, assumptions, filed_line, pdf_line);
}
