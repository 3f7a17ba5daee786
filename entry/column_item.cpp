/*
 * Asks for one item of a column, using the item's member pointers to pick the field: the compare
 * layout shows the CURRENT value and stores into `proposed`, the other layout stores into
 * `current`.
 */
#include "entry/column_item.hpp"

#include "console/console.hpp"
#include "entry/answer_forms.hpp"
#include "entry/entry_frames.hpp"
#include "entry/entry_screens.hpp"

namespace {

void show_current_value(Console& console, const ColumnItem& item, float value) {
  if (item.current_picture.integer_positions == 0) {
    print_free_number(console, item.current_label, value);
  } else {
    print_value(console, item.current_label, item.current_picture, value);
  }
}

}  // namespace

void enter_column_item(Session& s, Console& console, const ColumnItem& item) {
  if (item.spacing == ItemSpacing::lines_around) print_empty_line(console);
  if (!item.heading.empty()) console.print_line(item.heading);
  Column& entered = compare_layout(s) ? s.proposed : s.current;
  // Zeroed only in the column being entered, before its new value is read; a null pointer skips
  // this.
  if (item.additions_value) entered.*item.additions_value = 0;
  if (compare_layout(s)) {
    show_current_value(console, item, s.current.*item.value);
    s.proposed.*item.value = ask_type_one_if_same(console, item.proposed_prompt, s.current.*item.value);
  } else {
    s.current.*item.value = item.ask_current(console, item.current_prompt);
  }
  // Any spacing but `none` ends with an empty line.
  if (item.spacing != ItemSpacing::none) print_empty_line(console);
}
