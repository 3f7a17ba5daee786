/*
 * Cuts raw printer output into lines and holds it against expected pages written out as fixed
 * text. printed_lines splits the bytes, and expect_lines compares the result with a page from
 * sample_compare_page or sample_current_page, both joined from shared rules, a title and literal
 * rows. replaced, replaced_after and fed each return a new page, so a test can nest them to
 * describe a variant. sample_record builds the Session for a run; nothing ties its modes to the
 * page chosen, so the caller has to pick a matching pair. Failures here are non-fatal googletest
 * ones, so every helper still returns a value after reporting.
 */
#pragma once

// The printed illustration as the tests expect it: the sample client's two
// pages, built from the page's texts with the figures written out, and the
// printer bytes read back as lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session.hpp"
#include "flow/demonstration_values.hpp"
#include "support/mode_names.hpp"

namespace page_support {

inline const std::string page_rule(77, '-');
// Four blanks and 72 dashes end in column 76, one short of page_rule, so the two rules can't stand
// in for each other in an exact comparison.
inline const std::string indented_rule = "    " + std::string(72, '-');
inline const std::string column_rule = "                                           ----------  ---------  ---------";
// The dashes fill columns 62 to 72, around the amounts at the right edge of the current-mode page.
inline const std::string total_rule = std::string(61, ' ') + std::string(11, '-');
// The current-mode page's left margin: a tab to column 10.
inline const std::string m(9, ' ');

using Lines = std::vector<std::string>;

// The printed lines; every line the printer gets ends with CR LF.
inline Lines printed_lines(const std::string& bytes) {
  // For "ab\r\n\r\n" the loop takes "ab" at 0, moves start to 4, takes an empty line there and
  // stops at 6, the size. The last CR LF therefore adds no empty line of its own, and empty output
  // gives no lines.
  Lines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // An unfinished tail fails the test and is left out of the result; the lines before it are
    // still returned.
    if (end == std::string::npos) {
      ADD_FAILURE() << "printer output does not end with CR LF: " << bytes.substr(start);
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  // The split only uses up CR LF pairs, so a lone CR, a lone LF or a form feed is still inside its
  // line and is caught here.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n\f"), std::string::npos) << "control code in: " << line;
  }
  return lines;
}

inline void expect_lines(const Lines& actual, const Lines& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  // Only the length both share is walked, so a missing tail shows up in the size check alone. One
  // extra line shifts all that follow it, so the first line number reported is the one to look at.
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
  }
}

// The page with the empty lines that move the paper: four before on a laser
// printer, and three after it there, seven on a regular printer.
inline Lines fed(const Lines& page, bool laser) {
  // Both printers get seven empty lines in all, 4 + 3 or 0 + 7, so a two-line page becomes nine
  // lines either way and only the position of the text tells them apart.
  Lines all(laser ? 4 : 0, "");
  all.insert(all.end(), page.begin(), page.end());
  all.insert(all.end(), laser ? 3 : 7, "");
  return all;
}

// `count` lines after the first line equal to `anchor` give way to `lines`.
inline Lines replaced_after(Lines page, const std::string& anchor, std::size_t count, const Lines& lines) {
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i] == anchor) {
      // The anchor itself stays. At least `count` lines must follow it, since the erase range
      // isn't checked against the end of the page. With page a, b, c, d, anchor b, count 1 and
      // lines x, y the result is a, b, x, y, d; count 0 only inserts.
      const auto at = page.begin() + long(i) + 1;
      page.erase(at, at + long(count));
      // The position is worked out again because the erase has invalidated `at`.
      page.insert(page.begin() + long(i) + 1, lines.begin(), lines.end());
      return page;
    }
  }
  // Without a match the test fails and the page goes back unchanged. The whole line must match,
  // margin and trailing blanks included.
  ADD_FAILURE() << "no line " << anchor;
  return page;
}

// The first line equal to `old_line` gives way to `lines`.
inline Lines replaced(Lines page, const std::string& old_line, const Lines& lines) {
  // Only the first match is replaced, and some rows occur more than once on a page, such as the
  // after-tax earnings rate. A later one is reached with replaced_after and a unique row above it.
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i] == old_line) {
      page.erase(page.begin() + long(i));
      // If the erased line was the last, this position is the end of the page, which insert
      // accepts. Empty `lines` simply removes the row.
      page.insert(page.begin() + long(i), lines.begin(), lines.end());
      return page;
    }
  }
  ADD_FAILURE() << "no line " << old_line;
  return page;
}

