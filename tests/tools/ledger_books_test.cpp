// The sample books' ledger: opening balances that balance, the open orders standing in the
// encumbrance pair in the month they were ordered, and September's manual transactions.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "records/ledger.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"
#include "tools/lumen-sample/fund_books.h"
#include "tools/lumen-sample/journal_books.h"
#include "tools/lumen-sample/ledger_books.h"

namespace lumen {
namespace {

TEST(SampleLedger, BalancesAndCarriesTheOpenOrders) {
  testing::TempDir dir;
  const std::string books = dir.path().string();
  sample::WriteJournalBooks(books, "A", sample::JournalBooks::GeneralFund, "1990", 7);
  sample::WriteFundBooks(books, "A", "1990");
  sample::WriteLedgerBooks(books, "A", "1990", 7);

  const auto ledger = testing::ReadAll<LedgerAccountRecord>(dir.path() / "GLACCT.DAA");
  ASSERT_EQ(ledger.size(), 14u);  // funds 10 and 20, seven accounts each
  std::map<int, double> balance;  // per fund, debits less credits
  for (const LedgerAccountRecord& r : ledger) {
    balance[r.fund()] += r.incomingBalance(1);
    EXPECT_EQ(r.status(), "A");
    if (r.fund() == 10 && r.account() == EncumbranceAccount) {
      // Orders 1001 (1,250.00) and 1002 (3,480.00) of August, fiscal month 2; the September
      // orders are not booked yet, and the closed one never was.
      EXPECT_DOUBLE_EQ(r.debitsByMonth(2), 4730.00);
      EXPECT_DOUBLE_EQ(r.debitsByMonth(3), 0);
      EXPECT_DOUBLE_EQ(r.encumbranceBalance(3), 4730.00);
    }
    if (r.fund() == 10 && r.account() == EncumbranceOffsetAccount) {
      EXPECT_DOUBLE_EQ(r.creditsByMonth(2), 4730.00);
    }
  }
  for (const auto& [fund, net] : balance) EXPECT_DOUBLE_EQ(net, 0) << "fund " << fund;

  const auto manual = testing::ReadAll<ManualTransactionRecord>(dir.path() / "GLSEP.DAA");
  ASSERT_EQ(manual.size(), 5u);
  int deleted = 0;
  for (const ManualTransactionRecord& m : manual) {
    deleted += m.isDeleted();
    EXPECT_EQ(m.date().substr(0, 3), "09-");
    EXPECT_EQ(m.date().substr(6), "90");
  }
  EXPECT_EQ(deleted, 1);
}

}  // namespace
}  // namespace lumen
