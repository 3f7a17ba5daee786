// The console: the screen target, the printer target and the keyboard
// joined into the dialogue with the adviser. Each of the three stands on
// its own below this file; only here do they meet.
#include "console/console.hpp"

#include <cstdio>
#include <iostream>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "console/ending_signals.hpp"
#include "console/fatal_fault.hpp"
#include "console/noted_window.hpp"
#include "console/number_text.hpp"
#include "console/printer_target.hpp"
#include "console/screen_model.hpp"
#include "console/screen_redraw.hpp"
#include "console/screen_target.hpp"
#include "console/terminal.hpp"
#include "console/typed_answers.hpp"
#include "console/typed_keys.hpp"
#include "console/typed_lines.hpp"

struct Console::Impl {
  Impl(ConsoleStreams s, PrinterPort& port)
      : streams(s), keyboard_file(&s.keyboard == &std::cin ? stdin : nullptr), screen(s.screen), printer(port) {}

  // Before any wait for the keyboard: every printed line on paper, and the
  // prompt out whatever the streams are tied to; nobody should answer a
  // screen they cannot see.
  void send_before_wait() {
    printer.send_held();
    screen.send_to_device();
    if (!streams.screen) throw FatalFault("Screen write fault");
  }

  // One typed line, echoed, in line_typed; false at end of input.
  bool take_line() {
    // A signal that came while the program worked ends the run at the
    // first wait after it.
    throw_if_ending();
    send_before_wait();
    if (streams.keyboard_is_terminal && streams.screen_is_terminal) {
      KeyByKeyTerminal terminal(streams.keyboard_fd);
      if (terminal.active()) return take_typed_line(terminal);
    }
    // A terminal keyboard whose screen is elsewhere: Ctrl+D is no end here
    // either, and an end is the terminal gone.
    const EndOfFileKeyOff no_end_key(streams.keyboard_is_terminal ? streams.keyboard_fd : -1);
    const bool typed = keyboard_file ? read_typed_line(keyboard_file, line_typed, line_cut)
                                     : read_typed_line(streams.keyboard, line_typed, line_cut);
    if (!typed) {
      // A signal cuts the read short, as a read error would.
      throw_if_ending();
      if (no_end_key.active()) throw FatalFault::terminal_gone();
      return false;
    }
    if (!line_typed.empty() && line_typed.back() == '\r') line_typed.pop_back();
    edit_typed_line(line_typed);
    // The Ctrl+D the terminal passed on as a character is dropped.
    if (no_end_key.active()) std::erase(line_typed, '\x04');
    screen.echo(line_typed, !streams.keyboard_is_terminal);
    return true;
  }

  // At a terminal the keys come as pressed and the console shows them: a
  // key that does not edit the line shows nothing and leaves no trace.
  bool take_typed_line(KeyByKeyTerminal& terminal) {
    // The keys past the longest line are dropped as they are typed.
    line_cut = false;
    TypedLine line;
    note_small_window_once();
    line.room = answer_room();
    for (;;) {
      char key = 0;
      const bool after_escape = line.sequence == TypedLine::Sequence::escape;
      switch (terminal.next(key, after_escape ? escape_alone_ms : -1)) {
        case KeyByKeyTerminal::Event::key: {
          const std::string shown = take_key(line, key);
          show_on_terminal(shown);
          if (line.ended) {
            screen.echo(line.text, false);
            line_typed = std::move(line.text);
            return true;
          }
          continue;
        }
        // Ctrl+D is a key like the others here: an end of input is the
        // terminal itself gone.
        case KeyByKeyTerminal::Event::end_of_input: throw FatalFault::terminal_gone();
        case KeyByKeyTerminal::Event::ending: throw_if_ending(); continue;
        case KeyByKeyTerminal::Event::redraw:
          change_room(line, answer_room());
          redraw(line.text, back_to_cursor(line));
          continue;
        case KeyByKeyTerminal::Event::quiet: take_escape_alone(line); continue;
      }
      throw std::logic_error("take_typed_line: unknown keyboard event");
    }
  }

