#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <cstring>
#include <string_view>

// The 24 x 80 text area as the adviser sees it. The cursor column runs 1-80;
// 81 stands for the line-full state after column 80 has been written, in
// which the next character first moves to the next line and a line end moves
// there only once.
constexpr int screen_lines = 24;
constexpr int screen_columns = 80;
constexpr int line_full_column = screen_columns + 1;

// The model keeps what is written as the screen device gets it: the runs of
// text, and a "\n" for every line end. The cursor follows every run (a run
// copied straight to next_char() once took_run() reports it), as line
// breaks, the fit rule and column moves depend on it; the rows are
// laid out from the written bytes only when someone reads them (tests, a
// redraw), so a run costs one copy, and the console sends these same bytes
// to the device. Every row is written from column 1 on without a gap (a
// column move prints its spaces), so a row is its characters up to its
// length and blank after them, and a clear only forgets.
class ScreenModel {
 public:
  int column = 1;
  // The cursor line (1-24), from the rows as laid out: a line end only
  // marks its place among the written bytes, as every line of every screen
  // ends there and hardly any caller asks for the line.
  int line() const {
    place();
    return placed_line_;
  }

  // Here, as every screen starts with one: the rows' lengths are bytes, so
  // blanking them is a few stores.
  void clear() {
    written_size_ = 0;
    line_ends_size_ = 0;
    lengths_.fill(0);
    placed_ = 0;
    line_ends_placed_ = 0;
    placed_line_ = placed_column_ = column = 1;
  }
  // Characters that fit on the cursor line from the cursor on (at most
  // line_full_column - column of them); the caller breaks the line first.
  // Here, as every run of text passes by.
  void put_run(std::string_view run) {
    if (run.size() > std::size_t(line_full_column - column) || run.size() >= written_.size() - written_size_)
      run_past_line_end();
    std::memcpy(written_.data() + written_size_, run.data(), run.size());
    written_size_ += run.size();
    column += int(run.size());
  }
  void line_end() { line_end_after_run(0); }
  // The usual line end: `count` characters copied to next_char() (as
  // took_run() takes them) and the line end after them, in one step, as
  // every line of a screen ends here. True when the model is not full()
  // after it. The sizes are read once and the "\n" stored before them, so
  // that no store through the text makes them be read again.
  bool line_end_after_run(std::size_t count) {
    const std::size_t at = written_size_ + count;
    const std::size_t ends = line_ends_size_;
    if (at >= written_.size() || ends >= line_ends_.size()) run_past_line_end();
    written_[at] = '\n';
    // Kept apart from the text: a "\n" inside a run is a character of the row.
    line_ends_[ends] = at;
    written_size_ = at + 1;
    line_ends_size_ = ends + 1;
    column = 1;
    return at + 1 < most_written && ends + 1 < line_ends_.size();
  }

  // Where the cursor line's next character goes among the written bytes, and
  // the characters the line takes before the line-full state: the print
  // operations copy the usual text straight there (PrintTarget in
  // console/console.hpp) and report it with took_run().
  char* next_char() { return written_.data() + written_size_; }
  std::size_t room_on_line() const {
    const std::size_t room = std::size_t(line_full_column - column);
    if (room > written_.size() - written_size_) run_past_line_end();
    return room;
  }
  // `count` characters copied to next_char(), fewer than room_on_line().
  void took_run(std::size_t count) {
    written_size_ += count;
    column += int(count);
  }

  // Everything written since the last clear or forget_written().
  std::string_view written() const { return {written_.data(), written_size_}; }
  // Past this much, at a line end, the owner sends the device the bytes and
  // calls forget_written(): what was written goes into the rows and is let
  // go, so that a long run without a clear holds no more than a few pages.
  bool full() const { return written_size_ >= most_written || line_ends_size_ == line_ends_.size(); }
  void forget_written();

  std::string row(int line_number) const;  // 80 characters

 private:
  static constexpr std::size_t most_written = 16 * 1024;
  static constexpr std::size_t most_line_ends = 256;
  // Plain arrays: every run of text is copied here once. A line is at most
  // 80 characters and its line end, so a line end that finds the model not
  // yet full leaves room for the next line.
  std::array<char, most_written + screen_columns + 1> written_;
  std::size_t written_size_ = 0;
  std::array<std::size_t, most_line_ends> line_ends_;  // where in written_ each line end's "\n" is
  std::size_t line_ends_size_ = 0;

  // The rows as of the first `placed_` bytes of written_, and the cursor
  // they were laid out to.
  mutable std::array<std::array<char, screen_columns>, screen_lines> cells_{};
  // Characters on each row, from column 1: 0-80, a byte each, so that the
  // clear of every screen blanks them all with a few stores.
  mutable std::array<unsigned char, screen_lines> lengths_{};
  mutable std::size_t placed_ = 0;
  mutable std::size_t line_ends_placed_ = 0;
  mutable int placed_line_ = 1;
  mutable int placed_column_ = 1;

  [[noreturn]] static void run_past_line_end();
  // Lays out what was written since the last call.
  void place() const;
  // Line 25 is never written: the text area moves up by a line instead.
  void scroll() const;
};
