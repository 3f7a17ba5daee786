// Typed lines of arbitrary bytes through read number and read text, and the
// parsers behind them: no crash, no NaN or infinity taken, and a refused line
// asks again until the input ends.
#include <cmath>
#include <sstream>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/typed_answers.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const NumberAnswer number = parse_number_answer(line);
  if (!std::isfinite(number.value)) finding("parse_number_answer gave a non-finite value");
  parse_text_answer(line);

  for (bool as_text : {false, true}) {
    std::istringstream keyboard{std::string(line)};
    std::ostringstream screen;  // echoes the typed bytes; not checked
    StringPrinter printer;
    Console console({keyboard, screen, false, false}, printer);
    try {
      while (true) {
        if (as_text) {
          console.read_text("? ");
        } else if (!std::isfinite(console.read_number("? "))) {
          finding("read_number gave a non-finite value");
        }
      }
    } catch (const FatalFault&) {
      // "Input past end": every line has been answered.
    }
  }
  return 0;
}
