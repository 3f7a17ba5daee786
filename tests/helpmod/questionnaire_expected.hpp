#pragma once

// The questionnaire pages as the printer must put them out, built line by
// line from the printed texts, for the tests of the print and of the runs
// that reach it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// Printer lines 1 to 61 of page 1 of the blank questionnaire.
inline const std::vector<std::string> blank_page_1 = {
    "RETIREMENT PLANNING QUESTIONNAIRE",
    "---------------------------------",
    "",
    "    The following questions apply to your retirement analysis. Enter all the",
    "information as accurately as possible. Each input has a line number that is",
    "used for program input and editing of data.",
    "",
    "ECONOMIC ASSUMPTIONS:",
    "---------------------",
    "Enter the interest rate which you assume your taxable investments can earn,",
    "on average, between now and your retirement. In the absence of any preference,",
    "suggest you assume a 8% rate.",
    "",
    "     F (1) Your assumed before-tax yield rate: ........ ________ %      ",
    std::string(79, '.'),
    "Enter the average annual rate of inflation you anticipate between now and your",
    "retirement. (As a guide, historically inflation has been around 3 percentage",
    "points less than the investment yield rate.). In the absence of any preference,",
    "suggest you assume a 5% inflation rate.",
    "",
    "     F (2) Your assumed annual inflation rate: ........ ________ %      ",
    std::string(79, '.'),
    "MARGINAL TAX RATE:",
    "",
    " Using the following table as a guide, estimate and enter your assumed Marginal",
    " Tax Rate. That is, the proportion of every additional dollar of taxable income",
    " you earn that will be paid out in income taxes (Federal and State).  In the",
    " absence of any preference, suggest you assume a 25% Marginal Tax Rate.",
    std::string(79, '_'),
    "   EXAMPLE:                   MARGINAL TAX RATES",
    "                           FEDERAL ONLY (1991 Rates)",
    "    (based on taxable income after adjustments, deductions and exemptions)",
    std::string(79, '_'),
    "",
    "     Married  Joint       *          Single           *   Heads of Households",
    "  --------------------    *    -------------------    *   -------------------",
    "  $       -34,000= 15%    *    $       -20,350=15%    *   $      -27,300= 15%",
    "    34,001-82,150= 28%    *      20,351-49,300=28%    *    27,301-70,450= 28%",
    "    82,150 +=..... 31%    *      49,300+=..... 31%    *    70,450 +=....  31%",
    std::string(79, '_'),
    "(Add in State Bracket, if appropriate)",
    "",
    "",
    "     F (3) Your assumed Marginal Tax Rate:............. ________ %      ",
    std::string(79, '.'),
    "",
    "GENERAL INFORMATION",
    "-------------------",
    "",
    "     H (1)   What is your current age? ................ ________      ",
    "",
    "     H (2)   At what age do you wish to retire? ....... ________      ",
    "",
    std::string(79, '.'),
    "",
    "",
    "",
    "",
    "                                    Page 1",
    "",
    "",
};

