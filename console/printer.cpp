// The line printer: CR LF line ends and nothing else, so the page layouts
// hold on any printer, spooler or file.
#include "console/printer_target.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/fatal_fault.hpp"
#include "console/file_faults.hpp"

PrinterTarget::~PrinterTarget() {
  try {
    send_held();
  } catch (const FatalFault&) {
    // The run is ending anyway; a port that fails now has nothing to report to.
  }
}

void PrinterTarget::put_chars(std::string_view text) {
  while (!text.empty()) {
    const std::string_view run = text.substr(0, std::size_t(printer_columns - column_));
    held_.append(run);
    column_ += int(run.size());
    text.remove_prefix(run.size());
    // The printer breaks the line itself after the 80th character; sending the
    // line end at once keeps its column and ours the same.
    if (column_ == printer_columns) put_line_end();
  }
}

void PrinterTarget::put_line_end() {
  held_.append("\r\n");
  column_ = 0;
  send_held_line();
}

void PrinterTarget::send_held() {
  send_held_line();
  port_.flush();
}

void PrinterTarget::send_held_line() {
  if (held_.empty()) return;
  // Dropped before sending: after a fault nothing is sent twice.
  struct Clear {
    std::string& bytes;
    ~Clear() { bytes.clear(); }
  } clear{held_};
  port_.send(held_);
}

namespace {

// Written with write() on the file's descriptor: a page goes from the held
// lines to the kernel with no stream buffer in between, and is in the file
// once send() returns, so what was sent stays printed if the run ends on a
// fault.
class FilePrinter : public PrinterPort {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void send(std::string_view bytes) override {
    if (fd_ < 0) {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
      // The system's reason names the fault: a protected file or directory
      // is "Permission denied", not a printer that is off.
      if (fd_ < 0) throw file_fault(errno, path_);
    }
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) throw FatalFault("Device fault");
      bytes.remove_prefix(std::size_t(written));
    }
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<PrinterPort> make_file_printer(std::string path) {
  return std::make_unique<FilePrinter>(std::move(path));
}