  static void throw_if_ending() {
    if (const int signal_number = ending_signal()) throw FatalFault::ended_by_signal(signal_number);
  }

  void show_on_terminal(std::string_view bytes) {
    if (bytes.empty()) return;
    screen.send_written();
    streams.screen << bytes;
    streams.screen.flush();
    if (!streams.screen) throw FatalFault("Screen write fault");
  }

  std::string_view clear_bytes() const { return clear_screen_bytes; }

  // The screen again from the model, with the answer so far and the
  // cursor where it was in it: after a stop and `fg`, or in a resized
  // window (whose terminal may have moved the lines about). A window still
  // too small is named once more.
  void redraw(std::string_view typed, std::string_view back_to_cursor) {
    if (!streams.screen_is_terminal) return;
    const WindowSize size = window_size(streams.keyboard_fd);
    const bool resized = size != noted_window;
    noted_window = size;
    note_window_for_next(size);
    show_on_terminal(screen_redraw(screen.model(), clear_bytes(), resized ? small_window_note(size) : "", typed) +
                     std::string(back_to_cursor));
  }

  // A window narrower than the screen wraps every line, one too short
  // scrolls its top away: said once at the first wait for the keyboard (of
  // the session's first program), and again only when the window changes
  // size.
  void note_small_window_once() {
    if (!streams.screen_is_terminal) return;
    const WindowSize size = window_size(streams.keyboard_fd);
    if (window_looked_at && size == noted_window) return;
    window_looked_at = true;
    noted_window = size;
    note_window_for_next(size);
    const std::string note = small_window_note(size);
    if (!note.empty()) show_on_terminal(screen_redraw(screen.model(), clear_bytes(), note, ""));
  }

  // Columns from the prompt to the right edge of the terminal line, where
  // the answer can be edited within; none in a window that wraps the
  // screen's lines, as its columns are not the model's.
  std::size_t answer_room() {
    const WindowSize size = window_size(streams.keyboard_fd);
    if (size.columns != 0 && size.columns < screen_columns) return 0;
    const int column = screen.model().column == line_full_column ? 1 : screen.model().column;
    return std::size_t(screen_columns - (column - 1));
  }

  // The answer, good until the next one is typed.
  std::string_view answer_line(std::string_view prompt) {
    screen.print_prompt(prompt);
    if (!take_line()) throw FatalFault::input_past_end();
    return line_typed;
  }

  void redo_from_start(std::string_view reason) {
    screen.print_line("");
    if (!reason.empty()) screen.print_line(reason);
    screen.print_line("Redo from start");
  }

  ConsoleStreams streams;
  // The same for every clear of the run.
  std::string_view clear_screen_bytes =
      streams.screen_is_terminal && !streams.dumb_terminal ? std::string_view("\x1b[H\x1b[2J") : "\f";
  // std::cin takes its bytes from stdin one by one (the program leaves the
  // two in step), so the program's keyboard is read from stdin itself: the
  // same bytes without the stream layer's work for each, and what stdin has
  // read ahead from a file stays there to be set back before another
  // program takes over.
  std::FILE* keyboard_file;
  std::string line_typed;  // reused for every typed line
  bool line_cut = false;    // the line was longer than the longest kept, and is refused
  ScreenTarget screen;
  PrinterTarget printer;
  // An earlier program of the session may have looked at this window
  // already: then only a new size is named.
  WindowSize noted_window = window_noted_before();
  bool window_looked_at = noted_window != WindowSize{};
  std::string printout_copy_program;
};

Console::Console(ConsoleStreams streams, PrinterPort& printer)
    : impl_(std::make_unique<Impl>(streams, printer)), screen_(&impl_->screen) {}
Console::~Console() = default;

