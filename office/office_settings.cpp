#include "office/office_settings.hpp"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than four settings need; a larger file is not a settings file.
constexpr off_t largest_settings_file = 64 * 1024;
// A firm's or adviser's name longer than this would not fit a page's line.
constexpr std::size_t longest_name = 60;
// The notice is a sentence or two, which the copy wraps over a few lines;
// its line fits the settings reader's line.
constexpr std::size_t longest_notice = 160;

// What the parser reads from: the file's bytes, one whole line per call, so
// that the calls count the lines. A line longer than the parser's buffer is
// cut there and marked, rather than handed on in pieces that would look
// like lines of their own.
struct LineSource {
  std::string_view rest;
  int line = 0;
  bool line_cut = false;
};

char* next_line(char* into, int room, void* source_pointer) {
  auto& source = *static_cast<LineSource*>(source_pointer);
  // One short of the buffer: a line that fills it is taken by the parser
  // for the start of a longer one.
  if (source.rest.empty() || room < 4) return nullptr;
  const std::size_t end = source.rest.find('\n');
  const std::size_t length = end == std::string_view::npos ? source.rest.size() : end;
  const std::size_t kept = std::min(length, std::size_t(room) - 3);
  std::memcpy(into, source.rest.data(), kept);
  into[kept] = '\n';
  into[kept + 1] = '\0';
  source.line_cut = kept < length;
  source.rest.remove_prefix(end == std::string_view::npos ? length : length + 1);
  ++source.line;
  return into;
}

struct Reading {
  const std::string* file;
  LineSource* source;
  OfficeSettings* settings;
  std::vector<SettingsNote>* notes;
};

void note(const Reading& reading, std::string text) {
  reading.notes->push_back({*reading.file, reading.source->line, std::move(text)});
}

bool has_control_character(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

std::string lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = char(std::tolower((unsigned char)c));
  return lowered;
}

// A book folder as written: absolute, or under the home folder with "~/".
bool take_book_folder(std::string_view value, std::string& folder) {
  if (has_control_character(value)) return false;
  if (value.starts_with("~/")) {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return false;
    folder = std::string(home) + std::string(value.substr(1));
    return true;
  }
  if (!value.starts_with("/")) return false;
  folder = value;
  return true;
}

bool take_name(std::string_view value, std::string& name, std::size_t longest) {
  if (has_control_character(value) || value.size() > longest) return false;
  name = value;
  return true;
}

int take_setting(void* reading_pointer, const char* section, const char* key_text, const char* value_text) {
  const auto& reading = *static_cast<Reading*>(reading_pointer);
  const std::string key = key_text;
  const std::string_view value = value_text;
  if (reading.source->line_cut) {
    note(reading, "line too long (ignored)");
    return 1;
  }
  if (section[0] != '\0') {
    note(reading, "'" + key + "' in section [" + section + "]: the settings take no sections (ignored)");
    return 1;
  }
  OfficeSettings& settings = *reading.settings;
  bool taken = false;
  if (key == "book") {
    taken = take_book_folder(value, settings.book_folder);
    if (!taken) note(reading, "book: '" + std::string(value) + "' is not an absolute folder (kept " +
                                  (settings.book_folder.empty() ? std::string("none") : settings.book_folder) + ")");
    return 1;
  }
  if (key == "printer") {
    const std::string chosen = lower(value);
    taken = chosen == "regular" || chosen == "laser";
    if (taken)
      settings.new_client_printer = chosen == "laser" ? PrinterType::laser : PrinterType::regular;
    else
      note(reading, "printer: '" + std::string(value) + "' is neither regular nor laser (kept " +
                        (settings.new_client_printer == PrinterType::laser ? "laser" : "regular") + ")");
    return 1;
  }
  if (key == "firm" || key == "adviser") {
    std::string& name = key == "firm" ? settings.firm_name : settings.adviser_name;
    if (!take_name(value, name, longest_name))
      note(reading, key + ": a name of at most " + std::to_string(longest_name) +
                        " characters without control characters is wanted (kept '" + name + "')");
    return 1;
  }
  if (key == "notice") {
    if (!take_name(value, settings.notice, longest_notice))
      note(reading, "notice: a line of at most " + std::to_string(longest_notice) +
                        " characters without control characters is wanted (kept " +
                        (settings.notice.empty() ? std::string("none") : "'" + settings.notice + "'") + ")");
    return 1;
  }
  note(reading, "unknown key '" + key + "' (ignored; the keys are book, printer, firm, adviser, notice)");
  return 1;
}

// The file's bytes; false with a note when it is there but cannot be read.
bool file_text(const std::string& file, std::string& text, std::vector<SettingsNote>& notes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) notes.push_back({file, 0, std::strerror(errno)});
    return false;
  }
  struct stat status {};
  bool good = ::fstat(fd, &status) == 0;
  if (good && !S_ISREG(status.st_mode)) {
    notes.push_back({file, 0, "not a plain file (ignored)"});
    good = false;
  } else if (good && status.st_size > largest_settings_file) {
    notes.push_back({file, 0, "larger than a settings file can be (ignored)"});
    good = false;
  }
  char buffer[4096];
  while (good) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      notes.push_back({file, 0, std::strerror(errno)});
      good = false;
    }
    if (n <= 0) break;
    text.append(buffer, std::size_t(n));
  }
  ::close(fd);
  return good;
}

}  // namespace

std::string note_text(const SettingsNote& note) {
  if (note.line == 0) return note.file + ": " + note.text;
  return note.file + ": line " + std::to_string(note.line) + ": " + note.text;
}

SettingsFiles settings_files_from_environment() {
  SettingsFiles files;
  const char* system = std::getenv(system_settings_variable);
  files.system = system ? system : default_system_settings;
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
  if (config_home && config_home[0] == '/')
    files.user = std::string(config_home) + "/vorna/vorna.conf";
  else if (home && home[0] == '/')
    files.user = std::string(home) + "/.config/vorna/vorna.conf";
  return files;
}

void apply_settings_file(const std::string& file, OfficeSettings& settings, std::vector<SettingsNote>& notes) {
  std::string text;
  if (file.empty() || !file_text(file, text, notes)) return;
  LineSource source{text};
  Reading reading{&file, &source, &settings, &notes};
  const int first_fault = ini_parse_stream(next_line, &source, take_setting, &reading);
  // The handler never refuses, so a line given back is one the parser
  // could not read as a setting (the first of them).
  if (first_fault > 0) notes.push_back({file, first_fault, "not a line of the form key = value (ignored)"});
}

OfficeSettings read_office_settings(const SettingsFiles& files, std::vector<SettingsNote>& notes) {
  OfficeSettings settings;
  apply_settings_file(files.system, settings, notes);
  apply_settings_file(files.user, settings, notes);
  return settings;
}
