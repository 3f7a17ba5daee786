#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "data/session.hpp"

class Console;

// The recovery copy: while the adviser has unsaved work in regular mode,
// the client folder holds a copy of it, so that however the session ends
// (a hang-up, Ctrl+C, a kill, a fault, the end of the typed answers) the
// next start can offer the work back. It is written whole and renamed into
// place, as a save writes the data files, after every answer that changes
// the record (each entry screen's closing question, each edit-menu line,
// each annuity answer) and once more at an end that did not save. A save
// (5) and a deliberate leave (3) remove it; so does the delete of all data,
// as its name ends in ".DAT". A demonstration never writes one.
//
// RECOVERY.DAT, a few text lines, then the five records, then a last line:
//
//   VORNA RECOVERY COPY 1          signature and version
//   kept 2027-01-03 05:10          local time of the copy
//   why hang-up                    see KeptBecause (an unknown word is shown
//                                  as an end that did not save)
//   mode 2                         the analysis mode of the screens
//   records 44 108 84 80 60        the lengths of the records that follow
//   <the records of RET1.DAT-RET5.DAT, in their own layouts, back to back>
//   end
//
// Every line ends in LF. A later version may add lines before "records";
// this one skips lines it does not know. Bytes after the last line are
// ignored: the file is written as a record file, which keeps what a longer
// earlier copy held beyond the new one. A copy without the signature, with
// other record lengths or without the last line is damaged: it is renamed
// to RECOVERY-DAMAGED.DAT and never loaded. Its name is none of the saved
// set's, and nothing but this file reads it.
inline constexpr const char* recovery_copy_name = "RECOVERY.DAT";
inline constexpr const char* damaged_recovery_copy_name = "RECOVERY-DAMAGED.DAT";
inline constexpr int recovery_copy_version = 1;

// Why the work was kept.
enum class KeptBecause {
  answer,         // after an answer; the session then ended with no word (a kill, power loss)
  interrupt,      // Ctrl+C
  quit,           // Ctrl+backslash
  terminated,     // SIGTERM: the machine shutting down, a kill
  hang_up,        // SIGHUP: the window closed, the connection dropped
  terminal_gone,  // the terminal reads no more
  input_end,      // the typed answers of a piped run ran out
  fault,          // a fault ended the run
  unknown,        // a word this version does not know
};

// What the stamp says, in a few words for the adviser.
std::string_view kept_because_text(KeptBecause why);

struct RecoveryCopy {
  std::string kept_at;  // "2027-01-03 05:10"
  KeptBecause why = KeptBecause::unknown;
  AnalysisMode mode{0};
  std::array<std::string, 5> records;  // RET1.DAT-RET5.DAT layouts
};

// The file's bytes for the record in memory.
std::string recovery_copy_bytes(const Session& s, KeptBecause why, std::time_t now);
// The copy in `bytes`, or nothing when it is damaged.
std::optional<RecoveryCopy> parse_recovery_copy(std::string_view bytes);

// Whether the record in memory holds answers that the saved set does not:
// an answer was taken since it was last loaded or saved, and the records
// differ from those before the first such answer (before_answer). Never in
// demonstration mode.
bool unsaved_work(const Session& s);

// The record in memory is the saved set's: just loaded or saved.
void note_saved_set(Session& s);
// Before an activity that takes answers: the first one after the saved set
// was loaded or saved notes the answers as they stand (after the module
// screen's own changes to the record), to tell unsaved work by.
void before_answer(Session& s);
// Whether two records hold the same answers.
bool same_answers(const Session& a, const Session& b);

// Writes the copy when there is unsaved work; removes this run's copy when
// the work is saved after all (the answers changed back). Faults throw
// FatalFault.
void keep_recovery_copy(Session& s, KeptBecause why);
// The same, after an activity that took an answer.
void note_answer_and_keep_copy(Session& s);
// Removes the copy, if any (a save, a leave without saving).
void remove_recovery_copy(Session& s);

// The copy in the client folder, as found at the start.
enum class FoundCopy { none, damaged, offered };
struct FoundRecovery {
  FoundCopy found = FoundCopy::none;
  RecoveryCopy copy;
};
// Looks for the copy; a damaged one is set aside first. Faults throw FatalFault.
FoundRecovery find_recovery_copy();

// The record in memory from the copy, worked out as a load does (the
// computation between the records, the stored results last); the screens
// take the copy's analysis mode.
void take_recovery_copy(Session& s, const RecoveryCopy& copy, Console& console);
