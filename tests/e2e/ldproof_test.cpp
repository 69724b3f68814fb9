// The month's end on a real terminal, on the sample books: a purchase order paid in the Budget
// Journal, the month's journal activity taken into the General Ledger, the trial balance of
// every fund printed to a disk file, and the month's totals posted into the ledger accounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "records/ledger.h"
#include "tests/support/books.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::LedgerAccountRecord;
using lumen::testing::FindFile;
using lumen::testing::ReadAll;
using MonthEndOnATerminal = lumen::testing::SampleBooksOnATerminal;

using lumen::testing::LineAtColumns;

const LedgerAccountRecord* Find(const std::vector<LedgerAccountRecord>& ledger, int fund,
                                int account) {
  for (const LedgerAccountRecord& r : ledger) {
    if (r.fund() == fund && r.account() == account) return &r;
  }
  return nullptr;
}

TEST_F(MonthEndOnATerminal, APaymentTransferredShownInTheTrialBalanceAndPosted) {
  const fs::path year = FindFile(books(), "GLSEP.DAA").parent_path();
  ASSERT_FALSE(year.empty());
  const auto before = ReadAll<LedgerAccountRecord>(year / "GLACCT.DAA");

  ASSERT_TRUE(openInputMenu());
  // Purchase order 1001 of the sample books: 1,250.00 of fund 10, debiting 802 and crediting
  // 620, the accounts the payment offers.
  ASSERT_TRUE(payInFull("1001", "INV-1001"));
  ASSERT_TRUE(openLedgerMenu());
  ASSERT_TRUE(openLedgerTransactions("LEDGER.TXT"));
  ASSERT_TRUE(transferJournalActivity());
  // The dialog offers the transactions' file; the new name is typed over all of it.
  ASSERT_TRUE(printTrialBalances("BALANCES.TXT"));
  ASSERT_TRUE(postMonthTotals());
  int status = -1;
  ASSERT_TRUE(leaveLedgerMenuToShell(&status));
  EXPECT_EQ(status, 0);

  // Fund 10's trial balance shows the payment's two transfer lines.
  const std::vector<std::string> lines = lumen::testing::ReportFileLines(year / "BALANCES.TXT");
  auto holds = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(holds(LineAtColumns({{1, " 802 "},
                          {8, "Expenditures"},
                          {36, "EXPJ"},
                          {42, "TR FR EXPEND JOUR   "},
                          {65, "    1,250.00"}})))
      << lumen::testing::ReadFile((year / "BALANCES.TXT").string());
  EXPECT_TRUE(holds(LineAtColumns({{1, " 620 "},
                          {8, "Warrants Payable"},
                          {36, "EXPJ"},
                          {42, "TR FR EXPEND JOUR   "},
                          {80, "    1,250.00"}})));

  // September is month 3 of a year from July: the payment and the month's manual interest of
  // 125.00 (cash debited, revenues credited) stand in its columns.
  const auto after = ReadAll<LedgerAccountRecord>(year / "GLACCT.DAA");
  struct Expected {
    int account;
    double debits, credits;
  };
  for (const Expected& e : {Expected{802, 1250, 0}, Expected{620, 0, 1250},
                            Expected{101, 125, 0}, Expected{402, 0, 125}}) {
    const LedgerAccountRecord* r = Find(after, 10, e.account);
    ASSERT_NE(r, nullptr) << "account " << e.account;
    EXPECT_EQ(r->debitsByMonth(3), e.debits) << "account " << e.account;
    EXPECT_EQ(r->creditsByMonth(3), e.credits) << "account " << e.account;
  }
  // Every other month and every opening balance is as it was.
  ASSERT_GE(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].fund(), before[i].fund());
    EXPECT_EQ(after[i].account(), before[i].account());
    EXPECT_EQ(after[i].openingBalance(), before[i].openingBalance());
    for (int m = 1; m <= 12; ++m) {
      if (m == 3) continue;
      EXPECT_EQ(after[i].debitsByMonth(m), before[i].debitsByMonth(m)) << "record " << i + 1;
      EXPECT_EQ(after[i].creditsByMonth(m), before[i].creditsByMonth(m)) << "record " << i + 1;
    }
  }
}

}  // namespace
