#include "report/illustration_page.hpp"

#include "calc/column_figures.hpp"
#include "calc/income_requirement.hpp"
#include "console/console.hpp"

namespace {

// No form feed is ever sent: the paper is moved by empty lines alone.
constexpr int laser_lines_before = 4;
constexpr int laser_lines_after = 3;
constexpr int regular_lines_after = 7;

void empty_lines(PrintTarget& printer, int count) {
  for (int i = 0; i < count; ++i) printer.end_line();
}

// Only the package's own regular mode prints a client's title; every other
// run mode is the demonstration.
bool regular_run(const Session& s) { return titled_client_run(s.ctl.run_mode); }

void print_title(const Session& s, PrintTarget& printer) {
  if (regular_run(s)) {
    printer.print_line("                         PERSONAL RETIREMENT ANALYSIS");
    printer.print_line("                         ----------------------------");
  } else {
    printer.print_line("                     SAMPLE PERSONAL RETIREMENT ANALYSIS");
    printer.print_line("                     -----------------------------------");
  }
}

// An averaged computation may have left the averaged age in the record; the
// page states the age and years the adviser entered.
void put_back_entered_age(Column& column, float current_age) {
  put_back_entered_retirement_age(column);
  put_back_entered_years_to_go(column, current_age);
}

}  // namespace

void print_illustration_page(Session& s, PrintTarget& printer, const PrintLayout& print) {
  if (print.laser_printer) empty_lines(printer, laser_lines_before);
  if (compare_layout(s)) {
    printer.print_line(page_rule);
  } else {
    empty_lines(printer, 2);
    printer.print_line(indented_page_rule);
  }
  print_title(s, printer);

  put_back_entered_age(s.current, s.client.current_age);
  if (compare_layout(s)) {
    put_back_entered_age(s.proposed, s.client.current_age);
    // As on the module screen: a proposed retirement age below the current
    // age leaves no years to go, never a negative number of them.
    if (s.proposed.years_to_go < 0) s.proposed.years_to_go = 0;
  }

  if (compare_layout(s)) {
    print_compare_page(s, printer, print);
  } else {
    print_current_page(s, printer, print);
  }
  empty_lines(printer, print.laser_printer ? laser_lines_after : regular_lines_after);
}
