// Starting the copy program after a printout: the request it reads, what
// comes back when it fails, and sessions that make no copies at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/printout_copy.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

namespace fs = std::filesystem;

TEST(PrintoutCopyRequest, FiguresThenPagesEachWithItsByteCount) {
  Printout printout{PrintoutKind::illustration, true, {}, {"AB\r\n\r\n", "C\r\n"}, {}};
  printout.columns.push_back({"CURRENT", {{"required", 7739.84f, "$7,740"}, {"rate", 6.5f, "6.50%"}}, {}});
  printout.columns.push_back({"PROPOSED", {{"required", -0.25f, "$-0"}}, {{61, {1, 2, 3, 4, 5, 6.5f}}}});
  printout.names = {"JANE Q. DOE", "", "  A. ADVISER ", ""};
  EXPECT_EQ(printout_copy_request(printout),
            "retplan-pdf printout 1\n"
            "kind ILLUSTRATION\n"
            "sample 1\n"
            "client JANE Q. DOE\n"
            "adviser A. ADVISER\n"
            "column CURRENT\n"
            "figure required 7739.83984 $7,740\n"
            "figure rate 6.5 6.50%\n"
            "column PROPOSED\n"
            "figure required -0.25 $-0\n"
            "whatif 61 1 2 3 4 5 6.5\n"
            "page 6\nAB\r\n\r\n"
            "page 3\nC\r\n"
            "end\n");
  EXPECT_EQ(printout_copy_request({PrintoutKind::questionnaire, false, {}, {"Q\r\n"}, {}}),
            "retplan-pdf printout 1\nkind QUESTIONNAIRE\nsample 0\npage 3\nQ\r\nend\n");
}

// A name from outside the program (a folder's, the office's settings) is
// sent as text the copy can draw: what is not UTF-8, and controls, as '?';
// one too long, shortened.
TEST(PrintoutCopyRequest, NamesAreSentAsTextTheCopyCanDraw) {
  const auto repeated = [](const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
  };
  const std::pair<std::string, std::string> cases[] = {
      {"M\xc3\xbcller & S\xc3\xb6hne", "client M\xc3\xbcller & S\xc3\xb6hne\n"},
      {"Latin-1 M\xfcller", "client Latin-1 M?ller\n"},
      {"ESC\x1b[2J", "client ESC?[2J\n"},
      {"C1 \xc2\x9b", "client C1 ??\n"},
      {"cut \xe2\x82", "client cut ??\n"},
      {"overlong \xc0\xaf", "client overlong ??\n"},
      {"line\nbreak", "client line?break\n"},
      {"   ", ""},
      // The copy program takes 200 bytes at most: a longer name is cut at a
      // character's start and shows that it was.
      {std::string(200, 'n'), "client " + std::string(200, 'n') + "\n"},
      {std::string(201, 'n'), "client " + std::string(197, 'n') + "...\n"},
      // "ab" and 126 two-byte letters: the cut at byte 197 would fall inside one.
      {"ab" + repeated("\xc3\xa9", 126), "client ab" + repeated("\xc3\xa9", 97) + "...\n"},
  };
  for (const auto& [name, line] : cases) {
    SCOPED_TRACE(name);
    Printout printout{PrintoutKind::illustration, false, {}, {"P\r\n"}, {}};
    printout.names.client = name;
    EXPECT_EQ(printout_copy_request(printout),
              "retplan-pdf printout 1\nkind ILLUSTRATION\nsample 0\n" + line + "page 3\nP\r\nend\n");
  }
}

// Stand-ins for the copy program, each a shell script.
struct StubCase {
  std::string name;
  std::string script;
  CopyOutcome expected;
};

