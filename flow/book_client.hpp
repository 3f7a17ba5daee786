#pragma once

#include <string>

// A session of the office's book goes on across the package's programs:
// the book opens a client and starts the module in the client's folder,
// with the book's absolute path in this variable (RETIRE sets it, see
// office/book_hand_over.hpp).
inline constexpr const char* book_session_variable = "VORNA_BOOK";

// The client's name for the head of the PDF copies: the name of the
// client's folder, when the session came from the book and the folder the
// session holds sits directly in that book; empty otherwise (a folder
// started by hand, a value of the variable left behind elsewhere, a folder
// renamed or moved since the session began).
std::string book_client_name();
