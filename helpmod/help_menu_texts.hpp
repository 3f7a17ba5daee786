#pragma once

#include <span>
#include <string_view>

#include "helpmod/help_state.hpp"
#include "helpmod/help_texts.hpp"

// The three menus of the help module with the answer table of each, and the
// frames of the explanation screens they lead to.

enum class HelpScreen {
  help_menu,     // the help/training menu, under the titles
  options_menu,  // the module options explanation menu
  edit_menu,     // the utilities/edit explanation menu
  topic,         // one topic of the help/training menu
  option,        // one option of the module options menu
  item,          // one item of the utilities/edit menu
  empty_option,  // the frame of an option screen with no option in it
  leave,         // the way back to the main module
};

struct HelpStep {
  HelpScreen screen;
  int number = 0;  // of the topic, option or item
  // Screen clears before it. The help/training menu clears the screen once
  // more itself, and the way back clears it too.
  int clears = 1;
};

enum class AnswerTest { equals, above, any };

struct AnswerRoute {
  AnswerTest test;
  float value;
  HelpStep next;
};

struct HelpMenu {
  HelpLines lines;
  std::string_view prompt;
  float HelpMenuAnswers::*answer;  // where the menu keeps its answer
  // Tried in order, so that a whole number above the last choice is told
  // apart from the negative numbers and fractions the last route takes.
  std::span<const AnswerRoute> routes;
};

extern const HelpMenu help_training_menu;
extern const HelpMenu options_explanation_menu;
extern const HelpMenu edit_explanation_menu;

// The first route of the table the answer passes.
HelpStep route_of(float answer, std::span<const AnswerRoute> routes);

// What frames the lines of an explanation screen: a start of the first line
// (empty where the lines stand alone), the closing prompt, whose answer is
// not looked at, and the screen that follows.
struct ExplanationFrame {
  std::string_view first_line_start;
  std::string_view prompt;
  HelpStep after;
};

extern const ExplanationFrame topic_frame;
extern const ExplanationFrame option_frame;
extern const ExplanationFrame item_frame;
