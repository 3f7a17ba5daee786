#pragma once

#include "data/data_records.hpp"
#include "data/session.hpp"
#include "flow/control_file.hpp"

// The client most session tests work on: 55 now, retiring at 62 on 5500 a
// month, with 5 percent inflation, a yield of 10 before tax and a tax
// bracket of 35, all in the CURRENT column.
inline Session client_of_55() {
  Session s;
  s.client.current_age = 55;
  s.current.retirement_age = 62;
  s.current.desired_income = 5500;
  s.current.inflation_rate = 5;
  s.current.before_tax_yield = 10;
  s.current.tax_bracket = 35;
  return s;
}

// The client the file fault tests save: 50 now, retiring at 65 on 4000 a
// month, nothing else given.
inline Session client_of_50() {
  Session s;
  s.client.current_age = 50;
  s.current.retirement_age = 65;
  s.current.desired_income = 4000;
  return s;
}

// A client of a regular run in current mode, saved in the current
// directory: the control file and RET1.DAT-RET5.DAT from `client`.
inline void save_regular_client(Session client) {
  client.ctl.run_mode = RunMode::regular;
  client.ctl.analysis_mode = AnalysisMode::current;
  write_control_file(client.ctl);
  for (int file = 1; file <= 5; ++file) write_data_file(client, file);
}
