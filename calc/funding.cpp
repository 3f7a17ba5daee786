#include "calc/funding.hpp"

void compute_funding(Session&, bool) {}
void compute_lump_sum_and_deposit(Session&) {}
void clear_small_results(Session&) {}
