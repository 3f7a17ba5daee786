// The printer file, PRINTER.TXT: the printed lines appended to a file of
// the client folder, or sent to a printer device a name there leads to.
#include "console/file_printer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "console/file_faults.hpp"
#include "console/printer_port.hpp"
#include "data/client_file.hpp"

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

// A printer device's drivers say that the paper ran out with the error a
// full disk gives, and that the printer is off line or in error with a
// device I/O error: said as the printer's faults.
const char* printer_fault_text(int error, bool device) {
  if (device && error == ENOSPC) return "Out of paper";
  if (device && error == EIO) return "Device fault";
  return file_fault_text(error);
}

bool is_device(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISCHR(status.st_mode);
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
      device_ = is_device(fd_);
    }
    if (in_printout_ && printout_start_ < 0) printout_start_ = file_length();
    // Each write goes to the file at once: what was sent stays printed if
    // the run ends on a fault.
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        throw file_fault(printer_fault_text(errno, device_), path_);
      }
      if (n == 0) throw file_fault(printer_fault_text(EIO, device_), path_);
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
  bool device_ = false;  // a printer device, not a file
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
