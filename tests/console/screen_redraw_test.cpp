// The screen shown again from its model, as after Ctrl+Z and fg.
#include "console/screen_redraw.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each of the lines is ended, but the prompt's line is left open, so the model's cursor stands
// right after the prompt, where a redraw has to stop.
ScreenModel model_with(std::initializer_list<std::string> lines, const std::string& prompt) {
  ScreenModel model;
  for (const auto& line : lines) {
    model.put_run(line);
    model.line_end();
  }
  model.put_run(prompt);
  return model;
}

// Blanks at the end of a finished line are dropped, as after FIRST, but the prompt keeps its last
// space so that the answer lands where it was typed. The clear sequence is the caller's and is put
// first unchanged.
TEST(ScreenRedraw, LinesDownToThePromptThenTheAnswerSoFar) {
  const ScreenModel model = model_with({"TITLE", "", "   1. FIRST   "}, "OPTION:.. ");
  EXPECT_EQ(screen_redraw(model, "\x1b[H\x1b[2J", "", "4"), "\x1b[H\x1b[2JTITLE\n\n   1. FIRST\nOPTION:.. 4");
  EXPECT_EQ(screen_redraw(model, "\f", "", ""), "\fTITLE\n\n   1. FIRST\nOPTION:.. ");
}

// The note takes a line of its own; an empty note, as in the test above, adds no line.
TEST(ScreenRedraw, TheNoteStandsJustAboveThePromptLine) {
  const ScreenModel model = model_with({"TITLE"}, "OPTION:.. ");
  EXPECT_EQ(screen_redraw(model, "\f", "WINDOW TOO SMALL", "12"), "\fTITLE\nWINDOW TOO SMALL\nOPTION:.. 12");
}

TEST(ScreenRedraw, AFullLineAndAPromptAfterTextOnItsLine) {
  // The 80 dashes and their line end must come back as one line end, with no blank line between
  // them and the prompt.
  ScreenModel model = model_with({std::string(80, '-')}, "");
  model.put_run("RATE ");
  model.put_run("NEW:. ");
  EXPECT_EQ(screen_redraw(model, "\f", "", "5"), "\f" + std::string(80, '-') + "\nRATE NEW:. 5");
  // A prompt that ends in column 80 leaves the line full; the answer wraps
  // on the terminal as it did when typed.
  ScreenModel full = model_with({}, std::string(80, 'P'));
  EXPECT_EQ(screen_redraw(full, "\f", "", "7"), "\f" + std::string(80, 'P') + "7");
}

TEST(ScreenRedraw, AScrolledScreenIsShownAsItStandsNow) {
  ScreenModel model;
  for (int n = 1; n <= 30; ++n) {
    model.put_run("LINE " + std::to_string(n));
    model.line_end();
  }
  model.put_run("> ");
  std::string expected = "\f";
  for (int n = 8; n <= 30; ++n) expected += "LINE " + std::to_string(n) + "\n";
  expected += "> ";
  EXPECT_EQ(screen_redraw(model, "\f", "", ""), expected);
}

}  // namespace
