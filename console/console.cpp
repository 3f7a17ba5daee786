// The console: the screen model and its byte stream, the printer target and
// the keyboard dialogue.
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
#include "console/screen_stream.hpp"
#include "console/terminal.hpp"
#include "console/typed_answers.hpp"
#include "console/typed_keys.hpp"
#include "console/typed_lines.hpp"

namespace {

// The screen stream gets a '\n' wherever the 80-column model breaks a line,
// so the layout does not depend on the width of the terminal it lands on.
// The model keeps those bytes (console/screen_model.hpp); over the program's
// held screen buffer they go to it in one piece when the screen is cleared
// or sent, over any other stream at once.
class ScreenTarget : public PrintTarget {
 public:
  explicit ScreenTarget(std::ostream& out) : out_(out), held_(dynamic_cast<ScreenStreamBuffer*>(out.rdbuf())) {
    open_window();
  }
  ~ScreenTarget() override { send_written(); }
  ScreenTarget(const ScreenTarget&) = delete;
  ScreenTarget& operator=(const ScreenTarget&) = delete;

  int chars_on_line() const override { return model_.column - 1 + int(written_into_line()); }

  // The model with everything printed so far in it.
  const ScreenModel& model() {
    take_window();
    open_window();
    return model_;
  }

  // The answer as typed: on a terminal the terminal itself has shown it, so
  // only the model follows; otherwise it is written as the terminal would have.
  void echo(std::string_view line, bool write_bytes) {
    if (!write_bytes) {
      send_written();
      model_only_ = true;
    }
    put_text(line);
    put_line_end();
    if (!write_bytes) {
      model_only_ = false;
      sent_ = model_.written().size();
    }
  }

  // Prompts run on character by character, without the fit rule.
  void print_prompt(std::string_view prompt) { put_text(prompt); }

  // The clear: the device's bytes for it, and a blank model, whose window
  // opens at once over the whole first line.
  void clear(std::string_view clear_bytes) {
    model_.took_run(written_into_line());
    send_model_bytes();
    put_bytes(clear_bytes);
    model_.clear();
    sent_ = 0;
    if (held_) open_line(model_.next_char(), screen_columns);
  }

  // What the model has that the device has not had yet, before the screen
  // stream is flushed or written by anything else.
  void send_written() {
    take_window();
    send_model_bytes();
    open_window();
  }

  // Everything printed, out to the device. The held buffer is sent without
  // the stream's flush around it (once before every keyboard read); a failed
  // write leaves the stream failed as its flush would.
  void send_to_device() {
    if (!held_) {
      send_written();
      out_.flush();
      return;
    }
    // The model's bytes the device has not had go with the held ones
    // straight from the model.
    take_window();
    std::string_view unsent;
    if (!model_only_) {
      const std::string_view written = model_.written();
      unsent = written.substr(sent_);
      sent_ = written.size();
    }
    held_->send_with(unsent);
    open_window();
    if (held_->failed()) out_.setstate(std::ios::badbit);
  }

 protected:
  // In runs up to the end of the screen line. Most texts fit on the line
  // they start on.
  void put_chars(std::string_view text) override {
    take_window();
    if (text.size() < std::size_t(line_full_column - model_.column))
      model_.put_run(text);
    else
      put_across_line_ends(text);
    if (!held_) send_model_bytes();
    open_window();
  }
  void put_line_end() override {
    // The window's characters and the line end go into the model together.
    const bool room_for_a_line = model_.line_end_after_run(written_into_line());
    // The usual line end over the held buffer: the new line has the whole
    // width, and a model that is not full has room for a whole line. The
    // window opens again over its old place, with nothing to close first.
    if (held_ && room_for_a_line) {
      open_line(model_.next_char(), screen_columns);
      return;
    }
    close_line();
    after_line_end_the_long_way();
  }

 private:
  ScreenModel model_;
  std::ostream& out_;
  ScreenStreamBuffer* held_;
  std::size_t sent_ = 0;     // bytes of the model's written text the device has had
  bool model_only_ = false;  // an answer a terminal has shown already

  // The print operations write into the model's cursor line themselves only
  // where the device's bytes are held until the stream is sent anyway; over
  // any other stream every text reaches it as it is printed.
  void open_window() {
    if (held_) open_line(model_.next_char(), model_.room_on_line());
  }
  void take_window() { model_.took_run(close_line()); }

  // The rare text that reaches the end of the line, apart so that the
  // usual one costs less.
  [[gnu::noinline]] void put_across_line_ends(std::string_view text) {
    while (!text.empty()) {
      if (model_.column == line_full_column) put_line_end();
      const std::string_view run = text.substr(0, std::size_t(line_full_column - model_.column));
      model_.put_run(run);
      text.remove_prefix(run.size());
    }
  }

  // Over a plain stream the device has the line at once; a full model lets
  // its bytes go.
  [[gnu::noinline]] void after_line_end_the_long_way() {
    if (!held_) send_model_bytes();
    if (model_.full()) let_the_model_forget();
    open_window();
  }

  // A long run without a clear: the device has the bytes, the model lets them go.
  [[gnu::noinline]] void let_the_model_forget() {
    send_model_bytes();
    model_.forget_written();
    sent_ = 0;
  }

  void send_model_bytes() {
    if (model_only_) return;
    const std::string_view written = model_.written();
    if (sent_ < written.size()) put_bytes(written.substr(sent_));
    sent_ = written.size();
  }

  void put_bytes(std::string_view bytes) {
    if (held_)
      held_->append(bytes);
    else
      out_.write(bytes.data(), std::streamsize(bytes.size()));
  }
};

}  // namespace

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