TEST(RunCopyProgram, StatusZeroIsACopyAnythingElseSaysWhy) {
  const StubCase cases[] = {
      {"reads the request and files it", "#!/bin/sh\ncat > request.txt\nexit 0\n", {true, ""}},
      {"says why on its error output", "#!/bin/sh\ncat >/dev/null\necho 'retplan-pdf: cannot write the copy: No space left on device' >&2\necho second >&2\nexit 1\n",
       {false, "cannot write the copy: No space left on device"}},
      // Ends before reading: the module must not die of the broken pipe.
      {"ends at once", "#!/bin/sh\nexit 3\n", {false, "it ended with status 3"}},
      {"killed", "#!/bin/sh\nkill -9 $$\n", {false, "it was ended by signal 9"}},
  };
  for (const StubCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file("stub", c.script);
    ::chmod("stub", 0755);
    // More than a pipe holds, so that a program that does not read is met
    // with a full pipe as well as a closed one.
    const std::string request(200000, 'x');
    const CopyOutcome outcome = run_copy_program((dir.path() / "stub").string(), request);
    EXPECT_EQ(outcome.made, c.expected.made);
    EXPECT_EQ(outcome.reason, c.expected.reason);
    if (c.expected.made) {
      EXPECT_EQ(file_bytes("request.txt"), request);
    }
  }
}

TEST(RunCopyProgram, AFileThatWillNotStart) {
  ScratchDir dir;
  write_file("stub", "not a program\n");
  ::chmod("stub", 0644);
  const CopyOutcome outcome = run_copy_program((dir.path() / "stub").string(), "request");
  EXPECT_FALSE(outcome.made);
  EXPECT_EQ(outcome.reason, "cannot start it: Permission denied");
}

// A copy program that hangs is stopped at the time limit, whether it ends
// when asked to or not, and the temporary file it left in PRINTOUTS goes.
TEST(RunCopyProgram, AProgramThatHangsIsStoppedAtTheTimeLimit) {
  const StubCase cases[] = {
      {"ends when asked", "#!/bin/sh\nmkdir -p PRINTOUTS\n: > PRINTOUTS/.printout-a1b2c3\nexec sleep 600\n",
       {false, "it took more than 1 second and was stopped"}},
      {"deaf to the request to end",
       "#!/bin/sh\nmkdir -p PRINTOUTS\n: > PRINTOUTS/.printout-d4e5f6\ntrap '' TERM\nexec sleep 600\n",
       {false, "it took more than 1 second and was stopped"}},
      {"reads nothing and hangs", "#!/bin/sh\nexec sleep 600 <&-\n", {false, "it took more than 1 second and was stopped"}},
  };
  // One client folder for all: the session holds its folder for the run.
  ScratchDir dir;
  for (const StubCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("PRINTOUTS");
    write_file("stub", c.script);
    ::chmod("stub", 0755);
    fs::create_directory("PRINTOUTS");
    write_file("PRINTOUTS/2027-01-03-0500-ILLUSTRATION.PDF", "an earlier copy");
    const CopyOutcome outcome =
        run_copy_program((dir.path() / "stub").string(), std::string(200000, 'x'), std::chrono::milliseconds(300));
    EXPECT_EQ(outcome.made, c.expected.made);
    EXPECT_EQ(outcome.reason, c.expected.reason);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("PRINTOUTS")) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"2027-01-03-0500-ILLUSTRATION.PDF"});
  }
}

// The limit is 30 seconds; a test may set another in milliseconds.
TEST(RunCopyProgram, TheTimeLimitIsThirtySecondsUnlessATestSetsIt) {
  ::unsetenv("RETPLAN_PDF_TIME_LIMIT_MS");
  EXPECT_EQ(copy_time_limit_for_run(), std::chrono::milliseconds(30000));
  ::setenv("RETPLAN_PDF_TIME_LIMIT_MS", "250", 1);
  EXPECT_EQ(copy_time_limit_for_run(), std::chrono::milliseconds(250));
  for (const char* wrong : {"", "0", "-5", "12x"}) {
    ::setenv("RETPLAN_PDF_TIME_LIMIT_MS", wrong, 1);
    EXPECT_EQ(copy_time_limit_for_run(), std::chrono::milliseconds(30000)) << wrong;
  }
  ::unsetenv("RETPLAN_PDF_TIME_LIMIT_MS");
}

