/*
 * Holds the two questionnaire pages as constant tables with one entry for each printer line, and
 * hands them out as spans. An entry carries its text and, where the page with data noted is worded
 * differently, a second text; a question carries a pointer to a member of QuestionnaireValues and
 * the picture for its figure. The tables hold no client figures themselves, so the same entries
 * serve for any set of values and both forms of the page. Order is layout here: an entry's place
 * in its table is its line on the paper.
 */
#include "helpmod/questionnaire_pages.hpp"

namespace {

// Closes a block of questions on both pages. It is written out here because the rows behind
// help_text::dots and help_text::hyphens end at 78 characters, and asking those for 79 would
// silently return 78.
constexpr std::string_view dotted_line =
    "...............................................................................";
constexpr std::string_view underscore_line =
    "_______________________________________________________________________________";
constexpr std::string_view short_underscore_line =
    "____________________________________________________________________________";
// The widths matter because the printer ends a line by itself after the 80th character. A rule of
// 79 stays one below that; a rule of 80 would be followed by an extra empty line and push the rest
// of the page down. Miscounting a long row of equal characters is easy, so the compiler does the
// counting.
static_assert(dotted_line.size() == 79 && underscore_line.size() == 79 && short_underscore_line.size() == 76);

// Builds the entry of a line that has a figure to note. The second text stays empty because the
// wording is the same on both forms, and only the figure differs. The value is a member pointer
// and not a number, so it can be resolved later against whichever QuestionnaireValues is being
// printed. The 20 calls name each of the 20 members once, in the order of the struct. Blanks at
// the end of a question's text are part of it and count in its width, such as the six after the
// percent sign of F (1).
constexpr PageLine question(std::string_view text, float QuestionnaireValues::*value, const Picture& picture) {
  return {text, {}, value, picture};
}

// Each entry is one printer line; the comment gives its line number on the page.
constexpr PageLine page_1[] = {
    {"RETIREMENT PLANNING QUESTIONNAIRE",  // 1
     "RETIREMENT PLANNING QUESTIONNAIRE //DEMONSTRATION VERSION//", nullptr, {}, true},
    {"---------------------------------"},  // 2
    {""},  // 3
    {"    The following questions apply to your retirement analysis. Enter all the"},  // 4
    {"information as accurately as possible. Each input has a line number that is"},  // 5
    {"used for program input and editing of data."},  // 6
    {""},  // 7
    {"ECONOMIC ASSUMPTIONS:",  // 8
     "ECONOMIC ASSUMPTIONS:                                  PROPOSED       CURRENT"},
    {"---------------------",  // 9
     "---------------------                               -------------   -----------"},
    {"Enter the interest rate which you assume your taxable investments can earn,"},  // 10
    {"on average, between now and your retirement. In the absence of any preference,"},  // 11
    {"suggest you assume a 8% rate."},  // 12
    {""},  // 13
    question("     F (1) Your assumed before-tax yield rate: ........ ________ %      ",  // 14
             &QuestionnaireValues::before_tax_yield, "##.#%"),
    {dotted_line},  // 15
    {"Enter the average annual rate of inflation you anticipate between now and your"},  // 16
    {"retirement. (As a guide, historically inflation has been around 3 percentage"},  // 17
    {"points less than the investment yield rate.). In the absence of any preference,"},  // 18
    {"suggest you assume a 5% inflation rate."},  // 19
    {""},  // 20
    question("     F (2) Your assumed annual inflation rate: ........ ________ %      ",  // 21
             &QuestionnaireValues::inflation_rate, "##.#%"),
    {dotted_line},  // 22
    {"MARGINAL TAX RATE:"},  // 23
    {""},  // 24
    {" Using the following table as a guide, estimate and enter your assumed Marginal"},  // 25
    {" Tax Rate. That is, the proportion of every additional dollar of taxable income"},  // 26
    {" you earn that will be paid out in income taxes (Federal and State).  In the"},  // 27
    {" absence of any preference, suggest you assume a 25% Marginal Tax Rate."},  // 28
    {underscore_line},  // 29
    {"   EXAMPLE:                   MARGINAL TAX RATES"},  // 30
    {"                           FEDERAL ONLY (1991 Rates)"},  // 31
    {"    (based on taxable income after adjustments, deductions and exemptions)"},  // 32
    {underscore_line},  // 33
    {""},  // 34
    {"     Married  Joint       *          Single           *   Heads of Households"},  // 35
    {"  --------------------    *    -------------------    *   -------------------"},  // 36
    {"  $       -34,000= 15%    *    $       -20,350=15%    *   $      -27,300= 15%"},  // 37
    {"    34,001-82,150= 28%    *      20,351-49,300=28%    *    27,301-70,450= 28%"},  // 38
    {"    82,150 +=..... 31%    *      49,300+=..... 31%    *    70,450 +=....  31%"},  // 39
    {underscore_line},  // 40
    {"(Add in State Bracket, if appropriate)"},  // 41
    {""},  // 42
    {""},  // 43
    question("     F (3) Your assumed Marginal Tax Rate:............. ________ %      ",  // 44
             &QuestionnaireValues::tax_bracket, "##.#%"),
    {dotted_line},  // 45
    {""},  // 46
    {"GENERAL INFORMATION"},  // 47
    {"-------------------"},  // 48
    {""},  // 49
    question("     H (1)   What is your current age? ................ ________      ",  // 50
             &QuestionnaireValues::current_age, "###"),
    {""},  // 51
    question("     H (2)   At what age do you wish to retire? ....... ________      ",  // 52
             &QuestionnaireValues::retirement_age, "###"),
    {""},  // 53
    {dotted_line},  // 54
    {""},  // 55
    {""},  // 56
    {""},  // 57
    {""},  // 58
    {"                                    Page 1"},  // 59
    {""},  // 60
    {""},  // 61
};

// The data-noted underline of the heading is 80 characters long: the printer
// ends that line by itself after the 80th character, and the line end that
// follows adds an empty line, so the data-noted page 2 is one line longer.
constexpr PageLine page_2[] = {
    {"RETIREMENT PLANNING QUESTIONNAIRE CONTINUED",  // 1
     "RETIREMENT PLANNING QUESTIONNAIRE CONTINUED                 PROPOSED    CURRENT"},
    {"-------------------------------------------",  // 2
     "-------------------------------------------               ------------ ---------"},
    {"Enter the information below regarding your retirement plans.  We assume that"},  // 3
    {"your spouse will retire at the same time as you do, therefore, income desired"},  // 4
    {"should be based on your combined needs.  State your income needs in TODAY'S"},  // 5
    {"DOLLARS since we will automatically adjust for your assumed inflation rate."},  // 6
    {"In the absence of any preference, assume an income need in retirement equal"},  // 7
    {"to 60 percent of TOTAL current income."},  // 8
    {""},  // 9
    {" H (3)   How much income PER MONTH, IN TODAY'S DOLLARS,"},  // 10
    {"            would you like to have to live comfortably in"},  // 11
    question("            your retirement years:........................ $ _________ ",  // 12
             &QuestionnaireValues::desired_income, "$###,###"),
    {"     (This figure does not account for any inflation during retirement. As"},  // 13
    {"      a suggestion, you have the option to use an average figure for the"},  // 14
    {"      amount and a future amount say at age 85. To do this input the age"},  // 15
    {"      at which you want the average based.)"},  // 16
    question(" Optional FUTURE age to use with RETIREMENT AGE for Average:.  _____     ",  // 17
             &QuestionnaireValues::average_to_age, "####"),
    {dotted_line},  // 18
    question(" H (4)   Monthly Social Security Income Benefits:......... $ _________ ",  // 19
             &QuestionnaireValues::social_security_base, "$###,###"),
    {"     (NOTE: Table Amounts of Monthly Benefits are Approximate Amounts in"},  // 20
    {"            TODAYS Dollars. If you want to show an amount increased by a"},  // 21
    {"            percentage per year until retirement, enter that percentage.)"},  // 22
    question(" Estimated Yearly Increase in Benefits:..................      ____%     ",  // 23
             &QuestionnaireValues::social_security_increase, "##.##%"),
    {short_underscore_line},  // 24
    {"           Monthly benefit @ 65 -  Worker  +  Spouse  =  Both"},  // 25
    {"           --------------------    ------     ------     ------"},  // 26
    {"                  MAXIMUM ........ $  944  +  $  472   = $ 1416"},  // 27
    {"                  AVERAGE ........ $  753  +  $  376   = $ 1129"},  // 28
    {"                  MINIMUM ........ $  562  +  $  281   = $  843"},  // 29
    {"(Actual amounts require complex analysis, these amounts are in general only)"},  // 30
    {short_underscore_line},  // 31
    {""},  // 32
    question(" H (5)   Monthly Retirement Benefits from Other Sources .. $ _________ ",  // 33
             &QuestionnaireValues::other_benefits_base, "$###,###"),
    {"         (Annuity, Employer benefits, etc.)"},  // 34
    question("         Estimated Yearly PerCent Increase in Benefits:......  ____%     ",  // 35
             &QuestionnaireValues::other_benefits_increase, "##.##%"),
    {"         (Between Now and Time of Retirement)"},  // 36
    {" H (5A)  CURRENT Cash & Investments set aside for Retirement"},  // 37
    question("         (In addition to IRA/Keogh & Pension Accounts):... $ _________ ",  // 38
             &QuestionnaireValues::cash_investments, "$###,###"),
    {""},  // 39
    question(" H (6)   Yearly Additions to Retirement Fund:............. $ _________ ",  // 40
             &QuestionnaireValues::yearly_savings, "$###,###"),
    {"         (In ADDITION to IRA/Keogh/Pension/Annuities)"},  // 41
    question(" D (12A) CURRENT Balance in IRA/Keogh & Annuities:........ $ _________ ",  // 42
             &QuestionnaireValues::ira_balance, "$###,###"),
    {""},  // 43
    question(" H (7)   Yearly Additions to IRA/Keogh & Annuities:....... $ _________ ",  // 44
             &QuestionnaireValues::ira_yearly_addition, "$###,###"),
    {""},  // 45
    question(" H (8)   Current growth/yield on your IRA/Keogh/Annuities:...  ____%     ",  // 46
             &QuestionnaireValues::ira_yield, "##.##%"),
    {"         (In the absence of a preference, suggest using 10%)"},  // 47
    question(" D (12B) CURRENT Balance in Pension Accounts:............. $ _________ ",  // 48
             &QuestionnaireValues::pension_balance, "$###,###"),
    {""},  // 49
    question(" H (9)   Yearly Additions to Pension Accounts:............ $ _________ ",  // 50
             &QuestionnaireValues::pension_yearly_contribution, "$###,###"),
    {""},  // 51
    question(" H (10)  Current growth/yield on your Pension Account(s):....  ____%     ",  // 52
             &QuestionnaireValues::pension_yield, "##.##%"),
    {"         (In the absence of a preference, suggest using 10%)"},  // 53
    question(" H (11)  Sale of assets at Retirement (home, business, etc)$ _________ ",  // 54
             &QuestionnaireValues::sale_of_assets, "$###,###"),
    {"         (Use Estimated Net Proceeds at Retirement time)"},  // 55
    {dotted_line},  // 56
    {""},  // 57
    {""},  // 58
    {"                                    Page 2"},  // 59
    {""},  // 60
    {""},  // 61
};

// Each page must have exactly 61 entries, counting the empty ones at the foot. Removing a single
// {""} leaves 60 and stops the build, while replacing one line by another passes. The check covers
// entries and not paper lines: page 2 with data noted takes 62 lines from its 61 entries, because
// its 80-character underline adds one. It also does not look at the line numbers in the comments,
// which must be renumbered by hand when an entry moves.
static_assert(std::size(page_1) == 61 && std::size(page_2) == 61);

}  // namespace

// The span refers to the constexpr table itself, with its length of 61, so it stays valid for the
// whole run and can be asked for repeatedly at no cost. The table is private to this file, and
// callers can read the entries through the const element type but not change them. Five of its
// entries are questions: F (1) to F (3), then H (1) and H (2).
std::span<const PageLine> questionnaire_page_1() { return page_1; }
// Continues the numbering where page 1 stops, from H (3) to H (11), and holds the other 15
// questions. Code that counts lines on the paper cannot rely on the size of this span alone, given
// the added line of the form with data noted.
std::span<const PageLine> questionnaire_page_2() { return page_2; }
