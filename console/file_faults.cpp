#include "console/file_faults.hpp"

#include <cerrno>
#include <string>

#include "console/printable_text.hpp"

const char* file_fault_text(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "Disk full";
    // A file size limit of the process, not a full disk.
    case EFBIG: return "File too large";
    case EACCES:
    case EPERM: return "Permission denied";
    // A mount that takes no writes: no change of permissions would help.
    case EROFS: return "Read-only file system";
    case EIO: return "Device I/O error";
    case ETXTBSY:
    case EBUSY: return "File in use";
    case EAGAIN: return "File locked";
    case ENOMEM: return "Out of memory";
    case ETIMEDOUT: return "Device timeout";
    case ESTALE: return "File no longer there";
    case ENOENT:
    case ENOTDIR: return "Path not found";
    // A directory, a FIFO or a device where a file of records belongs.
    case EISDIR:
    case ENXIO:
    case ENODEV: return not_a_regular_file;
    case ELOOP: return "Too many symbolic links";
    case EMFILE:
    case ENFILE: return "Too many files";
    case ENAMETOOLONG: return "Bad file name";
    default: return "Device I/O error";
  }
}

// The file's name may come from the folder (a data file met by the delete),
// so its controls are shown as "?" like any other name from outside.
FatalFault file_fault(std::string_view text, std::string_view file) {
  return FatalFault(std::string(text) + " (" + printable_text(file) + ")").as_file_fault();
}

FatalFault file_fault(int error, std::string_view file) { return file_fault(file_fault_text(error), file); }