TEST(NoCopyNotice, OneLineOfAtMost79PrintableCharacters) {
  EXPECT_EQ(no_copy_notice("retplan-pdf not found"), "NO PDF COPY MADE - retplan-pdf not found");
  EXPECT_EQ(no_copy_notice("a\tb\x01"), "NO PDF COPY MADE - a?b?");
  EXPECT_EQ(no_copy_notice(std::string(100, 'r')), "NO PDF COPY MADE - " + std::string(60, 'r'));
}

// Sessions run in-process print to their printer port alone: no program
// is started, no folder made, and the screens are those of any print.
TEST(PrintoutCopies, OffUnlessTheProgramNamesTheCopyProgram) {
  ScratchDir dir;
  ScriptedRun run("\n\n4\n\n\n3\n");
  EXPECT_FALSE(printout_copies_wanted(run.console));
  run.run();
  EXPECT_FALSE(run.printer.bytes().empty());
  EXPECT_FALSE(fs::exists("PRINTOUTS"));
  EXPECT_EQ(run.screen_stream.str().find("NO PDF COPY"), std::string::npos);
}

// Named, the copy program is found as the menu program is, and a name
// that is found nowhere gives the one-line notice, once in a session; the
// session goes on. With the answers from a script the notice waits for no
// key: the next answer is the script's next, not a key for the notice.
TEST(PrintoutCopies, ACopyProgramFoundNowhereIsNamedOnceAndWaitsForNoKeyFromAScript) {
  ScratchDir dir;
  // The illustration twice (Return at the options prompt, Return when the
  // printer is ready), then out with 3.
  ScriptedRun run("\n\n\n\n3\n");
  run.console.set_printout_copy_program("retplan-pdf-that-is-not-there");
  run.run();
  const auto screens = run.screens();
  const std::vector<std::string> noticed = {"", "", "", "--------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN ---------",
                                            "NO PDF COPY MADE - retplan-pdf-that-is-not-there not found"};
  const std::vector<std::string> plain = {"", "", "", "--------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN ---------"};
  std::vector<std::vector<std::string>> printing;
  for (const std::string& screen : screens)
    if (screen.find("PRINTING IN PROCESS") != std::string::npos) printing.push_back(lines_of(screen));
  EXPECT_EQ(printing, (std::vector<std::vector<std::string>>{noticed, plain}));
  EXPECT_EQ(run.session.entry.option, 3);  // the 3 was read at the options prompt
  EXPECT_FALSE(run.printer.bytes().empty());
}

// A copy program that hangs costs the session the time limit and no more:
// the notice says why, and the script's next answer is the next answer.
TEST(PrintoutCopies, ACopyProgramThatHangsIsStoppedAndTheSessionGoesOn) {
  ScratchDir dir;
  const fs::path bin = dir.path() / "bin";
  fs::create_directory(bin);
  write_file(bin / "retplan-pdf-that-hangs", "#!/bin/sh\nexec sleep 600\n");
  ::chmod((bin / "retplan-pdf-that-hangs").c_str(), 0755);
  const std::string path = bin.string() + ":/usr/bin:/bin";
  ::setenv("PATH", path.c_str(), 1);
  ::setenv("RETPLAN_PDF_TIME_LIMIT_MS", "200", 1);
  ScriptedRun run("\n\n3\n");
  run.console.set_printout_copy_program("retplan-pdf-that-hangs");
  run.run();
  ::unsetenv("RETPLAN_PDF_TIME_LIMIT_MS");
  std::vector<std::string> printing;
  for (const std::string& screen : run.screens())
    if (screen.find("PRINTING IN PROCESS") != std::string::npos) printing = lines_of(screen);
  EXPECT_EQ(printing, (std::vector<std::string>{"", "", "", "--------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN ---------",
                                                "NO PDF COPY MADE - it took more than 1 second and was stopped"}));
  EXPECT_EQ(run.session.entry.option, 3);
  EXPECT_FALSE(run.printer.bytes().empty());
}

}  // namespace
