#include "flow/recovery_copy.hpp"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "calc/column_figures.hpp"
#include "calc/computation.hpp"
#include "console/file_faults.hpp"
#include "data/client_folder.hpp"
#include "data/data_records.hpp"
#include "data/record_file.hpp"

namespace {

constexpr std::string_view signature = "VORNA RECOVERY COPY ";
// Far more than a copy of this version holds; a later one may add lines.
constexpr std::size_t most_copy_bytes = 8192;

struct WhyWord {
  KeptBecause why;
  std::string_view word;
  std::string_view text;  // on the start's screen
};

constexpr WhyWord why_words[] = {
    {KeptBecause::answer, "answer", "THE SESSION WAS CUT OFF WITHOUT A WORD"},
    {KeptBecause::interrupt, "interrupt", "CTRL+C ENDED THE SESSION"},
    {KeptBecause::quit, "quit", "CTRL+\\ ENDED THE SESSION"},
    {KeptBecause::terminated, "terminated", "THE SESSION WAS ENDED FROM OUTSIDE (A SHUTDOWN OR A KILL)"},
    {KeptBecause::hang_up, "hang-up", "THE TERMINAL HUNG UP (WINDOW CLOSED OR CONNECTION LOST)"},
    {KeptBecause::terminal_gone, "terminal-gone", "THE TERMINAL WENT AWAY"},
    {KeptBecause::input_end, "input-end", "THE TYPED ANSWERS RAN OUT"},
    {KeptBecause::fault, "fault", "A FAULT ENDED THE SESSION"},
    {KeptBecause::unknown, "unknown", "THE SESSION ENDED WITHOUT SAVING"},
};

const WhyWord& row_of(KeptBecause why) {
  for (const WhyWord& row : why_words)
    if (row.why == why) return row;
  return why_words[std::size(why_words) - 1];
}

KeptBecause why_of(std::string_view word) {
  for (const WhyWord& row : why_words)
    if (row.word == word) return row.why;
  return KeptBecause::unknown;
}

std::string local_time_text(std::time_t now) {
  struct tm parts {};
  char text[32] = "";
  if (::localtime_r(&now, &parts) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts) == 0)
    return "an unknown time";
  return text;
}

std::string record_lengths() {
  std::string lengths;
  for (int file = 0; file < files_per_set; ++file)
    lengths += ' ' + std::to_string(data_record_length(saved_set_first_file + file));
  return lengths;
}

// The next line of `bytes` from `at`, without its LF; nothing when no LF follows.
std::optional<std::string_view> next_line(std::string_view bytes, std::size_t& at) {
  const std::size_t end = bytes.find('\n', at);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = bytes.substr(at, end - at);
  at = end + 1;
  return line;
}

// What the adviser's answers made of the record: every file of the set but
// the funding results, which each module screen works out again, and of
// those only the annuity amount, which the annuity option asks for.
std::string answers_of(const Session& s) {
  constexpr int funding_file = 3;
  std::string answers;
  for (int file = 0; file < files_per_set; ++file)
    if (file != funding_file) answers += data_record(s, saved_set_first_file + file);
  const float annuity = s.proposed.annuity_amount;
  answers.append(reinterpret_cast<const char*>(&annuity), sizeof annuity);
  return answers;
}

// Whether there is an entry of the copy's name; `plain` tells whether it is
// a plain file, which alone can hold a copy.
bool copy_in_folder(bool* plain = nullptr, std::size_t* size = nullptr) {
  struct stat status {};
  if (::fstatat(client_folder(), recovery_copy_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (plain) *plain = S_ISREG(status.st_mode);
    if (size) *size = std::size_t(status.st_size);
    return true;
  }
  if (errno == ENOENT) return false;
  throw file_fault(errno, recovery_copy_name);
}

}  // namespace

std::string_view kept_because_text(KeptBecause why) { return row_of(why).text; }

std::string recovery_copy_bytes(const Session& s, KeptBecause why, std::time_t now) {
  std::string bytes = std::string(signature) + std::to_string(recovery_copy_version) + "\n";
  bytes += "kept " + local_time_text(now) + "\n";
  bytes += "why " + std::string(row_of(why).word) + "\n";
  bytes += "mode " + std::to_string(int(s.ctl.analysis_mode)) + "\n";
  bytes += "records" + record_lengths() + "\n";
  for (int file = 0; file < files_per_set; ++file) bytes += data_record(s, saved_set_first_file + file);
  bytes += "end\n";
  return bytes;
}

