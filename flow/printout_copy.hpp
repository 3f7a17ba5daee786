#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/printout_format.hpp"

class Console;

// The client's copy of a printout: after each illustration and each
// questionnaire the module starts the package's program retplan-pdf, which
// files the printed pages as a PDF file in the folder PRINTOUTS. The printer
// output is never touched: the copy is made from the same page bytes, after
// they have gone to the printer.
inline constexpr const char* printout_copy_program_name = "retplan-pdf";

// One figure the illustration printed, for the chart of the copy: the
// value as the record holds it, and the text the page printed for it with
// its blanks removed ("$7,740").
struct PrintoutFigure {
  std::string_view key;
  float value = 0;
  std::string text;
};

// One row of a column's what-if table: the figures the module works out
// for this retirement age, all else as entered (printout_format::
// what_if_keys names them, in this order).
struct WhatIfRow {
  float age = 0;
  std::array<float, printout_format::what_if_keys.size()> values{};
};

// The figures of one column of the page (CURRENT or PROPOSED).
struct PrintoutColumn {
  std::string_view name;
  std::vector<PrintoutFigure> figures;
  std::vector<WhatIfRow> what_if;  // none when the copy has no what-if page
};

// Who the copy is for and who made it, each empty where it is not known.
struct PrintoutNames {
  std::string client;
  std::string firm;
  std::string adviser;
  std::string notice;  // the firm's wording of the hypothetical-illustration line
};

struct Printout {
  PrintoutKind kind = PrintoutKind::illustration;
  bool sample = false;                  // a demonstration printout, marked SAMPLE
  std::vector<PrintoutColumn> columns;  // the illustration's only
  std::vector<std::string> pages;       // each page's bytes as printed
  PrintoutNames names;                  // the illustration's only
};

// What retplan-pdf reads on its standard input (flow/printout_format.hpp).
// A name's control characters and bytes that are not UTF-8 are written as
// '?', and a name too long is shortened (printout_format::drawable_name),
// so that the copy can draw every name it is given.
std::string printout_copy_request(const Printout& printout);

// How one start of the copy program went.
struct CopyOutcome {
  bool made = false;
  std::string reason;  // why not, in a few words, when not made
};

// How long the module waits for the copy program: a program that hangs
// must not hang the session with it.
inline constexpr std::chrono::milliseconds copy_time_limit{30000};
// The same limit, or for tests the milliseconds that the environment
// variable RETPLAN_PDF_TIME_LIMIT_MS gives.
std::chrono::milliseconds copy_time_limit_for_run();

// Starts the program at `program` in the current directory, hands it the
// request on its standard input and waits for it, at most `limit`. It made
// the copy when it ends with status 0; otherwise the first line of its
// error output says why. Past the limit the program is ended (SIGTERM, then
// SIGKILL a second later), the temporary files it left in PRINTOUTS are
// removed, and the reason says that it took too long.
//
// `run` starts it elsewhere: in the folder open at `directory_fd` instead
// of the current directory, with `arguments` after its name (RETIRE's
// review, filed in its book). Past the limit such a run's temporaries are
// left for the program's next run, which removes them once they are old:
// another session may be filing in the same folder.
struct CopyRun {
  int directory_fd = -1;
  std::vector<std::string> arguments;
};
CopyOutcome run_copy_program(const std::string& program, const std::string& request,
                             std::chrono::milliseconds limit = copy_time_limit, const CopyRun& run = {});

// The copy program, found as the menu program is (beside the running
// program, then on PATH); none, with the reason, when it is not there.
std::optional<std::string> find_copy_program(const std::string& name, std::string& reason);

// The one line the adviser sees when a printout has no copy, at most 79
// characters.
std::string no_copy_notice(std::string_view reason);

// True when the program has turned copies on (Console::set_printout_copy_program).
bool printout_copies_wanted(const Console& console);

// Files the copy of a printout that has just been printed: sends the
// printed lines to the printer and the screen (with its printing notice)
// to the terminal first, then runs the copy program, found as the menu
// program is. When the copy is not made the work goes on, with the notice
// on the screen under the one already there; it waits for a key only at a
// terminal, so that a script's answers keep their places. A copy program
// found nowhere is named once: copies are then off for the session.
void make_printout_copy(Console& console, const Printout& printout);
