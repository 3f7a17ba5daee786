// The line printer: CR LF line ends and nothing else, so the page layouts
// hold on any printer, spooler or file.
#include "console/printer_target.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/fatal_fault.hpp"
#include "console/file_faults.hpp"
#include "data/client_file.hpp"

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

// The printer file of the client folder, by the rules of every client file:
// only the user's own links are followed, nothing is made through a link,
// and what the pages go to is a plain file, or a printer device that the
// user's own link or name leads to. A FIFO is refused at once (an open of
// one with no reader would wait for ever, and so would a write to one that
// is full). A new file is for the user and the group only. The system's
// reason names a fault: a protected file or directory is "Permission
// denied", not a printer that is off.
int open_printer_file(const std::string& path) {
  OpenedClientFile opened = open_client_file(path, O_WRONLY | O_APPEND, true, ClientFileKind::printer, path);
  if (opened.error != 0) throw file_fault(opened.error, path);
  // A link whose target is missing: nothing is made there.
  if (opened.fd < 0) throw file_fault(ENOENT, path);
  // Opened without waiting; a printer device is then written as usual,
  // each write waiting for the device to take it.
  const int flags = ::fcntl(opened.fd, F_GETFL);
  if (flags < 0 || ::fcntl(opened.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(opened.fd);
    throw file_fault(error, path);
  }
  return opened.fd;
}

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
      fd_ = open_printer_file(path_);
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
