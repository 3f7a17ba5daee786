// Test-only library, loaded into the program with LD_PRELOAD by the fault
// tests. It counts the calls that change a file (an open for writing or
// creating, a write, a flush, a new name, a rename, a removal, a
// truncation, a change of owner or mode) and at the call numbered
// RETPLAN_FAULT_AT (counted from 1) either kills the process on the spot
// (RETPLAN_FAULT=kill) or makes that call fail with the error number
// RETPLAN_FAULT gives (28: no space left). Writes to standard input, output and error are not counted. When
// it strikes it first creates the file RETPLAN_FAULT_MARK, so that a test
// can tell a run that had fewer such calls from one that met the fault.
// RETPLAN_FAULT_COUNT calls from there on fail alike (1 when not set).
// With RETPLAN_FAULT_FILE set, only the calls on a file whose name holds
// that text are counted (a temporary file beside it included), so a test
// can strike, say, the second write to the printer file.
// With RETPLAN_FAULT_CALLS=directory-fsync only the flushes of a directory
// are counted, and only they can fail. With RETPLAN_FAULT_CALLS=empty-writes
// only the writes are counted, and a struck one takes no bytes and returns 0,
// as a device can. RETPLAN_FAULT_CALLS=file-fsync counts only the flushes
// of files, and =names only the renames, links and removals. RETPLAN_NO_LOCKS makes every lock
// (flock) fail with ENOLCK as a file system without locks does: on
// directories only ("directories", as on a network file system) or on
// everything ("all"); such calls are not counted. With "records" the flock
// works and every record lock (fcntl's setting and testing of locks) fails
// with ENOLCK, as on a network file system mounted with local flocks only. RETPLAN_NO_UNNAMED_FILES
// refuses every open of an unnamed file (O_TMPFILE) with EOPNOTSUPP, as a
// file system without them does, before it is counted.
// RETPLAN_CALL_LOG names a file to which every write, flush and rename of
// a file is logged in order, one line each, whether counted or not: the
// call, the file's inode and, for a rename (or the link that names a new
// file), the new name ("write 1234", "fsync 1234", "fsync-directory 99",
// "rename 1234 RET1.DAT"), so that a test can tell that each file was
// flushed before it took its name.
// RETPLAN_STAT_FAULT_FILE names a text and RETPLAN_STAT_FAULT an error
// number: every stat or lstat of a path whose last name holds that text
// fails with it (5: an input/output error), as a look-up on a failing disk
// does; such calls are not counted.
// RETPLAN_CUT_READS cuts the reads of files short, as a signal or a file
// being written meanwhile can, without failing them: "bytes" gives every
// pread at most three bytes, "interrupted" fails every other pread with
// EINTR, the first of them included, and "bytes,interrupted" does both, so
// that a read cut short is followed by one interrupted; such calls are not
// counted.
// RETPLAN_FAULT=swap lets the struck call go through, but only after
// another process has changed the folder: the library writes one byte to
// the FIFO RETPLAN_SWAP_GO and waits for one byte from the FIFO
// RETPLAN_SWAP_DONE, so that a test's other user can swap a name at that
// exact moment, with no sleeping on either side.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace {

long fault_at = 0;
bool kill_at_fault = false;
bool swap_at_fault = false;
int fault_error = 0;
const char* mark_file = nullptr;
const char* fault_file = nullptr;
long fault_count = 1;
long calls = 0;
bool directory_flushes_only = false;
bool empty_writes = false;
bool file_flushes_only = false;
bool names_only = false;
enum class NoLocks { none, directories, all, records } no_locks = NoLocks::none;
bool no_unnamed_files = false;
long call_log = -1;
const char* stat_fault_file = nullptr;
int stat_fault_error = 0;
bool reads_cut_to_bytes = false;
bool reads_interrupted = false;
long reads = 0;

