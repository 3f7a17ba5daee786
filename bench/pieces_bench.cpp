// The pieces of a screen and a page, each beside its floor in the same run.
// bench/run.sh turns the pairs into ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/exact_decimal.hpp"
#include "console/held_printer.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"
#include "console/screen_stream.hpp"
#include "data/session.hpp"
#include "flow/control_file.hpp"
#include "flow/steps.hpp"
#include "report/illustration_page.hpp"
#include "screen_floor.hpp"

namespace {

// The thirteen numbers of the demonstration module screen.
const float screen_values[] = {55, 62, 7, 5500, 7739, 5, 7591, -148, 148, 27298, 17566, 6.5f, 3203};

// The digits as the C library writes them, as the module once took them.
void digits_by_printf(float value, std::string& digits, int& point) {
  char text[160];
  std::snprintf(text, sizeof text, "%.120e", std::fabs(double(value)));
  digits.assign(1, text[0]);
  const char* e = text + 2;
  while (*e != 'e') digits.push_back(*e++);
  point = std::atoi(e + 1) + 1;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

void exact_digits_by_to_chars(benchmark::State& state) {
  for (auto _ : state)
    for (float v : screen_values) benchmark::DoNotOptimize(exact_digits(v));
}
BENCHMARK(exact_digits_by_to_chars);

void exact_digits_by_printf(benchmark::State& state) {
  std::string digits;
  int point = 0;
  for (auto _ : state)
    for (float v : screen_values) {
      digits_by_printf(v, digits, point);
      benchmark::DoNotOptimize(digits.data());
    }
}
BENCHMARK(exact_digits_by_printf);

void pictures_of_a_screen(benchmark::State& state) {
  const Picture dollars = parse_picture("$#,###,###");
  const Picture rate = parse_picture("##.##%");
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (float v : screen_values) append_formatted(out, std::fabs(v) < 10 ? rate : dollars, v);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(pictures_of_a_screen);

void pictures_of_a_screen_by_snprintf(benchmark::State& state) {
  char out[512];
  for (auto _ : state) {
    int at = 0;
    for (float v : screen_values)
      at += std::snprintf(out + at, sizeof out - std::size_t(at), std::fabs(v) < 10 ? "%5.2f%%" : "$%9.0f", double(v));
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(pictures_of_a_screen_by_snprintf);

// A device that sends every write to /dev/null with write(), as a pipe would
// take it.
class NullDevice : public std::streambuf {
 public:
  NullDevice() : fd_(::open("/dev/null", O_WRONLY)) {}
  ~NullDevice() override { ::close(fd_); }
  std::string last;  // kept only while `keep` is set
  bool keep = false;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (keep) last.append(s, std::size_t(n));
    return ::write(fd_, s, std::size_t(n));
  }
  int_type overflow(int_type c) override {
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }

 private:
  int fd_;
};

// A keyboard on which the adviser types 8 at every prompt.
class TypesEight : public std::streambuf {
 protected:
  int_type underflow() override {
    setg(line_, line_, line_ + 2);
    return traits_type::to_int_type('8');
  }

 private:
  char line_[2] = {'8', '\n'};
};

// The module in a scratch directory without a control file: demonstration mode.
struct DemonstrationRun {
  DemonstrationRun() : previous(std::filesystem::current_path()) {
    char name[] = "/tmp/retplan-bench.XXXXXX";
    dir = ::mkdtemp(name);
    std::filesystem::current_path(dir);
  }
  ~DemonstrationRun() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path previous, dir;
};

void module_screen_round_trip(benchmark::State& state) {
  DemonstrationRun place;
  NullDevice device;
  std::ostream device_stream(&device);
  ScreenStreamBuffer held(device_stream);
  std::ostream screen(&held);
  TypesEight keys;
  std::istream keyboard(&keys);
  StringPrinter printer;
  Console console({keyboard, screen, false, false}, printer);
  Session s;
  Step step = run_step(Step::start_module, s, console);
  // One round trip: the options prompt reads 8, the module screen is drawn
  // again and its prompt waits for the next answer.
  auto round_trip = [&] {
    while ((step = run_step(step, s, console)) != Step::options_menu) {
    }
  };
  round_trip();
  round_trip();
  device.keep = true;
  round_trip();
  device.keep = false;
  char floor_bytes[4096];
  const int size = screen_floor::format(floor_bytes, sizeof floor_bytes, "8\n", screen_floor::demonstration);
  if (device.last != std::string(floor_bytes, std::size_t(size))) {
    state.SkipWithError("the module's screen bytes differ from the floor's");
    return;
  }
  for (auto _ : state) round_trip();
}
BENCHMARK(module_screen_round_trip);

void module_screen_floor(benchmark::State& state) {
  const int fd = ::open("/dev/null", O_WRONLY);
  char line[16] = "8\n";
  char bytes[4096];
  for (auto _ : state) {
    const int size = screen_floor::format(bytes, sizeof bytes, line, screen_floor::demonstration);
    benchmark::DoNotOptimize(::write(fd, bytes, std::size_t(size)));
  }
  ::close(fd);
}
BENCHMARK(module_screen_floor);

// The printed illustration of the demonstration client, CURRENT, PROPOSED
// and CHANGE side by side: the page with the most fields.
struct DemonstrationPage {
  DemonstrationPage() {
    ControlValues ctl;
    ctl.analysis_mode = AnalysisMode::compare;
    write_control_file(ctl);
    std::istringstream keyboard;
    std::ostringstream screen;
    StringPrinter unused;
    Console console({keyboard, screen, false, false}, unused);
    run_step(Step::start_module, s, console);
  }
  void print(PrintTarget& printer) { print_illustration_page(s, printer, PrintLayout{0, false}); }
  Session s;
};

std::string page_bytes(DemonstrationPage& page) {
  std::istringstream keyboard;
  std::ostringstream screen;
  StringPrinter printer;
  Console console({keyboard, screen, false, false}, printer);
  page.print(console.printer());
  return printer.bytes();
}

// The printer file opened for one page and closed after it, behind a port
// that lives as long as the console, as in the program.
class PrinterFileForAPage : public PrinterPort {
 public:
  std::unique_ptr<PrinterPort> file;
  void send(std::string_view bytes) override { file->send(bytes); }
};

// The page through the console to the printer file: the program's printer
// (lines held until the activity ends) ...
void printed_page(benchmark::State& state) {
  DemonstrationRun place;
  std::istringstream keyboard;
  std::ostringstream screen;
  DemonstrationPage page;
  PrinterFileForAPage file;
  HeldPrinterPort printer(file);
  Console console({keyboard, screen, false, false}, printer);
  for (auto _ : state) {
    file.file = make_file_printer("PRINTER.TXT");
    page.print(console.printer());
    console.flush_printer();
    file.file.reset();
    state.PauseTiming();
    std::filesystem::remove("PRINTER.TXT");
    state.ResumeTiming();
  }
}
BENCHMARK(printed_page);

// ... and, for comparison, every line written to the file at its line end.
void printed_page_line_by_line(benchmark::State& state) {
  DemonstrationRun place;
  std::istringstream keyboard;
  std::ostringstream screen;
  DemonstrationPage page;
  PrinterFileForAPage file;
  Console console({keyboard, screen, false, false}, file);
  for (auto _ : state) {
    file.file = make_file_printer("PRINTER.TXT");
    page.print(console.printer());
    file.file.reset();
    state.PauseTiming();
    std::filesystem::remove("PRINTER.TXT");
    state.ResumeTiming();
  }
}
BENCHMARK(printed_page_line_by_line);

// A printer port that only counts what it is sent.
class CountingPort : public PrinterPort {
 public:
  std::size_t bytes = 0;
  void send(std::string_view sent) override { bytes += sent.size(); }
};

// The page's formatting alone, nothing written.
void page_formatting(benchmark::State& state) {
  DemonstrationRun place;
  DemonstrationPage page;
  std::istringstream keyboard;
  std::ostringstream screen;
  CountingPort printer;
  Console console({keyboard, screen, false, false}, printer);
  for (auto _ : state) {
    page.print(console.printer());
    benchmark::DoNotOptimize(printer.bytes);
  }
}
BENCHMARK(page_formatting);

void page_written_at_once(benchmark::State& state) {
  DemonstrationRun place;
  DemonstrationPage page;
  const std::string bytes = page_bytes(page);
  for (auto _ : state) {
    const int fd = ::open("PRINTER.TXT", O_WRONLY | O_CREAT | O_APPEND, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
    state.PauseTiming();
    std::filesystem::remove("PRINTER.TXT");
    state.ResumeTiming();
  }
}
BENCHMARK(page_written_at_once);

}  // namespace

BENCHMARK_MAIN();
