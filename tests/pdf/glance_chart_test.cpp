// The illustration's chart page as a client reads it: every amount legible
// (small pieces of a bar labelled beside it, labels in a colour that stands
// out on their fill), red only for a real shortfall, and the time it was
// printed in its foot.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pdf/fonts.hpp"
#include "pdf/glance_chart.hpp"
#include "pdf/printout_document.hpp"
#include "chart_columns.hpp"
#include "pdf_reading.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace pdf_reading;

using chart_columns::dollars;

// The sources stand in the order in which the income bar stacks them, from the bottom up. The
// amount to fund is given separately and not worked out from the others, so a test can set it on
// its own.
struct Amounts {
  long required, social_security, other, pension, ira, cash, to_fund, capital;
};

// Whole dollars; the lump sum and the deposit follow from the capital.
pdf::ChartColumn column(const std::string& name, const Amounts& a) {
  pdf::ChartColumn column = chart_columns::chart_column(
      name, {double(a.required), double(a.social_security), double(a.other), double(a.pension), double(a.ira),
             double(a.cash), double(a.to_fund), double(a.capital), double(a.capital / 2), double(a.capital / 12)});
  column.figures.push_back({std::string(pdf::figure_key::rate), 6, "6.50%"});
  return column;
}

// CURRENT falls short and has three small pieces in its stack (one at the
// bottom, two together at the top); PROPOSED has more than it needs, with
// two small pieces apart.
pdf::PrintoutRequest small_pieces_and_a_surplus() {
  pdf::PrintoutRequest request;
  request.kind = pdf::PrintoutKind::illustration;
  request.columns.push_back(column("CURRENT", {9000, 1500, 40, 3000, 120, 60, 4280, 600000}));
  request.columns.push_back(column("PROPOSED", {9000, 1500, 40, 7000, 30, 2100, 0, 0}));
  // One ordinary page comes before the chart, which is why the tests read page 2.
  request.pages.push_back("PAGE\r\n");
  return request;
}

// The copy of the request, made at 15:30 on 2026-12-21, in `file`.
void write_copy(const pdf::PrintoutRequest& request, const fs::path& file) {
  const pdf::LoadedFonts loaded = pdf::load_fonts("");
  ASSERT_EQ(loaded.fault, "");
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  std::string fault;
  const bool written = pdf::write_printout_document(request, loaded.fonts, "2026-12-21-1530", fd, fault);
  ::close(fd);
  ASSERT_TRUE(written) << fault;
}

// The page in colour at one pixel to the point.
struct Picture {
  // The pixels run row by row from the top left with three bytes each, so the pixel at x, y starts
  // at (y * width + x) * 3. A width of 0 means that there is no picture.
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  // Pixels in the box that are plainly red: the shortfall's colour, or a
  // tint of it, and not the grey or dark ink of other text.
  int red_pixels(const Word& box) const {
    // The box is widened to whole pixels: edges at 10.6 and 14.2 cover columns 10 to 14. It is
    // clipped at the right and bottom of the page, so it must not start left of or above it. Red
    // has to lead both other channels by more than 60: 200, 30, 40 counts, and so does the pale
    // 240, 170, 170 at the edge of a letter, while an even grey never does.
    int red = 0;
    for (int y = int(box.top); y < int(box.bottom) + 1 && y < height; ++y) {
      for (int x = int(box.left); x < int(box.right) + 1 && x < width; ++x) {
        const unsigned char* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
        red += p[0] > 120 && p[0] > p[1] + 60 && p[0] > p[2] + 60 ? 1 : 0;
      }
    }
    return red;
  }
  // Counts dark pixels of whatever hue, those whose channels add up to less than 450. A strong red
  // of 200, 30, 40 adds up to 270 and counts; white, at 765, does not.
  int inked_pixels(const Word& box) const {
    int inked = 0;
    for (int y = int(box.top); y < int(box.bottom) + 1 && y < height; ++y) {
      for (int x = int(box.left); x < int(box.right) + 1 && x < width; ++x) {
        const unsigned char* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
        inked += p[0] + p[1] + p[2] < 450 ? 1 : 0;
      }
    }
    return inked;
  }
};

