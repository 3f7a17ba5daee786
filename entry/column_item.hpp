#pragma once

#include <string_view>

#include "console/picture.hpp"
#include "data/session.hpp"

class Console;

// The empty lines that set an item off from the next one.
enum class ItemSpacing { line_after, none, lines_around };

// An item asked in the column the mode selects. In current mode one
// question replaces the CURRENT value; in current-vs-proposed mode the
// CURRENT value is shown and the PROPOSED one asked, 1 taking the CURRENT
// value over. Each item is written with the members' names (designated
// initialisers): the texts stand side by side, and one that an item does
// without is left out rather than held by an empty place.
struct ColumnItem {
  std::string_view heading{};        // a line of its own above either form, or none
  std::string_view current_label{};  // beside the CURRENT value above the PROPOSED question
  Picture current_picture{};         // the CURRENT value's; none (no "#") shows the plain number
  std::string_view proposed_prompt{};
  std::string_view current_prompt{};  // the question of current mode
  float (*ask_current)(Console& console, std::string_view prompt) = nullptr;
  float Column::*value = nullptr;
  // A yearly amount's value at retirement, left alone by a computation whose
  // yearly amount is 0: cleared for the amount about to be typed.
  float Column::*additions_value = nullptr;
  ItemSpacing spacing = ItemSpacing::line_after;
};

// The item from its first line to its last, with its empty lines.
void enter_column_item(Session& s, Console& console, const ColumnItem& item);
