#pragma once

// The ten values of the control file OPNS.CTR, held in memory as numbers.
struct ControlValues {
  float entry_mode = 0;
  float auto_presentation = 0;
  float module_number = 0;
  float analysis_mode = 0;       // 1 current mode, 2 current-vs-proposed
  float presentation_step = 0;
  float partial_load = 0;
  float run_mode = 0;            // 0 demonstration, any other value regular
  float module_request = 0;      // 1 questionnaire, 2 help, 3 returning, 4 edit menu
  float value_9 = 0;             // carried through unchanged
  float printer_type = 0;        // 1 laser, anything else regular
};
