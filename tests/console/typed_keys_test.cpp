// The keys of an answer typed at a terminal: what stays in the line and
// what the console shows for it.
#include "console/typed_keys.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/shown_line.hpp"

namespace {

struct Typed {
  std::string line;
  std::string shown;
  bool ended = false;
};

// Feeds the bytes one by one, as the terminal hands them over, and stops at
// Return as the console does.
Typed type_keys(const std::string& keys) {
  TypedLine line;
  Typed typed;
  for (char key : keys) {
    typed.shown += take_key(line, key);
    if (line.ended) break;
  }
  typed.line = line.text;
  typed.ended = line.ended;
  return typed;
}

struct KeyCase {
  const char* what;
  std::string keys;
  std::string line;
  std::string shown;
};

void expect_typed(const KeyCase& c, std::size_t room = 80) {
  TypedLine line;
  line.room = room;
  std::string shown;
  for (char key : c.keys) {
    shown += take_key(line, key);
    if (line.ended) break;
  }
  EXPECT_EQ(line.text, c.line) << c.what;
  EXPECT_EQ(shown, c.shown) << c.what;
  EXPECT_TRUE(line.ended) << c.what;
  // What the adviser sees is the answer taken, blanks at its end aside.
  ShownLine seen;
  seen.show(shown);
  std::string answer = c.line;
  answer.erase(answer.find_last_not_of(' ') + 1);
  EXPECT_EQ(seen.text(), answer) << c.what;
}

TEST(TypedKeys, KeysThatAreNotCharactersAreDroppedWhole) {
  const KeyCase cases[] = {
      {"plain digits", "65\r", "65", "65\n"},
      {"Return as a line feed (icrnl)", "65\n", "65", "65\n"},
      {"blanks are kept for the answer's own reading", " 6 5 \r", " 6 5 ", " 6 5 \n"},
      {"Backspace as DEL", "66\x7f" "5\r", "65", "66\b \b5\n"},
      {"Backspace as Ctrl+H", "66\b5\r", "65", "66\b \b5\n"},
      {"Backspace on an empty line shows nothing", "\x7f\x7f" "1\r", "1", "1\n"},
      {"Ctrl+U rubs out the whole line", "123\x15" "4\r", "4", "123\b \b\b \b\b \b4\n"},
      {"cursor right at the end of the line (application mode)", "1\x1bOC" "2\r", "12", "12\n"},
      {"cursor up and down", "\x1b[A1\x1b[B\x1bOA\r", "1", "1\n"},
      {"F1 as ESC O P", "\x1bOP" "3\r", "3", "3\n"},
      {"F1 of the console, ESC [ [ A", "\x1b[[A" "3\r", "3", "3\n"},
      {"F5 with parameters", "\x1b[15~" "3\r", "3", "3\n"},
      {"Ctrl+Right and Ctrl+Left", "1\x1b[1;5C\x1b[1;5D" "2\r", "12", "12\n"},
      {"Delete at the end of the line", "12\x1b[3~\r", "12", "12\n"},
      {"Insert, Page Up", "\x1b[2~\x1b[5~" "7\r", "7", "7\n"},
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
  for (const auto& c : cases) expect_typed(c);
}

// Left and Right move with Backspace and by writing the character again;
// an edit within the line writes the rest of it again and comes back.
TEST(TypedKeys, EditingWithinTheLine) {
  const KeyCase cases[] = {
      {"Left, then a digit put in", "15\x1b[D2\r", "125", "15\b25\b5\n"},
      {"Left in application mode", "15\x1bOD2\r", "125", "15\b25\b5\n"},
      {"Return in the middle ends the whole line", "12\x1b[D\x1b[D\r", "12", "12\b\b12\n"},
      {"Backspace within the line", "123\x1b[D\x7f\r", "13", "123\b\b3 \b\b3\n"},
      {"Home and Delete", "123\x1b[H\x1b[3~\r", "23", "123\b\b\b23 \b\b\b23\n"},
      {"Home and End, other forms", "12\x1bOH\x1bOF" "3\r", "123", "12\b\b123\n"},
      {"Home and End as ESC [ 1 ~ and ESC [ 4 ~", "12\x1b[1~\x1b[4~" "3\r", "123", "12\b\b123\n"},
      {"Left at the start stays there", "1\x1b[D\x1b[D" "2\r", "21", "1\b21\b1\n"},
      {"Right over a character", "12\x1b[D\x1b[D\x1b[Cx\r", "1x2", "12\b\b1x2\b2\n"},
      {"Ctrl+U within the line rubs out all of it", "12\x1b[D\x15" "3\r", "3", "12\b2\b \b\b \b3\n"},
      {"a character beyond ASCII is put in only at the end", "12\x1b[D\xc3\xa9\r", "12", "12\b2\n"},
      {"a byte that continues no character is dropped", "\xa9" "1\xa9\r", "1", "1\n"},
      {"a character beyond ASCII is one column", "1\xc3\xa9\x1b[D\x1b[D\x1b[3~\r", "\xc3\xa9",
       "1\xc3\xa9\b\b\xc3\xa9 \b\b\xc3\xa9\n"},
  };
  for (const auto& c : cases) expect_typed(c);
}

// The cursor is taken back by Backspace, which stops at the terminal's left
// edge: it leaves the end only while the line fits on the terminal line.
TEST(TypedKeys, EditingWithinTheLineOnlyWhileItFitsTheTerminalLine) {
  struct RoomCase {
    KeyCase typed;
    std::size_t room;
  } cases[] = {
      {{"room for the line and the cursor", "12\x1b[D3\r", "132", "12\b32\b2\n"}, 4},
      {{"no room for the cursor after the line", "123\x1b[D\x1b[H4\r", "1234", "1234\n"}, 3},
      {{"no room for one more within the line", "123\x1b[Dx\r", "123", "123\b3\n"}, 4},
      {{"a window that wraps the screen's lines", "1\x1b[D2\r", "12", "12\n"}, 0},
      {{"at the end, typing goes on past the room", "12345\r", "12345", "12345\n"}, 2},
  };
  for (const auto& c : cases) expect_typed(c.typed, c.room);
}

TEST(TypedKeys, ALineThatNoLongerFitsAResizedWindowIsEditedFromItsEnd) {
  struct Case {
    std::size_t room;
    std::size_t cursor;
  } cases[] = {{80, 1}, {4, 1}, {3, 3}, {0, 3}};
  for (const auto& c : cases) {
    TypedLine line;
    for (char key : std::string("123\x1b[D\x1b[D")) take_key(line, key);
    ASSERT_EQ(line.cursor, 1u);
    change_room(line, c.room);
    EXPECT_EQ(line.cursor, c.cursor) << "room " << c.room;
    EXPECT_EQ(line.room, c.room);
  }
}

TEST(TypedKeys, TheCursorIsTakenBackOverTheRestOfTheLine) {
  TypedLine line;
  for (char key : std::string("1\xc3\xa9" "3\x1b[D\x1b[D")) take_key(line, key);
  EXPECT_EQ(back_to_cursor(line), "\b\b");
  take_key(line, '\x1b');
  take_key(line, 'O');
  take_key(line, 'F');
  EXPECT_EQ(back_to_cursor(line), "");
}

// Next to Ctrl+C, Ctrl+D is an easy slip: at a terminal it is dropped like
// any other control key, on an empty line as within one, and the answer
// goes on.
TEST(TypedKeys, CtrlDIsDroppedAndTheAnswerGoesOn) {
  struct Case {
    std::string keys;
    std::string line;
    std::string shown;
  } cases[] = {
      {"\x04" "5\r", "5", "5\n"},
      {"\x1b[D\x04\x04" "3\r", "3", "3\n"},
      {"1\x7f\x04" "2\r", "2", "1\b \b2\n"},
      {"6\x04" "5\r", "65", "65\n"},
  };
  for (const auto& c : cases) {
    const Typed typed = type_keys(c.keys);
    EXPECT_TRUE(typed.ended) << c.keys;
    EXPECT_EQ(typed.line, c.line) << c.keys;
    EXPECT_EQ(typed.shown, c.shown) << c.keys;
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

namespace {

// Esc on its own, with a pause before the next key, leaves that key as
// typed; sent in one piece with it, the pair is that key with Alt.
TEST(TypedKeys, AnEscapePressedAloneLeavesTheNextKeyAsTyped) {
  struct Case {
    const char* what;
    bool pause_after_escape;
    std::string line;
  } cases[] = {
      {"Esc, a pause, then 1", true, "71"},
      {"Alt+1", false, "7"},
  };
  for (const Case& c : cases) {
    TypedLine line;
    std::string shown;
    for (char key : std::string("7\x1b")) shown += take_key(line, key);
    if (c.pause_after_escape) take_escape_alone(line);
    for (char key : std::string("1\r")) shown += take_key(line, key);
    EXPECT_EQ(line.text, c.line) << c.what;
    EXPECT_EQ(shown, c.line + "\n") << c.what;
  }
}

}  // namespace
