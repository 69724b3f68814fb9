// The revenue report on a small set of books: the totals by fund and source groups with the
// refunds taken off, for a budget kept at four and at three source digits, the detail blocks of
// a three-digit budget, and Esc while the totals print.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "programs/JRSUMS/jrsums.h"
#include "tests/jrsums/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::sums::Blanks;
using testing::sums::Cols;
using testing::sums::Pad;
using testing::sums::ReportLines;
using testing::sums::SameLines;
using testing::WriteAll;
using testing::WriteSettingsRecord;

// Sources 1230 and 1234 differ in the last digit alone, so they are what tells a budget kept at
// four source digits from one kept at three, where 1234 is cut to 1230. Sources 1110 and 1120
// differ in the tens and stay apart at both settings.
const RevenueAccountCode kPropertyTax{1, 1110};
const RevenueAccountCode kSalesTax{1, 1120};
const RevenueAccountCode kSummer{1, 1230};
const RevenueAccountCode kNight{1, 1234};
const RevenueAccountCode kStateAid{2, 3110};

// The books are the same for each test apart from the source digits, so a difference between the
// expected reports comes from that setting. The files must be on disk before the program runs.
void WriteBooks(std::int16_t sourceDigits) {
  using namespace testing::sums;
  // The first argument is the number of program digits, held at 3 here; the second is the one the
  // tests vary.
  WriteSettingsRecord(Settings(3, sourceDigits));
  WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND"), Fund(2, "FOOD SERVICE")});
  // The third amount of an account is September's and the first two belong to earlier months.
  // Property tax therefore has 1,000 this month and 500 + 0 + 1,000 = 1,500 to date, against an
  // estimate of 5,000. The summer account has neither estimate nor revenue, which brings out the
  // percent printed for a zero estimate.
  WriteAll<RevenueAccountRecord>(
      "REC.ACA", {RevAccount(kPropertyTax, 5000, {500, 0, 1000}), RevAccount(kSalesTax, 2000, {0, 0, 300}),
                  RevAccount(kSummer, 0, {0, 0, 0}), RevAccount(kNight, 100, {0, 0, 50}),
                  RevAccount(kStateAid, 800, {0, 0, 100})});
  // Each receipt equals the September amount of its account above; keep the two in step when
  // changing either, as the totals and the detail blocks are both checked.
  WriteAll<RevenueRecord>(
      "SEP.REA", {Received(kPropertyTax, "09-05-90", 2001, "TAX COLLECTOR", 1000),
                  Received(kSalesTax, "09-06-90", 2002, "STATE TREASURER", 300),
                  Received(kNight, "09-07-90", 2003, "EVENING FEES", 50),
                  Received(kStateAid, "09-08-90", 2004, "STATE AID", 100)});
  // A refund of the month, and one of October that neither the totals nor the lists see.
  WriteAll<RefundRecord>(
      "REF.REA", {Refunded(kNight, "09-12-90", 3001, "DOE JANE", "OVERPAID FEE", 10),
                  Refunded(kPropertyTax, "10-01-90", 3002, "ROE RICHARD", "LATER", 99)});
  // A group takes its name from the code with the lower digits at zero: 1000, then 1100, then
  // 1110. Code 1230 thus names both its own account and, at four digits, the tens group that also
  // holds 1234.
  WriteAll<AccountDescriptorRecord>(
      "AD.SA", {Name(1000, "LOCAL SOURCES"), Name(1100, "TAXES"), Name(1110, "PROPERTY TAX"),
                Name(1120, "SALES TAX"), Name(1200, "TUITION"), Name(1230, "SUMMER SCHOOL"),
                Name(1234, "NIGHT CLASSES"), Name(3000, "STATE SOURCES"), Name(3100, "STATE AID"),
                Name(3110, "BASIC AID")});
}

std::string R(std::size_t width, const std::string& text) {
  // Text as wide as the field or wider is returned whole. The test also keeps the unsigned
  // subtraction from wrapping round to a huge count of blanks.
  return text.size() >= width ? text : Blanks(width - text.size()) + text;
}

// Four amounts from column 60 in "  #####,###.##", the percent at column 123.
std::string Figures(std::initializer_list<std::string> amounts, const std::string& percent) {
  std::string s;
  // Four amounts of 14 fill columns 60 to 115, and the 7 blanks below carry the line to column
  // 123.
  for (const std::string& a : amounts) s += R(14, a);
  return s + Blanks(7) + percent;
}