// The sample client as the module screen leaves it, for a run of the given
// run mode (4 is the package's regular mode) and analysis mode.
inline Session sample_record(RunMode run_mode, AnalysisMode analysis_mode, float printer_type = 0) {
  Session s;
  load_demonstration_values(s);
  restore_demonstration_results(s);
  // The settings come after both loading calls, so the arguments win over whatever those calls put
  // there.
  s.ctl.run_mode = run_mode;
  s.ctl.analysis_mode = analysis_mode;
  // The number is cut to a whole one on its way to the enum, so 1.5 becomes 1.
  s.ctl.printer_type = printer_type_numbered(printer_type);
  return s;
}

// The longer SAMPLE heading starts further left and has its own underline, so text and dashes have
// to be changed together.
inline Lines title(bool regular) {
  if (regular) {
    return {"                         PERSONAL RETIREMENT ANALYSIS", "                         ----------------------------"};
  }
  return {"                     SAMPLE PERSONAL RETIREMENT ANALYSIS",
          "                     -----------------------------------"};
}

// Parts are copied in the order given, and an empty part adds nothing. A single rule needs its own
// braces to count as a part.
inline Lines joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The sample on the current-vs-proposed page: CURRENT, PROPOSED and CHANGE.
// The sample's PROPOSED column earns at 7.5 % against 6.5 %, so it has more
// cash and monthly earnings, an income over its requirement (net 825) and
// nothing to fund.
inline Lines sample_compare_page(bool regular_title) {
  // The figures are literals that must agree with each other: CHANGE is PROPOSED less CURRENT, as
  // in 353,472 - 332,689 = 20,783, and the net amount is income less requirement, 7,591 - 7,739 =
  // -148. The rounded CURRENT sources add up to 7,592, one more than the printed total, so don't
  // correct the total from the rows. Trailing blanks are part of each row.
  return joined({
      {page_rule},
      title(regular_title),
      {
          "                                            CURRENT     PROPOSED   CHANGE",
          column_rule,
          "Age of Desired Retirement:.................      62         62          0     ",
          "Years to Go Before Retirement:.............       7          7          0     ",
          "",
          "Monthly Income Desired in Current Dollars:..$  5,500   $  5,500   $      0   ",
          "",
          "Monthly Income Required in Future Dollars:..$  7,739   $  7,739   $      0   ",
          " Inflation Rate Adjustment Used:.............  5.00%      5.00%      0.00%     ",
          "",
          page_rule,
          "         RETIREMENT INCOME SOURCES (Amounts in Future Dollars)",
          page_rule,
          "",
          " Balance of Cash & Investments:..........$  332,689 $  353,472 $   20,783 ",
          " After-Tax Growth Rate Used:.................  6.50%      7.50%      1.00%     ",
          " Includes Yearly Additions of:............. $  7,000   $  7,000   $      0   ",
          " Monthly Earnings on Cash & Investments:... $  1,802   $  2,209   $    407   ",
          " After-Tax Rate of Earnings Used:............  6.50%      7.50%      1.00%     ",
          "",
          " Balance of IRA/Keogh & Annuities:.......$  109,949 $  109,949 $        0 ",
          " Growth Rate of Return Used:................. 10.00%     10.00%      0.00%     ",
          " Includes Yearly Additions of:............. $  4,000   $  4,000   $      0   ",
          " Earnings on IRA/Keogh & Annuities:........ $    596   $    687   $     91   ",
          " After-Tax Rate of Earnings Used:............  6.50%      7.50%      1.00%     ",
          "",
          " Balance of Pension Investments:.........$  569,154 $  569,154 $        0 ",
          " Growth Rate of Return Used:................. 10.00%     10.00%      0.00%     ",
          " Includes Yearly Additions of:............. $  3,000   $  3,000   $      0   ",
          " Earnings on Pension Accounts:............. $  3,083   $  3,557   $    474   ",
          " After-Tax Rate of Earnings Used:............  6.50%      7.50%      1.00%     ",
          "",
          " Estimated Social Security Benefits:....... $  1,548   $  1,548   $      0   ",
          " Yearly Increase in Benefits Rate Used:......  5.00%      5.00%      0.00%     ",
          "",
          " Estimated Other Retirement Benefits:...... $    563   $    563   $      0   ",
          " Yearly Increase in Benefits Rate Used:......  5.00%      5.00%      0.00%     ",
          column_rule,
          "         TOTAL FUTURE MONTHLY INCOME:...... $  7,591   $  8,564   $    973   ",
          column_rule,
          // A net amount short of the requirement: the minus inside the field.
          "         FUTURE NET AMOUNT (OVER/-SHORT):.  $   -148   $    825   $    973   ",
          page_rule,
          "RETIREMENT FUNDING REQUIREMENTS",
          "-------------------------------",
          "At Retirement Monthly Income to Fund:.......$    148   $      0   $   -148   ",
          " Inflation Rate Adjustment Used:.............  5.00%      5.00%      0.00%     ",
          "",
          "To provide for desired income needed is:.$   27,298 $        0 $  -27,298 ",
          " (Which will not be depleted during retirement)",
          "",
          "",
          "Can be funded with a lump-sum now of:....$   17,566 $        0 $  -17,566 ",
          " Investment Rate Adjustment Used:............  6.50%      7.50%      1.00%     ",
          "",
          "or by a yearly deposit of:...............$    3,203 $        0 $   -3,203 ",
          page_rule,
      },
  });
}

