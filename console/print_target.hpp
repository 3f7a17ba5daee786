#pragma once

// The print operations, the same for every output device: the screen and
// the printer each derive their target from this and add only their own
// character and line-end handling.

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/number_text.hpp"
#include "console/picture.hpp"

// One output device as the print operations see it.
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;

  // Fit rule, then the text; an empty text with a line end gives an empty line.
  void print_text(std::string_view text, bool line_end = false) {
    // A text shorter than the room left fits whatever the fit rule says.
    if (text.size() < line_room_)
      put_into_line(text);
    else
      print_text_the_long_way(text);
    if (line_end) put_line_end();
  }
  // The text, then a line end.
  void print_line(std::string_view text) { print_text(text, true); }
  // Fit rule, then the free-format text of the value (sign place, digits,
  // space): the usual text made in a room here, where it is printed.
  void print_number(float value, bool line_end = false) {
    FieldRoom room;
    if (const std::optional<std::string_view> text = free_format_text(room, value))
      print_text(*text, line_end);
    else
      print_number_the_long_way(value, line_end);
  }
  // Spaces up to column n (1-based), after a line end when already past it.
  void move_to_column(int n);
  // Each value through the picture, the picture used again from its start
  // for every further value. Here, so that the one to three values of a
  // screen line are a field each where they are printed, without a loop.
  void print_formatted(const Picture& picture, std::initializer_list<float> values, bool line_end = false) {
    for (float value : values) {
      // The usual field, known to fit before it is written, goes straight
      // into the line's window.
      if (picture.fitting_length < line_room_ && put_fitting_field(line_next_, picture, value)) {
        line_next_ += picture.fitting_length;
        line_room_ -= picture.fitting_length;
      } else {
        print_field_the_long_way(picture, value);
      }
    }
    if (line_end) put_line_end();
  }
  void end_line() { put_line_end(); }

  // Characters already on the current line (0-80).
  virtual int chars_on_line() const = 0;

 protected:
  static constexpr int line_width = 80;

  // The current line as the print operations write into it: where its next
  // character goes and how many characters it takes before the device has
  // work of its own (breaking the line, the screen's line-full state,
  // sending). Most texts are shorter than that and go straight in, with one
  // copy and no call to the device; the rest take put_chars. A device opens
  // the window after its own work, always with the room its line has left
  // (line_width - chars_on_line()), and closes it before any, taking in what
  // was written. A device that must have every character at once leaves it
  // shut: no room, so every text is the device's.
  void open_line(char* next, std::size_t room) {
    line_opened_at_ = line_next_ = next;
    line_room_ = room;
  }
  // Characters written into the window since it was opened.
  std::size_t written_into_line() const { return std::size_t(line_next_ - line_opened_at_); }
  std::size_t close_line() {
    const std::size_t written = written_into_line();
    open_line(nullptr, 0);
    return written;
  }

  // Printable characters, broken where the device's lines end; no fit rule.
  void put_text(std::string_view text) {
    if (text.size() < line_room_)
      put_into_line(text);
    else
      put_chars(text);
  }
  // The device's own way for any text; it closes the window first.
  virtual void put_chars(std::string_view text) = 0;
  virtual void put_line_end() = 0;

 private:
  std::string number_text_;  // reused for every number, so none allocates
  char* line_next_ = nullptr;
  std::size_t line_room_ = 0;
  const char* line_opened_at_ = nullptr;

  void put_into_line(std::string_view text) {
    std::memcpy(line_next_, text.data(), text.size());
    line_next_ += text.size();
    line_room_ -= text.size();
  }
  void print_text_the_long_way(std::string_view text);
  // A number the usual text does not show.
  [[gnu::noinline]] void print_number_the_long_way(float value, bool line_end);
  // A field near the line's end or not of the usual kind.
  [[gnu::noinline]] void print_field_the_long_way(const Picture& picture, float value);
};
