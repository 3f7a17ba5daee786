// The line printer: CR LF line ends and nothing else, so the page layouts
// hold on any printer, spooler or file.
#include "console/printer_target.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/fatal_fault.hpp"
#include "console/file_faults.hpp"

PrinterTarget::~PrinterTarget() {
  try {
    send_held();
  } catch (const FatalFault&) {
    // The run is ending anyway; a port that fails now has nothing to report to.
  }
}

// A text that reaches the end of the printer line: the print operations
// copy any shorter one into the held line themselves.
void PrinterTarget::put_chars(std::string_view text) {
  take_window();
  while (!text.empty()) {
    const std::string_view run = text.substr(0, std::size_t(printer_columns - column_));
    hold(run);
    column_ += int(run.size());
    text.remove_prefix(run.size());
    // The printer breaks the line itself after the 80th character; sending the
    // line end at once keeps its column and ours the same.
    if (column_ == printer_columns) end_held_line();
  }
  open_window();
}

void PrinterTarget::put_line_end() {
  take_window();
  end_held_line();
  open_line(line_, printer_columns);  // a new line, empty and sent
}

void PrinterTarget::end_held_line() {
  hold("\r\n");
  column_ = 0;
  send_held_line();
}

void PrinterTarget::send_held() {
  // Called before every keyboard read and after every activity, most often
  // with nothing printed since the last time.
  if (written_into_line() == 0 && held_size_ == 0 && !port_has_lines_) return;
  take_window();
  send_held_line();
  open_window();
  // The flush gives the held port all its room again, and the line being
  // written is then no longer right after the held bytes: its line end moves
  // it there, one short copy a flush instead of more work at every keyboard
  // read.
  port_has_lines_ = false;
  port_.flush();
}

void PrinterTarget::send_held_line() {
  if (held_size_ == 0) return;
  // Dropped before sending: after a fault nothing is sent twice.
  const std::string_view line(line_, held_size_);
  held_size_ = 0;
  port_has_lines_ = true;
  if (line_ != own_line_.data()) {
    held_port_->hold_written_line(line);
  } else {
    port_.send(line);
  }
  start_line();  // never where the line just held is
}

namespace {

// Appends with the system's own calls, so that a fault names the system's
// reason and a cancelled printout can be cut off again.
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
      // The system's reason names the fault: a protected file or directory
      // is "Permission denied", not a printer that is off.
      fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
      if (fd_ < 0) throw file_fault(errno, path_);
    }
    if (in_printout_ && printout_start_ < 0) printout_start_ = file_length();
    // Each write goes to the file at once: what was sent stays printed if
    // the run ends on a fault.
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        throw file_fault(errno, path_);
      }
      if (n == 0) throw file_fault(EIO, path_);
      sent_in_printout_ = sent_in_printout_ || in_printout_;
      bytes.remove_prefix(std::size_t(n));
    }
  }

  void begin_printout() override {
    in_printout_ = true;
    printout_start_ = fd_ >= 0 ? file_length() : -1;  // not open yet: known at the first send
  }

  void end_printout() override {
    in_printout_ = false;
    sent_in_printout_ = false;
    printout_start_ = -1;
  }

  bool cancel_printout() override {
    const off_t start = printout_start_;
    const bool sent = sent_in_printout_;
    end_printout();
    if (!sent || start < 0) return true;  // nothing of it got out
    // A printer device or a pipe to a spooler cannot take anything back.
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    return ::ftruncate(fd_, start) == 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool in_printout_ = false;
  bool sent_in_printout_ = false;
  off_t printout_start_ = -1;

  off_t file_length() {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) throw file_fault(errno, path_);
    return status.st_size;
  }
};

}  // namespace

std::unique_ptr<PrinterPort> make_file_printer(std::string path) {
  return std::make_unique<FilePrinter>(std::move(path));
}
