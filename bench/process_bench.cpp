// Whole processes side by side: the module against the floor program and
// against the minimal prompt program, run in turn in every round (paired),
// each figure the median over the rounds of a ratio taken within a round.
//
//   process_bench MODULE FLOOR MINIMAL [ROUNDS] [ANSWERS]
//   process_bench --regular-client DIR
//
// Two sessions of answers 8 at the options prompt: the demonstration (no
// control file) and the saved sample client in regular current mode, whose
// every redisplay reads the saved set again. Every program reads its typed
// lines from a file and writes into a pipe that this program empties, as in
// a piped session. CPU time (user + system) and peak resident memory come
// from wait4(); start-up is wall time from fork to exit of a run whose input
// ends at the first prompt. Before measuring, the module's bytes for two
// answers are checked against the floor's.
//
// --regular-client writes the saved sample client into DIR, for bench/run.sh
// to count instructions in the same session.
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "data/data_files.hpp"
#include "flow/control_file.hpp"
#include "support/sample_client.hpp"

namespace {

struct Run {
  double wall_us = 0;
  double cpu_us = 0;
  double peak_kb = 0;
  std::string bytes;  // only when asked for
};

struct Program {
  std::string path;
  std::vector<std::string> arguments;
};

double micros(const timeval& t) { return double(t.tv_sec) * 1e6 + double(t.tv_usec); }

Run run_once(const Program& program, const std::string& input, const std::string& dir, bool keep_bytes = false) {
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
    std::vector<char*> argv{const_cast<char*>(program.path.c_str())};
    for (const std::string& a : program.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    char* envp[] = {const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    ::execve(program.path.c_str(), argv.data(), envp);
    ::_exit(127);
  }
  ::close(out[1]);
  Run r;
  static char sink[1 << 16];
  for (ssize_t n; (n = ::read(out[0], sink, sizeof sink)) > 0;)
    if (keep_bytes) r.bytes.append(sink, std::size_t(n));
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  ::clock_gettime(CLOCK_MONOTONIC, &end);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    std::fprintf(stderr, "process_bench: could not start %s\n", program.path.c_str());
    std::exit(2);
  }
  r.wall_us = double(end.tv_sec - start.tv_sec) * 1e6 + double(end.tv_nsec - start.tv_nsec) / 1e3;
  r.cpu_us = micros(usage.ru_utime) + micros(usage.ru_stime);
  r.peak_kb = double(usage.ru_maxrss);
  return r;
}

// The peak resident memory of a program up to the moment it waits at its
// prompt after `answers` typed lines: VmHWM read from /proc while it waits
// (it has shown prompt number answers + 1 and sleeps in its read), then its
// input is closed. The end of input is left out: the module ends the run
// there through its fault report, and the first C++ exception of a process
// maps the unwinder and its tables, some 170 kB that the minimal program,
// which never throws, does not have; run_once's whole-run peak has it.
// Both programs run with address randomisation off, so that where the
// libraries land, which decides how much of each the kernel maps around
// every page touched, is the same in every run.
double peak_at_prompt(const Program& program, int answers, const std::string& dir) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) std::exit(2);
  const pid_t pid = ::fork();
  if (pid < 0) std::exit(2);
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::personality(ADDR_NO_RANDOMIZE);
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(null, 2);
    ::close(in[1]);
    ::close(out[0]);
    char* argv[] = {const_cast<char*>(program.path.c_str()), nullptr};
    char* envp[] = {const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    ::execve(program.path.c_str(), argv, envp);
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::fcntl(in[1], F_SETFL, O_NONBLOCK);
  std::string typed;
  for (int i = 0; i < answers; ++i) typed += "8\n";
  const std::string prompt = "Report):.. ";
  std::size_t sent = 0;
  int prompts = 0;
  std::string tail;  // a prompt may arrive in two pieces
  static char chunk[1 << 16];
  while (prompts < answers + 1) {
    pollfd fds[2] = {{out[0], POLLIN, 0}, {in[1], short(sent < typed.size() ? POLLOUT : 0), 0}};
    if (::poll(fds, 2, 10000) <= 0) std::exit(2);
    if (fds[1].revents & POLLOUT) {
      const ssize_t n = ::write(in[1], typed.data() + sent, typed.size() - sent);
      if (n > 0) sent += std::size_t(n);
    }
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = ::read(out[0], chunk, sizeof chunk);
      if (n <= 0) std::exit(2);
      tail.append(chunk, std::size_t(n));
      for (std::size_t at; (at = tail.find(prompt)) != std::string::npos;) {
        ++prompts;
        tail.erase(0, at + prompt.size());
      }
      if (tail.size() > prompt.size()) tail.erase(0, tail.size() - prompt.size());
    }
  }
  // Shown the prompt; now asleep in its read.
  const std::string proc = "/proc/" + std::to_string(pid);
  for (;;) {
    std::ifstream stat(proc + "/stat");
    std::string field;
    for (int i = 0; i < 3 && stat >> field; ++i) {
    }
    if (field == "S") break;
    ::usleep(100);
  }
  double peak = 0;
  std::ifstream status(proc + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) peak = std::atof(line.c_str() + 6);
  ::close(in[1]);
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) {
  }
  ::close(out[0]);
  int wait_status = 0;
  ::waitpid(pid, &wait_status, 0);
  return peak;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void write_answers(const std::string& path, int answers) {
  std::ofstream file(path);
  for (int i = 0; i < answers; ++i) file << "8\n";  // an answer that shows the module screen again
}

