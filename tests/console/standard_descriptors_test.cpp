// The module started with standard output or error closed: the printer file
// must not take their numbers, or the module's own messages (the screen,
// "Input past end ...") would be written into the printed pages.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/page_support.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

using namespace page_support;

// Runs the module in `dir` with `answers` on standard input, the screen in a
// file beside it, and the given descriptors closed.
int run_with_closed(const std::filesystem::path& dir, const std::string& answers, const std::vector<int>& closed) {
  const auto input = dir.parent_path() / "answers";
  const auto screen = dir.parent_path() / "screen";
  write_file(input, answers);
  const auto bin = install_stub_menu_program(dir.parent_path() / "tools");
  const std::string module = program_beside_stub(RETPLAN_EXECUTABLE, bin, "RETIRE");
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(input.c_str(), O_RDONLY);
    const int out = ::open(screen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::close(in);
    ::close(out);
    for (int fd : closed) ::close(fd);
    const std::string path = "PATH=" + bin.string();  // the stub alone
    char* argv[] = {const_cast<char*>("retplan"), nullptr};
    char* envp[] = {const_cast<char*>(path.c_str()), nullptr};
    ::execve(module.c_str(), argv, envp);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardDescriptors, ClosedAtStartThePrinterFileHoldsThePageAlone) {
  std::string page;
  for (const std::string& line : fed(sample_current_page(false), false)) page += line + "\r\n";
  const std::vector<std::vector<int>> cases = {{2}, {1}, {1, 2}};
  for (const auto& closed : cases) {
    SCOPED_TRACE("closed: " + std::to_string(closed.front()) + (closed.size() > 1 ? " and 2" : ""));
    ScratchDir dir;
    std::filesystem::create_directory("client");
    // The demonstration's illustration, then the keyboard ends at the
    // options prompt: "Input past end in run_options_menu" goes to the
    // error stream, wherever that is.
    EXPECT_EQ(run_with_closed(dir.path() / "client", "\n\n", closed), 1);
    EXPECT_EQ(file_bytes(dir.path() / "client" / "PRINTER.TXT"), page);
  }
}

}  // namespace
