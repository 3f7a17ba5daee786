#pragma once

// One session at a time in a client's directory (the current directory).
// The session holds a system lock on the directory from the moment the menu
// program or the module opens the client until the last of them leaves. The
// lock goes with the session when one program of the package replaces
// itself with the other, and the system drops it when the session's process
// ends in any way, so a killed session leaves nothing behind.

enum class ClientLock {
  held,    // this session has the client
  in_use,  // another session has it: nothing may be read or written
  none,    // the file system offers no locks: the session goes on without one
};

// Takes the lock, or finds the one the other program of the package handed
// over. Once held, later calls return at once.
ClientLock lock_client_directory();

// Leaves the lock's descriptor open across the next exec (true), for the
// program of the package that takes this one's place, or closes it there
// again (false) after an exec that failed. Any other program started gets
// no descriptor of the lock.
void keep_client_lock_across_exec(bool keep);

// The variable through which the held lock passes to the program that takes
// this one's place: the number of the descriptor that holds it.
inline constexpr const char* client_lock_variable = "VORNA_CLIENT_LOCK";

// The lock file used where the directory itself cannot be locked (a network
// file system): never removed, since a lock file removed while another
// session waits for it would let a third session lock a new one.
inline constexpr const char* client_lock_file_name = "OPNS.LCK";