// Printer lines 1 to 61 of page 2 of the blank questionnaire.
inline const std::vector<std::string> blank_page_2 = {
    "RETIREMENT PLANNING QUESTIONNAIRE CONTINUED",
    "-------------------------------------------",
    "Enter the information below regarding your retirement plans.  We assume that",
    "your spouse will retire at the same time as you do, therefore, income desired",
    "should be based on your combined needs.  State your income needs in TODAY'S",
    "DOLLARS since we will automatically adjust for your assumed inflation rate.",
    "In the absence of any preference, assume an income need in retirement equal",
    "to 60 percent of TOTAL current income.",
    "",
    " H (3)   How much income PER MONTH, IN TODAY'S DOLLARS,",
    "            would you like to have to live comfortably in",
    "            your retirement years:........................ $ _________ ",
    "     (This figure does not account for any inflation during retirement. As",
    "      a suggestion, you have the option to use an average figure for the",
    "      amount and a future amount say at age 85. To do this input the age",
    "      at which you want the average based.)",
    " Optional FUTURE age to use with RETIREMENT AGE for Average:.  _____     ",
    std::string(79, '.'),
    " H (4)   Monthly Social Security Income Benefits:......... $ _________ ",
    "     (NOTE: Table Amounts of Monthly Benefits are Approximate Amounts in",
    "            TODAYS Dollars. If you want to show an amount increased by a",
    "            percentage per year until retirement, enter that percentage.)",
    " Estimated Yearly Increase in Benefits:..................      ____%     ",
    std::string(76, '_'),
    "           Monthly benefit @ 65 -  Worker  +  Spouse  =  Both",
    "           --------------------    ------     ------     ------",
    "                  MAXIMUM ........ $  944  +  $  472   = $ 1416",
    "                  AVERAGE ........ $  753  +  $  376   = $ 1129",
    "                  MINIMUM ........ $  562  +  $  281   = $  843",
    "(Actual amounts require complex analysis, these amounts are in general only)",
    std::string(76, '_'),
    "",
    " H (5)   Monthly Retirement Benefits from Other Sources .. $ _________ ",
    "         (Annuity, Employer benefits, etc.)",
    "         Estimated Yearly PerCent Increase in Benefits:......  ____%     ",
    "         (Between Now and Time of Retirement)",
    " H (5A)  CURRENT Cash & Investments set aside for Retirement",
    "         (In addition to IRA/Keogh & Pension Accounts):... $ _________ ",
    "",
    " H (6)   Yearly Additions to Retirement Fund:............. $ _________ ",
    "         (In ADDITION to IRA/Keogh/Pension/Annuities)",
    " D (12A) CURRENT Balance in IRA/Keogh & Annuities:........ $ _________ ",
    "",
    " H (7)   Yearly Additions to IRA/Keogh & Annuities:....... $ _________ ",
    "",
    " H (8)   Current growth/yield on your IRA/Keogh/Annuities:...  ____%     ",
    "         (In the absence of a preference, suggest using 10%)",
    " D (12B) CURRENT Balance in Pension Accounts:............. $ _________ ",
    "",
    " H (9)   Yearly Additions to Pension Accounts:............ $ _________ ",
    "",
    " H (10)  Current growth/yield on your Pension Account(s):....  ____%     ",
    "         (In the absence of a preference, suggest using 10%)",
    " H (11)  Sale of assets at Retirement (home, business, etc)$ _________ ",
    "         (Use Estimated Net Proceeds at Retirement time)",
    std::string(79, '.'),
    "",
    "",
    "                                    Page 2",
    "",
    "",
};
// The CURRENT values, as printed, after each question line, in page
// order: page 1 lines 14, 21, 44, 50, 52 (F(1)-F(3), H(1), H(2)), page 2
// lines 12 ... 54 (H(3) income and future age, H(4) and its increase, H(5)
// and its increase, H(5A), H(6), D(12A), H(7), H(8), D(12B), H(9), H(10),
// H(11)).
struct NotedValues {
  // Each string is appended as it stands, so it carries its own leading blanks, percent or dollar
  // sign. Entry i belongs to entry i of the page's line table below.
  std::array<std::string, 5> page_1;
  std::array<std::string, 15> page_2;
};

// Line numbers count from 1 within the blank page, before any empty lines are put in front;
// expected_page subtracts 1 to get the index. Each table needs as many entries as its array in
// NotedValues, because the loops run over the values and index the table without a check.
inline constexpr int page_1_question_lines[] = {14, 21, 44, 50, 52};
inline constexpr int page_2_question_lines[] = {12, 17, 19, 23, 33, 35, 38, 40, 42, 44, 46, 48, 50, 52, 54};

// Tests also fill this by position, as in {false, true, true, values}, so the order of the members
// matters. The defaults describe the blank questionnaire on a regular printer. The heading flag
// and the values have an effect only when noted is set.
struct PrintedVariant {
  bool laser = false;
  bool noted = false;                  // the data-noted variant
  bool demonstration_heading = false;  // data-noted outside regular mode
  NotedValues values;
};

