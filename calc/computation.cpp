#include "calc/computation.hpp"

void run_computation(Session&, Console&, bool) {}
