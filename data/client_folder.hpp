#pragma once

// The client folder a session works in: the current directory, opened once
// per program and held for the whole run (held anew only if the program
// itself changes its working directory). Every file of the client (the
// control file, the data files, the printed pages, the PDF copies, the lock)
// is reached relative to this descriptor, so that a name moved, renamed or
// replaced by someone else sharing the folder never turns the session to
// another folder.

// The held descriptor; opened on first use. A folder that others may search
// but not read is held all the same (as a path-only descriptor, which still
// serves every look-up relative to it). -1 when the current directory cannot
// be opened at all; each file reached through it then reports the system's
// reason.
int client_folder();

// The same descriptor as last held, without looking whether the working
// directory changed (one system call saved on each of the six opens of a
// reload), and read in place, with no call: -1 before client_folder() has
// held one. Only for a quick open that falls back to client_folder() when
// it does not find a plain file: a program that changes its working
// directory calls client_folder() once after the change.
inline int client_folder_as_held();

// Kept where client_folder_as_held() reads it in place; set by
// client_folder() alone.
class LastHeldFolder {
  static inline int fd_ = -1;
  friend int client_folder();
  friend int client_folder_as_held();
};

inline int client_folder_as_held() { return LastHeldFolder::fd_; }

// Whether client_folder() could be read (listed, flushed, locked): false for
// a path-only descriptor.
bool client_folder_readable();

// Why client_folder() is -1: the system's error from opening the current
// directory.
int client_folder_error();
