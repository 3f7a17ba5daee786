// The command line of both programs of the package, run as built.
#include <gtest/gtest.h>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

// One row for each program under test. The executable's path comes from a macro set by the build,
// while name is what the program is expected to print of itself: in the version line, before its
// error messages and in the name of its manual page.
struct Program {
  std::string executable;
  std::string name;
  std::string own_help;  // what --help says of this program alone
};

// After each program's own part, both programs tell the same.
std::string shared_help(const std::string& name) {
  return "\n"
         "Every answer is a line ended by Return; Return alone means 0, and\n"
         "Backspace takes back the last character typed. A line that is not a\n"
         "number is refused with \"Redo from start\": only that one answer is asked\n"
         "again, nothing before it. Ctrl+D does nothing at a terminal. Ctrl+C, a\n"
         "hang-up or a kill end the run with no file half-written; the module keeps\n"
         "what was not saved and offers it back at the next start.\n"
         "\n"
         "Options:\n"
         "  -h, --help  show this help and end\n"
         "  --version   show the version and end\n"
         "\n"
         "The manual page: man " +
         name + " (share/man/man1/" + name +
         ".1 under the directory\n"
         "the package was installed in: /usr for the Debian package).\n";
}

const Program programs[] = {
    {RETPLAN_EXECUTABLE, "retplan",
     "Usage: retplan [-h | --help | --version]\n"
     "The VORNA retirement planning module, for the client whose files are in\n"
     "the current directory. The menu program RETIRE normally starts it; where\n"
     "there is no OPNS.CTR it runs the demonstration with a sample client. On\n"
     "leaving it starts RETIRE in its place.\n"
     "\n"
     "Files in the current directory:\n"
     "  OPNS.CTR            the control file: read at the start, written back\n"
     "  RET1.DAT-RET5.DAT   the client's saved data, written by option 5\n"
     "  RET6.DAT-RET10.DAT  the working copy, while the help module runs\n"
     "  PRINTER.TXT         every printed page is added at its end\n"
     "  PRINTOUTS/          a PDF copy of each printout, made by retplan-pdf\n"
     "  OPNS.LCK            the lock: one session at a time has the client\n"
     "  RECOVERY.DAT        unsaved work, kept until it is saved or left with 3\n"
     "\n"
     "Exit status: 0 after -h, --help or --version, and after leaving when no\n"
     "RETIRE is found (otherwise RETIRE takes the run over); 1 after a fault\n"
     "that ends the run, a RETIRE that cannot start, or leaving a client in use\n"
     "by another session; 2 for an unknown argument.\n"},
    {RETIRE_EXECUTABLE, "RETIRE",
     "Usage: RETIRE [-h | --help | --version]\n"
     "The VORNA main utilities menu, for the client whose files are in the\n"
     "current directory. It starts the retirement planning module retplan in\n"
     "its place (1 for this client, 2 for the demonstration with a sample\n"
     "client, 4 for the automatic presentation) and sets up the printer (3);\n"
     "5 leaves. The module comes back to this menu when it ends.\n"
     "\n"
     "Files in the current directory:\n"
     "  OPNS.CTR            the control file: read, and written for the module\n"
     "  RET1.DAT-RET10.DAT  the client's data, kept by the module\n"
     "  PRINTER.TXT         the printed pages, added by the module\n"
     "  PRINTOUTS/          a PDF copy of each printout, made by retplan-pdf\n"
     "  OPNS.LCK            the lock: one session at a time has the client\n"
     "\n"
     "Exit status: 0 after -h, --help, --version or leaving with 5 (a module\n"
     "started takes the run over); 1 after a fault that ends the run, when\n"
     "retplan cannot be found or started, or after leaving a client in use by\n"
     "another session; 2 for an unknown argument.\n"
     "\n"
     "The office's book of clients, a folder with a sub-folder for each client:\n"
     "  RETIRE --book [DIR]   the book's screen (DIR, or the settings' book)\n"
     "  RETIRE --review [--book DIR] [--csv FILE] [--yield X] [--inflation X]\n"
     "                 [--tax-bracket X]\n"
     "                        every client worked out from its saved data, as\n"
     "                        CSV, optionally with new economic assumptions;\n"
     "                        exit 1 when a client could not be read\n"
     "Settings: /etc/vorna/vorna.conf, then ~/.config/vorna/vorna.conf.\n"},
};