// The first line doubles as the marker by which the tests find the start of the totals, so its
// form feed and page number must match exactly.
std::vector<std::string> PageHeading() {
  return {
      "\f" + Cols({{1, "REVENUE TOTALS"}, {50, "SEPTEMBER  1990"}, {121, "PAGE  1 "}}),
      "",
      Cols({{1, "FUND    SOURCE   DESCRIPTION"}, {66, "REVENUE"}, {78, "REVENUES YTD"},
            {93, "ESTIMATED"}, {107, "REMAINDER"}, {121, "PERCENT"}}),
      Cols({{94, "REVENUE"}, {106, "OF ESTIMATE"}, {120, "REMAINING"}}),
      "",
  };
}

// A group's key shows only its own digit's value. Source 1234 is printed under " 1000 ", then
// "200", then "30", and only its account line has the full " 1234 ".
std::string Heading(int column, const std::string& key, int descColumn, const std::string& name) {
  return Cols({{column, key}, {descColumn, Pad(name, 20)}});
}

// Serves account lines and total lines alike. The key of a source total stands two columns to the
// right of the key in its heading: 5 and 7, 7 and 9, 8 and 10.
std::string Line(int column, const std::string& key, int labelColumn, const std::string& label,
                 const std::string& figures) {
  return Cols({{column, key}, {labelColumn, label}, {60, figures}});
}

const std::string kFundRule(128, '-');

// The lines of the totals section: from its page heading to the form feed before the fund
// totals.
std::vector<std::string> TotalsSection(const std::vector<std::string>& report) {
  // The whole line is compared, page number included, so this finds page 1 of the totals and not
  // the cover or the detail.
  auto begin = std::find(report.begin(), report.end(), PageHeading()[0]);
  EXPECT_NE(begin, report.end());
  // The search starts one line further on because the heading itself begins with a form feed. A
  // second totals page would end the section too, so the books must stay small enough for one
  // page.
  auto end = std::find_if(begin + 1, report.end(),
                          [](const std::string& l) { return !l.empty() && l[0] == '\f'; });
  return {begin, end};
}

// A test first writes its books and then runs the program, because the run reads the files.
// Members are destroyed in reverse order, so the bench goes before the directory.
class RevenueTotalsReport : public ::testing::Test {
 protected:
  // The answer is "Y" for totals only or "N" to have the detail blocks as well. The checks inside
  // are EXPECT because gtest's ASSERT macros can only be used in functions returning void.
  std::vector<std::string> Run(const std::string& answer) {
    bench = std::make_unique<testing::Bench>();
    bench->keys.type("REPORT.TXT").key(platform::keys::Enter).type(answer);
    HandOverBlock block = testing::TestBlock();
    // This code chooses the revenue report; "EXP" would give the expenditure report from the same
    // program.
    block.handOverCode = "REV";
    testing::Outcome out = bench->run(RunJrsums, block);
    EXPECT_EQ(out.kind, testing::Outcome::Started) << out.message << out.screen;
    EXPECT_EQ(out.next, "JRREPORT");
    screen = out.screen;
    return ReportLines(testing::ReadFile("REPORT.TXT"));
  }

  testing::TempDir dir;
  std::unique_ptr<testing::Bench> bench;
  std::string screen;
};

// Fund 1 for the month is 1,000 + 300 + 50 less the refund of 10, so 1,340. Both digit settings
// share these figures, since the setting only moves the refund between two accounts of the same
// fund.
const std::string kGeneral = Figures({"1,340.00", "1,840.00", "7,100.00", "5,260.00"}, " 74%");
// If the October refund of 99 on source 1110 were counted, the month would be 1,201 and not 1,300.
const std::string kTaxes = Figures({"1,300.00", "1,800.00", "7,000.00", "5,200.00"}, " 74%");
// Fund 2 has a single account, so its figures repeat unchanged on the account line and on every
// total above it.
const std::string kState = Figures({"100.00", "100.00", "800.00", "700.00"}, " 88%");  // 87.5

