#pragma once

#include <cstddef>
#include <ios>
#include <ostream>
#include <string_view>

#include "console/print_target.hpp"
#include "console/screen_model.hpp"
#include "console/screen_stream.hpp"

// The screen as a print target, with the screen model behind it. Only the
// console holds one; its members are defined in the class, so that the
// console's own calls to them stay inline.
//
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
