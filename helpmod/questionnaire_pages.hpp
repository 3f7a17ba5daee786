#pragma once

#include <span>
#include <string_view>

#include "console/picture.hpp"
#include "helpmod/help_state.hpp"

// The two printed pages of the retirement questionnaire, one entry per
// printer line. The same pages serve both variants: the blank questionnaire
// and the one with the client's CURRENT values noted at the ends of the
// question lines, where a few heading lines also read differently.
struct PageLine {
  std::string_view text;
  // The data-noted variant's own text for this line; empty where both
  // variants print `text`.
  std::string_view noted_text = {};
  // Question lines: the value the data-noted variant prints right after the
  // text, through the picture. The text ends in spaces so that the value
  // lands under the CURRENT heading.
  float QuestionnaireValues::*value = nullptr;
  Picture picture = {};
  // The noted text is used only outside the package's regular mode, where
  // the page is marked as a demonstration.
  bool noted_outside_regular_mode = false;
};

// Printer lines 1 to 61 of each page. The empty lines that make a page 66
// lines long depend on the printer and are not part of the tables.
std::span<const PageLine> questionnaire_page_1();
std::span<const PageLine> questionnaire_page_2();