Picture picture_of(const fs::path& file, int page) {
  const std::string n = std::to_string(page);
  const fs::path stem = fs::current_path() / ("picture-" + n);
  // At 72 dots to the inch a pixel is exactly one point, so word boxes need no scaling. With
  // -singlefile the tool adds no page number to the name, and the image is found at the stem plus
  // .ppm.
  run_tool("pdftoppm -r 72 -singlefile -f " + n + " -l " + n + " " + quoted(file.string()) + " " + quoted(stem.string()));
  Picture picture;
  std::FILE* image = std::fopen((stem.string() + ".ppm").c_str(), "rb");
  // A missing image gives the empty picture, which the caller detects by its width of 0.
  if (image == nullptr) return picture;
  int most = 0;
  if (std::fscanf(image, "P6 %d %d %d", &picture.width, &picture.height, &most) == 3 && picture.width > 0 &&
      picture.height > 0) {
    // Exactly one whitespace byte separates the header from the pixels. A trailing space in the
    // scanf format would skip further bytes as well whenever the first pixels happened to have the
    // value of a whitespace character.
    std::fgetc(image);
    picture.rgb.resize(std::size_t(picture.width) * std::size_t(picture.height) * 3);
    picture.rgb.resize(std::fread(picture.rgb.data(), 1, picture.rgb.size(), image));
  }
  std::fclose(image);
  return picture;
}

TEST(GlanceChartPage, TheWholePageReadsBackWithTheTimeItWasPrinted) {
  ScratchDir dir;
  write_copy(small_pieces_and_a_surplus(), "chart.pdf");
  std::string text = run_tool("pdftotext -layout -f 2 -l 2 chart.pdf -").output;
  std::erase(text, '\f');  // pdftotext ends each page with a form feed
  const Lines page = trimmed_both_ends(split_lines(text));
  const Lines expected = {
      "                       PERSONAL RETIREMENT ANALYSIS",
      "                                                       THE PLAN AT A GLANCE",
      "",
      "                                                                                                           Date 2026-12-21 15:30",
      "",
      "                  Monthly income required at retirement against the income from each source",
      "      Required        Social Security       Other benefits        Pension        IRA/Keogh        Cash & investments          Shortfall",
      "",
      "",
      "",
      "    $15,000",
      "",
      "",
      "",
      "",
      "                                                                                                                $10,670",
      "    $10,000                    $9,000            total $4,720                                 $9,000               $2,100         surplus $1,670",
      "                                                                                                                                  $30",
      "",
      "                                                     short",
      "                                                   $4,280",
      "                                                                  $60",
      "     $5,000                                                                                                        $7,000",
      "                                                                  $120",
      "",
      "                                                    $3,000",
      "",
      "                                                                  $40                                                             $40",
      "                                                    $1,500                                                         $1,500",
      "          $0",
      "                                required           income                                      required            income",
      "",
      "                                      CURRENT                                                       PROPOSED",
      "                         retirement at age 62, years to go: 7                            retirement at age 62, years to go: 7",
      "                              Short $4,280 a month                                       A surplus of $1,670 a month",
      "                             Capital needed $600,000",
      "                           $300,000 now, or $50,000 a year",
      "",
      "    FIGURES OF THE ILLUSTRATION                                                              CURRENT                     PROPOSED",
      "     Monthly income required                                                                   $9,000                       $9,000",
      "     Earnings on cash & investments                                                               $60                       $2,100",
      "     Earnings on IRA/Keogh & annuities                                                          $120                           $30",
      "     Earnings on pension accounts                                                              $3,000                       $7,000",
      "     Social Security benefits                                                                  $1,500                       $1,500",
      "     Other retirement benefits                                                                    $40                          $40",
      "     Total monthly income                                                                     $4,720                      $10,670",
      "     Monthly income to fund                                                                   $4,280                            $0",
      "",
      "     Capital needed at retirement                                                          $600,000                                  $0",
      "     Funded by a lump sum now of                                                            $300,000                                 $0",
      "     or by a yearly deposit of                                                               $50,000                                 $0",
      "     Investment rate used                                                                      6.50%                              6.50%",
      "    Monthly amounts at retirement, in future dollars, as printed on the illustration.",
      "",
      "     ASSUMPTIONS USED",
      "     Age now                                                                                          -                                -",
      "     Age at retirement                                                                              62                               62",
      "     Monthly income desired, in today's dollars                                                       -                                -",
      "     Inflation a year                                                                                 -                                -",
      "     Yield before tax                                                                                 -                                -",
      "     Tax bracket                                                                                      -                                -",
      "     After-tax rate of return                                                                    6.50%                            6.50%",
      "",
      "    This is a hypothetical illustration, not a guarantee of future results: actual returns, inflation and benefits will differ.",
      "",
      "",
      "",
      "",
      "Printed 2026-12-21 15:30                                                                                                           Page 2 of 2",
  };
  EXPECT_EQ(page, expected);
}

