#pragma once

#include <ctime>
#include <optional>
#include <string>

class Console;

// The office's new economic assumptions, each put in place of a client's
// own in both columns: F(1) before-tax yield, F(2) inflation, F(3) tax
// bracket, in percent as typed. One left out keeps the client's.
struct NewAssumptions {
  std::optional<float> before_tax_yield;
  std::optional<float> inflation_rate;
  std::optional<float> tax_bracket;
  bool any() const { return before_tax_yield || inflation_rate || tax_bracket; }
};

// One column's figures as the module screen shows them.
struct ScreenColumn {
  float retirement_age = 0;
  float years_to_go = 0;
  float monthly_income = 0;         // in current dollars
  float future_monthly_income = 0;  // in future dollars
  float inflation_rate = 0;
  float average_to_age = 0;         // the age averaged to, or the retirement age
  float total_future_income = 0;
  float future_net_amount = 0;      // over when positive, short when negative
  float monthly_shortfall = 0;      // at retirement, requirements to fund per month
  float capital_needed = 0;         // at retirement, total to have
  float sale_of_assets = 0;
  float lump_sum_now = 0;
  float after_tax_rate = 0;
  float yearly_deposit = 0;
};

// A client of the book as its module screen would show it when opened:
// from its saved set RET1.DAT-RET5.DAT and its control file.
struct ClientFigures {
  bool compare_mode = false;  // CURRENT, PROPOSED and CHANGE on the screen
  bool annuity = false;       // the proposed capital is an annuity's cost
  bool averaged = false;      // the averaging line is on the screen
  bool sale_shown = false;    // the sale-of-assets line is on the screen
  float current_age = 0;
  ScreenColumn current;
  ScreenColumn proposed;
  std::timespec saved{};      // the newest change of the five files; 0 when none is there
};

// Reads the client in the folder (a descriptor) and works out its screen
// with the module's own start-up computation and module screen, drawn on
// `quiet`, a console whose screen goes nowhere. Nothing is written and no
// lock is taken. Returns the reason when a file cannot be read.
std::optional<ClientFigures> client_figures(int folder, const NewAssumptions& assumptions, Console& quiet,
                                            std::string& reason);

// A console for client_figures: no keyboard, a screen that keeps nothing.
class QuietConsole {
 public:
  QuietConsole();
  ~QuietConsole();
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;
  Console& console();

 private:
  struct Parts;
  Parts* parts_;
};