// One page as the printer gives it, empty lines before and after included.
inline std::vector<std::string> expected_page(int page, const PrintedVariant& v) {
  std::vector<std::string> lines = page == 1 ? blank_page_1 : blank_page_2;
  if (v.noted) {
    if (page == 1) {
      if (v.demonstration_heading) lines[0] = "RETIREMENT PLANNING QUESTIONNAIRE //DEMONSTRATION VERSION//";
      lines[7] = "ECONOMIC ASSUMPTIONS:                                  PROPOSED       CURRENT";
      lines[8] = "---------------------                               -------------   -----------";
      for (std::size_t i = 0; i < v.values.page_1.size(); ++i)
        lines[std::size_t(page_1_question_lines[i] - 1)] += v.values.page_1[i];
    } else {
      for (std::size_t i = 0; i < v.values.page_2.size(); ++i)
        lines[std::size_t(page_2_question_lines[i] - 1)] += v.values.page_2[i];
      lines[0] = "RETIREMENT PLANNING QUESTIONNAIRE CONTINUED                 PROPOSED    CURRENT";
      // 80 characters: the printer ends the line itself, and the line end
      // after it gives an empty line.
      lines[1] = "-------------------------------------------               ------------ ---------";
      lines.insert(lines.begin() + 2, "");
    }
  }
  if (v.laser) lines.insert(lines.begin(), 4, "");
  lines.insert(lines.end(), v.laser ? 1 : 5, "");
  return lines;
}

// Page 2 follows page 1 without a separator, so it starts at index 66. The whole comes to 132
// lines when blank and 133 when noted.
inline std::vector<std::string> expected_pages(const PrintedVariant& v) {
  std::vector<std::string> lines = expected_page(1, v);
  const std::vector<std::string> page_2 = expected_page(2, v);
  lines.insert(lines.end(), page_2.begin(), page_2.end());
  return lines;
}

// The printer's bytes cut at its CR LF line ends. Any other control
// character (a bare LF, a form feed) is a fault of its own.
inline std::vector<std::string> printer_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The CR counts as a line end only with an LF right behind it; the index check keeps a CR in
    // last place from reading past the end. Two pairs in a row give an empty line, so empty
    // printer lines are kept and counted.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else if (static_cast<unsigned char>(bytes[i]) < ' ') {
      // A nonfatal failure: the byte is left out of the line and the cutting goes on, so the rest
      // of the output can still be compared. The cast to unsigned char in the condition keeps
      // bytes above 127 from counting as negative and being taken for control bytes.
      ADD_FAILURE() << "control byte " << int(bytes[i]) << " after printer line " << lines.size();
    } else {
      line.push_back(bytes[i]);
    }
  }
  // The unfinished rest is reported but not added to the result, so the list holds ended lines
  // only.
  if (!line.empty()) ADD_FAILURE() << "last printer line not ended: " << line;
  return lines;
}

// Line by line, naming the first line that differs with both versions.
inline void expect_lines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  // Goes only as far as the shorter list, so neither index can run past its end.
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << "line " << i + 1 << " differs\n  printed:  [" << actual[i] << "]\n  expected: [" << expected[i]
                    << "]";
      // Stops at the first difference, because one missing or extra line shifts those after it and
      // would report nearly every one of them.
      return;
    }
  }
  // Reached only when the shared part agrees; it then catches a list that ends too early or has
  // lines left over.
  EXPECT_EQ(actual.size(), expected.size()) << "line count";
}

// The sample client's values as the demonstration run notes them.
inline NotedValues sample_client_values() {
  // Page 1 rates have one decimal and page 2 rates two. The blanks inside the strings are part of
  // the expected print: "$    400" and "$173,200" are both eight characters wide, so the amounts
  // end in the same column.
  return {{"10.0%", " 5.0%", "35.0%", " 55", " 62"},
          {"$  5,500", "   0", "$  1,100", " 5.00%", "$    400", " 5.00%", "$173,200", "$  7,000", "$ 35,000",
           "$  4,000", "10.00%", "$276,000", "$  3,000", "10.00%", "$      0"}};
}
