// Whole processes side by side: the module against the floor program and
// against the minimal prompt program, run in turn in every round (paired),
// each figure the median over the rounds of a ratio taken within a round.
//
//   process_bench MODULE FLOOR MINIMAL [ROUNDS] [ANSWERS]
//
// Every program reads its typed lines from a file and writes into a pipe
// that this program empties, as in a piped session. CPU time (user + system)
// and peak resident memory come from wait4(); start-up is wall time from
// fork to exit of a run whose input ends at the first prompt.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Run {
  double wall_us = 0;
  double cpu_us = 0;
  double peak_kb = 0;
};

double micros(const timeval& t) { return double(t.tv_sec) * 1e6 + double(t.tv_usec); }

Run run_once(const std::string& program, const std::string& input, const std::string& dir) {
  int out[2];
  if (::pipe(out) != 0) std::exit(2);
  timespec start{}, end{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t pid = ::fork();
  if (pid < 0) std::exit(2);
  if (pid == 0) {
    const int in = ::open(input.c_str(), O_RDONLY);
    const int null = ::open("/dev/null", O_WRONLY);
    if (in < 0 || null < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out[1], 1);
    ::dup2(null, 2);
    ::close(out[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    char* envp[] = {const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    ::execve(program.c_str(), argv, envp);
    ::_exit(127);
  }
  ::close(out[1]);
  static char sink[1 << 16];
  while (::read(out[0], sink, sizeof sink) > 0) {
  }
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  ::clock_gettime(CLOCK_MONOTONIC, &end);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    std::fprintf(stderr, "process_bench: could not start %s\n", program.c_str());
    std::exit(2);
  }
  Run r;
  r.wall_us = double(end.tv_sec - start.tv_sec) * 1e6 + double(end.tv_nsec - start.tv_nsec) / 1e3;
  r.cpu_us = micros(usage.ru_utime) + micros(usage.ru_stime);
  r.peak_kb = double(usage.ru_maxrss);
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: process_bench MODULE FLOOR MINIMAL [ROUNDS] [ANSWERS]\n");
    return 2;
  }
  const std::string module = std::filesystem::absolute(argv[1]).string();
  const std::string floor = std::filesystem::absolute(argv[2]).string();
  const std::string minimal = std::filesystem::absolute(argv[3]).string();
  const int rounds = argc > 4 ? std::atoi(argv[4]) : 21;
  const int answers = argc > 5 ? std::atoi(argv[5]) : 20000;
  constexpr int startup_pairs = 5;

  // The module runs in demonstration mode (no control file here); its input
  // ends at a prompt, so it ends through the fault report and writes nothing.
  char dir_template[] = "/tmp/retplan-bench.XXXXXX";
  if (!::mkdtemp(dir_template)) return 2;
  const std::string dir = dir_template;
  const std::string no_answers = dir + "/no-answers";
  const std::string many_answers = dir + "/many-answers";
  std::ofstream(no_answers).flush();
  {
    std::ofstream many(many_answers);
    for (int i = 0; i < answers; ++i) many << "8\n";  // an answer that shows the module screen again
  }

  std::vector<double> module_start_wall, minimal_wall, startup_wall, startup_cpu, round_trip, module_trip, floor_trip, peak_short, peak_long,
      module_peak, minimal_peak;
  for (int round = 0; round < rounds; ++round) {
    struct Job {
      const std::string* program;
      const std::string* input;
      Run result;
    } jobs[] = {{&module, &no_answers, {}},
                {&module, &many_answers, {}},
                {&floor, &no_answers, {}},
                {&floor, &many_answers, {}},
                {&minimal, &no_answers, {}}};
    // Start-ups are short and noisy: several pairs a round, in turn.
    for (int pair = 0; pair < startup_pairs; ++pair) {
      const bool module_first = (pair + round) % 2 == 0;
      const Run first = run_once(module_first ? module : minimal, no_answers, dir);
      const Run second = run_once(module_first ? minimal : module, no_answers, dir);
      const Run& m = module_first ? first : second;
      const Run& p = module_first ? second : first;
      module_start_wall.push_back(m.wall_us);
      minimal_wall.push_back(p.wall_us);
      startup_wall.push_back(m.wall_us / p.wall_us);
      startup_cpu.push_back(m.cpu_us / p.cpu_us);
    }
    const int count = int(std::size(jobs));
    // A different order every round, so no program always follows another.
    for (int k = 0; k < count; ++k) {
      Job& job = jobs[(k + round) % count];
      job.result = run_once(*job.program, *job.input, dir);
    }
    const Run& module_start = jobs[0].result;
    const Run& module_long = jobs[1].result;
    const Run& floor_start = jobs[2].result;
    const Run& floor_long = jobs[3].result;
    const Run& minimal_run = jobs[4].result;
    const double module_per_answer = (module_long.cpu_us - module_start.cpu_us) / answers;
    const double floor_per_answer = (floor_long.cpu_us - floor_start.cpu_us) / answers;
    module_trip.push_back(module_per_answer);
    floor_trip.push_back(floor_per_answer);
    round_trip.push_back(module_per_answer / floor_per_answer);
    peak_short.push_back(module_start.peak_kb / minimal_run.peak_kb);
    peak_long.push_back(module_long.peak_kb / minimal_run.peak_kb);
    module_peak.push_back(module_long.peak_kb);
    minimal_peak.push_back(minimal_run.peak_kb);
  }
  std::filesystem::remove_all(dir);

  std::printf("whole processes, %d paired rounds (%d start-up pairs), medians (target in brackets)\n", rounds,
              rounds * startup_pairs);
  std::printf("  module screen round trip: %.2f us CPU, floor %.2f us: ratio %.2f  [<= 3]\n", median(module_trip),
              median(floor_trip), median(round_trip));
  std::printf("  start-up to the first prompt and exit: %.0f us, minimal program %.0f us: ratio %.2f  [<= 1.2]\n",
              median(module_start_wall), median(minimal_wall), median(startup_wall));
  std::printf("  start-up to the first prompt and exit, CPU time:  ratio %.2f\n", median(startup_cpu));
  std::printf("  peak memory at the first prompt: ratio %.2f  [<= 1.25]\n", median(peak_short));
  std::printf("  peak memory after %d answers: %.0f kB, minimal program %.0f kB: ratio %.2f  [<= 1.25]\n", answers,
              median(module_peak), median(minimal_peak), median(peak_long));
  return 0;
}
