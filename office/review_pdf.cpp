#include "office/review_pdf.hpp"

#include <cstdio>

#include "flow/printout_copy.hpp"
#include "flow/printout_format.hpp"
#include "office/review_table.hpp"

namespace {

// The float's value in full: nine significant digits give it back exactly.
std::string value_text(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(value));
  return text;
}

// A name the maker can draw; a folder named by blanks alone is still a row.
std::string row_name(const std::string& name) {
  const std::string shown = printout_format::drawable_name(name);
  return shown.empty() ? "?" : shown;
}

std::string last_part(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string review_pdf_request(const BookReview& review, const std::string& book_path,
                               const std::string& assumptions_line) {
  namespace format = printout_format;
  namespace entry = printout_format::entry;
  std::string request = std::string(format::first_line) + "\n";
  const auto line = [&request](std::string_view word, std::string_view rest) {
    request.append(word).append(" ").append(rest).append("\n");
  };
  line(entry::kind, format::kind_word(PrintoutKind::review));
  const std::string book = format::drawable_name(last_part(book_path));
  if (!book.empty()) line(entry::book, book);
  const std::string assumptions = format::drawable_name(assumptions_line);
  if (!assumptions.empty()) line(entry::assumptions, assumptions);
  line(entry::summary, format::drawable_name(review_summary(review)));
  for (const ReviewedClient& client : review.clients) {
    if (!client.figures) {
      line(entry::unread, row_name(client.name) + "\t" + format::drawable_name(client.reason));
      continue;
    }
    const ClientFigures& f = *client.figures;
    const ScreenColumn& c = f.current;
    std::string values(f.compare_mode ? format::compare_mode_word : format::current_mode_word);
    for (float value : {c.retirement_age, c.monthly_shortfall, c.capital_needed, c.lump_sum_now, c.yearly_deposit,
                        c.future_net_amount})
      values += " " + value_text(value);
    line(entry::row, values + " " + row_name(client.name));
  }
  request.append(entry::end).append("\n");
  return request;
}

std::string file_review_pdf(const BookFolder& book, const std::string& csv_name, const std::string& request,
                            std::string& reason) {
  // "REVIEW-2027-01-03-061209.csv": the maker names the PDF by the part
  // between, as the CSV is named.
  const std::string prefix = std::string(printout_format::kind_word(PrintoutKind::review)) + "-";
  const std::string suffix = ".csv";
  if (!csv_name.starts_with(prefix) || !csv_name.ends_with(suffix) || csv_name.size() <= prefix.size() + suffix.size()) {
    reason = "no review file to name it by";
    return {};
  }
  const std::string stamp = csv_name.substr(prefix.size(), csv_name.size() - prefix.size() - suffix.size());
  const auto program = find_copy_program(printout_copy_program_name, reason);
  if (!program) return {};
  const CopyOutcome outcome = run_copy_program(*program, request, copy_time_limit_for_run(),
                                               {book.fd, {"--directory", reviews_folder_name, "--stamp", stamp}});
  if (!outcome.made) {
    reason = outcome.reason;
    return {};
  }
  return std::string(reviews_folder_name) + "/" + prefix + stamp + ".pdf";
}
