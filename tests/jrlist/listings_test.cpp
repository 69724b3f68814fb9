// JRLIST's frame and its journal listings on small books: the dispatch on the hand-over code,
// the working year in the headings, the keep-together page rule, the fund totals, Esc in every
// printed listing, the period test of the year files, the month file's name and the way out
// after an empty file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/jrlist/books.h"

namespace lumen {
namespace {

using namespace testing::lists;

class Listings : public ::testing::Test {
 protected:
  // Must stay above run: members are built in the order they are declared, and ListingRun's
  // constructor writes the settings file, which belongs in this temporary directory.
  testing::TempDir dir;
  ListingRun run;
};

TEST_F(Listings, ACodeOfNoListingIsLoggedAsError39AndStops) {
  // The code is matched in capitals, so encumb is as unknown as the other two.
  for (const char* code : {"USER-DEFINED", "encumb", ""}) {
    ListingRun other;
    // printed is false because the program stops before it asks for a file name; the keys for
    // REPORT.TXT would go unread.
    const testing::Outcome out = other.run(code, "", false);
    EXPECT_EQ(out.kind, testing::Outcome::Stopped) << code << out.screen;
    EXPECT_NE(out.message.find("ERROR NUMBER 39"), std::string::npos) << code << out.message;
    EXPECT_NE(testing::ReadFile("ERROR.LOG").find("JRLIST"), std::string::npos) << code;
  }
}

TEST_F(Listings, TheMonthAndYearOfTheReceiptsHeadingFollowTheFiscalMonth) {
  struct Row {
    const char* monthCode;
    std::int16_t fiscalMonth;
    const char* heading;
  };
  // The year starts in July 1990: December is its sixth month, January 1991 its seventh.
  for (const Row& r : {Row{"DEC", 6, "DEC  1990"}, Row{"JAN", 7, "JAN  1991"}}) {
    // A new directory for the row, and a new ListingRun after it, so that no file or key of the
    // row before is still there.
    testing::TempDir books;
    ListingRun one;
    one.workingMonth(r.monthCode, r.fiscalMonth);
    WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND")});
    WriteAll<RevenueRecord>(std::string(r.monthCode) + ".REA", {Receipt(1, 2001, 10)});
    one.run("REV", "P");
    ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
    const auto report = one.report();
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[2], Cols({{35, r.heading}, {110, "PAGE  1"}})) << r.monthCode;
  }
}

TEST_F(Listings, APageIsNotBrokenWhenTwoRecordsOrFewerFollow) {
  struct Row {
    const char* code;
    int records;
    int onPageOne;
    const char* laterHeading;  // the first line of page 2
  };
  // Kept in named strings because the rows below hold bare pointers from c_str(), which are valid
  // as long as these strings live.
  const std::string encumbrancePage2 = "\f" + Cols({{50, "ENCUMBRANCE LISTING"}, {110, "PAGE  2 "}});
  const std::string receiptPage2 =
      "\f" + Cols({{1, "REVENUE LISTING"}, {50, Pad("CENTRAL SCHOOL", 25)}, {110, "PAGE  2 "}});
  // The break is due before order 49. With 51 orders two more follow it, 50 and 51, so page 1
  // takes them all; with 52 three follow, and page 2 gets the last four. For receipts the same
  // happens at number 47: 49 receipts stay together, 50 are split into 46 and 4.
  const Row rows[] = {
      {"ENCUMB", 51, 51, ""},
      {"ENCUMB", 52, 48, encumbrancePage2.c_str()},
      {"REV", 49, 49, ""},
      {"REV", 50, 46, receiptPage2.c_str()},
  };
  for (const Row& r : rows) {
    testing::TempDir books;
    ListingRun one;
    WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND")});
    std::vector<EncumbranceRecord> orders;
    std::vector<RevenueRecord> receipts;
    for (int i = 1; i <= r.records; ++i) {
      orders.push_back(Order(1, 1000 + i, "ACME SUPPLY", 1));
      receipts.push_back(Receipt(1, 2000 + i, 1));
    }
    WriteAll<EncumbranceRecord>("ENCUMB.A", orders);
    WriteAll<RevenueRecord>("SEP.REA", receipts);
    one.run(r.code, "P");
    ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
    const auto report = one.report();
    // Page 1 holds its heading (the encumbrances' 5 lines, the receipts' 6) and its records.
    const std::size_t heading = std::string(r.code) == "ENCUMB" ? 5 : 6;
    ASSERT_GT(report.size(), heading + static_cast<std::size_t>(r.onPageOne));
    // The line right after page 1's records tells the outcome. For 52 orders it is index 5 + 48 =
    // 53, the heading of page 2; for 51 it is index 56, the title of the fund totals.
    const std::string& after = report[heading + static_cast<std::size_t>(r.onPageOne)];
    if (r.onPageOne == r.records) {
      EXPECT_EQ(after, "\f        FUND TOTALS") << r.code << " " << r.records;
    } else {
      EXPECT_EQ(after, r.laterHeading) << r.code << " " << r.records;
      // The page's heading, a blank line, the column heads, a blank line, the last four.
      EXPECT_EQ(report[heading + static_cast<std::size_t>(r.onPageOne) + 8], "\f        FUND TOTALS");
    }
  }
}

TEST_F(Listings, TheEncumbranceListingOnPaper) {
  WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND"), Fund(2, "FOOD SERVICE")});
  EncumbranceRecord payroll = Order(2, 12345678, "PAYROLL", 2500);
  payroll.setAccountCode({2, 310, 3100, 630});
  payroll.setPurpose("SALARIES");
  // The closed order, status D, appears neither in the lines nor in the totals: 1,250 and 2,500
  // make 3,750, without its 99.
  WriteAll<EncumbranceRecord>("ENCUMB.A", {Order(1, 1001, "ACME SUPPLY", 1250),
                                           Order(1, -1, "CLOSED ORDER", 99, "D"), payroll});
  run.run("ENCUMB", "P");
  ASSERT_EQ(run.out.next, "JRREPORT") << run.out.message << run.out.screen;
  const std::vector<std::string> expected = {
      Cols({{50, "ENCUMBRANCE LISTING"}, {110, "09-30-90"}}),
      Cols({{110, "PAGE  1"}}),
      "",
      Cols({{1, "ACCOUNT"}, {24, "PURCH ORDER"}, {39, "TO WHOM"}, {61, "PURPOSE"}, {87, "DATE"},
            {100, "AMOUNT"}}),
      "",
      Cols({{1, " 1-110-1100-610"}, {27, "    1001"}, {39, Pad("ACME SUPPLY", 20)},
            {61, Pad("SUPPLIES", 20)}, {85, "08-15-90"}, {97, "  1,250.00"}}),
      // An eight-digit payroll order fits its eight places.
      Cols({{1, " 2-310-3100-630"}, {27, "12345678"}, {39, Pad("PAYROLL", 20)},
            {61, Pad("SALARIES", 20)}, {85, "08-15-90"}, {97, "  2,500.00"}}),
  };
  auto report = run.report();
  // Two heading lines, a blank, the column heads, a blank and two orders make seven.
  std::vector<std::string> listing(report.begin(), report.begin() + 7);
  EXPECT_TRUE(SameLines(expected, listing));
  EXPECT_TRUE(SameLines(FundTotals({FundLine(" 1 ", "GENERAL FUND", "1,250.00"),
                                    FundLine(" 2 ", "FOOD SERVICE", "2,500.00")},
                                   "        3,750.00"),
                        From(report, "\f        FUND TOTALS")));
}

TEST_F(Listings, FundTotalsGoToTheFirstOfANumberLeaveOutFundMinusOneAndShowZeros) {
  WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND"), Fund(1, "SECOND GENERAL"),
                                   Fund(-1, "NO FUND"), Fund(3, "BUILDING FUND")});
  // Fund 9 has no record: its amount is listed but totalled nowhere.
  WriteAll<RevenueRecord>("SEP.REA", {Receipt(1, 2001, 100), Receipt(-1, 2002, 7),
                                      Receipt(9, 2003, 30), Receipt(1, 2004, 0.5)});
  run.run("REV", "P");
  ASSERT_EQ(run.out.next, "JRREPORT") << run.out.message << run.out.screen;
  // Both amounts of fund 1 land on its first record, 100 + 0.50 = 100.50, and SECOND GENERAL stays
  // at zero. The 7 of fund -1 and the 30 of fund 9 are missing from the total too, which adds up
  // just the fund lines.
  EXPECT_TRUE(SameLines(FundTotals({FundLine(" 1 ", "GENERAL FUND", "100.50"),
                                    FundLine(" 1 ", "SECOND GENERAL", "0.00"),
                                    FundLine(" 3 ", "BUILDING FUND", "0.00")},
                                   "          100.50"),
                        From(run.report(), "\f        FUND TOTALS")));
}

