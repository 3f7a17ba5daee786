#pragma once

#include <exception>
#include <string>
#include <vector>

// What ended the run, where it was not a fault of a file or a device: the
// flow keeps the adviser's work for the next start in each case, and says why.
enum class FaultKind {
  fault,           // a file, the printer, the screen, or the program itself
  input_past_end,  // a keyboard that is not a terminal has given all its answers
  terminal_gone,   // the terminal reads no more (closed, hung up)
  signal,          // Ctrl+C, a hang-up or a kill asked the run to end
};

// A device or file fault the module does not handle: the run ends with the
// fault's text and the place where it happened. Low-level code throws it
// with an empty place; the dispatch loop fills in the activity that ran.
class FatalFault : public std::exception {
 public:
  explicit FatalFault(std::string text, std::string place = {})
      : text_(std::move(text)), place_(std::move(place)) {}

  const char* what() const noexcept override { return text_.c_str(); }

  const std::string& text() const { return text_; }
  const std::string& place() const { return place_; }
  FatalFault at(std::string place) const {
    FatalFault placed = *this;
    placed.place_ = std::move(place);
    return placed;
  }
  // The place unless one is set already: the innermost activity that knows
  // where it was names the place, and every caller further out leaves it.
  FatalFault at_if_unplaced(std::string place) const { return place_.empty() ? at(std::move(place)) : *this; }
  // A fault of a file or of the printer, met with the system's reason: an
  // activity that writes can report it and go on with the work in memory.
  // Other faults (the end of the typed input, a fault of the program) end
  // the run wherever they happen.
  bool is_file_fault() const { return file_fault_; }
  FatalFault as_file_fault() const {
    FatalFault marked = *this;
    marked.file_fault_ = true;
    return marked;
  }
  FaultKind kind() const { return kind_; }
  // The signal that ended the run, for FaultKind::signal.
  int signal_number() const { return signal_number_; }
  static FatalFault input_past_end() {
    FatalFault ended("Input past end");
    ended.kind_ = FaultKind::input_past_end;
    return ended;
  }
  static FatalFault terminal_gone() {
    FatalFault ended("Terminal gone");
    ended.kind_ = FaultKind::terminal_gone;
    return ended;
  }
  static FatalFault ended_by_signal(int signal_number) {
    FatalFault ended("Ended by signal " + std::to_string(signal_number));
    ended.kind_ = FaultKind::signal;
    ended.signal_number_ = signal_number;
    return ended;
  }
  // Lines shown under the fault's own, such as how far a save came.
  const std::vector<std::string>& notes() const { return notes_; }
  FatalFault with_note(std::string line) const {
    FatalFault noted = *this;
    noted.notes_.push_back(std::move(line));
    return noted;
  }
  // "Device fault in print_illustration", or the text alone without a place.
  std::string report_line() const { return place_.empty() ? text_ : text_ + " in " + place_; }

 private:
  std::string text_;
  std::string place_;
  bool file_fault_ = false;
  FaultKind kind_ = FaultKind::fault;
  int signal_number_ = 0;
  std::vector<std::string> notes_;
};

// The note under a printer fault when the printout could not be taken back.
inline constexpr const char* torn_printout_note = "THE PAGES PRINTED SO FAR COULD NOT BE TAKEN BACK";

// The note under a failed save when the adviser leaves the module screen.
inline constexpr const char* leaving_unsaved_note = "3 AT THE MODULE SCREEN LEAVES WITHOUT SAVING";