std::optional<RecoveryCopy> parse_recovery_copy(std::string_view bytes) {
  std::size_t at = 0;
  const auto first = next_line(bytes, at);
  if (!first || !first->starts_with(signature)) return std::nullopt;
  int version = 0;
  const std::string_view number = first->substr(signature.size());
  if (std::from_chars(number.data(), number.data() + number.size(), version).ec != std::errc{} || version < 1)
    return std::nullopt;
  RecoveryCopy copy;
  for (;;) {
    const auto line = next_line(bytes, at);
    if (!line) return std::nullopt;
    if (line->starts_with("kept ")) copy.kept_at = std::string(line->substr(5));
    if (line->starts_with("why ")) copy.why = why_of(line->substr(4));
    if (line->starts_with("mode ")) {
      int mode = 0;
      const std::string_view value = line->substr(5);
      std::from_chars(value.data(), value.data() + value.size(), mode);
      copy.mode = AnalysisMode(mode);
    }
    if (*line == "records" + record_lengths()) break;
    // The records of another layout cannot be read as these.
    if (line->starts_with("records")) return std::nullopt;
  }
  for (int file = 0; file < files_per_set; ++file) {
    const std::size_t length = data_record_length(saved_set_first_file + file);
    if (bytes.size() - at < length) return std::nullopt;
    copy.records[std::size_t(file)] = std::string(bytes.substr(at, length));
    at += length;
  }
  // What follows the last line is the rest of a longer copy written over
  // before: a record file keeps the bytes after its record.
  if (!bytes.substr(at).starts_with("end\n")) return std::nullopt;
  return copy;
}

bool unsaved_work(const Session& s) {
  if (demonstration_mode(s) || !s.recovery.answered) return false;
  return answers_of(s) != s.recovery.saved_answers;
}

void note_saved_set(Session& s) { s.recovery.answered = false; }

void before_answer(Session& s) {
  if (!s.recovery.answered) s.recovery.saved_answers = answers_of(s);
}

bool same_answers(const Session& a, const Session& b) { return answers_of(a) == answers_of(b); }

void keep_recovery_copy(Session& s, KeptBecause why) {
  if (unsaved_work(s)) {
    write_record(recovery_copy_name, recovery_copy_bytes(s, why, std::time(nullptr)));
    s.recovery.kept = true;
  } else if (s.recovery.kept) {
    remove_recovery_copy(s);
  }
}

void note_answer_and_keep_copy(Session& s) {
  if (demonstration_mode(s)) return;
  s.recovery.answered = true;
  keep_recovery_copy(s, KeptBecause::answer);
}

void remove_recovery_copy(Session& s) {
  s.recovery.answered = false;
  if (demonstration_mode(s)) return;
  // Looked for first: a folder gone read-only refuses even the removal of
  // a file that is not there.
  if (!copy_in_folder()) {
    s.recovery.kept = false;
    return;
  }
  if (::unlinkat(client_folder(), recovery_copy_name, 0) != 0 && errno != ENOENT)
    throw file_fault(errno, recovery_copy_name);
  s.recovery.kept = false;
}

FoundRecovery find_recovery_copy() {
  FoundRecovery found;
  bool plain = false;
  std::size_t size = 0;
  if (!copy_in_folder(&plain, &size)) return found;
  // Anything but a plain file is set aside like a damaged copy, and so is
  // one far longer than any copy.
  std::optional<RecoveryCopy> copy;
  if (plain && size <= most_copy_bytes) {
    std::string bytes = read_record(recovery_copy_name, most_copy_bytes);
    // The read fills up with zeros past the end of the file.
    bytes.resize(size);
    copy = parse_recovery_copy(bytes);
  }
  if (!copy) {
    if (::renameat(client_folder(), recovery_copy_name, client_folder(), damaged_recovery_copy_name) != 0)
      throw file_fault(errno, recovery_copy_name);
    found.found = FoundCopy::damaged;
    return found;
  }
  found.found = FoundCopy::offered;
  found.copy = std::move(*copy);
  return found;
}

void take_recovery_copy(Session& s, const RecoveryCopy& copy, Console& console) {
  // The record holds the saved set until now: the work taken back is
  // unsaved against it.
  s.recovery.saved_answers = answers_of(s);
  auto take = [&](int file) {
    take_data_record(s, saved_set_first_file + file, copy.records[std::size_t(file)]);
  };
  // In the order of a load: the stored results have the last word.
  take(0);
  s.current.after_tax_rate = after_tax(s.current.tax_bracket, s.current.before_tax_yield);
  s.proposed.after_tax_rate = after_tax(s.proposed.tax_bracket, s.proposed.before_tax_yield);
  take(1);
  take(2);
  take(4);
  run_computation(s, console, ComputingNotice::none);
  take(3);
  if (copy.mode == AnalysisMode::current || copy.mode == AnalysisMode::compare) s.ctl.analysis_mode = copy.mode;
  s.recovery.answered = true;
  s.recovery.kept = true;
}