// With screen_file left empty the output comes back in the result's screen; the full-device test
// gives a path to send it to instead.
ProgramResult run_with(const Program& program, const std::vector<std::string>& arguments,
                       const std::string& screen_file = {}) {
  // A new directory for this one run, so that the emptiness check below cannot be upset by files
  // of an earlier case.
  ScratchDir dir;
  ProgramLaunch launch;
  launch.executable = program.executable;
  launch.arguments = arguments;
  launch.screen_file = screen_file;
  // Goes with the emptiness check below: a stub menu program put into the directory would make it
  // fail.
  launch.stub_name.clear();
  // 5 is the leaving answer in both menus. A program that went on to its menu in spite of the
  // argument would find an answer there instead of the end of input.
  ProgramResult result = run_program(dir.path(), "5\n", launch);
  // Whatever the argument, nothing is created in the client's directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << program.name;
  return result;
}

TEST(CommandLine, HelpAndVersionAnswerAndEndTouchingNoFile) {
  for (const auto& program : programs) {
    for (const std::string option : {"--help", "-h"}) {
      const ProgramResult help = run_with(program, {option});
      EXPECT_EQ(help.exit_status, 0) << program.name << " " << option;
      EXPECT_EQ(help.errors, "");
      EXPECT_EQ(help.screen, program.own_help + shared_help(program.name)) << program.name << " " << option;
      // Read at a terminal of 80 columns, no line wraps.
      for (const auto& line : lines_of(help.screen)) EXPECT_LE(line.size(), 79u) << line;
    }

    const ProgramResult version = run_with(program, {"--version"});
    EXPECT_EQ(version.exit_status, 0);
    // The version number stands here as plain text, so raising it in the programs means changing
    // this line with them.
    EXPECT_EQ(version.screen, program.name + " (VORNA retirement planning) 1.0\n");
    EXPECT_EQ(version.errors, "");
  }
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenEndsWithStatusOne) {
  for (const auto& program : programs) {
    for (const std::string option : {"--help", "-h", "--version"}) {
      // /dev/full can be opened, but a write to it fails with ENOSPC. A program that buffers its
      // text may learn of that only on flushing, so the flush has to be checked before the exit
      // status is settled.
      const ProgramResult result = run_with(program, {option}, "/dev/full");
      EXPECT_EQ(result.exit_status, 1) << program.name << " " << option;
      EXPECT_EQ(result.errors, program.name + ": cannot write to standard output\n");
    }
  }
}

TEST(CommandLine, AnyOtherArgumentIsRefusedWithTheUsage) {
  // refused is the argument the message has to name, which need not be the first: in "-h --help"
  // the first is taken as the option and the second is refused, though valid alone. An empty
  // argument counts as one and shows as ''. In the last case the escape byte comes out as '?', so
  // the clear-screen sequence inside the argument does not act on the terminal.
  struct Case {
    std::vector<std::string> arguments;
    std::string refused;
  } cases[] = {
      {{"-x"}, "-x"},
      {{"--demo"}, "--demo"},
      {{"-help"}, "-help"},
      {{"-h", "--help"}, "--help"},
      {{"client"}, "client"},
      {{""}, ""},
      {{"--help", "--version"}, "--version"},
      {{"--version", "x"}, "x"},
      {{"a\x1b[2Jb"}, "a?[2Jb"},
  };
  for (const auto& program : programs) {
    for (const auto& c : cases) {
      const ProgramResult result = run_with(program, c.arguments);
      EXPECT_EQ(result.exit_status, 2) << program.name << " " << c.refused;
      // This holds for "--help --version" too: the later arguments have to be looked at before the
      // first one is answered, or the help text would already be on the screen.
      EXPECT_EQ(result.screen, "");
      EXPECT_EQ(result.errors, program.name + ": unknown argument '" + c.refused + "'\n" + "Usage: " + program.name +
                                   " [-h | --help | --version]\n" + "Try '" + program.name + " --help' for more.\n");
    }
  }
}

}  // namespace
