#pragma once

#include <string>

#include "office/book_folder.hpp"
#include "office/book_review.hpp"

// The review of the book as a PDF, filed beside its CSV in the book's
// REVIEWS by the package's PDF maker, retplan-pdf: the table of every
// client and a chart of the shortfalls. RETIRE only hands the maker the
// review's figures (flow/printout_format.hpp has the request's form);
// drawing is the maker's, so RETIRE links no drawing library.

// The request for the maker: the book's name, the line of the assumptions
// the review was worked out on, the summary and a row for every client.
std::string review_pdf_request(const BookReview& review, const std::string& book_path,
                               const std::string& assumptions_line);

// Has the maker file the PDF named as the CSV `csv_name`
// ("REVIEW-2027-01-03-061209.csv") in the book's REVIEWS. Returns the
// PDF's path in the book ("REVIEWS/REVIEW-2027-01-03-061209.pdf"), or
// empty with the reason (the maker not found, or its own reason).
std::string file_review_pdf(const BookFolder& book, const std::string& csv_name, const std::string& request,
                            std::string& reason);