TEST_F(RevenueTotalsReport, FourSourceDigitsTotalTheTensAndTakeEachRefundOffItsOwnSource) {
  WriteBooks(4);
  const std::vector<std::string> report = Run("Y");
  // The receipt of 50 less the refund of 10. The summer account adds nothing, so the same figures
  // stand for the account, its tens and its hundreds.
  const std::string night = Figures({"40.00", "40.00", "100.00", "60.00"}, " 60%");
  std::vector<std::string> e = PageHeading();
  // Headings open from the fund inwards and totals close from the inside out, and only the levels
  // that change are printed again. Going from 1110 to 1120 closes and opens just the tens; going
  // on to 1230 closes the tens and the hundreds but leaves 1000 open.
  const std::vector<std::string> lines = {
      Heading(1, " 1 ", 18, "GENERAL FUND"),
      Heading(5, " 1000 ", 21, "LOCAL SOURCES"),
      Heading(7, "100", 22, "TAXES"),
      Heading(8, "10", 25, "PROPERTY TAX"),
      Line(11, " 1110 ", 32, Pad("PROPERTY TAX", 20),
           Figures({"1,000.00", "1,500.00", "5,000.00", "3,500.00"}, " 70%")),
      Line(10, "10", 29, "Total", Figures({"1,000.00", "1,500.00", "5,000.00", "3,500.00"}, " 70%")),
      "",
      Heading(8, "20", 25, "SALES TAX"),
      Line(11, " 1120 ", 32, Pad("SALES TAX", 20),
           Figures({"300.00", "300.00", "2,000.00", "1,700.00"}, " 85%")),
      Line(10, "20", 29, "Total", Figures({"300.00", "300.00", "2,000.00", "1,700.00"}, " 85%")),
      "",
      Line(9, "100", 26, "Total", kTaxes),
      "",
      Heading(7, "200", 22, "TUITION"),
      Heading(8, "30", 25, "SUMMER SCHOOL"),
      Line(11, " 1230 ", 32, Pad("SUMMER SCHOOL", 20),
           Figures({"0.00", "0.00", "0.00", "0.00"}, "  0%")),
      Line(11, " 1234 ", 32, Pad("NIGHT CLASSES", 20), night),
      Line(10, "30", 29, "Total", night),
      "",
      Line(9, "200", 26, "Total", night),
      "",
      Line(7, " 1000 ", 23, "SOURCE TOTAL", kGeneral),
      "",
      Line(1, " 1 ", 20, "FUND TOTAL", kGeneral),
      kFundRule,
      "",
      Heading(1, " 2 ", 18, "FOOD SERVICE"),
      Heading(5, " 3000 ", 21, "STATE SOURCES"),
      Heading(7, "100", 22, "STATE AID"),
      Heading(8, "10", 25, "BASIC AID"),
      Line(11, " 3110 ", 32, Pad("BASIC AID", 20), kState),
      Line(10, "10", 29, "Total", kState),
      "",
      Line(9, "100", 26, "Total", kState),
      "",
      Line(7, " 3000 ", 23, "SOURCE TOTAL", kState),
      "",
      Line(1, " 2 ", 20, "FUND TOTAL", kState),
      kFundRule,
      "",
  };
  e.insert(e.end(), lines.begin(), lines.end());
  EXPECT_TRUE(SameLines(e, TotalsSection(report)));

  // The fund totals follow, ending the report.
  auto fund = [](const std::string& number, const std::string& name,
                 std::initializer_list<std::string> amounts, const std::string& percent) {
    std::string s;
    // Each amount takes 14 + 3 = 17 columns, so four of them from column 38 end at 105, ahead of
    // the percent at 112.
    for (const std::string& a : amounts) s += R(14, a) + "   ";
    return Cols({{5, number}, {11, Pad(name, 20)}, {38, s}, {112, percent}});
  };
  // The last line adds both funds: 7,100 + 800 = 7,900 estimated and 5,260 + 700 = 5,960
  // remaining, which is 75.4 and prints as 75%.
  const std::vector<std::string> fundPage = {
      "\f" + Cols({{40, "FUND TOTALS: REVENUES"}}),
      Cols({{40, "SEPTEMBER  1990"}}),
      "",
      Cols({{11, "FUND"}, {43, "CURRENT"}, {61, "REVENUES"}, {77, "ESTIMATED"}, {94, "REMAINDER"},
            {110, "PERCENT"}}),
      Cols({{43, "REVENUES"}, {59, "YEAR TO DATE"}, {77, "REVENUES"}, {93, "OF ESTIMATE"},
            {109, "REMAINING"}}),
      Cols({{11, "----"}, {43, "--------"}, {59, "------------"}, {77, "---------"},
            {93, "-----------"}, {109, "---------"}}),
      "",
      fund("  1", "GENERAL FUND", {"1,340.00", "1,840.00", "7,100.00", "5,260.00"}, " 74%"),
      "",
      fund("  2", "FOOD SERVICE", {"100.00", "100.00", "800.00", "700.00"}, " 88%"),
      "",
      "",
      Cols({{11, std::string(107, '-')}}),
      "",
      Cols({{11, "TOTAL - ALL FUNDS"},
            {38, R(14, "1,440.00") + "   " + R(14, "1,940.00") + "   " + R(14, "7,900.00") + "   " +
                     R(14, "5,960.00") + "   "},
            {112, " 75%"}}),
      "\f",
  };
  // Counting back from the end also proves that nothing is printed after the closing form feed.
  // The cast keeps the iterator offset signed.
  const std::vector<std::string> tail(report.end() - static_cast<long>(fundPage.size()),
                                      report.end());
  EXPECT_TRUE(SameLines(fundPage, tail));
}

