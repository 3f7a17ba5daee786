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

// Deletes every entry of the client folder whose name ends in ".DAT" in
// any letter case: regular files, and symbolic links as links (never what
// they point to), and the module's own temporaries that a killed run left
// ("RET2.DAT.new-4711-1" whose process is gone). Directories and other
// kinds of entries stay, and nothing outside the client folder is reached.
// All or none: when one of them may not be deleted, or a disk fault stops
// the delete half-way, none is, and the FatalFault names it.
void delete_data_files();

// Removes what a killed run of the module left in the client folder: its
// temporaries whose process is gone, and a delete's hidden folder. Called
// once the session holds the client's lock, when no other session can be
// saving here. Quiet: what cannot be removed stays for the next time.
void remove_stale_temporaries();
