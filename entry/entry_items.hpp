#pragma once

#include "data/session.hpp"

class Console;

// One function per questionnaire item, each from its first line to its last,
// in the column the mode selects. They are shared by the screens of the full
// entry and by the edit menu's line codes; what follows an item (the next
// item, a closing question, the edit menu) is up to the caller.

// Economic assumptions.
void enter_f1(Session& s, Console& console);
void enter_f2(Session& s, Console& console);
void enter_f3(Session& s, Console& console);
// The after-tax rate of return of both columns from F(1) and F(3).
void compute_after_tax_rates(Session& s);
// The same for the one column that the mode lets the adviser enter.
void compute_entered_after_tax_rate(Session& s);

// Retirement goal.
void enter_h1(Session& s, Console& console);
enum class AgeCheck { passed, failed };
// H(2) and the age check after it; a failed check has shown its message.
AgeCheck enter_h2(Session& s, Console& console);
void enter_h3(Session& s, Console& console);

// Benefits.
void enter_h4(Session& s, Console& console);
void enter_h5(Session& s, Console& console);

// Savings and IRA/Keogh.
void enter_h5a(Session& s, Console& console);
void enter_h6(Session& s, Console& console);
void enter_d12a(Session& s, Console& console);
void enter_h7(Session& s, Console& console);
void enter_h8(Session& s, Console& console);

// Pension and assets.
void enter_d12b(Session& s, Console& console);
void enter_h9(Session& s, Console& console);
void enter_h10(Session& s, Console& console);
void enter_h11(Session& s, Console& console);
