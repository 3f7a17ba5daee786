#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

// The first start of a run in regular mode, after the client's lock is
// taken and the saved set loaded, before the module screen: unsaved work
// that an earlier session kept (flow/recovery_copy.hpp) is shown beside the
// saved figures, and the adviser takes it back (1: it is then unsaved work
// in memory, saved only by 5) or throws it away (2). A damaged copy is set
// aside and named. Without a copy, straight on to the module screen.
Step offer_recovery_copy(Session& s, Console& console);
