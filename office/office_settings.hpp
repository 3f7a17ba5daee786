#pragma once

#include <string>
#include <vector>

#include "data/control_values.hpp"

// The office's settings for RETIRE's book of clients, from two optional
// files in INI form: the system's (/etc/vorna/vorna.conf) and then the
// user's ($XDG_CONFIG_HOME/vorna/vorna.conf, ~/.config/vorna/vorna.conf
// when the variable is unset), the user's file winning key by key.
//
//   book = /srv/vorna/clients   ; the book folder (an absolute path, or ~/...)
//   printer = laser             ; a new client's printer: regular or laser
//   firm = Example Advisers     ; for the printouts' copies
//   adviser = A. N. Adviser
//   notice = ...                ; the firm's wording of the line that an
//                               ; illustration is hypothetical
//
// A key that is not one of these, a value that is not right for its key, or
// a line that is no key = value, is named with its file and line, and the
// setting keeps what it had.
struct OfficeSettings {
  std::string book_folder;  // empty: none set
  PrinterType new_client_printer = PrinterType::regular;
  std::string firm_name;
  std::string adviser_name;
  std::string notice;  // empty: the copy's own wording
};

// "/etc/vorna/vorna.conf: line 3: unknown key 'prnter' (ignored)".
struct SettingsNote {
  std::string file;
  int line = 0;
  std::string text;
};
std::string note_text(const SettingsNote& note);

// Where the two files are looked for. The system file's place can be moved
// by VORNA_SYSTEM_SETTINGS (for tests, and for an office that keeps its
// files elsewhere); an empty value means no system file.
struct SettingsFiles {
  std::string system;
  std::string user;  // empty when neither XDG_CONFIG_HOME nor HOME is set
};
SettingsFiles settings_files_from_environment();

inline constexpr const char* system_settings_variable = "VORNA_SYSTEM_SETTINGS";
inline constexpr const char* default_system_settings = "/etc/vorna/vorna.conf";

// Applies one file over `settings`. An absent file changes nothing and is
// no fault; one that is there but cannot be read is noted (line 0).
void apply_settings_file(const std::string& file, OfficeSettings& settings, std::vector<SettingsNote>& notes);

// The defaults, then the system file, then the user's.
OfficeSettings read_office_settings(const SettingsFiles& files, std::vector<SettingsNote>& notes);