__attribute__((constructor)) void configure() {
  const char* at = getenv("RETPLAN_FAULT_AT");
  const char* fault = getenv("RETPLAN_FAULT");
  mark_file = getenv("RETPLAN_FAULT_MARK");
  fault_file = getenv("RETPLAN_FAULT_FILE");
  if (const char* count = getenv("RETPLAN_FAULT_COUNT")) fault_count = strtol(count, nullptr, 10);
  if (fault_file && !*fault_file) fault_file = nullptr;
  if (at) fault_at = strtol(at, nullptr, 10);
  const char* counted = getenv("RETPLAN_FAULT_CALLS");
  directory_flushes_only = counted && strcmp(counted, "directory-fsync") == 0;
  empty_writes = counted && strcmp(counted, "empty-writes") == 0;
  file_flushes_only = counted && strcmp(counted, "file-fsync") == 0;
  names_only = counted && strcmp(counted, "names") == 0;
  no_unnamed_files = getenv("RETPLAN_NO_UNNAMED_FILES") != nullptr;
  if (const char* locks = getenv("RETPLAN_NO_LOCKS")) {
    if (strcmp(locks, "directories") == 0) no_locks = NoLocks::directories;
    if (strcmp(locks, "all") == 0) no_locks = NoLocks::all;
    if (strcmp(locks, "records") == 0) no_locks = NoLocks::records;
  }
  if (fault) {
    kill_at_fault = strcmp(fault, "kill") == 0;
    swap_at_fault = strcmp(fault, "swap") == 0;
    if (!kill_at_fault && !swap_at_fault) fault_error = int(strtol(fault, nullptr, 10));
  }
  if (const char* cut = getenv("RETPLAN_CUT_READS")) {
    reads_cut_to_bytes = strcmp(cut, "bytes") == 0 || strcmp(cut, "bytes,interrupted") == 0;
    reads_interrupted = strcmp(cut, "interrupted") == 0 || strcmp(cut, "bytes,interrupted") == 0;
  }
  stat_fault_file = getenv("RETPLAN_STAT_FAULT_FILE");
  if (stat_fault_file && !*stat_fault_file) stat_fault_file = nullptr;
  if (const char* error = getenv("RETPLAN_STAT_FAULT")) stat_fault_error = int(strtol(error, nullptr, 10));
  if (const char* log = getenv("RETPLAN_CALL_LOG"))
    call_log = syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // Only the module itself: the menu program it starts counts nothing.
  unsetenv("LD_PRELOAD");
}

// One line of the call log: the call, an inode, and a name or nothing.
void log_call(const char* call, unsigned long inode, const char* name = nullptr) {
  if (call_log < 0) return;
  char line[4200];
  const char* base = name ? strrchr(name, '/') : nullptr;
  const int n = snprintf(line, sizeof line, "%s %lu%s%s\n", call, inode, name ? " " : "", base ? base + 1 : name ? name : "");
  if (n > 0) syscall(SYS_write, call_log, line, size_t(n) < sizeof line ? size_t(n) : sizeof line - 1);
}

unsigned long inode_of(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 ? (unsigned long)status.st_ino : 0;
}

unsigned long inode_at(int dir, const char* path) {
  struct stat status {};
  return fstatat(dir, path, &status, AT_SYMLINK_NOFOLLOW) == 0 ? (unsigned long)status.st_ino : 0;
}

// Whether a call on this path counts at all. The lock file is opened
// before anything of the client, as the lock itself is taken: like the lock
// it is not counted, so that the counts start at the client's own files.
bool counted_path(const char* path) {
  if (!path) return !fault_file;
  const char* slash = strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  if (strcmp(name, "OPNS.LCK") == 0) return false;
  if (!fault_file) return true;
  return strstr(name, fault_file) != nullptr;
}

bool counted_fd(int fd) {
  char link[64];
  char path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  // Straight to the system: no wrapper of this library on the way.
  const long n = syscall(SYS_readlinkat, AT_FDCWD, link, path, sizeof path - 1);
  if (n <= 0) return !fault_file;
  path[n] = '\0';
  return counted_path(path);
}

bool strike_call();

