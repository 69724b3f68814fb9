// JRLIST's listings of the budget's master files on small books: the page arithmetic of the
// account listings, the look-up rule of their names (the first record of a code, deleted or
// not) and their totals, and the fund listing's type words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/jrlist/books.h"

namespace lumen {
namespace {

using namespace testing::lists;

ExpenditureAccountRecord Budgeted(std::int16_t fund, double budget, std::string_view status = "A") {
  return testing::sums::ExpAccount({fund, 110, 1100, 610}, budget, {0, 0, 0}, status);
}

FundRecord DeletedFund(std::int16_t number, std::string_view name) {
  FundRecord f = Fund(number, name);
  f.setStatus("D");
  return f;
}

const std::string kOrganization = Pad("CENTRAL SCHOOL", 25);

TEST(MasterListings, AnAccountPageIsNotBrokenWhenTwoAccountsOrFewerFollow) {
  struct Row {
    const char* code;
    int accounts;
    int onPageOne;
    std::string laterHeading;
    const char* afterLast;  // the first line after the last account
  };
  const std::string revenueHeads =
      Cols({{1, "ACCOUNT"}, {11, "FUND"}, {34, "SOURCE"}, {56, "ESTIMATED REVENUE"}});
  const Row rows[] = {
      {"EXP ACCT", 50, 50, "", "\f"},
      {"EXP ACCT", 51, 47,
       "\f" + Cols({{1, "EXPENDITURE ACCOUNT LISTING"}, {50, kOrganization}, {110, "PAGE  2 "}}), "\f"},
      // Later pages of the revenue accounts carry the column heads alone.
      {"REV ACCT", 60, 49, "\f" + revenueHeads, "\fESTIMATED REVENUE TOTALS BY FUND"},
  };
  for (const Row& r : rows) {
    testing::TempDir books;
    ListingRun one;
    WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND")});
    std::vector<ExpenditureAccountRecord> expenditure;
    std::vector<RevenueAccountRecord> revenue;
    for (int i = 1; i <= r.accounts; ++i) {
      expenditure.push_back(Budgeted(1, 1));
      revenue.push_back(testing::sums::RevAccount({1, static_cast<std::int16_t>(1000 + i)}, 1, {}));
    }
    WriteAll<ExpenditureAccountRecord>("EXP.ACA", expenditure);
    WriteAll<RevenueAccountRecord>("REC.ACA", revenue);
    one.run(r.code, std::string(r.code) == "EXP ACCT" ? "P" : "");
    ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
    const auto report = one.report();
    const std::size_t heading = 6;  // organisation, title, year and page, blank, heads, blank
    const std::size_t first = heading + static_cast<std::size_t>(r.onPageOne);
    ASSERT_GT(report.size(), first + 4);
    if (r.onPageOne == r.accounts) {
      EXPECT_EQ(report[first], r.afterLast) << r.code << " " << r.accounts;
    } else {
      EXPECT_EQ(report[first], r.laterHeading) << r.code << " " << r.accounts;
      const std::size_t laterLines = std::string(r.code) == "EXP ACCT" ? 4 : 2;
      const auto rest = static_cast<std::size_t>(r.accounts - r.onPageOne);
      EXPECT_EQ(report[first + laterLines + rest], r.afterLast) << r.code << " " << r.accounts;
    }
  }
}

TEST(MasterListings, NamesComeFromTheFirstRecordOfACodeAndBudgetsFromTheFirstFund) {
  testing::TempDir books;
  ListingRun one;
  // A deleted fund 1 ahead of the active one, a deleted program name ahead of the active one.
  WriteAll<FundRecord>("FUNDS.A", {DeletedFund(1, "OLD GENERAL"), Fund(1, "GENERAL FUND"),
                                   Fund(2, "FOOD SERVICE")});
  WriteAll<AccountDescriptorRecord>("AD.PA", {testing::sums::Name(110, "OLD ELEMENTARY", "D"),
                                              testing::sums::Name(110, "ELEMENTARY")});
  WriteAll<AccountDescriptorRecord>("AD.FA", {testing::sums::Name(1100, "INSTRUCTION")});
  WriteAll<ExpenditureAccountRecord>(
      "EXP.ACA", {Budgeted(1, 1000), Budgeted(2, 500), Budgeted(9, 70), Budgeted(2, 99, "D")});
  one.run("EXP ACCT", "P");
  ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
  auto line = [](const std::string& account, const std::string& fund, const std::string& budget) {
    return Cols({{1, account}, {27, Pad(fund, 20)}, {50, Pad("OLD ELEMENTARY", 20)},
                 {73, Pad("INSTRUCTION", 20)}, {96, "  "}, {119, budget}});
  };
  const std::vector<std::string> expected = {
      Cols({{50, kOrganization}}),
      Cols({{50, "EXPENDITURE ACCOUNT LISTING"}}),
      Cols({{50, "1990-1991"}, {110, "PAGE 1"}}),
      "",
      Cols({{1, "ACCOUNT"}, {27, "FUND"}, {50, "PROGRAM"}, {73, "FUNCTION"}, {96, "OBJECT"},
            {122, "BUDGET"}}),
      "",
      line(" 1-110-1100-610", "OLD GENERAL", "  1,000.00"),
      line(" 2-110-1100-610", "FOOD SERVICE", "    500.00"),
      // No fund has the number: two blanks for its name, its budget in no total.
      line(" 9-110-1100-610", "  ", "     70.00"),
      "\f",
      "FUND BUDGET TOTALS",
      "",
      // The budgets of fund 1 went to the deleted record, which is not printed.
      Cols({{1, "    1  " + Pad("GENERAL FUND", 20)}, {32, "         0.00"}}),
      Cols({{1, "    2  " + Pad("FOOD SERVICE", 20)}, {32, "       500.00"}}),
      "",
      "",
      Cols({{1, "TOTAL"}, {32, "       500.00"}}),
      "\f",
  };
  EXPECT_TRUE(SameLines(expected, one.report()));
}

TEST(MasterListings, ThePrintedFundListingSpellsOutTheTypeAndLeavesOutDeletedFunds) {
  testing::TempDir books;
  ListingRun one;
  FundRecord cash = Fund(2, "ATHLETICS");
  cash.setFundType("C");
  FundRecord blank = Fund(3, "TRUST");
  blank.setFundType("");
  FundRecord general = Fund(1, "GENERAL FUND");
  general.setBeginningCashBalance(25000);
  WriteAll<FundRecord>("FUNDS.A", {general, DeletedFund(4, "CLOSED"), cash, blank});
  one.run("FUNDS", "P");
  ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
  auto line = [](const std::string& number, const std::string& name, const std::string& type,
                 const std::string& balance) {
    return Cols({{1, number}, {12, Pad(name, 20)}, {36, type}, {50, balance}});
  };
  const std::vector<std::string> expected = {
      Cols({{40, kOrganization}}),
      Cols({{40, "FUND LISTING"}}),
      "",
      Cols({{1, "NUMBER"}, {12, "FUND"}, {30, "TYPE (Cash,Budget)"}, {50, "BEG YEAR CASH BALANCE"}}),
      "",
      line(" 1 ", "GENERAL FUND", "Budget", " 25,000.00"),
      line(" 2 ", "ATHLETICS", "Cash", "      0.00"),
      line(" 3 ", "TRUST", "Cash", "      0.00"),
      "\f",
  };
  EXPECT_TRUE(SameLines(expected, one.report()));
}

}  // namespace
}  // namespace lumen