// The saved sample client, regular current mode, in `dir`.
void write_regular_client(const std::string& dir) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  Session s = saved_sample_client();
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = AnalysisMode::current;
  write_control_file(s.ctl);
  std::istringstream keyboard;
  std::ostringstream screen;
  StringPrinter printer;
  Console console({keyboard, screen, false, false}, printer);
  save_analysis(s, console);
  std::filesystem::current_path(previous);
}

// The module's bytes after its first prompt against the floor's, two answers each.
bool same_bytes(const Program& module, const Program& floor, const std::string& input, const std::string& dir) {
  const std::string prompt = "Report):.. ";
  const std::string m = run_once(module, input, dir, true).bytes;
  const std::string f = run_once(floor, input, dir, true).bytes;
  const std::size_t first = m.find(prompt);
  return first != std::string::npos && m.compare(first + prompt.size(), f.size(), f) == 0;
}

// One session measured: the module and the floor, with and without answers.
struct MeasuredSession {
  const char* name;
  Program floor;
  std::string dir;
  std::vector<double> module_trip, floor_trip, ratio;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--regular-client") == 0) {
    write_regular_client(argv[2]);
    return 0;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: process_bench MODULE FLOOR MINIMAL [ROUNDS] [ANSWERS]\n"
                         "       process_bench --regular-client DIR\n");
    return 2;
  }
  const Program module{std::filesystem::absolute(argv[1]).string(), {}};
  const std::string floor_path = std::filesystem::absolute(argv[2]).string();
  const Program minimal{std::filesystem::absolute(argv[3]).string(), {}};
  const int rounds = argc > 4 ? std::atoi(argv[4]) : 21;
  const int answers = argc > 5 ? std::atoi(argv[5]) : 20000;
  constexpr int startup_pairs = 5;

  // Input that ends at a prompt ends the module through the fault report,
  // which writes nothing: the regular client's files stay as they are.
  char dir_template[] = "/tmp/retplan-bench.XXXXXX";
  if (!::mkdtemp(dir_template)) return 2;
  const std::string top = dir_template;
  const std::string demonstration_dir = top + "/demonstration";
  const std::string regular_dir = top + "/regular";
  std::filesystem::create_directory(demonstration_dir);
  std::filesystem::create_directory(regular_dir);
  write_regular_client(regular_dir);
  const std::string no_answers = top + "/no-answers";
  const std::string two_answers = top + "/two-answers";
  const std::string many_answers = top + "/many-answers";
  write_answers(no_answers, 0);
  write_answers(two_answers, 2);
  write_answers(many_answers, answers);

  MeasuredSession sessions[] = {{"demonstration", {floor_path, {}}, demonstration_dir, {}, {}, {}},
                         {"regular client", {floor_path, {"regular"}}, regular_dir, {}, {}, {}}};
  for (const MeasuredSession& s : sessions) {
    if (!same_bytes(module, s.floor, two_answers, s.dir)) {
      std::fprintf(stderr, "process_bench: the module's bytes differ from the floor's (%s)\n", s.name);
      return 1;
    }
  }

  std::vector<double> module_start_wall, minimal_wall, startup_wall, startup_cpu, peak_short, peak_long, module_peak,
      minimal_peak, waiting_short, waiting_long, module_waiting, minimal_waiting;
  for (int round = 0; round < rounds; ++round) {
    // Start-ups are short and noisy: several pairs a round, in turn.
    for (int pair = 0; pair < startup_pairs; ++pair) {
      const bool module_first = (pair + round) % 2 == 0;
      const Run first = run_once(module_first ? module : minimal, no_answers, demonstration_dir);
      const Run second = run_once(module_first ? minimal : module, no_answers, demonstration_dir);
      const Run& m = module_first ? first : second;
      const Run& p = module_first ? second : first;
      module_start_wall.push_back(m.wall_us);
      minimal_wall.push_back(p.wall_us);
      startup_wall.push_back(m.wall_us / p.wall_us);
      startup_cpu.push_back(m.cpu_us / p.cpu_us);
    }
    struct Job {
      const Program* program;
      const std::string* input;
      const std::string* dir;
      Run result;
    } jobs[] = {{&module, &no_answers, &demonstration_dir, {}},
                {&module, &many_answers, &demonstration_dir, {}},
                {&sessions[0].floor, &no_answers, &demonstration_dir, {}},
                {&sessions[0].floor, &many_answers, &demonstration_dir, {}},
                {&module, &no_answers, &regular_dir, {}},
                {&module, &many_answers, &regular_dir, {}},
                {&sessions[1].floor, &no_answers, &regular_dir, {}},
                {&sessions[1].floor, &many_answers, &regular_dir, {}},
                {&minimal, &no_answers, &demonstration_dir, {}}};
    const int count = int(std::size(jobs));
    // A different order every round, so no program always follows another.
    for (int k = 0; k < count; ++k) {
      Job& job = jobs[(k + round) % count];
      job.result = run_once(*job.program, *job.input, *job.dir);
    }
    for (int i = 0; i < 2; ++i) {
      auto cpu = [&](int job) { return jobs[4 * i + job].result.cpu_us; };
      const double module_per_answer = (cpu(1) - cpu(0)) / answers;
      const double floor_per_answer = (cpu(3) - cpu(2)) / answers;
      sessions[i].module_trip.push_back(module_per_answer);
      sessions[i].floor_trip.push_back(floor_per_answer);
      sessions[i].ratio.push_back(module_per_answer / floor_per_answer);
    }
    const Run& minimal_run = jobs[8].result;
    peak_short.push_back(jobs[0].result.peak_kb / minimal_run.peak_kb);
    peak_long.push_back(jobs[1].result.peak_kb / minimal_run.peak_kb);
    module_peak.push_back(jobs[1].result.peak_kb);
    minimal_peak.push_back(minimal_run.peak_kb);
    const double minimal_at_prompt = peak_at_prompt(minimal, 0, demonstration_dir);
    const double module_at_first = peak_at_prompt(module, 0, demonstration_dir);
    const double module_at_last = peak_at_prompt(module, answers, demonstration_dir);
    waiting_short.push_back(module_at_first / minimal_at_prompt);
    waiting_long.push_back(module_at_last / minimal_at_prompt);
    module_waiting.push_back(module_at_last);
    minimal_waiting.push_back(minimal_at_prompt);
  }
  std::filesystem::remove_all(top);

  std::printf("whole processes, %d paired rounds (%d start-up pairs), %d answers, medians (target in brackets)\n",
              rounds, rounds * startup_pairs, answers);
  for (const MeasuredSession& s : sessions)
    std::printf("  module screen round trip, %s, CPU: %.2f us, floor %.2f us: ratio %.2f  [<= 3]\n", s.name,
                median(s.module_trip), median(s.floor_trip), median(s.ratio));
  std::printf("  start-up to the first prompt and exit: %.0f us, minimal program %.0f us: ratio %.2f  [<= 1.2]\n",
              median(module_start_wall), median(minimal_wall), median(startup_wall));
  std::printf("  start-up to the first prompt and exit, CPU time:  ratio %.2f\n", median(startup_cpu));
  std::printf("  peak memory, waiting at the first prompt: ratio %.2f  [<= 1.25]\n", median(waiting_short));
  std::printf("  peak memory, waiting at the prompt after %d answers: %.0f kB, minimal program %.0f kB: ratio %.2f  [<= 1.25]\n",
              answers, median(module_waiting), median(minimal_waiting), median(waiting_long));
  std::printf("  peak memory of the whole run, to the end of input (the module's fault report): at the first prompt "
              "ratio %.2f, after %d answers %.0f kB, minimal program %.0f kB: ratio %.2f\n",
              median(peak_short), answers, median(module_peak), median(minimal_peak), median(peak_long));
  return 0;
}
