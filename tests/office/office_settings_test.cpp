// The office's settings: the system file, the user's file over it key by
// key, and every fault named with its file and line while the setting
// keeps what it had.
#include <gtest/gtest.h>

#include <cstdlib>

#include "office/office_settings.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct SettingsCase {
  const char* name;
  const char* system_file;  // nullptr: no such file
  const char* user_file;
  OfficeSettings expected;
  std::vector<std::string> notes;  // with "SYSTEM" and "USER" for the files' paths
};

std::string with_paths(std::string text, const std::string& system, const std::string& user) {
  for (auto [mark, path] : {std::pair{std::string("SYSTEM"), system}, std::pair{std::string("USER"), user}}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + path.size()))
      text.replace(at, mark.size(), path);
  }
  return text;
}

OfficeSettings settings(std::string book, PrinterType printer, std::string firm, std::string adviser,
                        std::string notice = {}) {
  return {std::move(book), printer, std::move(firm), std::move(adviser), std::move(notice)};
}

TEST(OfficeSettings, ATableOfFiles) {
  const std::string long_line = "firm = " + std::string(300, 'x') + "=1\nadviser = B\n";
  const std::string notices =
      "notice = Past results are no promise.\nnotice = " + std::string(161, 'n') + "\nnotice = A\x7f" "B\n";
  const std::string longest_notice = "notice = " + std::string(160, 'n') + "\n";
  const std::vector<SettingsCase> cases = {
      {"none", nullptr, nullptr, settings("", PrinterType::regular, "", ""), {}},
      {"system only",
       "book = /srv/book\nprinter = laser\nfirm = Example Advisers\nadviser = A. N. Adviser\n", nullptr,
       settings("/srv/book", PrinterType::laser, "Example Advisers", "A. N. Adviser"), {}},
      {"user only", nullptr, "; mine\n  book=/home/me/clients  \n\n# the printer\nprinter = LASER\n",
       settings("/home/me/clients", PrinterType::laser, "", ""), {}},
      {"both, the user's key by key", "book = /srv/book\nprinter = laser\nfirm = Example Advisers\n",
       "printer = regular\nadviser = Me\n",
       settings("/srv/book", PrinterType::regular, "Example Advisers", "Me"), {}},
      {"a wrong key", "book = /srv/book\nprnter = laser\n", nullptr, settings("/srv/book", PrinterType::regular, "", ""),
       {"SYSTEM: line 2: unknown key 'prnter' (ignored; the keys are book, printer, firm, adviser, notice)"}},
      {"a wrong value keeps the system's", "printer = laser\nbook = /srv/book\n",
       "printer = colour\nbook = clients\nfirm = A\x01Z\n", settings("/srv/book", PrinterType::laser, "", ""),
       {"USER: line 1: printer: 'colour' is neither regular nor laser (kept laser)",
        "USER: line 2: book: 'clients' is not an absolute folder (kept /srv/book)",
        "USER: line 3: firm: a name of at most 60 characters without control characters is wanted (kept '')"}},
      {"a line that is no setting, a section", "book = /srv/book\njust words\n[office]\nfirm = X\n", nullptr,
       settings("/srv/book", PrinterType::regular, "", ""),
       {"SYSTEM: line 4: 'firm' in section [office]: the settings take no sections (ignored)",
        "SYSTEM: line 2: not a line of the form key = value (ignored)"}},
      {"the firm's notice, the user's over the system's, and one too long or with a control kept out",
       "notice = Figures are hypothetical.\n",
       notices.c_str(),
       settings("", PrinterType::regular, "", "", "Past results are no promise."),
       {"USER: line 2: notice: a line of at most 160 characters without control characters is wanted "
        "(kept 'Past results are no promise.')",
        "USER: line 3: notice: a line of at most 160 characters without control characters is wanted "
        "(kept 'Past results are no promise.')"}},
      {"a notice of 160 characters is taken", nullptr, longest_notice.c_str(),
       settings("", PrinterType::regular, "", "", std::string(160, 'n')), {}},
      {"a line too long for the reader is not split into two",
       nullptr, long_line.c_str(),
       settings("", PrinterType::regular, "", "B"), {"USER: line 1: line too long (ignored)"}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string system = (dir.path() / "etc" / "vorna.conf").string();
    const std::string user = (dir.path() / "home" / "vorna.conf").string();
    fs::create_directories(dir.path() / "etc");
    fs::create_directories(dir.path() / "home");
    if (c.system_file) write_file(system, c.system_file);
    if (c.user_file) write_file(user, c.user_file);
    std::vector<SettingsNote> notes;
    const OfficeSettings got = read_office_settings({system, user}, notes);
    EXPECT_EQ(got.book_folder, c.expected.book_folder) << c.name;
    EXPECT_EQ(got.new_client_printer, c.expected.new_client_printer) << c.name;
    EXPECT_EQ(got.firm_name, c.expected.firm_name) << c.name;
    EXPECT_EQ(got.adviser_name, c.expected.adviser_name) << c.name;
    EXPECT_EQ(got.notice, c.expected.notice) << c.name;
    std::vector<std::string> texts;
    for (const auto& note : notes) texts.push_back(note_text(note));
    std::vector<std::string> expected;
    for (const auto& text : c.notes) expected.push_back(with_paths(text, system, user));
    EXPECT_EQ(texts, expected) << c.name;
  }
}

TEST(OfficeSettings, AFileThatIsThereButNoPlainFileIsNamed) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "vorna.conf");
  std::vector<SettingsNote> notes;
  const OfficeSettings got = read_office_settings({(dir.path() / "vorna.conf").string(), ""}, notes);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(note_text(notes[0]), (dir.path() / "vorna.conf").string() + ": not a plain file (ignored)");
  EXPECT_EQ(got.book_folder, "");
}

TEST(OfficeSettings, TheFilesPlacesComeFromTheEnvironment) {
  struct Place {
    const char* system_variable;
    const char* config_home;
    const char* home;
    std::string system;
    std::string user;
  };
  const std::vector<Place> places = {
      {nullptr, nullptr, "/home/a", "/etc/vorna/vorna.conf", "/home/a/.config/vorna/vorna.conf"},
      {"/tmp/x.conf", "/cfg", "/home/a", "/tmp/x.conf", "/cfg/vorna/vorna.conf"},
      {"", "relative", "/home/a", "", "/home/a/.config/vorna/vorna.conf"},
      {nullptr, nullptr, nullptr, "/etc/vorna/vorna.conf", ""},
  };
  for (const auto& place : places) {
    auto set = [](const char* name, const char* value) {
      if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    };
    set(system_settings_variable, place.system_variable);
    set("XDG_CONFIG_HOME", place.config_home);
    set("HOME", place.home);
    const SettingsFiles files = settings_files_from_environment();
    EXPECT_EQ(files.system, place.system);
    EXPECT_EQ(files.user, place.user);
  }
}

TEST(OfficeSettings, ABookUnderTheHomeFolder) {
  ScratchDir dir;
  write_file("user.conf", "book = ~/clients\n");
  ::setenv("HOME", "/home/adviser", 1);
  std::vector<SettingsNote> notes;
  EXPECT_EQ(read_office_settings({"", (dir.path() / "user.conf").string()}, notes).book_folder,
            "/home/adviser/clients");
  EXPECT_TRUE(notes.empty());
}

}  // namespace
