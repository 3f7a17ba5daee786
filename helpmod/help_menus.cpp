// The help/training menus: a small tree of fixed screens walked by one loop,
// each screen naming the one that follows, until the help/training menu is
// left with 0.
#include "helpmod/help_menus.hpp"

#include <stdexcept>

#include "console/console.hpp"
#include "helpmod/help_menu_texts.hpp"
#include "helpmod/titles.hpp"

namespace {

void print_lines(HelpLines lines, Console& console) {
  for (std::string_view line : lines) console.print_line(line);
}

HelpStep ask(const HelpMenu& menu, HelpModuleState& help, Console& console) {
  print_lines(menu.lines, console);
  // The answer is written through the menu's member pointer into help.answers, so it outlasts this
  // call, and route_of tests that same stored value.
  float& answer = help.answers.*menu.answer;
  answer = console.read_number(menu.prompt);
  return route_of(answer, menu.routes);
}

HelpStep explain(const ExplanationFrame& frame, HelpLines lines, Console& console) {
  console.print_line(help_text::hyphens(78));
  // For the topics this start goes out just ahead of a first line that begins with its number, as
  // in "1: GENERAL:", so the two read as one heading.
  if (!frame.first_line_start.empty()) console.print_text(frame.first_line_start);
  print_lines(lines, console);
  console.print_line(help_text::hyphens(78));
  console.read_number(frame.prompt);
  return frame.after;
}

}  // namespace

void show_help_menu(HelpModuleState& help, Console& console) {
  // The clears start at 0 because the help_menu case clears the screen itself; the default of 1
  // would clear it twice.
  HelpStep step{HelpScreen::help_menu, 0, 0};
  for (;;) {
    for (int i = 0; i < step.clears; ++i) console.clear_screen();
    switch (step.screen) {
      case HelpScreen::help_menu:
        console.clear_screen();
        show_titles(help, console);
        step = ask(help_training_menu, help, console);
        continue;
      case HelpScreen::options_menu: step = ask(options_explanation_menu, help, console); continue;
      case HelpScreen::edit_menu: step = ask(edit_explanation_menu, help, console); continue;
      case HelpScreen::topic: step = explain(topic_frame, topic_screen_lines(step.number), console); continue;
      case HelpScreen::option: step = explain(option_frame, option_screen_lines(step.number), console); continue;
      case HelpScreen::item: step = explain(item_frame, item_screen_lines(step.number), console); continue;
      case HelpScreen::empty_option: step = explain(option_frame, {}, console); continue;
      case HelpScreen::leave: return_to_module(console); return;
    }
    // Each case above either continues the for loop, not the switch, or returns, so this is
    // reached only when the screen value matches no case.
    throw std::logic_error("show_help_menu: unknown screen");
  }
}
