#pragma once

#include "data/session.hpp"
#include "flow/printout_copy.hpp"
#include "report/illustration_page.hpp"

class Console;

// The illustration as its copy gets it: the page's bytes as printed and,
// for the chart, the figures of each column the page shows, each with the
// text the page printed for it. Worked out from a copy of the record, so
// the record stays as the page left it.
Printout illustration_printout(const Session& s, const PrintLayout& print);

// Files the copy of the illustration just printed, when the program makes
// copies (flow/printout_copy.hpp).
void copy_illustration(const Session& s, const PrintLayout& print, Console& console);
