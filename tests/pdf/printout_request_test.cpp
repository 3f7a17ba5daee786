// retplan-pdf reads what the module writes, and refuses anything else with
// the line it stopped at.
#include <gtest/gtest.h>

#include "flow/printout_copy.hpp"
#include "pdf/printout_request.hpp"

namespace {

TEST(PrintoutRequest, ReadsBackWhatTheModuleWrites) {
  Printout printout{PrintoutKind::illustration, true, {}, {"LINE 1\r\n\r\nend\r\npage 3\r\n", ""}, {}};
  printout.columns.push_back({"CURRENT", {{"required", 7739.84f, "$7,740"}, {"to_fund", 148, "$148"}}, {}});
  printout.columns.push_back({"PROPOSED",
                              {{"capital", 1e9f, "$%1,000,000,000"}},
                              {{59, {7000.5f, 4000, 3000.5f, 553855.75f, 400000, 60000}}, {60, {1, 2, 3, 4, 5, 6}}}});
  printout.names = {"M\xc3\xbcLLER, ANNA", "NORTH STAR PLANNING", "B. ADVISER", "Figures are not a promise."};
  const pdf::ReadRequest read = pdf::read_printout_request(printout_copy_request(printout));
  ASSERT_TRUE(read.request) << read.fault;
  const pdf::PrintoutRequest& request = *read.request;
  EXPECT_EQ(request.kind, pdf::PrintoutKind::illustration);
  EXPECT_TRUE(request.sample);
  // The page bytes are taken whole, whatever lines they hold.
  EXPECT_EQ(request.pages, (std::vector<std::string>{"LINE 1\r\n\r\nend\r\npage 3\r\n", ""}));
  ASSERT_EQ(request.columns.size(), 2u);
  EXPECT_EQ(request.columns[0].name, "CURRENT");
  ASSERT_EQ(request.columns[0].figures.size(), 2u);
  EXPECT_EQ(request.columns[0].figures[0].key, "required");
  EXPECT_EQ(float(request.columns[0].figures[0].value), 7739.84f);
  EXPECT_EQ(request.columns[0].figures[0].text, "$7,740");
  ASSERT_NE(request.columns[1].find("capital"), nullptr);
  EXPECT_EQ(request.columns[1].find("capital")->text, "$%1,000,000,000");
  EXPECT_EQ(request.columns[1].find("required"), nullptr);
  EXPECT_TRUE(request.columns[0].what_if.empty());
  ASSERT_EQ(request.columns[1].what_if.size(), 2u);
  EXPECT_EQ(request.columns[1].what_if[0].age, 59);
  EXPECT_EQ(request.columns[1].what_if[0].values,
            (std::array<double, 6>{7000.5, 4000, 3000.5, 553855.75, 400000, 60000}));
  EXPECT_EQ(request.columns[1].what_if[1].age, 60);
  EXPECT_EQ(request.client, "M\xc3\xbcLLER, ANNA");
  EXPECT_EQ(request.firm, "NORTH STAR PLANNING");
  EXPECT_EQ(request.adviser, "B. ADVISER");
  EXPECT_EQ(request.notice, "Figures are not a promise.");

  const pdf::ReadRequest questionnaire =
      pdf::read_printout_request(printout_copy_request({PrintoutKind::questionnaire, false, {}, {"A\r\n", "B\r\n"}, {}}));
  ASSERT_TRUE(questionnaire.request) << questionnaire.fault;
  EXPECT_EQ(questionnaire.request->kind, pdf::PrintoutKind::questionnaire);
  EXPECT_FALSE(questionnaire.request->sample);
  EXPECT_EQ(questionnaire.request->pages.size(), 2u);
}

TEST(PrintoutRequest, ReadsAReviewsRows) {
  const pdf::ReadRequest read = pdf::read_printout_request(
      "retplan-pdf printout 1\nkind REVIEW\nbook clients\nassumptions EACH CLIENT'S OWN\n"
      "summary 2 clients reviewed\nrow C-P 65 300.25 51820 9100.75 1200 -300.25 Doe,  Jane Q.\n"
      "unread damaged\tRET2.DAT IS SHORT\nend\n");
  ASSERT_TRUE(read.request) << read.fault;
  const pdf::PrintoutRequest& r = *read.request;
  EXPECT_EQ(r.kind, PrintoutKind::review);
  EXPECT_EQ(r.book, "clients");
  EXPECT_EQ(r.assumptions, "EACH CLIENT'S OWN");
  EXPECT_EQ(r.summary, "2 clients reviewed");
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].name, "Doe,  Jane Q.");
  EXPECT_TRUE(r.rows[0].read);
  EXPECT_TRUE(r.rows[0].compare_mode);
  const double figures[] = {r.rows[0].retirement_age, r.rows[0].to_fund, r.rows[0].capital,
                            r.rows[0].lump_sum,       r.rows[0].deposit, r.rows[0].net};
  const double expected[] = {65, 300.25, 51820, 9100.75, 1200, -300.25};
  for (std::size_t i = 0; i < std::size(figures); ++i) EXPECT_EQ(figures[i], expected[i]) << i;
  EXPECT_EQ(r.rows[1].name, "damaged");
  EXPECT_FALSE(r.rows[1].read);
  EXPECT_EQ(r.rows[1].reason, "RET2.DAT IS SHORT");
  // A book of no clients is a review too.
  EXPECT_TRUE(pdf::read_printout_request("retplan-pdf printout 1\nkind REVIEW\nsummary 0 clients reviewed\nend\n").request);
}