// True when this call is to fail with fault_error; does not return when it
// is to be killed.
// Only directory flushes count when RETPLAN_FAULT_CALLS says so.
// Only writes count when they are to be empty.
// Only flushes of files (not of directories) with "file-fsync"; only the
// calls that give, change or take a name (renames, links, removals) with
// "names".
bool some_calls_only() { return directory_flushes_only || empty_writes || file_flushes_only || names_only; }
bool strike_path(const char* path) { return !some_calls_only() && counted_path(path) && strike_call(); }
bool strike_paths(const char* a, const char* b) {
  return !some_calls_only() && (counted_path(a) || counted_path(b)) && strike_call();
}
bool strike_name(const char* a, const char* b) {
  if (!names_only) return b ? strike_paths(a, b) : strike_path(a);
  return (counted_path(a) || (b && counted_path(b))) && strike_call();
}
bool strike_fd(int fd) { return !some_calls_only() && counted_fd(fd) && strike_call(); }
bool strike_write(int fd) { return empty_writes ? counted_fd(fd) && strike_call() : strike_fd(fd); }
// What a struck write returns: nothing written, or a failure.
ssize_t struck_write() { return empty_writes ? 0 : -1; }

// Hands over to the process that swaps, and waits until it is done.
void swap_now() {
  const char* go = getenv("RETPLAN_SWAP_GO");
  const char* done = getenv("RETPLAN_SWAP_DONE");
  if (!go || !done) return;
  char byte = 's';
  const long to = syscall(SYS_openat, AT_FDCWD, go, O_WRONLY | O_CLOEXEC);
  if (to < 0) return;
  syscall(SYS_write, to, &byte, 1);
  syscall(SYS_close, to);
  const long from = syscall(SYS_openat, AT_FDCWD, done, O_RDONLY | O_CLOEXEC);
  if (from < 0) return;
  syscall(SYS_read, from, &byte, 1);
  syscall(SYS_close, from);
}

bool strike_call() {
  ++calls;
  if (calls < fault_at || calls >= fault_at + fault_count) return false;
  if (mark_file) {
    // Straight to the system, past these very wrappers.
    const long fd = syscall(SYS_openat, AT_FDCWD, mark_file, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) syscall(SYS_close, fd);
  }
  if (kill_at_fault) {
    syscall(SYS_kill, getpid(), SIGKILL);
    for (;;) pause();
  }
  if (swap_at_fault) {
    swap_now();
    return false;
  }
  errno = fault_error;
  return true;
}

// True (with errno set) when a look-up of this path is to fail.
bool stat_refused(const char* path) {
  if (!stat_fault_file || !path) return false;
  const char* slash = strrchr(path, '/');
  if (!strstr(slash ? slash + 1 : path, stat_fault_file)) return false;
  errno = stat_fault_error;
  return true;
}

