#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

// Edit menu item 3: asks for confirmation; declined, the edit menu comes
// back with nothing touched. Confirmed, every data file of the current
// directory is deleted, every field of the analysis in memory is set to 0
// and the module starts again. A data file that cannot be deleted is
// found before any is: the fault is shown, nothing is deleted, and the edit
// menu comes back with the analysis as it was. In demonstration mode no
// file is touched; the sample client starts afresh.
Step delete_all_data(Session& s, Console& console);

// Every field of the Analysis record, and the annuity flag kept with it, to 0.
void forget_analysis(Session& s);

// Deletes every entry of the current directory whose name ends in ".DAT" in
// any letter case: regular files, and symbolic links as links (never what
// they point to). Directories and other kinds of entries stay, and nothing
// outside the current directory is reached. All or none: when one of them
// may not be deleted, none is, and the FatalFault names it.
void delete_data_files();
