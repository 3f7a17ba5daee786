#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "support/program_run.hpp"
#include "support/saved_client.hpp"

// Runs the built program with the test-only fault library loaded: the file
// changing call numbered `at` kills the run (`fault` "kill") or fails with
// that error number ("28": no space left). `mark` is created when the fault
// struck; a run without it had fewer such calls.
inline RunOptions with_fault(RunOptions options, int at, const std::string& fault, const std::filesystem::path& mark) {
  options.preload = RETPLAN_WRITE_FAULTS;
  options.environment.push_back("RETPLAN_FAULT_AT=" + std::to_string(at));
  options.environment.push_back("RETPLAN_FAULT=" + fault);
  options.environment.push_back("RETPLAN_FAULT_MARK=" + mark.string());
  // A sanitizer build wants its runtime loaded first; the fault library
  // only passes calls on, so its place in the list does no harm.
  options.environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  return options;
}

// The same, counting only the calls on the file whose name holds `file`
// (its temporary files included): `at` 2 with "PRINTER.TXT" fails the
// second change to the printer file, whatever else the run writes.
inline RunOptions with_fault_on_file(RunOptions options, const std::string& file, int at, const std::string& fault,
                                     const std::filesystem::path& mark) {
  options = with_fault(std::move(options), at, fault, mark);
  options.environment.push_back("RETPLAN_FAULT_FILE=" + file);
  return options;
}

// The bytes of each named file (through links); "(absent)" for none.
inline std::vector<std::string> files_now(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  std::vector<std::string> bytes;
  for (const auto& name : names) {
    bytes.push_back(std::filesystem::exists(dir / name) ? file_bytes(dir / name) : std::string("(absent)"));
  }
  return bytes;
}

// A process number that no process has now: a child's, once it is gone (a
// name made by it counts as left by a killed run).
inline pid_t gone_process() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}
