#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

// Edit menu item 3: asks for confirmation; declined, the edit menu comes
// back with nothing touched. Confirmed, the additions values and total
// future incomes are cleared, every data file of the current directory is
// deleted and the module starts again. A file that cannot be deleted ends
// the run with a FatalFault placed at "delete_all_data"; the files deleted
// before it stay deleted.
Step delete_all_data(Session& s, Console& console);

// Deletes every entry of the current directory whose name ends in ".DAT" in
// any letter case: regular files, and symbolic links as links (never what
// they point to). Directories and other kinds of entries stay, and nothing
// outside the current directory is reached.
void delete_data_files();
