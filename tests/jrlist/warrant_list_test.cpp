// The warrant list of a small month, in file order and fund by fund, against the lists written
// by hand: the items of a check grouped under one total, a payroll item and an unwritten one,
// a purchase-order number too wide for its six places, a purpose typed one short, a check
// charged to two funds; then Esc and the refused order question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/jrlist/books.h"

namespace lumen {
namespace {

using namespace testing::lists;

const ExpenditureAccountCode kSupplies{1, 110, 1100, 610};
const ExpenditureAccountCode kLunch{2, 310, 3100, 630};

ExpenditureRecord Item(const ExpenditureAccountCode& code, double check, double po,
                       const std::string& payee, const std::string& purpose, double amount) {
  return testing::sums::Spent(code, "09-05-90", check, po, payee, purpose, amount);
}

class WarrantList : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND"), Fund(2, "FOOD SERVICE")});
    WriteAll<ExpenditureRecord>(
        "SEP.EXA",
        {Item(kSupplies, 1001, 12345678, "ACME SUPPLY", "PAPER", 100),
         Item(kLunch, 1001, 0, "ACME SUPPLY", "NAPKINS", 25.50),
         // Typed one short: the twentieth character is the one of code 255.
         Item(kSupplies, 1001, 0, "ACME SUPPLY", std::string("TONER CARTRIDGES XL") + '\xff', 40),
         Item(kSupplies, 1002, 0, "CITY WATER", "WATER BILL", 60),
         Item(kLunch, PayrollCheckNumber, 0, "PAYROLL", "SEPT SALARIES", 500),
         Item(kLunch, UnwrittenCheckNumber, 0, "MILK FARM", "MILK", 75.25)});
  }

  testing::TempDir dir;
  ListingRun run;
};

// An item line, without or with the check total at column 112.
std::string Line(const std::string& account, const std::string& check, const std::string& po,
                 const std::string& payee, const std::string& purpose, const std::string& amount,
                 const std::string& checkTotal = "") {
  std::string line = Cols({{1, account}, {24, check}, {34, po}, {42, Pad(payee, 20)},
                           {66, Pad(purpose, 20)}, {90, amount}, {102, "09-05-90"}});
  if (!checkTotal.empty()) line = Cols({{1, line}, {112, checkTotal}});
  return line;
}

// The order number fills the columns up to the payee's: the payee and the rest of the item go on
// at their columns of the next line.
const std::string kPaperOrder = Cols({{1, " 1-110-1100-610"}, {24, "    1001"}, {34, "%12345678"}});
const std::string kPaper = Cols({{42, Pad("ACME SUPPLY", 20)}, {66, Pad("PAPER", 20)},
                                 {90, "    100.00"}, {102, "09-05-90"}});
const std::string kNapkins =
    Line(" 2-310-3100-630", "    1001", "     0", "ACME SUPPLY", "NAPKINS", "     25.50");
std::string Toner(const std::string& total) {
  return Line(" 1-110-1100-610", "    1001", "     0", "ACME SUPPLY", "TONER CARTRIDGES XL ",
              "     40.00", total);
}
std::string Water(const std::string& total) {
  return Line(" 1-110-1100-610", "    1002", "     0", "CITY WATER", "WATER BILL", "     60.00", total);
}
std::string Salaries(const std::string& total) {
  return Line(" 2-310-3100-630", "  PAYROLL", "     0", "PAYROLL", "SEPT SALARIES", "    500.00", total);
}
std::string Milk(const std::string& total) {
  return Line(" 2-310-3100-630", "UNWRITTEN", "     0", "MILK FARM", "MILK", "     75.25", total);
}

std::vector<std::string> Heading() {
  return {
      Cols({{50, Pad("CENTRAL SCHOOL", 25)}}),
      Cols({{1, "WARRANT LIST"}, {50, "SEP  1990"}, {110, "PAGE  1 "}}),
      "",
      Cols({{1, "ACCOUNT"}, {26, "CHECK #"}, {35, "PO #"}, {42, "TO WHOM"}, {66, "PURPOSE"},
            {93, "AMOUNT"}, {104, "DATE    CK TOTAL"}}),
  };
}