TEST_F(Listings, EscInAPrintedListingEndsItAndSaysWhatReachedTheTotals) {
  struct Row {
    const char* code;
    const char* answers;
    const char* total;  // of the first two lines' 10.00 and 20.00, Esc after the second
  };
  const Row rows[] = {
      {"ENCUMB", "P", "10.00"},   // the line just printed is left out
      {"REV", "P", "30.00"},      // its amount is already counted
      {"VOIDS", "PY", "10.00"},   // left out
      {"REIMB", "2PY", "10.00"},  // left out
  };
  for (const Row& r : rows) {
    testing::TempDir books;
    ListingRun one;
    WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND")});
    // With 10, 20 and 40 the total tells which lines were counted: 10.00 is the first alone, 30.00
    // the first two, and 70.00 would mean that Esc came too late.
    WriteAll<EncumbranceRecord>("ENCUMB.A", {Order(1, 1, "A", 10), Order(1, 2, "B", 20), Order(1, 3, "C", 40)});
    WriteAll<RevenueRecord>("SEP.REA", {Receipt(1, 1, 10), Receipt(1, 2, 20), Receipt(1, 3, 40)});
    WriteAll<VoidedExpenditureRecord>(
        "VOID.EXA", {VoidOf(1, "09-01-90", 10), VoidOf(1, "09-02-90", 20), VoidOf(1, "09-03-90", 40)});
    const ExpenditureAccountCode code{1, 110, 1100, 610};
    WriteAll<ReimbursementRecord>("REIMB.EXA", {testing::sums::Reimbursed(code, 10, "09-01-90", "A", "X", 1),
                                                testing::sums::Reimbursed(code, 20, "09-02-90", "B", "X", 2),
                                                testing::sums::Reimbursed(code, 40, "09-03-90", "C", "X", 3)});
    one.escAfterLine(2).run(r.code, r.answers);
    ASSERT_EQ(one.out.next, "JRREPORT") << r.code << one.out.message << one.out.screen;
    const auto report = one.report();
    const auto totals = std::find(report.begin(), report.end(), "\f        FUND TOTALS");
    ASSERT_NE(totals, report.end()) << r.code;
    // The second line, then a blank line and the incomplete-report line; no third line.
    EXPECT_EQ(*(totals - 1), " *****  INCOMPLETE REPORT  *****") << r.code;
    EXPECT_EQ(*(totals - 2), "") << r.code;
    // The second line is on paper for the four listings, also where its 20.00 is left out of the
    // total.
    EXPECT_NE((totals - 3)->find("20.00"), std::string::npos) << r.code << ": " << *(totals - 3);
    EXPECT_EQ(*(totals + 2), FundLine(" 1 ", "GENERAL FUND", r.total)) << r.code;
  }
}