TEST_F(RevenueTotalsReport, ThreeSourceDigitsLeaveTheTensOutAndTakeTheRefundOffTheTens) {
  WriteBooks(3);
  const std::vector<std::string> report = Run("Y");
  std::vector<std::string> e = PageHeading();
  // Compared with four digits, the tens headings and totals are gone and the refund has moved from
  // 1234 to 1230, yet the total of group 200 is still 40. A zero estimate prints "***" when
  // something remains, here 0 - (-10) = 10, but 0% when the remainder is zero too.
  const std::vector<std::string> lines = {
      Heading(1, " 1 ", 18, "GENERAL FUND"),
      Heading(5, " 1000 ", 21, "LOCAL SOURCES"),
      Heading(7, "100", 22, "TAXES"),
      Line(11, " 1110 ", 32, Pad("PROPERTY TAX", 20),
           Figures({"1,000.00", "1,500.00", "5,000.00", "3,500.00"}, " 70%")),
      Line(11, " 1120 ", 32, Pad("SALES TAX", 20),
           Figures({"300.00", "300.00", "2,000.00", "1,700.00"}, " 85%")),
      Line(9, "100", 26, "Total", kTaxes),
      "",
      Heading(7, "200", 22, "TUITION"),
      // The refund of source 1234 is taken off the account of its tens, which has no estimate.
      Line(11, " 1230 ", 32, Pad("SUMMER SCHOOL", 20),
           Figures({"-10.00", "-10.00", "0.00", "10.00"}, "***")),
      Line(11, " 1234 ", 32, Pad("NIGHT CLASSES", 20),
           Figures({"50.00", "50.00", "100.00", "50.00"}, " 50%")),
      Line(9, "200", 26, "Total", Figures({"40.00", "40.00", "100.00", "60.00"}, " 60%")),
      "",
      Line(7, " 1000 ", 23, "SOURCE TOTAL", kGeneral),
      "",
      Line(1, " 1 ", 20, "FUND TOTAL", kGeneral),
      kFundRule,
      "",
      Heading(1, " 2 ", 18, "FOOD SERVICE"),
      Heading(5, " 3000 ", 21, "STATE SOURCES"),
      Heading(7, "100", 22, "STATE AID"),
      Line(11, " 3110 ", 32, Pad("BASIC AID", 20), kState),
      Line(9, "100", 26, "Total", kState),
      "",
      Line(7, " 3000 ", 23, "SOURCE TOTAL", kState),
      "",
      Line(1, " 2 ", 20, "FUND TOTAL", kState),
      kFundRule,
      "",
  };
  e.insert(e.end(), lines.begin(), lines.end());
  EXPECT_TRUE(SameLines(e, TotalsSection(report)));
}

