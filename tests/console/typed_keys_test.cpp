// The keys of an answer typed at a terminal: what stays in the line and
// what the console shows for it.
#include "console/typed_keys.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Typed {
  std::string line;
  std::string shown;
  bool ended = false;
  bool end_of_input = false;
};

// Feeds the bytes one by one, as the terminal hands them over, and stops at
// Return as the console does.
Typed type_keys(const std::string& keys) {
  TypedLine line;
  Typed typed;
  for (char key : keys) {
    typed.shown += take_key(line, key);
    if (line.ended || line.end_of_input) break;
  }
  typed.line = line.text;
  typed.ended = line.ended;
  typed.end_of_input = line.end_of_input;
  return typed;
}

struct KeyCase {
  const char* what;
  std::string keys;
  std::string line;
  std::string shown;
};

TEST(TypedKeys, EditingKeysAndEscapeSequences) {
  const KeyCase cases[] = {
      {"plain digits", "65\r", "65", "65\n"},
      {"Return as a line feed (icrnl)", "65\n", "65", "65\n"},
      {"blanks are kept for the answer's own reading", " 6 5 \r", " 6 5 ", " 6 5 \n"},
      {"Backspace as DEL", "66\x7f" "5\r", "65", "66\b \b5\n"},
      {"Backspace as Ctrl+H", "66\b5\r", "65", "66\b \b5\n"},
      {"Backspace on an empty line shows nothing", "\x7f\x7f" "1\r", "1", "1\n"},
      {"Ctrl+U rubs out the whole line", "123\x15" "4\r", "4", "123\b \b\b \b\b \b4\n"},
      {"cursor left (normal mode)", "1\x1b[D\r", "1", "1\n"},
      {"cursor right (application mode)", "1\x1bOC" "2\r", "12", "12\n"},
      {"F1 as ESC O P", "\x1bOP" "3\r", "3", "3\n"},
      {"F1 of the console, ESC [ [ A", "\x1b[[A" "3\r", "3", "3\n"},
      {"F5 with parameters", "\x1b[15~" "3\r", "3", "3\n"},
      {"Ctrl+Right with parameters", "1\x1b[1;5C" "2\r", "12", "12\n"},
      {"Delete", "12\x1b[3~\r", "12", "12\n"},
      {"Shift+Tab", "\x1b[Z" "h3\r", "h3", "h3\n"},
      {"a private parameter", "\x1b[?1;2c" "7\r", "7", "7\n"},
      {"Alt with a letter", "\x1bx" "5\r", "5", "5\n"},
      {"ESC twice, then an arrow", "\x1b\x1b[A" "5\r", "5", "5\n"},
      {"Return ends a sequence cut short", "5\x1b[\r", "5", "5\n"},
      {"Backspace cuts a sequence short and edits", "56\x1b[\x7f\r", "5", "56\b \b\n"},
      {"Tab and other control keys are dropped", "1\t2\x01\x07\r", "12", "12\n"},
      {"a character beyond ASCII stays, to be refused", "1\xc3\xa9\r", "1\xc3\xa9", "1\xc3\xa9\n"},
      {"Backspace erases such a character whole", "1\xc3\xa9\x7f\r", "1", "1\xc3\xa9\b \b\n"},
      {"Ctrl+D inside a line is dropped", "12\x04" "3\r", "123", "123\n"},
  };
  for (const auto& c : cases) {
    const Typed typed = type_keys(c.keys);
    EXPECT_EQ(typed.line, c.line) << c.what;
    EXPECT_EQ(typed.shown, c.shown) << c.what;
    EXPECT_TRUE(typed.ended) << c.what;
    EXPECT_FALSE(typed.end_of_input) << c.what;
  }
}

TEST(TypedKeys, CtrlDOnAnEmptyLineIsTheEndOfInput) {
  for (const std::string keys : {"\x04", "\x1b[D\x04", "1\x7f\x04"}) {
    const Typed typed = type_keys(keys);
    EXPECT_TRUE(typed.end_of_input) << keys;
    EXPECT_FALSE(typed.ended) << keys;
    EXPECT_EQ(typed.line, "") << keys;
  }
}

TEST(TypedKeys, ASequenceSplitAcrossReadsIsStillDroppedWhole) {
  // The terminal may hand a sequence over in pieces; the state carries it.
  TypedLine line;
  std::string shown;
  for (char key : std::string("7\x1b")) shown += take_key(line, key);
  EXPECT_EQ(line.sequence, TypedLine::Sequence::escape);
  for (char key : std::string("[1;")) shown += take_key(line, key);
  for (char key : std::string("2D8\r")) shown += take_key(line, key);
  EXPECT_EQ(line.text, "78");
  EXPECT_EQ(shown, "78\n");
}

}  // namespace
