// JRLIST's listings of the budget's master files on small books: the page arithmetic of the
// account listings, the look-up rule of their names (the first record of a code, deleted or
// not) and their totals, the fund listing's type words, the descriptor lists one after another,
// the page rules of the name lists and the alphabetic order of the vendors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/JRLIST/listing.h"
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

TEST(MasterListings, DescriptorListsOneAfterAnotherFinishTheReportOnceAtTheEnd) {
  testing::TempDir books;
  ListingRun one;
  one.block.printerWidth = "N";
  one.block.printerCompressCodes = "\x0f";
  one.block.printerResetCodes = "\x1b@";
  WriteAll<AccountDescriptorRecord>(
      "AD.PA", {testing::sums::Name(110, "ELEMENTARY"), testing::sums::Name(120, "GONE", "D")});
  WriteAll<AccountDescriptorRecord>("AD.SA", {testing::sums::Name(1110, "PROPERTY TAX")});
  // Programs on paper, the sources on the screen, then back to the output menu.
  one.bench.keys.type("AP").type("REPORT.TXT").key(platform::keys::Enter);
  one.bench.keys.type("DS").key(platform::keys::Enter).type("Z");
  one.run("ACCT DESCRIPT", "", false);
  ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
  const std::string expected = "\x0f" + Cols({{1, "LISTING OF PROGRAMS"}, {40, "PAGE  1 "}}) +
                               "\r\n\r\n" + Cols({{1, " 110 "}, {8, Pad("ELEMENTARY", 20)}}) +
                               "\r\n\f\x1b@";
  EXPECT_EQ(testing::ReadFile("REPORT.TXT"), expected);
}

TEST(MasterListings, PrintedNameListsBreakTheirPagesByTheirOwnRules) {
  struct Row {
    const char* code;
    int records;
    int onPageOne;
    const char* laterHeading;
  };
  // Descriptors keep the last two together; vendors break at the 55th whatever follows.
  const Row rows[] = {
      {"ACCT DESCRIPT", 52, 52, ""},
      {"ACCT DESCRIPT", 53, 49, "LISTING OF PROGRAMS"},
      {"VEND", 54, 54, ""},
      {"VEND", 55, 54, "VENDOR LIST"},
  };
  for (const Row& r : rows) {
    testing::TempDir books;
    ListingRun one;
    std::vector<AccountDescriptorRecord> names;
    std::vector<VendorRecord> vendors;
    for (int i = 1; i <= r.records; ++i) {
      names.push_back(testing::sums::Name(static_cast<std::int16_t>(100 + i), "PROGRAM"));
      VendorRecord v;
      v.setVendorName("VENDOR");
      v.setZip("62701");
      vendors.push_back(v);
    }
    WriteAll<AccountDescriptorRecord>("AD.PA", names);
    WriteAll<VendorRecord>("VEND", vendors);
    const bool descriptors = std::string(r.code) == "ACCT DESCRIPT";
    if (descriptors) {
      one.bench.keys.type("AP").type("REPORT.TXT").key(platform::keys::Enter).type("Z");
      one.run(r.code, "", false);
    } else {
      one.run(r.code, "1P");
    }
    ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
    const auto report = one.report();
    const std::size_t first = 2 + static_cast<std::size_t>(r.onPageOne);  // heading, blank line
    ASSERT_GT(report.size(), first) << r.code << " " << r.records;
    if (r.onPageOne == r.records) {
      EXPECT_EQ(report[first], "\f") << r.code << " " << r.records;
    } else {
      const int column = descriptors ? 40 : 70;
      EXPECT_EQ(report[first], "\f" + Cols({{1, r.laterHeading}, {column, "PAGE  2 "}}))
          << r.code << " " << r.records;
      EXPECT_EQ(report[first + 2 + static_cast<std::size_t>(r.records - r.onPageOne)], "\f");
    }
  }
}

// The neighbour-exchange sort of the vendor order, step by step: each vendor moves in front of
// every one before it whose key is not smaller.
std::vector<std::int32_t> NeighbourExchange(std::vector<std::string> keys) {
  std::vector<std::int32_t> numbers;
  for (std::size_t i = 0; i < keys.size(); ++i) numbers.push_back(static_cast<std::int32_t>(i) + 1);
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    if (keys[i] < keys[i + 1]) continue;
    for (std::size_t j = i + 1; j-- > 0;) {
      if (keys[j] < keys[j + 1]) break;
      std::swap(keys[j], keys[j + 1]);
      std::swap(numbers[j], numbers[j + 1]);
    }
  }
  return numbers;
}

TEST(MasterListings, TheAlphabeticVendorOrderIsTheNeighbourExchangeOrder) {
  // Names differing in case, after the fifteenth character, by a leading blank, or not at all.
  const std::vector<std::string> pool = {
      "acme supply", "ACME SUPPLY", "ACME SUPPLY COMPANY", "ACME SUPPLY COMPANIES", " ZEBRA BOOKS",
      "zebra books", "", "9 TO 5 OFFICE", "Midwest Bus", "MIDWEST BUS", "a", "~TILDE"};
  std::uint64_t seed = 7;
  auto next = [&] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>(seed >> 33);
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> keys;
    const std::size_t n = next() % 12;
    for (std::size_t i = 0; i < n; ++i) {
      keys.push_back(jrlist::VendorSortKey(Pad(pool[next() % pool.size()], 20)));
    }
    EXPECT_EQ(jrlist::AlphabeticVendorOrder(keys), NeighbourExchange(keys)) << "round " << round;
  }
  EXPECT_EQ(jrlist::VendorSortKey("acme supply company"), "ACME SUPPLY COM");
}

}  // namespace
}  // namespace lumen
