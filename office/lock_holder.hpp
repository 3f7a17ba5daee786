#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Who holds a client's lock, from the kernel's table of locks
// (/proc/locks): the process, its user and the time it started. Another
// session's lock is on the client folder itself or on its OPNS.LCK.

struct HeldLock {
  dev_t device = 0;
  ino_t inode = 0;
  pid_t holder = 0;
};

// Every lock of the table; empty where the system has no such table.
std::vector<HeldLock> held_locks();

// The process holding a lock on the file (device, inode), other than this
// one; 0 when none does or the table does not say.
pid_t lock_holder(const std::vector<HeldLock>& locks, dev_t device, ino_t inode);

// "HELD BY jdoe (PROCESS 4711) SINCE 2027-01-03 09:41": the user and the
// start of the process; empty when the process is gone (a child that took
// over its open file may hold the lock on).
std::string holder_text(pid_t holder);

// The holder of the client folder `folder` (a descriptor) or its lock file.
pid_t client_lock_holder(const std::vector<HeldLock>& locks, int folder);