PrintTarget& Console::printer() { return impl_->printer; }

void Console::clear_screen() {
  impl_->screen.clear(impl_->clear_bytes());
}

float Console::read_number(std::string_view prompt) {
  for (;;) {
    const std::string_view line = impl_->answer_line(prompt);
    if (impl_->line_cut) {
      impl_->redo_from_start({});
      continue;
    }
    const NumberAnswer answer = parse_number_answer(line);
    switch (answer.kind) {
      case NumberAnswer::Kind::number: return answer.value;
      case NumberAnswer::Kind::invalid: impl_->redo_from_start({}); continue;
      case NumberAnswer::Kind::type_mismatch: impl_->redo_from_start("Type mismatch"); continue;
      case NumberAnswer::Kind::overflow: impl_->redo_from_start("Overflow"); continue;
    }
    throw std::logic_error("read_number: unknown answer kind");
  }
}

std::string Console::read_text(std::string_view prompt) {
  for (;;) {
    const std::string_view line = impl_->answer_line(prompt);
    TextAnswer answer = impl_->line_cut ? TextAnswer{false, {}} : parse_text_answer(line);
    if (answer.valid) return std::move(answer.text);
    impl_->redo_from_start({});
  }
}

bool Console::read_any_line() { return impl_->take_line(); }

void Console::flush_printer() { impl_->printer.send_held(); }

void Console::begin_printout() { impl_->printer.port().begin_printout(); }

void Console::end_printout() { impl_->printer.port().end_printout(); }

bool Console::cancel_printout() {
  impl_->printer.drop_held();
  return impl_->printer.port().cancel_printout();
}

void Console::set_printout_copy_program(std::string name) { impl_->printout_copy_program = std::move(name); }
const std::string& Console::printout_copy_program() const { return impl_->printout_copy_program; }

void Console::flush() {
  impl_->printer.send_held();
  impl_->screen.send_to_device();
}

bool Console::read_any_key() {
  if (!impl_->streams.keyboard_is_terminal || impl_->streams.keyboard_fd < 0) return read_any_line();
  impl_->send_before_wait();
  KeyByKeyTerminal terminal(impl_->streams.keyboard_fd);
  if (!terminal.active()) {
    // Not a terminal after all: any byte, or the end, will do.
    char byte;
    return ::read(impl_->streams.keyboard_fd, &byte, 1) == 1;
  }
  impl_->note_small_window_once();
  for (;;) {
    char key = 0;
    switch (terminal.next(key)) {
      case KeyByKeyTerminal::Event::key:
        // An arrow or function key is one key of several bytes: the rest
        // must not reach whatever reads the keyboard next.
        if (key == '\x1b') terminal.drop_typed_ahead();
        return true;
      case KeyByKeyTerminal::Event::end_of_input: return false;
      case KeyByKeyTerminal::Event::ending: Impl::throw_if_ending(); continue;
      case KeyByKeyTerminal::Event::redraw: impl_->redraw({}, {}); continue;
      case KeyByKeyTerminal::Event::quiet: continue;
    }
    throw std::logic_error("read_any_key: unknown keyboard event");
  }
}

std::string Console::row(int line) const { return impl_->screen.model().row(line); }

std::string Console::screen_text() const {
  std::string text;
  for (int line = 1; line <= screen_lines; ++line) {
    std::string r = row(line);
    r.erase(r.find_last_not_of(' ') + 1);
    text += r + "\n";
  }
  return text;
}

int Console::cursor_line() const { return impl_->screen.model().line(); }
int Console::cursor_column() const { return impl_->screen.model().column; }
bool Console::keyboard_is_terminal() const { return impl_->streams.keyboard_is_terminal; }

bool Console::screen_is_terminal() const { return impl_->streams.screen_is_terminal; }

bool Console::screen_failed() {
  impl_->screen.send_to_device();
  return !impl_->streams.screen;
}
