// A whole working day at the keyboard: the built program takes a long script
// of entries, edits, mode changes, reloads and annuity costs, and its peak
// memory must not grow with the length of the session.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "flow/control_file.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

constexpr std::string_view options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN";

// One round of work, starting and ending at the options prompt, which it
// reaches five times: a full entry of the sample client, a line edited with
// two mode changes, a reload, an annuity cost and its cancellation.
const char* const round_of_work[] = {
    "1", "10", "5", "35", "", "55", "62", "5500", "", "", "1100", "5", "400", "5", "",
    "173200", "7000", "35000", "4000", "10", "", "276000", "3000", "10", "", "",
    "2", "h4", "1200", "5", "4", "4", "2",
    "8",
    "6", "100000", "",
    "6", "",
};
constexpr int prompts_per_round = 5;

// Every tenth round also visits the help/training menu, which writes the
// working copy and restarts the module: one more options prompt. (Each visit
// flushes six files to the disk, so not every round.)
const char* const help_visit[] = {"2", "5", "2", "", ""};
constexpr int rounds_per_help_visit = 10;

struct SessionRun {
  long peak_kilobytes = 0;
  long options_prompts = 0;
  int exit_status = -1;
};

// Runs the module in regular mode on `rounds` rounds of work and then option
// 3, counting the options prompts on its screen as it goes.
SessionRun run_rounds(const std::string& module, int rounds) {
  std::string answers;
  for (int i = 0; i < rounds; ++i) {
    for (const char* answer : round_of_work) answers += std::string(answer) + "\n";
    if (i % rounds_per_help_visit == 0) {
      for (const char* answer : help_visit) answers += std::string(answer) + "\n";
    }
  }
  answers += "3\n";
  write_file("answers", answers);

  int screen[2];
  if (::pipe(screen) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = ::open("answers", O_RDONLY);
    ::dup2(in, 0);
    ::dup2(screen[1], 1);
    const int quiet = ::open("/dev/null", O_WRONLY);  // the notice that RETIRE is absent
    ::dup2(quiet, 2);
    ::close(screen[0]);
    // The sanitizers' quarantine of freed memory would otherwise fill over
    // the first minutes and hide what the program itself keeps.
    // No folder at all: no RETIRE is found, wherever the package is installed.
    char path[] = "PATH=";
    char sanitizer[] = "ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=0";
    char* argv[] = {const_cast<char*>("retplan"), nullptr};
    char* envp[] = {path, sanitizer, nullptr};
    ::execve(module.c_str(), argv, envp);
    ::_exit(127);
  }
  ::close(screen[1]);
  SessionRun result;
  std::string tail;
  char buffer[1 << 16];
  ssize_t got;
  while ((got = ::read(screen[0], buffer, sizeof buffer)) > 0) {
    tail.append(buffer, std::size_t(got));
    std::size_t at = 0;
    while ((at = tail.find(options_prompt, at)) != std::string::npos) {
      ++result.options_prompts;
      at += options_prompt.size();
    }
    tail.erase(0, tail.size() > options_prompt.size() ? tail.size() - options_prompt.size() : 0);
  }
  ::close(screen[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peak_kilobytes = usage.ru_maxrss;
  return result;
}

long help_visits_in(int rounds) { return (long(rounds) + rounds_per_help_visit - 1) / rounds_per_help_visit; }

long answers_in(int rounds) {
  return long(rounds) * long(std::size(round_of_work)) + help_visits_in(rounds) * long(std::size(help_visit)) + 1;
}

long prompts_in(int rounds) { return 1 + long(rounds) * prompts_per_round + help_visits_in(rounds); }

TEST(LongSession, PeakMemoryStaysFlatOverAHundredThousandAnswers) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.run_mode = RunMode::regular;
  ctl.analysis_mode = AnalysisMode::current;
  const int short_rounds = 10000 / int(std::size(round_of_work));
  const int long_rounds = 100000 / int(std::size(round_of_work)) + 1;
  ASSERT_GE(answers_in(long_rounds), 100000);

  // A copy of the module with no RETIRE beside it, so that leaving ends the run.
  const std::string module = lone_copy_of(RETPLAN_EXECUTABLE, dir.path() / "alone");
  write_control_file(ctl);
  const SessionRun short_run = run_rounds(module, short_rounds);
  write_control_file(ctl);
  const SessionRun long_run = run_rounds(module, long_rounds);

  // Every answer landed where the round expects it, so the session really
  // ran to its end.
  EXPECT_EQ(short_run.exit_status, 0);
  EXPECT_EQ(long_run.exit_status, 0);
  EXPECT_EQ(short_run.options_prompts, prompts_in(short_rounds));
  EXPECT_EQ(long_run.options_prompts, prompts_in(long_rounds));
  // Ten times the answers; the peak may differ by a little noise, not grow.
  EXPECT_LE(long_run.peak_kilobytes, short_run.peak_kilobytes + short_run.peak_kilobytes / 10 + 512)
      << "peak after " << answers_in(short_rounds) << " answers: " << short_run.peak_kilobytes
      << " kB, after " << answers_in(long_rounds) << ": " << long_run.peak_kilobytes << " kB";
}

}  // namespace