// The detail works the other way round from the totals at three digits: the receipt goes by the
// cut source and the refund by the full one. The blocks show 50 and -10 where the totals show -10
// and 50, and both pairs net to 40.
TEST_F(RevenueTotalsReport, ThreeSourceDigitsBookReceiptsOfTheTensToOneBlockAndRefundsByTheirSource) {
  WriteBooks(3);
  const std::vector<std::string> report = Run("N");
  // Gives the index of the first equal line, or the size of the report when there is none, which
  // is why each result is checked before it is used.
  auto at = [&](const std::string& line) {
    return std::find(report.begin(), report.end(), line) - report.begin();
  };
  // Refund lines use the receipt columns, so a refund's check number stands under RECEIPT #.
  const std::string heads =
      Cols({{1, "DATE"}, {11, "RECEIPT #"}, {22, "DESCRIPTION"}, {52, "AMOUNT"}});
  // The receipt of source 1234 is in the block of 1230; the block of 1234 holds only the refund.
  const std::vector<std::string> summer = {
      Cols({{30, Pad("SUMMER SCHOOL", 20)}, {60, " 1-1230"},
            {85, "REVENUES THIS MONTH: " + R(11, "50.00")}}),
      "", heads, "",
      Cols({{1, "09-07-90"}, {11, R(6, "2003")}, {22, Pad("EVENING FEES", 20)}, {49, R(11, "50.00")}}),
      std::string(129, '-'), ""};
  // In a block the refund is shown by its purpose and as a negative amount; the list of refunds
  // further down shows the payee and a positive amount.
  const std::vector<std::string> night = {
      Cols({{30, Pad("NIGHT CLASSES", 20)}, {60, " 1-1234"},
            {85, "REVENUES THIS MONTH: " + R(11, "-10.00")}}),
      "", heads, "",
      Cols({{1, "09-12-90"}, {11, R(6, "3001")}, {22, Pad("OVERPAID FEE", 20)},
            {49, R(11, "-10.00") + "  **REFUND**"}}),
      std::string(129, '-'), ""};
  const auto s = at(summer[0]);
  ASSERT_LT(s, static_cast<long>(report.size()));
  EXPECT_TRUE(SameLines(summer, {report.begin() + s, report.begin() + s + 7}));
  // A block here is seven lines with its closing blank, so the second must begin exactly seven
  // lines after the first, with nothing between them.
  EXPECT_TRUE(SameLines(night, {report.begin() + s + 7, report.begin() + s + 14}));

  // The refunds of the month, listed after the detail.
  const auto list = at("\f" + Cols({{40, "REFUNDED REVENUES FOR SEPTEMBER"}}));
  ASSERT_LT(list, static_cast<long>(report.size()));
  const std::vector<std::string> refunds = {
      "\f" + Cols({{40, "REFUNDED REVENUES FOR SEPTEMBER"}}), "",
      Cols({{1, "ACCOUNT"}, {18, "CHECK #"}, {30, "TO WHOM"}, {53, "AMOUNT"}, {70, "DATE"}}), "",
      Cols({{1, " 1-1234"}, {18, R(6, "3001")}, {30, Pad("DOE JANE", 20)}, {50, R(11, "10.00")},
            {70, "09-12-90"}})};
  EXPECT_TRUE(SameLines(refunds, {report.begin() + list, report.begin() + list + 5}));
  // The totals heading comes right after the single entry, which shows that the October refund is
  // not listed.
  EXPECT_EQ(report[static_cast<std::size_t>(list + 5)], PageHeading()[0]);
}

TEST_F(RevenueTotalsReport, EscIsSeenAfterTheFirstFiguresLine) {
  WriteBooks(4);
  bench = std::make_unique<testing::Bench>();
  // The bench is set up here and not through Run because the Esc has to be queued before the
  // program starts. It is held for the first keyboard check made while printing and is not taken
  // as an answer to a question.
  bench->keys.type("REPORT.TXT").key(platform::keys::Enter).type("Y").keyAtPoll(platform::keys::Esc);
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = "REV";
  testing::Outcome out = bench->run(RunJrsums, block);
  // Esc abandons the report but not the program, which still ends by starting the next one.
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message << out.screen;
  const std::vector<std::string> report = ReportLines(testing::ReadFile("REPORT.TXT"));
  // The headings take no keyboard check in the revenue totals: all four print, then the first
  // account line, then the abandon line.
  std::vector<std::string> e = PageHeading();
  const std::vector<std::string> lines = {
      Heading(1, " 1 ", 18, "GENERAL FUND"), Heading(5, " 1000 ", 21, "LOCAL SOURCES"),
      Heading(7, "100", 22, "TAXES"), Heading(8, "10", 25, "PROPERTY TAX"),
      Line(11, " 1110 ", 32, Pad("PROPERTY TAX", 20),
           Figures({"1,000.00", "1,500.00", "5,000.00", "3,500.00"}, " 70%")),
      "", "*****  INCOMPLETE REPORT  *****", "\f"};
  e.insert(e.end(), lines.begin(), lines.end());
  // Only the last 13 lines are compared, five of page heading and eight of text, so the cover page
  // plays no part. They end the file, so no fund-total page follows an abandoned report.
  const std::vector<std::string> tail(report.end() - static_cast<long>(e.size()), report.end());
  EXPECT_TRUE(SameLines(e, tail));
}

}  // namespace
}  // namespace lumen
