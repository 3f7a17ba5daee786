// The chart laid out: every label in a place of its own, clear of every
// line and of every bar but the one it names, and each box as tall as the
// amount its label says, for columns of every kind.
#include <gtest/gtest.h>

#include <memory>

#include "pdf/chart_layout.hpp"
#include "pdf/figures_table.hpp"
#include "pdf/fonts.hpp"
#include "pdf/glance_chart.hpp"
#include "chart_columns.hpp"

namespace {

using pdf::ChartColumn;

struct Amounts {
  double required, social_security, other, pension, ira, cash, to_fund;
};

// The funding figures below the chart follow from the amount to fund.
ChartColumn column(const std::string& name, const Amounts& a) {
  return chart_columns::chart_column(name, {a.required, a.social_security, a.other, a.pension, a.ira, a.cash,
                                            a.to_fund, a.to_fund * 185, a.to_fund * 120, a.to_fund * 20});
}

struct LayoutCase {
  std::string name;
  std::vector<ChartColumn> columns;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.name; }

const std::vector<LayoutCase>& layout_cases() {
  static const std::vector<LayoutCase> cases = {
      {"the sample's small shortfall", {column("CURRENT", {7739, 1548, 563, 3099, 617, 1840, 72})}},
      {"a shortfall of $148 and a surplus",
       {column("CURRENT", {7739, 1548, 563, 3083, 596, 1801, 148}),
        column("PROPOSED", {7739, 1548, 563, 5083, 596, 1801, 0})}},
      {"two dollars a month", {column("CURRENT", {2.2, 1.4, 0.4, 0, 0, 0, 0.4})}},
      {"a million a month", {column("CURRENT", {1407997.7, 12664, 563, 3099, 617, 1840, 1389214.7})}},
      {"large amounts side by side",
       {column("CURRENT", {14079977, 16310, 563, 3099, 617, 1840, 14057548}),
        column("PROPOSED", {14079977, 16310, 563, 3099, 617, 1840, 14057548})}},
      {"a negative benefit", {column("CURRENT", {7739, -696, 563, 3099, 617, 1840, 2316})}},
      {"small pieces at both ends",
       {column("CURRENT", {9000, 1500, 40, 3000, 120, 60, 4280}), column("PROPOSED", {9000, 1500, 40, 7000, 30, 2100, 0})}},
  };
  return cases;
}

class ChartLayout : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(fonts_.fault, "");
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10));
    cr_.reset(cairo_create(surface_.get()));
  }

  pdf::ChartDrawing lay_out(const std::vector<ChartColumn>& columns) {
    pdf::PrintoutRequest request;
    request.columns = columns;
    cairo_t* cr = cr_.get();
    const pdf::Fonts& fonts = fonts_.fonts;
    return pdf::lay_out_chart(request, [cr, &fonts](pdf::Face face, double size, const std::string& text) {
      cairo_set_font_face(cr, face == pdf::Face::bold ? fonts.bold : fonts.sans);
      cairo_set_font_size(cr, size);
      cairo_text_extents_t extents{};
      cairo_text_extents(cr, text.c_str(), &extents);
      return extents.x_advance;
    });
  }

 private:
  struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  struct ContextRelease {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
  };
  const pdf::LoadedFonts fonts_ = pdf::load_fonts("");
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface_;
  std::unique_ptr<cairo_t, ContextRelease> cr_;
};

std::string where(const pdf::Label& label) {
  return "'" + label.text + "' at " + std::to_string(label.box.left) + "," + std::to_string(label.box.top);
}

TEST_P(ChartLayout, NoLabelCrossesALineABarOrAnotherLabel) {
  const pdf::ChartDrawing drawing = lay_out(GetParam().columns);
  ASSERT_FALSE(drawing.labels.empty());
  for (std::size_t i = 0; i < drawing.labels.size(); ++i) {
    const pdf::Label& label = drawing.labels[i];
    for (std::size_t j = i + 1; j < drawing.labels.size(); ++j) {
      EXPECT_FALSE(pdf::overlap(label.box, drawing.labels[j].box)) << where(label) << " over " << where(drawing.labels[j]);
    }
    for (const pdf::Segment& line : drawing.lines) {
      EXPECT_FALSE(pdf::crosses(line, label.box))
          << where(label) << " crossed by a line from " << line.x0 << "," << line.y0 << " to " << line.x1 << "," << line.y1;
    }
    for (std::size_t f = 0; f < drawing.fills.size(); ++f) {
      const pdf::Box& fill = drawing.fills[f].box;
      if (!pdf::overlap(fill, label.box)) continue;
      EXPECT_EQ(int(f), label.inside) << where(label) << " on a bar it does not name";
      EXPECT_TRUE(pdf::holds(fill, label.box)) << where(label) << " across the edge of its bar";
    }
  }
}

