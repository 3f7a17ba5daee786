#include "entry/entry.hpp"

// Placeholders until the entry screens exist; nothing calls them yet.
Step run_full_entry(Session&, Console&) { return Step::module_screen; }
Step enter_item(Session&, Console&, LineCode) { return Step::edit_menu; }
Step enter_assumptions_group(Session&, Console&) { return Step::edit_menu; }