TEST_F(Listings, TheCurrentMonthOfAYearFileIsReadFromTheDatesFirstTwoCharacters) {
  run.workingMonth("MAR", 9);
  WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND")});
  // Two characters give the month: 03 is March, and 3x counts as 3 in spite of its x. Two blanks
  // and MA give no 3, and 13 and 04 are other numbers, so these four are left out. The amounts are
  // powers of two, so the total of 3.00 can come from the first two records alone.
  WriteAll<VoidedExpenditureRecord>(
      "VOID.EXA", {VoidOf(1, "03-02-91", 1), VoidOf(1, "3x-09-91", 2), VoidOf(1, "  -03-91", 4),
                   VoidOf(1, "13-03-91", 8), VoidOf(1, "04-03-91", 16), VoidOf(1, "MARCH 91", 32)});
  run.run("VOIDS", "PC");
  ASSERT_EQ(run.out.next, "JRREPORT") << run.out.message << run.out.screen;
  auto line = [](const std::string& date, const std::string& amount) {
    return Cols({{1, " 1-110-1100-610"}, {26, "  5001"}, {36, "     0"}, {46, Pad("ACME SUPPLY", 20)},
                 {70, amount}, {83, date}, {98, "07-01-90"}});
  };
  const std::vector<std::string> expected = {
      Cols({{30, "VOIDED EXPENDITURES"}, {60, "1990-1991"}, {80, "MAR"}}),
      "",
      Cols({{1, "ACCOUNT"}, {26, "CHECK #"}, {35, "PURCH ORD"}, {46, "TO WHOM"}, {73, "AMOUNT"},
            {83, "VOID DATE"}, {95, "ORIG ISSUE DATE"}}),
      "",
      line("03-02-91", "      1.00"),
      line("3x-09-91", "      2.00"),
  };
  const auto report = run.report();
  ASSERT_GE(report.size(), expected.size() + 1);
  EXPECT_TRUE(SameLines(expected, {report.begin(), report.begin() + 6}));
  // Six lines of listing, then the title at index 6 and a blank at 7, put the fund at index 8.
  EXPECT_EQ(report[8], FundLine(" 1 ", "GENERAL FUND", "3.00"));
}

