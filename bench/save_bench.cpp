// The save of option 5 beside the least durable save that still leaves
// every file old or new whatever stops it, paired in every round, each
// figure the median over the rounds of the ratio within a round (wall time:
// the flushes to the disk are the cost).
//
//   save_bench [ROUNDS] [DIR]
//
// The module's save: save_analysis() and the control file written on the
// way back to the menu program, as answer 5 does, for the saved sample
// client. The replay: the same six records, each written to a temporary
// file, flushed and renamed over its file, then one flush of the directory
// for the whole save.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "data/data_files.hpp"
#include "flow/control_file.hpp"
#include "support/sample_client.hpp"

namespace {

constexpr const char* saved_files[] = {"RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT", "OPNS.CTR"};

double now_us() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string file_bytes(const char* name) {
  std::ifstream file(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void module_save(Session& s, Console& console) {
  save_analysis(s, console);
  write_control_file(s.ctl);
}

bool replay_save(const std::vector<std::string>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string target = saved_files[i];
    const std::string temporary = target + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, records[i].data(), records[i].size()) == ssize_t(records[i].size()) &&
                         ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), target.c_str()) != 0) return false;
  }
  const int directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return false;
  const bool flushed = ::fsync(directory) == 0;
  return ::close(directory) == 0 && flushed;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
  const std::string parent = argc > 2 ? argv[2] : "/tmp";
  std::string name = parent + "/retplan-save-bench.XXXXXX";
  if (!::mkdtemp(name.data())) return 2;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(name);

  Session s = saved_sample_client();
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = AnalysisMode::current;
  s.ctl.module_request = ModuleRequest::returning;
  std::istringstream keyboard;
  std::ostringstream screen;
  StringPrinter printer;
  Console console({keyboard, screen, false, false}, printer);
  module_save(s, console);
  std::vector<std::string> records;
  for (const char* file : saved_files) records.push_back(file_bytes(file));

  std::vector<double> module_us, replay_us, ratio;
  for (int round = 0; round < rounds; ++round) {
    double module_time = 0, replay_time = 0;
    // In turn: neither always finds the disk just flushed by the other.
    for (int k = 0; k < 2; ++k) {
      const bool module_now = (k + round) % 2 == 0;
      screen.str({});
      const double start = now_us();
      if (module_now) {
        module_save(s, console);
      } else if (!replay_save(records)) {
        std::perror("save_bench: replay");
        return 1;
      }
      (module_now ? module_time : replay_time) = now_us() - start;
    }
    module_us.push_back(module_time);
    replay_us.push_back(replay_time);
    ratio.push_back(module_time / replay_time);
  }
  for (std::size_t i = 0; i < records.size(); ++i)
    if (file_bytes(saved_files[i]) != records[i]) {
      std::fprintf(stderr, "save_bench: %s does not hold the saved record\n", saved_files[i]);
      return 1;
    }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(name);

  std::printf("save (answer 5: the saved set and the control file), %d paired rounds, wall time, medians\n", rounds);
  std::printf("  module save: %.0f us, replay of 6 flushed renames and 1 directory flush %.0f us: ratio %.2f  [<= 1.1]\n",
              median(module_us), median(replay_us), median(ratio));
  return 0;
}
