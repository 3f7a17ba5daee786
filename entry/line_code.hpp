#pragma once

// The questionnaire lines, each entered by its own item, in the order of the
// full entry. The edit menu names them by their codes (F1 ... H11).
enum class LineCode { F1, F2, F3, H1, H2, H3, H4, H5, H5A, H6, D12A, H7, H8, D12B, H9, H10, H11 };