// The sample's CURRENT column on the current-mode page, indented.
inline Lines sample_current_page(bool regular_title) {
  // The amounts repeat the CURRENT column of sample_compare_page, so a change to the sample has to
  // be made in both. Two empty lines open the page itself, apart from those fed adds. The rule
  // above the income sources is the full-width one, unlike the others here, and the title keeps
  // its own margin.
  return joined({
      {"", "", indented_rule},
      title(regular_title),
      {
          "         Illustration for retirement in 7 years at age:  62 ",
          "",
          m + "Monthly Income Desired in Current Dollars:.......... $  5,500",
          "",
          m + "Monthly Income Required in Future Dollars:.......... $  7,739",
          m + " (Amount  adjusted for  5.00% Inflation)",
          page_rule,
          "         RETIREMENT INCOME SOURCES (Amounts in Future Dollars)",
          indented_rule,
          "",
          m + " Balance of Cash & Investments:.......... $  332,689",
          m + "  (At  6.50% After-Tax Growth Rate)",
          m + " Includes Yearly Additions of:............. $  7,000",
          m + " Monthly Earnings on Cash & Investments:............ $  1,802",
          m + "  (At  6.50% After-Tax Rate of Earnings)",
          "",
          m + " Balance of IRA/Keogh & Annuities:....... $  109,949",
          m + "  (At 10.00% Growth Rate of Return)",
          m + " Includes Yearly Additions of:............. $  4,000",
          m + " Earnings on IRA/Keogh & Annuities:................. $    596",
          m + "  (At  6.50% After-Tax Rate of Earnings)",
          "",
          m + " Balance of Pension Investments:......... $  569,154",
          m + "  (At 10.00% Growth Rate of Return)",
          m + " Includes Yearly Additions of:............. $  3,000",
          m + " Earnings on Pension Accounts:...................... $  3,083",
          m + "  (At  6.50% After-Tax Rate of Earnings)",
          "",
          m + " Estimated Social Security Benefits:................ $  1,548",
          m + "  (At  5.00% Yearly Increase in Benefits)",
          "",
          m + " Estimated Other Retirement Benefits:............... $    563",
          m + "  (At  5.00% Yearly Increase in Benefits)",
          total_rule,
          m + "         TOTAL FUTURE MONTHLY INCOME:...... ........  $  7,591",
          total_rule,
          m + "         FUTURE NET AMOUNT (OVER/-SHORT):..........  $   -148",
          indented_rule,
          m + "RETIREMENT FUNDING REQUIREMENTS",
          m + "-------------------------------",
          m + "At Retirement Monthly Income to Fund:..............  $    148",
          m + " (Net Amount adjusted for  5.00% Rate of Inflation)",
          "",
          m + "To provide for desired income needed is:........  $    27,298",
          m + " (Which will not be depleted during retirement)",
          "",
          "",
          m + "Can be funded with a lump-sum now of:...........  $    17,566",
          m + " (Based on a  6.50% Investment Rate of Return)",
          "",
          m + "or by a yearly deposit of:......................  $     3,203",
          indented_rule,
      },
  });
}

}  // namespace page_support
