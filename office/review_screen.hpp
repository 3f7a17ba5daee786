#pragma once

#include <string>

#include "office/book_review.hpp"

class Console;
struct BookSession;

// R at the book: the office's new assumptions asked (Return keeps each
// client's own), the whole book reviewed, written as CSV into the book's
// REVIEWS folder and shown a page at a time.
void show_book_review(Console& console, BookSession& session);

// Writes the review into REVIEWS/ of the book (made when absent) as
// REVIEW-YYYY-MM-DD-HHMMSS.csv, with -2, -3 ... added rather than any file
// replaced. The name written, or empty with the reason.
std::string file_review(const BookFolder& book, const BookReview& review, std::string& reason);