// No amount stands on another or over a neighbour's text: every word of
// the page has a box of its own.
TEST(GlanceChartPage, SmallPiecesAreLabelledBesideTheBarWithoutOverlap) {
  ScratchDir dir;
  write_copy(small_pieces_and_a_surplus(), "chart.pdf");
  const std::vector<Word> words = words_of("chart.pdf", 2);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words_on_each_other(words), std::vector<std::string>{});
  // Each small piece's amount is there, once per column it stands in,
  // above the table (which starts at the line "FIGURES").
  double table_top = 0;
  for (const Word& word : words) {
    if (word.text == "FIGURES") table_top = word.top;
  }
  ASSERT_GT(table_top, 0);
  const auto count_on_chart = [&](const std::string& text) {
    int count = 0;
    for (const Word& word : words) count += word.text == text && word.bottom < table_top ? 1 : 0;
    return count;
  };
  EXPECT_EQ(count_on_chart("$40"), 2);
  EXPECT_EQ(count_on_chart("$120"), 1);
  EXPECT_EQ(count_on_chart("$60"), 1);
  EXPECT_EQ(count_on_chart("$30"), 1);
}

// Only a column that falls short shows its income to fund in red; the
// row's label is red when either column does.
TEST(GlanceChartPage, OnlyARealShortfallIsRed) {
  const struct {
    std::string name;
    long current_to_fund, proposed_to_fund;
    bool current_red, proposed_red, label_red;
  } cases[] = {
      {"short, then covered", 4280, 0, true, false, true},
      {"covered, then short", 0, 4280, false, true, true},
      {"both covered", 0, 0, false, false, false},
      {"a surplus shown below nothing", -148, 0, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    pdf::PrintoutRequest request;
    request.columns.push_back(column("CURRENT", {9000, 1500, 40, 3000, 120, 60, c.current_to_fund, 600000}));
    request.columns.push_back(column("PROPOSED", {9000, 1500, 40, 7000, 30, 2100, c.proposed_to_fund, 0}));
    request.pages.push_back("PAGE\r\n");
    write_copy(request, "chart.pdf");
    const std::vector<Word> words = words_of("chart.pdf", 2);
    const Picture picture = picture_of("chart.pdf", 2);
    ASSERT_GT(picture.width, 0);
    // The row of "Monthly income to fund": its label's last word, then the
    // two figures on its line.
    std::vector<Word> row;
    for (const Word& word : words) {
      if (word.text == "fund") row.push_back(word);
    }
    ASSERT_EQ(row.size(), 1u);
    for (const Word& word : words) {
      if (word.left > row[0].right && std::abs(word.top - row[0].top) < 2) row.push_back(word);
    }
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[1].text, dollars(double(c.current_to_fund)));
    EXPECT_EQ(row[2].text, dollars(double(c.proposed_to_fund)));
    const bool red[] = {c.label_red, c.current_red, c.proposed_red};
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(row[i].text);
      EXPECT_GT(picture.inked_pixels(row[i]), 3);
      if (red[i]) {
        EXPECT_GT(picture.red_pixels(row[i]), 3);
      } else {
        EXPECT_EQ(picture.red_pixels(row[i]), 0);
      }
    }
  }
}

// Amounts inside a piece of the income bar stand out on its fill: ink on
// the light fills (the yellow of IRA/Keogh among them), paper on the dark.
TEST(GlanceChartPage, EachPieceOfTheBarHasALabelColourThatReads) {
  for (const pdf::ChartSource& source : pdf::chart_sources) {
    SCOPED_TRACE(std::string(source.legend));
    const pdf::Colour label = pdf::label_colour_on(source.colour);
    // The scale runs from 1 for a colour on itself to 21 for black on white, as the last two
    // checks of this test confirm. A source given a new fill colour has to reach 4.5 with its
    // label too.
    EXPECT_GE(pdf::contrast(label, source.colour), 4.5);
  }
  // The components are compared exactly, which works because label_colour_on is expected to hand
  // back paper or ink unchanged.
  const auto is = [](pdf::Colour a, pdf::Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  const struct {
    std::string_view legend;
    bool paper;
  } expected[] = {{"Social Security", true},
                  {"Other benefits", false},
                  {"Pension", false},
                  {"IRA/Keogh", false},
                  {"Cash & investments", false}};
  // The loop below uses one index for both lists, so a difference in length has to stop the test
  // here, before it reads past the end of the shorter one. A source that is added or moved needs
  // the same change in this table.
  ASSERT_EQ(std::size(expected), pdf::chart_sources.size());
  for (std::size_t i = 0; i < pdf::chart_sources.size(); ++i) {
    EXPECT_EQ(pdf::chart_sources[i].legend, expected[i].legend);
    EXPECT_TRUE(is(pdf::label_colour_on(pdf::chart_sources[i].colour), expected[i].paper ? pdf::paper : pdf::ink))
        << expected[i].legend;
  }
  EXPECT_DOUBLE_EQ(pdf::contrast({0, 0, 0}, {1, 1, 1}), 21);
  EXPECT_DOUBLE_EQ(pdf::contrast(pdf::ink, pdf::ink), 1);
}

}  // namespace
