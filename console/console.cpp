// Placeholder services: just enough for the rest of the module to link and
// run while the real console is written.
#include "console/console.hpp"

#include <istream>
#include <ostream>

#include "console/fatal_fault.hpp"
#include "console/number_text.hpp"

void PrintTarget::put_chars(std::string_view text) {
  for (char c : text) put_char(c);
}
void PrintTarget::print_text(std::string_view text, bool line_end) {
  put_chars(text);
  if (line_end) end_line();
}
void PrintTarget::print_number(float value, bool line_end) { print_text(free_format(value), line_end); }
void PrintTarget::move_to_column(int n) {
  while (chars_on_line() < n - 1) put_char(' ');
}
void PrintTarget::print_formatted(std::string_view picture, std::initializer_list<float> values, bool line_end) {
  for (float v : values) put_chars(format_picture(picture, v));
  if (line_end) end_line();
}
void PrintTarget::end_line() { put_line_end(); }

namespace {
class StubScreen : public PrintTarget {
 public:
  explicit StubScreen(std::ostream& out) : out_(out) {}
  int chars_on_line() const override { return column_; }
  void put_char(char c) override { out_ << c; ++column_; }
  void put_line_end() override { out_ << '\n'; column_ = 0; }
  std::ostream& out_;
  int column_ = 0;
};
class StubPrinter : public PrintTarget {
 public:
  explicit StubPrinter(PrinterPort& port) : port_(port) {}
  int chars_on_line() const override { return column_; }
  void put_char(char c) override { port_.send(std::string_view(&c, 1)); ++column_; }
  void put_line_end() override { port_.send("\r\n"); column_ = 0; }
  PrinterPort& port_;
  int column_ = 0;
};
}  // namespace

struct Console::Impl {
  Impl(ConsoleStreams s, PrinterPort& p) : streams(s), screen(s.screen), printer(p) {}
  ConsoleStreams streams;
  StubScreen screen;
  StubPrinter printer;
};

Console::Console(ConsoleStreams streams, PrinterPort& printer) : impl_(std::make_unique<Impl>(streams, printer)) {}
Console::~Console() = default;
PrintTarget& Console::screen() { return impl_->screen; }
PrintTarget& Console::printer() { return impl_->printer; }
void Console::clear_screen() { impl_->streams.screen << '\f'; impl_->screen.column_ = 0; }
float Console::read_number(std::string_view prompt) {
  for (;;) {
    print_text(prompt);
    std::string line;
    if (!std::getline(impl_->streams.keyboard, line)) throw FatalFault("Input past end");
    impl_->streams.screen << line << '\n';
    impl_->screen.column_ = 0;
    NumberAnswer a = parse_number_answer(line);
    if (a.kind == NumberAnswer::Kind::number) return a.value;
    print_text("", true);
    print_text("Redo from start", true);
  }
}
std::string Console::read_text(std::string_view prompt) {
  print_text(prompt);
  std::string line;
  if (!std::getline(impl_->streams.keyboard, line)) throw FatalFault("Input past end");
  impl_->streams.screen << line << '\n';
  return line;
}
bool Console::read_any_line() {
  std::string line;
  return bool(std::getline(impl_->streams.keyboard, line));
}
std::string Console::row(int) const { return std::string(80, ' '); }
std::string Console::screen_text() const { return {}; }
int Console::cursor_line() const { return 1; }
int Console::cursor_column() const { return impl_->screen.column_ + 1; }
bool Console::screen_is_terminal() const { return impl_->streams.screen_is_terminal; }

std::unique_ptr<PrinterPort> make_file_printer(std::string) { return std::make_unique<StringPrinter>(); }

void report_fatal_fault(Console& console, const FatalFault& fault, std::ostream* error_log) {
  console.print_text(fault.report_line(), true);
  if (error_log) *error_log << fault.report_line() << '\n';
  console.print_text("Hit any key to return to system", true);
  console.read_any_line();
}
