#include "office/client_figures.hpp"

#include <array>
#include <istream>
#include <ostream>
#include <streambuf>

#include "calc/column_figures.hpp"
#include "calc/computation.hpp"
#include "calc/income_requirement.hpp"
#include "console/console.hpp"
#include "data/analysis_mode.hpp"
#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "flow/module_screen.hpp"
#include "flow/start_up.hpp"
#include "menu/module_start.hpp"
#include "office/client_files.hpp"

namespace {

// Takes every byte and keeps none.
class NowhereBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

constexpr int assumptions_file = 1;
constexpr int ages_file = 2;
constexpr int contributions_file = 3;
constexpr int funding_file = 4;
constexpr int balances_file = 5;

struct SavedSet {
  std::array<std::array<char, 108>, files_per_set> records{};
  std::array<char, control_record_length> control{};
  std::timespec newest{};
};

std::string read_set(int folder, SavedSet& set) {
  std::timespec control_time{};
  if (std::string reason = read_client_record(folder, control_file_name, set.control, control_time); !reason.empty())
    return reason;
  for (int file = 1; file <= files_per_set; ++file) {
    const std::string name = data_file_name(file);
    auto& record = set.records[std::size_t(file - 1)];
    if (std::string reason = read_client_record(folder, name.c_str(), std::span(record.data(), data_record_length(file)),
                                                set.newest);
        !reason.empty())
      return reason;
  }
  return {};
}

void put_assumptions(Column& column, const NewAssumptions& assumptions) {
  if (assumptions.before_tax_yield) column.before_tax_yield = *assumptions.before_tax_yield;
  if (assumptions.inflation_rate) column.inflation_rate = *assumptions.inflation_rate;
  if (assumptions.tax_bracket) column.tax_bracket = *assumptions.tax_bracket;
}

ScreenColumn screen_column(const Column& c) {
  ScreenColumn shown;
  shown.retirement_age = c.retirement_age;
  shown.years_to_go = c.years_to_go;
  shown.monthly_income = c.monthly_income;
  shown.future_monthly_income = c.future_monthly_income;
  shown.inflation_rate = c.inflation_rate;
  shown.average_to_age = shown_average_to_age(c);
  shown.total_future_income = c.total_future_income;
  shown.future_net_amount = future_net_amount(c);
  shown.monthly_shortfall = c.monthly_shortfall;
  shown.capital_needed = c.capital_needed;
  shown.sale_of_assets = c.sale_of_assets;
  shown.lump_sum_now = c.lump_sum_now;
  shown.after_tax_rate = c.after_tax_rate;
  shown.yearly_deposit = c.yearly_deposit;
  return shown;
}

}  // namespace

struct QuietConsole::Parts {
  NowhereBuffer nowhere;
  std::istream keyboard{&nowhere};
  std::ostream screen{&nowhere};
  StringPrinter printer;
  Console console{ConsoleStreams{keyboard, screen}, printer};
};

QuietConsole::QuietConsole() : parts_(new Parts) {}
QuietConsole::~QuietConsole() { delete parts_; }
Console& QuietConsole::console() { return parts_->console; }

std::optional<ClientFigures> client_figures(int folder, const NewAssumptions& assumptions, Console& quiet,
                                            std::string& reason) {
  SavedSet set;
  reason = read_set(folder, set);
  if (!reason.empty()) return std::nullopt;
  ControlValues returned;
  decode_control_record(returned, set.control.data());

  // The client as RETIRE starts the module for it, and the module's start:
  // the control values RETIRE writes, then the saved set in the order the
  // module's load reads it, the funding results last.
  Session s;
  s.ctl = control_values_for(ModuleRun::regular, returned);
  s.ctl.module_number = 6;
  follow_analysis_mode(s);
  auto record = [&](int file) { return set.records[std::size_t(file - 1)].data(); };
  decode_data_record(s, assumptions_file, record(assumptions_file));
  // New assumptions stand where the saved set holds the client's own, so
  // the figures are those of a saved set that held them.
  put_assumptions(s.current, assumptions);
  put_assumptions(s.proposed, assumptions);
  s.current.after_tax_rate = after_tax(s.current.tax_bracket, s.current.before_tax_yield);
  s.proposed.after_tax_rate = after_tax(s.proposed.tax_bracket, s.proposed.before_tax_yield);
  decode_data_record(s, ages_file, record(ages_file));
  decode_data_record(s, contributions_file, record(contributions_file));
  decode_data_record(s, balances_file, record(balances_file));
  run_computation(s, quiet, ComputingNotice::none);
  decode_data_record(s, funding_file, record(funding_file));
  apply_link_hook(s);
  if (titled_client_run(s.ctl.run_mode) && s.current.retirement_age == 0) set_analysis_mode(s, AnalysisMode::current);
  // The module screen itself: every figure it shows is the record's once
  // it is drawn, or is worked out from the record as the screen does.
  show_module_screen(s, quiet);

  ClientFigures figures;
  figures.compare_mode = compare_layout(s);
  figures.annuity = s.state.annuity_active != 0;
  figures.averaged = column_is_averaged(s.current) || (figures.compare_mode && column_is_averaged(s.proposed));
  figures.sale_shown = figures.compare_mode ? any_sale_of_assets(s.current, s.proposed) : s.current.sale_of_assets > 1;
  figures.current_age = s.client.current_age;
  figures.current = screen_column(s.current);
  figures.proposed = screen_column(s.proposed);
  figures.saved = set.newest;
  return figures;
}