std::vector<std::string> Totals() {
  return FundTotals({FundLine(" 1 ", "GENERAL FUND", "200.00"), FundLine(" 2 ", "FOOD SERVICE", "600.75")},
                    "          800.75");
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(WarrantList, InFileOrderEachCheckTotalStandsOnItsLastItem) {
  run.run("EXP", "P2Y");
  ASSERT_EQ(run.out.next, "JRREPORT") << run.out.message << run.out.screen;
  const std::vector<std::string> items = {
      "",  // under the heading of page 1
      kPaperOrder,
      kPaper,
      kNapkins,
      Toner("    165.50"),
      Water("     60.00"),
      Salaries("    500.00"),
      Milk("     75.25"),
  };
  EXPECT_TRUE(SameLines(Joined(Joined(Heading(), items), Totals()), run.report()));
}

TEST_F(WarrantList, ByFundEachFundListsItsOwnItemsAfterABlankLine) {
  run.run("EXP", "P1");
  ASSERT_EQ(run.out.next, "JRREPORT") << run.out.message << run.out.screen;
  // Check 1001 is charged to both funds: it stands under each with the total of its items there.
  const std::vector<std::string> items = {
      "",
      kPaperOrder,
      kPaper,
      Toner("    140.00"),
      Water("     60.00"),
      "",
      Line(" 2-310-3100-630", "    1001", "     0", "ACME SUPPLY", "NAPKINS", "     25.50", "     25.50"),
      Salaries("    500.00"),
      Milk("     75.25"),
  };
  EXPECT_TRUE(SameLines(Joined(Joined(Heading(), items), Totals()), run.report()));
}

TEST_F(WarrantList, ByFundALastCheckOfNoTotalLeavesItsLineOpen) {
  // Each fund's one item comes to nothing: its line is not closed with a total at the fund's
  // end, the next fund's first item ends it plainly (no blank line between the funds), and the
  // form feed of the fund totals follows the last one on its own line.
  WriteAll<ExpenditureRecord>("SEP.EXA", {Item(kSupplies, 2001, 0, "ACME SUPPLY", "PAPER", 0),
                                          Item(kLunch, 2002, 0, "MILK FARM", "MILK", 0)});
  run.run("EXP", "P1");
  ASSERT_EQ(run.out.next, "JRREPORT") << run.out.message << run.out.screen;
  std::vector<std::string> totals =
      FundTotals({FundLine(" 1 ", "GENERAL FUND", "0.00"), FundLine(" 2 ", "FOOD SERVICE", "0.00")},
                 "            0.00");
  const std::vector<std::string> items = {
      "",
      Line(" 1-110-1100-610", "    2001", "     0", "ACME SUPPLY", "PAPER", "      0.00"),
      Line(" 2-310-3100-630", "    2002", "     0", "MILK FARM", "MILK", "      0.00") + totals[0],
  };
  totals.erase(totals.begin());
  EXPECT_TRUE(SameLines(Joined(Joined(Heading(), items), totals), run.report()));
}

TEST_F(WarrantList, OnlyActiveFundsAreListedAndTotalled) {
  FundRecord closed = Fund(2, "FOOD SERVICE");
  closed.setStatus("D");
  WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND"), closed});
  run.run("EXP", "P1");
  ASSERT_EQ(run.out.next, "JRREPORT") << run.out.message << run.out.screen;
  const std::vector<std::string> items = {"", kPaperOrder, kPaper, Toner("    140.00"),
                                          Water("     60.00")};
  const std::vector<std::string> totals =
      FundTotals({FundLine(" 1 ", "GENERAL FUND", "200.00"), FundLine(" 2 ", "FOOD SERVICE", "0.00")},
                 "          200.00");
  EXPECT_TRUE(SameLines(Joined(Joined(Heading(), items), totals), run.report()));
}

TEST_F(WarrantList, EscEndsTheOpenLineAndTheListWithoutFundTotals) {
  run.escAfterLine(2).run("EXP", "P2Y");
  ASSERT_EQ(run.out.next, "JRREPORT") << run.out.message << run.out.screen;
  const std::vector<std::string> rest = {"",      kPaperOrder, kPaper, kNapkins,
                                         "",      " *****  INCOMPLETE REPORT  *****", "\f"};
  EXPECT_TRUE(SameLines(Joined(Heading(), rest), run.report()));
}

TEST_F(WarrantList, NoToTheSortedFileQuestionPrintsNothing) {
  const testing::Outcome out = run.run("EXP", "P2N", false);
  ASSERT_EQ(out.next, "JRREPORT") << out.message << out.screen;
  EXPECT_FALSE(std::filesystem::exists("REPORT.TXT"));
}

}  // namespace
}  // namespace lumen