bool is_directory(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// True (with errno set) when the open is of an unnamed file that is not to be.
bool unnamed_refused(int flags) {
  if (!no_unnamed_files || (flags & O_TMPFILE) != O_TMPFILE) return false;
  errno = EOPNOTSUPP;
  return true;
}

// The count a cut read asks for, or -1 (with errno set) for a read that is
// to be interrupted before it takes anything.
long cut_read(size_t count) {
  if (reads_interrupted && reads++ % 2 == 0) {
    errno = EINTR;
    return -1;
  }
  if (reads_cut_to_bytes && count > 3) return 3;
  return long(count);
}

bool changes_a_file(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t mode_argument(int flags, va_list arguments) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (unnamed_refused(flags) || (changes_a_file(flags) && strike_path(path))) return -1;
  static auto real = next<int (*)(const char*, int, ...)>("open");
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (unnamed_refused(flags) || (changes_a_file(flags) && strike_path(path))) return -1;
  static auto real = next<int (*)(const char*, int, ...)>("open64");
  return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (unnamed_refused(flags) || (changes_a_file(flags) && strike_path(path))) return -1;
  static auto real = next<int (*)(int, const char*, int, ...)>("openat");
  return real(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (unnamed_refused(flags) || (changes_a_file(flags) && strike_path(path))) return -1;
  static auto real = next<int (*)(int, const char*, int, ...)>("openat64");
  return real(dir, path, flags, mode);
}

// The forms a program built with _FORTIFY_SOURCE (as a release build is)
// calls for an open that passes no mode: the same calls, counted alike.
int __open_2(const char* path, int flags) {
  if (unnamed_refused(flags) || (changes_a_file(flags) && strike_path(path))) return -1;
  static auto real = next<int (*)(const char*, int)>("__open_2");
  return real(path, flags);
}

int __open64_2(const char* path, int flags) {
  if (unnamed_refused(flags) || (changes_a_file(flags) && strike_path(path))) return -1;
  static auto real = next<int (*)(const char*, int)>("__open64_2");
  return real(path, flags);
}

int __openat_2(int dir, const char* path, int flags) {
  if (unnamed_refused(flags) || (changes_a_file(flags) && strike_path(path))) return -1;
  static auto real = next<int (*)(int, const char*, int)>("__openat_2");
  return real(dir, path, flags);
}

int __openat64_2(int dir, const char* path, int flags) {
  if (unnamed_refused(flags) || (changes_a_file(flags) && strike_path(path))) return -1;
  static auto real = next<int (*)(int, const char*, int)>("__openat64_2");
  return real(dir, path, flags);
}

FILE* fopen(const char* path, const char* mode) {
  if (strpbrk(mode, "wa+") && strike_path(path)) return nullptr;
  static auto real = next<FILE* (*)(const char*, const char*)>("fopen");
  return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  if (strpbrk(mode, "wa+") && strike_path(path)) return nullptr;
  static auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
  return real(path, mode);
}

int stat(const char* path, struct stat* status) {
  if (stat_refused(path)) return -1;
  static auto real = next<int (*)(const char*, struct stat*)>("stat");
  return real(path, status);
}

int stat64(const char* path, struct stat64* status) {
  if (stat_refused(path)) return -1;
  static auto real = next<int (*)(const char*, struct stat64*)>("stat64");
  return real(path, status);
}

int lstat(const char* path, struct stat* status) {
  if (stat_refused(path)) return -1;
  static auto real = next<int (*)(const char*, struct stat*)>("lstat");
  return real(path, status);
}

int lstat64(const char* path, struct stat64* status) {
  if (stat_refused(path)) return -1;
  static auto real = next<int (*)(const char*, struct stat64*)>("lstat64");
  return real(path, status);
}

ssize_t write(int fd, const void* bytes, size_t count) {
  if (fd > 2) log_call("write", inode_of(fd));
  if (fd > 2 && strike_write(fd)) return struck_write();
  static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, bytes, count);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
  if (fd > 2) log_call("write", inode_of(fd));
  if (fd > 2 && strike_write(fd)) return struck_write();
  static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
  return real(fd, parts, count);
}

ssize_t pread(int fd, void* bytes, size_t count, off_t offset) {
  const long cut = cut_read(count);
  if (cut < 0) return -1;
  static auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  return real(fd, bytes, size_t(cut), offset);
}

ssize_t pread64(int fd, void* bytes, size_t count, off64_t offset) {
  const long cut = cut_read(count);
  if (cut < 0) return -1;
  static auto real = next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
  return real(fd, bytes, size_t(cut), offset);
}

// The forms a program built with _FORTIFY_SOURCE calls where it knows the
// room of the buffer.
ssize_t __pread_chk(int fd, void* bytes, size_t count, off_t offset, size_t room) {
  const long cut = cut_read(count);
  if (cut < 0) return -1;
  static auto real = next<ssize_t (*)(int, void*, size_t, off_t, size_t)>("__pread_chk");
  return real(fd, bytes, size_t(cut), offset, room);
}

ssize_t __pread64_chk(int fd, void* bytes, size_t count, off64_t offset, size_t room) {
  const long cut = cut_read(count);
  if (cut < 0) return -1;
  static auto real = next<ssize_t (*)(int, void*, size_t, off64_t, size_t)>("__pread64_chk");
  return real(fd, bytes, size_t(cut), offset, room);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
  log_call("write", inode_of(fd));
  if (strike_write(fd)) return struck_write();
  static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return real(fd, bytes, count, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off64_t offset) {
  log_call("write", inode_of(fd));
  if (strike_write(fd)) return struck_write();
  static auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  return real(fd, bytes, count, offset);
}

int fsync(int fd) {
  log_call(is_directory(fd) ? "fsync-directory" : "fsync", inode_of(fd));
  const bool struck = directory_flushes_only ? is_directory(fd) && strike_call()
                      : file_flushes_only    ? !is_directory(fd) && counted_fd(fd) && strike_call()
                                             : strike_fd(fd);
  if (struck) return -1;
  static auto real = next<int (*)(int)>("fsync");
  return real(fd);
}

int fdatasync(int fd) {
  log_call(is_directory(fd) ? "fsync-directory" : "fsync", inode_of(fd));
  if (strike_fd(fd)) return -1;
  static auto real = next<int (*)(int)>("fdatasync");
  return real(fd);
}

int rename(const char* from, const char* to) {
  log_call("rename", inode_at(AT_FDCWD, from), to);
  if (strike_name(from, to)) return -1;
  static auto real = next<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
  log_call("rename", inode_at(from_dir, from), to);
  if (strike_name(from, to)) return -1;
  static auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  return real(from_dir, from, to_dir, to);
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned int flags) {
  log_call("rename", inode_at(from_dir, from), to);
  if (strike_name(from, to)) return -1;
  static auto real = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  return real(from_dir, from, to_dir, to, flags);
}

int link(const char* from, const char* to) {
  if (strike_name(from, to)) return -1;
  static auto real = next<int (*)(const char*, const char*)>("link");
  return real(from, to);
}

int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) {
  // A new file written whole without a name takes one by a link: for the
  // log, that is its rename into place.
  if (call_log >= 0) {
    struct stat status {};
    const int follow = flags & AT_SYMLINK_FOLLOW ? 0 : AT_SYMLINK_NOFOLLOW;
    const int got = flags & AT_EMPTY_PATH ? fstat(from_dir, &status) : fstatat(from_dir, from, &status, follow);
    log_call("rename", got == 0 ? (unsigned long)status.st_ino : 0, to);
  }
  if (strike_name(from, to)) return -1;
  static auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
  return real(from_dir, from, to_dir, to, flags);
}

int unlink(const char* path) {
  if (strike_name(path, nullptr)) return -1;
  static auto real = next<int (*)(const char*)>("unlink");
  return real(path);
}

int unlinkat(int dir, const char* path, int flags) {
  if (strike_name(path, nullptr)) return -1;
  static auto real = next<int (*)(int, const char*, int)>("unlinkat");
  return real(dir, path, flags);
}

int ftruncate(int fd, off_t length) {
  if (strike_fd(fd)) return -1;
  static auto real = next<int (*)(int, off_t)>("ftruncate");
  return real(fd, length);
}

int ftruncate64(int fd, off64_t length) {
  if (strike_fd(fd)) return -1;
  static auto real = next<int (*)(int, off64_t)>("ftruncate64");
  return real(fd, length);
}

int fchmod(int fd, mode_t mode) {
  if (strike_fd(fd)) return -1;
  static auto real = next<int (*)(int, mode_t)>("fchmod");
  return real(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
  if (strike_fd(fd)) return -1;
  static auto real = next<int (*)(int, uid_t, gid_t)>("fchown");
  return real(fd, owner, group);
}

static bool record_lock_command(int command) {
  switch (command) {
    case F_GETLK:
    case F_SETLK:
    case F_SETLKW:
    case F_OFD_GETLK:
    case F_OFD_SETLK:
    case F_OFD_SETLKW: return true;
    default: return false;
  }
}

// Every command's argument is a number or a pointer, passed on as it came.
static int record_lock_or_pass(const char* name, int fd, int command, void* argument) {
  if (no_locks == NoLocks::records && record_lock_command(command)) {
    errno = ENOLCK;
    return -1;
  }
  static auto real_fcntl = next<int (*)(int, int, ...)>("fcntl");
  static auto real_fcntl64 = next<int (*)(int, int, ...)>("fcntl64");
  auto real = strcmp(name, "fcntl64") == 0 && real_fcntl64 ? real_fcntl64 : real_fcntl;
  return real(fd, command, argument);
}

int fcntl(int fd, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  return record_lock_or_pass("fcntl", fd, command, argument);
}

int fcntl64(int fd, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  return record_lock_or_pass("fcntl64", fd, command, argument);
}

int flock(int fd, int operation) {
  if (no_locks == NoLocks::all || (no_locks == NoLocks::directories && is_directory(fd))) {
    errno = ENOLCK;
    return -1;
  }
  static auto real = next<int (*)(int, int)>("flock");
  return real(fd, operation);
}

}  // extern "C"