// Every box is as tall as the amount its label names: the pieces of the
// income bar, and the shortfall, on the scale of the required bar.
TEST_P(ChartLayout, EveryBoxAgreesWithItsLabel) {
  const pdf::ChartDrawing drawing = lay_out(GetParam().columns);
  // The required bars are the darkest fills, from the axis up.
  std::vector<pdf::Fill> required, shortfalls;
  for (const pdf::Fill& fill : drawing.fills) {
    if (fill.colour.r == pdf::required_colour.r && fill.colour.g == pdf::required_colour.g) required.push_back(fill);
    if (fill.style == pdf::FillStyle::shortfall) shortfalls.push_back(fill);
  }
  std::size_t short_columns = 0;
  for (const ChartColumn& c : GetParam().columns) short_columns += pdf::value_of(c, pdf::figure_key::to_fund) > 0 ? 1 : 0;
  ASSERT_EQ(shortfalls.size(), short_columns);
  ASSERT_EQ(required.size(), GetParam().columns.size());
  std::size_t shortfall = 0;
  for (std::size_t i = 0; i < GetParam().columns.size(); ++i) {
    const ChartColumn& c = GetParam().columns[i];
    const double to_fund = pdf::value_of(c, pdf::figure_key::to_fund);
    const pdf::Box* box = to_fund > 0 ? &shortfalls[shortfall++].box : nullptr;
    // The required bar, from the axis up to the income required; where the
    // shortfall stands on it, the two together.
    const bool on_required = box != nullptr && box->left == required[i].box.left;
    const double top = on_required ? box->top : required[i].box.top;
    const double points_per_dollar = (required[i].box.bottom - top) / pdf::value_of(c, pdf::figure_key::required);
    if (box == nullptr) continue;
    EXPECT_NEAR((box->bottom - box->top) / points_per_dollar, to_fund, to_fund * 0.002 + 0.01) << c.name;
    // It reaches the income required, from the income's total.
    EXPECT_NEAR(on_required ? box->bottom : box->top, required[i].box.top, 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Columns, ChartLayout, ::testing::ValuesIn(layout_cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                           std::string name;
                           for (char ch : param.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(ChartGrid, StepsOfOneTwoOrFiveDollarsTimesAPowerOfTen) {
  const std::pair<double, double> cases[] = {
      {0, 1}, {4.9e-324, 1}, {3, 1}, {5, 1}, {13.5, 5}, {12.5, 5}, {2.6, 1}, {27, 10}, {98, 20}, {7739 * 1.08, 2000},
      {14079977 * 1.08, 5000000}, {3.4e38 * 1.08, 1e38}, {1.7e308, 5e307},
  };
  for (const auto& [highest, step] : cases) {
    SCOPED_TRACE(highest);
    EXPECT_DOUBLE_EQ(pdf::grid_step(highest), step);
  }
}

// The note under the table stands where the whole dollars shown do not
// add up, and only there.
TEST(RoundingNote, WhereTheDollarsShownDoNotAddUp) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string_view, std::string>> texts;
    bool shows;
  };
  const Case cases[] = {
      {"sources add to the total and the shortfall closes the gap",
       {{"required", "$7,739"}, {"social_security", "$1,548"}, {"other", "$563"}, {"pension", "$3,099"},
        {"ira", "$617"}, {"cash", "$1,840"}, {"total", "$7,667"}, {"to_fund", "$72"}},
       false},
      {"sources a dollar over the total",
       {{"required", "$7,739"}, {"social_security", "$1,548"}, {"other", "$563"}, {"pension", "$3,083"},
        {"ira", "$596"}, {"cash", "$1,802"}, {"total", "$7,591"}, {"to_fund", "$148"}},
       true},
      {"the shortfall a dollar off the gap",
       {{"required", "$7,739"}, {"social_security", "$1,548"}, {"other", "$563"}, {"pension", "$3,099"},
        {"ira", "$617"}, {"cash", "$1,840"}, {"total", "$7,667"}, {"to_fund", "$73"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartColumn column{"CURRENT", {}, {}};
    column.figures.push_back({"age", 62, "62"});
    for (const auto& [key, text] : c.texts) {
      std::string digits = text.substr(1);
      std::erase(digits, ',');
      column.figures.push_back({std::string(key), std::stod(digits), text});
    }
    EXPECT_EQ(pdf::rounding_shows(column), c.shows);
  }
}

}  // namespace