TEST(PrintoutRequest, RefusesWhatIsNotOneWithTheReason) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "not a printout request"},
      {"retplan-pdf printout 2\nkind ILLUSTRATION\npage 0\nend\n", "not a printout request"},
      {"retplan-pdf printout 1\nkind LETTER\n", "line 2: unknown kind 'LETTER'"},
      {"retplan-pdf printout 1\nkind ILLUSTRATION\ncolour red\n", "line 3: unknown entry 'colour'"},
      {"retplan-pdf printout 1\nkind ILLUSTRATION\nsample yes\n", "line 3: sample is 0 or 1"},
      {"retplan-pdf printout 1\nfigure required 1 $1\n", "line 2: a figure before any column"},
      {"retplan-pdf printout 1\ncolumn CURRENT\nfigure required nan $1\n", "line 3: a figure is a key, a value and its text"},
      {"retplan-pdf printout 1\ncolumn CURRENT\nfigure required 1\n", "line 3: a figure is a key, a value and its text"},
      {"retplan-pdf printout 1\nkind QUESTIONNAIRE\npage 10\nshort\n", "line 3: the page is cut short"},
      {"retplan-pdf printout 1\nkind QUESTIONNAIRE\npage -1\n", "line 3: a page needs its byte count"},
      {"retplan-pdf printout 1\nkind QUESTIONNAIRE\npage 2\nA\n", "the request has no end line"},
      {"retplan-pdf printout 1\nkind QUESTIONNAIRE\nend\n", "no page given"},
      {"retplan-pdf printout 1\npage 0\nend\n", "no kind given"},
      {"retplan-pdf printout 1\nkind QUESTIONNAIRE\npage 0\nend\nmore", "line 4: bytes after the end"},
      {"retplan-pdf printout 1\ncolumn CURRENT\nfigure colour 1 $1\n", "line 3: unknown figure 'colour'"},
      {"retplan-pdf printout 1\nwhatif 60 1 2 3 4 5 6\n", "line 2: a what-if row before any column"},
      {"retplan-pdf printout 1\ncolumn CURRENT\nwhatif 60 1 2 3 4 5\n", "line 3: a what-if row is an age and 6 values"},
      {"retplan-pdf printout 1\ncolumn CURRENT\nwhatif 60 1 2 3 4 5 6 7\n", "line 3: a what-if row is an age and 6 values"},
      {"retplan-pdf printout 1\ncolumn CURRENT\nwhatif 60 1 2 3 4 5 1e39\n", "line 3: a what-if row is an age and 6 values"},
      {"retplan-pdf printout 1\ncolumn CURRENT\nwhatif 60 1 2 3 nan 5 6\n", "line 3: a what-if row is an age and 6 values"},
      {"retplan-pdf printout 1\nclient \n", "line 2: a name that is not plain UTF-8 text"},
      {"retplan-pdf printout 1\ncolumn CURRENT\ncolumn PROPOSED\ncolumn CHANGE\n", "line 4: more than two columns"},
      {"retplan-pdf printout 1\ncolumn " + std::string(17, 'C') + "\n", "line 2: a column's name too long"},
      {"retplan-pdf printout 1\ncolumn CURRENT\nfigure required 1 $" + std::string(40, '1') + "\n",
       "line 3: a figure's text too long"},
      {"retplan-pdf printout 1\nfirm ACME\x1b[0m\n", "line 2: a name that is not plain UTF-8 text"},
      {"retplan-pdf printout 1\nadviser \xff\n", "line 2: a name that is not plain UTF-8 text"},
      {"retplan-pdf printout 1\nnotice " + std::string(201, 'x') + "\n", "line 2: a name that is not plain UTF-8 text"},
      // A review's.
      {"retplan-pdf printout 1\nkind REVIEW\nrow ALL 65 1 2 3 4 5 JANE\n", "line 3: a row's mode is CUR or C-P"},
      {"retplan-pdf printout 1\nkind REVIEW\nrow CUR 65 1 2 3 4 JANE\n", "line 3: a row is a mode, six figures and a name"},
      {"retplan-pdf printout 1\nkind REVIEW\nrow CUR 65 1 2 3 4 inf JANE\n", "line 3: a row is a mode, six figures and a name"},
      {"retplan-pdf printout 1\nkind REVIEW\nrow CUR 65 1 2 3 4 5\n", "line 3: a row's name or reason that is not plain UTF-8 text"},
      {"retplan-pdf printout 1\nkind REVIEW\nrow CUR 65 1 2 3 4 5 \x1b[2J\n",
       "line 3: a row's name or reason that is not plain UTF-8 text"},
      {"retplan-pdf printout 1\nkind REVIEW\nunread \tSHORT\n", "line 3: a row's name or reason that is not plain UTF-8 text"},
      {"retplan-pdf printout 1\nkind REVIEW\nunread A\tB\tC\n", "line 3: a row's name or reason that is not plain UTF-8 text"},
      {"retplan-pdf printout 1\nkind REVIEW\nsummary \xff\n", "line 3: a review's text that is not plain UTF-8 text"},
      {"retplan-pdf printout 1\nkind REVIEW\npage 2\nA\nend\n", "a review has rows, not pages or columns"},
      {"retplan-pdf printout 1\nkind QUESTIONNAIRE\nrow CUR 65 1 2 3 4 5 JANE\npage 2\nA\nend\n",
       "rows and a summary are a review's"},
  };
  for (const auto& [bytes, fault] : cases) {
    const pdf::ReadRequest read = pdf::read_printout_request(bytes);
    EXPECT_FALSE(read.request) << bytes;
    EXPECT_EQ(read.fault, fault) << bytes;
  }
}

}  // namespace
