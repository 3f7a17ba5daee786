#include "console/file_faults.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// The system's reasons in the words the adviser reads, with the file named;
// each one marked as a fault of a file, which an activity can survive.
TEST(FileFaults, EachSystemReasonHasPlainWordsAndTheFile) {
  const struct {
    int error;
    const char* shown;
  } cases[] = {
      {ENOSPC, "Disk full (RET2.DAT)"},
      {EDQUOT, "Disk full (RET2.DAT)"},
      {EFBIG, "File too large (RET2.DAT)"},
      {EACCES, "Permission denied (RET2.DAT)"},
      {EPERM, "Permission denied (RET2.DAT)"},
      {EROFS, "Read-only file system (RET2.DAT)"},
      {EIO, "Device I/O error (RET2.DAT)"},
      {ENOENT, "Path not found (RET2.DAT)"},
      {EISDIR, "Not a regular file (RET2.DAT)"},
      {EBUSY, "File in use (RET2.DAT)"},
      {EAGAIN, "File locked (RET2.DAT)"},
      {ETIMEDOUT, "Device timeout (RET2.DAT)"},
      {EMFILE, "Too many files (RET2.DAT)"},
      {EXDEV, "Device I/O error (RET2.DAT)"},  // anything else
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const FatalFault fault = file_fault(c.error, "RET2.DAT");
    EXPECT_EQ(fault.text(), c.shown);
    EXPECT_TRUE(fault.is_file_fault());
    // The place and the notes a save adds keep it one.
    EXPECT_TRUE(fault.at("save_analysis").with_note("NOTE").is_file_fault());
  }
  EXPECT_FALSE(FatalFault("Input past end").is_file_fault());
}

}  // namespace