TEST_F(Listings, AWorkingMonthCodeThatNamesNoMonthListsNoMonthFileAndNoCurrentMonth) {
  WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND")});
  for (const char* code : {"EXP", "REV"}) {
    ListingRun one;
    one.workingMonth("XYZ", 3);
    const testing::Outcome out = one.run(code, "", false);
    EXPECT_EQ(out.kind, testing::Outcome::Stopped) << code << out.screen;
    EXPECT_NE(out.message.find("ERROR NUMBER 5 "), std::string::npos) << code << out.message;
  }
  // Neither run may leave an empty file behind under the unknown code.
  EXPECT_FALSE(std::filesystem::exists("XYZ.EXA"));
  EXPECT_FALSE(std::filesystem::exists("XYZ.REA"));
  // The year files still list; the current month then keeps nothing.
  run.workingMonth("XYZ", 3);
  // The void is dated September, which is fiscal month 3, the one set here. It is still not
  // listed, so the current month goes by the code and not by the fiscal month.
  WriteAll<VoidedExpenditureRecord>("VOID.EXA", {VoidOf(1, "09-02-90", 1)});
  run.run("VOIDS", "PC");
  ASSERT_EQ(run.out.next, "JRREPORT") << run.out.message << run.out.screen;
  const auto report = run.report();
  ASSERT_GE(report.size(), 5u);
  // Four lines of heading and then the totals: no void was printed between them.
  EXPECT_EQ(report[4], "\f        FUND TOTALS");
}

TEST_F(Listings, AnEmptyFileSendsNoResetCodesToTheDiskFileOfAnEarlierRun) {
  // A narrow printer; the last disk file named belongs to an earlier report.
  for (const char* device : {"DISK FILE", "PRINTER.OUT"}) {
    testing::TempDir books;
    ListingRun one;
    testing::WriteFile("OLD.TXT", "earlier report\r\n");
    one.block.printerWidth = "N";
    one.block.printerResetCodes = "\x1b@";
    one.block.lastDiskFile = "OLD.TXT";
    // A device with a "/" is a path: the printer of this test is a file.
    one.block.printerDevice = device == std::string("DISK FILE") ? device : books.file(device);
    // The Enter answers the empty file's notice. No file name follows, since nothing is listed.
    const testing::Outcome out = one.run("ENCUMB", "\r", false);
    ASSERT_EQ(out.next, "JRREPORT") << out.message << out.screen;
    EXPECT_EQ(testing::ReadFile("OLD.TXT"), "earlier report\r\n") << device;
    if (device != std::string("DISK FILE")) {
      // The printer's own file does get the codes, and nothing besides them: the listing printed
      // no line.
      EXPECT_EQ(testing::ReadFile(books.file(device)), "\x1b@");
    }
  }
}

}  // namespace
}  // namespace lumen
