#pragma once

#include <optional>
#include <string>

#include "data/client_folder.hpp"

// One session at a time in a client's folder. The session holds a system
// lock from the moment the menu program or the module opens the client
// until the last of them leaves. The lock goes with the session when one
// program of the package replaces itself with the other, and the system
// drops it when the session's process ends in any way, so a killed session
// leaves nothing behind.
//
// What is locked is the lock file OPNS.LCK in the folder, opened for
// writing: whoever may write the folder meets it, whatever the folder lets
// others list or search, and a user who may only read the folder cannot
// open it and so cannot lock the advisers out. Only where no file can be
// made or written at all (a read-only file system, where nobody writes the
// client) is the folder itself locked. A session that can take neither
// does not get in. Beside the flock, the same open file carries a record
// lock, which others can look at without taking it (held_by_another_session).

enum class ClientLock {
  held,    // this session has the client
  in_use,  // another session has it: nothing may be read or written
};

// Takes the lock of the client in `folder` (a descriptor of the folder,
// the session's own by default), or finds the one that the other program
// of the package handed over. Once held, later calls return at once: a
// process holds one client's lock at most. Throws a file fault naming the
// lock file ("Permission denied (OPNS.LCK)") when the lock can be neither
// found nor taken.
ClientLock lock_client_directory(int folder = client_folder());

// Whether another session holds the client in `folder`, told without
// taking or waiting for anything, so that it never keeps a session out.
// This process's own lock does not count. The sign is a record lock that
// every session puts beside its flock; a session whose program puts none
// is not seen.
enum class SessionSign {
  none,     // no other session has the client
  held,     // another session has it
  unknown,  // not to be seen here: the lock file is closed to this user, or
            // the system takes no record locks
};
SessionSign held_by_another_session(int folder);

// For the program of the package that takes this one's place: leaves the
// lock's descriptor open across the next exec and gives the environment
// entry that names it for this process alone ("VORNA_CLIENT_LOCK=7:1234",
// the descriptor and the process, which exec keeps). Nothing when no lock
// is held. After an exec that failed, keep_client_lock_to_this_program()
// closes the descriptor on exec again. Any other program started gets
// neither the descriptor nor the variable.
std::optional<std::string> hand_over_client_lock();
void keep_client_lock_to_this_program();

// The variable through which the held lock passes to the program that takes
// this one's place. It is taken out of the environment as soon as the lock
// is looked for, so that no program started later inherits it.
inline constexpr const char* client_lock_variable = "VORNA_CLIENT_LOCK";

// The lock file: never removed, since a lock file removed while another
// session waits for it would let a third session lock a new one.
inline constexpr const char* client_lock_file_name = "OPNS.LCK";
