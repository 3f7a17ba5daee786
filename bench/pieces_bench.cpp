// The pieces of a screen and a page, each beside its floor in the same run.
// bench/run.sh turns the pairs into ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/exact_decimal.hpp"
#include "console/file_printer.hpp"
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
  const Picture dollars = "$#,###,###";
  const Picture rate = "##.##%";
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (float v : screen_values) append_formatted(out, std::fabs(v) < 10 ? rate : dollars, v);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(pictures_of_a_screen);

// The same fields made by hand, as the floor program makes them.
void pictures_of_a_screen_by_hand(benchmark::State& state) {
  char out[512];
  for (auto _ : state) {
    char* at = out;
    for (float v : screen_values) {
      if (std::fabs(v) < 10) {
        at = screen_floor::hundredths(at, v);
        *at++ = '%';
      } else {
        *at++ = '$';
        at = screen_floor::whole(at, v, 9, true);
      }
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(pictures_of_a_screen_by_hand);

// The keyboard as the program reads it: std::cin over standard input, here
// a file of answers 8, read again from its start when it runs out.
class AnswersOnStandardInput {
 public:
  explicit AnswersOnStandardInput(const std::filesystem::path& dir) {
    const std::string path = (dir / "answers").string();
    {
      std::ofstream file(path);
      for (int i = 0; i < answers; ++i) file << "8\n";
    }
    saved_ = ::dup(STDIN_FILENO);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
    rewind();
  }
  ~AnswersOnStandardInput() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
    rewind();
  }
  AnswersOnStandardInput(const AnswersOnStandardInput&) = delete;
  AnswersOnStandardInput& operator=(const AnswersOnStandardInput&) = delete;

  // Before every answer; outside the timing when the file has to start again.
  void before_answer(benchmark::State& state) {
    if (++taken_ < answers) return;
    state.PauseTiming();
    rewind();
    state.ResumeTiming();
  }

 private:
  static constexpr int answers = 100000;
  void rewind() {
    std::clearerr(stdin);
    std::fseek(stdin, 0, SEEK_SET);
    std::cin.clear();
    taken_ = 0;
  }
  int saved_ = -1;
  int taken_ = 0;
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

// Steps from the options prompt to the next one: the answer 8 read, the
// module screen drawn again and its prompt waiting.
void round_trip(Step& step, Session& s, Console& console) {
  while ((step = run_step(step, s, console)) != Step::options_menu) {
  }
}

// What the third round trip of a demonstration run sends, through the same
// layers over a stream, for the check against the floor's: at its keyboard
// read, the echo of the answer before, the screen and its prompt.
std::string module_screen_bytes() {
  std::istringstream typed("8\n8\n8\n");
  std::ostringstream device;
  ScreenStreamBuffer held(device);
  std::ostream screen(&held);
  StringPrinter printer;
  Console console({typed, screen, false, false}, printer);
  Session s;
  Step step = run_step(Step::start_module, s, console);
  round_trip(step, s, console);
  round_trip(step, s, console);
  const std::size_t before = device.str().size();
  round_trip(step, s, console);
  return device.str().substr(before);
}

// The module as the program runs it: the keyboard on std::cin over standard
// input, the screen held and written to a descriptor (here /dev/null) with
// one write a prompt, the printer file behind its held port.
void module_screen_round_trip(benchmark::State& state) {
  DemonstrationRun place;
  char floor_bytes[screen_floor::most_bytes];
  const std::size_t size = screen_floor::format(floor_bytes, "8\n", screen_floor::demonstration);
  if (module_screen_bytes() != std::string(floor_bytes, size)) {
    state.SkipWithError("the module's screen bytes differ from the floor's");
    return;
  }
  AnswersOnStandardInput keyboard(place.dir);
  const int null = ::open("/dev/null", O_WRONLY);
  {
    ScreenStreamBuffer held(null);
    std::ostream screen(&held);
    auto printer_file = make_file_printer("PRINTER.TXT");
    HeldPrinterPort printer(*printer_file);
    Console console({std::cin, screen, false, false}, printer);
    Session s;
    Step step = run_step(Step::start_module, s, console);
    for (auto _ : state) {
      keyboard.before_answer(state);
      round_trip(step, s, console);
    }
  }
  ::close(null);
}
BENCHMARK(module_screen_round_trip);

// The floor: the line read from standard input, the screen made by hand and
// written with one write().
void module_screen_floor(benchmark::State& state) {
  DemonstrationRun place;
  AnswersOnStandardInput keyboard(place.dir);
  const int fd = ::open("/dev/null", O_WRONLY);
  char line[256];
  char bytes[screen_floor::most_bytes];
  for (auto _ : state) {
    keyboard.before_answer(state);
    if (!std::fgets(line, sizeof line, stdin)) break;
    const std::size_t size = screen_floor::format(bytes, line, screen_floor::demonstration);
    benchmark::DoNotOptimize(::write(fd, bytes, size));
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

// The printer file is kept open for the run, as the program keeps it; it is
// emptied now and then, outside the timing, so that it does not grow
// without end.
class PageCount {
 public:
  void after_page(benchmark::State& state) {
    if (++pages_ < pages_per_file) return;
    state.PauseTiming();
    if (::truncate("PRINTER.TXT", 0) != 0) state.SkipWithError("cannot empty PRINTER.TXT");
    pages_ = 0;
    state.ResumeTiming();
  }

 private:
  static constexpr int pages_per_file = 1000;
  int pages_ = 0;
};

// The page through the program's layers: the console's printer, its lines
// held until the activity ends, then sent to the printer file in one write.
void printed_page(benchmark::State& state) {
  DemonstrationRun place;
  DemonstrationPage page;
  std::istringstream keyboard;
  std::ostringstream screen;
  auto file = make_file_printer("PRINTER.TXT");
  HeldPrinterPort printer(*file);
  Console console({keyboard, screen, false, false}, printer);
  PageCount count;
  for (auto _ : state) {
    page.print(console.printer());
    console.flush_printer();
    count.after_page(state);
  }
}
BENCHMARK(printed_page);

// ... and, for comparison, every line written to the file at its line end.
void printed_page_line_by_line(benchmark::State& state) {
  DemonstrationRun place;
  DemonstrationPage page;
  std::istringstream keyboard;
  std::ostringstream screen;
  auto file = make_file_printer("PRINTER.TXT");
  Console console({keyboard, screen, false, false}, *file);
  PageCount count;
  for (auto _ : state) {
    page.print(console.printer());
    console.flush_printer();
    count.after_page(state);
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

// The page's formatting with no layer of the program after it, then the
// floor's write of its bytes: what the printed page costs for the work the
// two find undone in the caches after each other.
void formatting_beside_the_write(benchmark::State& state) {
  DemonstrationRun place;
  DemonstrationPage page;
  const std::string bytes = page_bytes(page);
  std::istringstream keyboard;
  std::ostringstream screen;
  CountingPort printer;
  Console console({keyboard, screen, false, false}, printer);
  const int fd = ::open("PRINTER.TXT", O_WRONLY | O_CREAT | O_APPEND, 0644);
  PageCount count;
  for (auto _ : state) {
    page.print(console.printer());
    benchmark::DoNotOptimize(printer.bytes);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    count.after_page(state);
  }
  ::close(fd);
}
BENCHMARK(formatting_beside_the_write);

// The floor: the page's bytes written with one write() to the file kept open.
void page_written_at_once(benchmark::State& state) {
  DemonstrationRun place;
  DemonstrationPage page;
  const std::string bytes = page_bytes(page);
  const int fd = ::open("PRINTER.TXT", O_WRONLY | O_CREAT | O_APPEND, 0644);
  PageCount count;
  for (auto _ : state) {
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    count.after_page(state);
  }
  ::close(fd);
}
BENCHMARK(page_written_at_once);

}  // namespace

BENCHMARK_MAIN();
