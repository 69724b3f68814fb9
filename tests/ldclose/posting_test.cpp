// The month-end posting over small books: September (fiscal month 3) booked into the ledger
// accounts, the missing accounts added in their order, and the confirmation declined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/LDCLOSE/ldclose.h"
#include "tests/ldentry/books.h"
#include "tests/support/bench.h"
#include "tests/support/screen.h"

namespace lumen {
namespace {

using testing::Outcome;
using testing::ReadAll;
using testing::WriteAll;

// Must agree with the working month that WriteLedgerSettings sets by default and with GLSEP.DAA,
// the manual file these tests write.
constexpr int kMonth = 3;

// One ledger account as it should stand after posting. Only month 3 is held, because ExpectLedger
// requires 0 in the other eleven months.
struct Expected {
  std::int16_t fund;
  std::int16_t account;
  double debits;   // of month 3
  double credits;  // of month 3
};

// Starts from a record with its amounts at zero, so a test needs to set only those it cares about.
LedgerAccountRecord Account(std::int16_t fund, std::int16_t account, double opening = 0) {
  LedgerAccountRecord a = ZeroedLedgerAccount(fund, account);
  a.setOpeningBalance(opening);
  return a;
}

// Each call gets a new bench, so successive postings share nothing but the files on disk. The
// answer is a single key, with no Return after it.
Outcome Post(std::string keys = "Y") {
  testing::Bench bench;
  bench.keys.type(keys);
  return bench.run(RunLdclose);
}

// The ledger holds exactly these accounts in this order, month 3 as given and every other
// amount 0.
void ExpectLedger(const std::vector<Expected>& expected) {
  const auto ledger = ReadAll<LedgerAccountRecord>("GLACCT.DAA");
  // Stops the check here if the counts differ, since the loop below indexes both lists by the same
  // position.
  ASSERT_EQ(ledger.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i + 1));
    const LedgerAccountRecord& a = ledger[i];
    EXPECT_EQ(a.fund(), expected[i].fund);
    EXPECT_EQ(a.account(), expected[i].account);
    EXPECT_EQ(a.openingBalance(), 0);
    for (int m = 1; m <= 12; ++m) {
      // The posted amounts are sums of doubles, hence the small tolerance. The month number is
      // printed when a comparison fails.
      EXPECT_NEAR(a.debitsByMonth(m), m == kMonth ? expected[i].debits : 0, 1e-9) << m;
      EXPECT_NEAR(a.creditsByMonth(m), m == kMonth ? expected[i].credits : 0, 1e-9) << m;
    }
    // Accounts added by the posting must be active too, even the one that belongs to the deleted
    // fund 2.
    EXPECT_EQ(a.status(), "A");
  }
}

// Funds 1 and 3 active, 2 deleted; the ledger empty.
void WriteEmptyLedgerBooks() {
  testing::WriteLedgerSettings();
  WriteAll<FundRecord>("FUNDS.A", {testing::Fund(1, "GENERAL"), testing::Fund(2, "OLD", "D"),
                                   testing::Fund(3, "FOOD")});
  WriteAll<LedgerAccountRecord>("GLACCT.DAA", {});
  // Three lines meet on fund 1, account 802. The debits become 1250 - 10 = 1240 and the credit of
  // 30 is kept apart, not netted against them.
  WriteAll<JournalTransferRecord>("GLBL.DAA", {
                                                  testing::TransferLine(1, 802, "EXPJ", 1250, "D"),
                                                  testing::TransferLine(3, 620, "EXPJ", 100, "C"),
                                                  testing::TransferLine(2, 101, "REVJ", 50, "D"),
                                                  testing::TransferLine(1, 802, "VDJ ", 30, "C"),
                                                  testing::TransferLine(1, 802, "EXPJ", -10, "D"),
                                              });
  // These are met after the transfer lines. Fund 3's 620 therefore exists already, and its 15
  // joins the 100 there to make 115 in credits, while 101 and 620 of fund 1 are new and go to the
  // end.
  WriteAll<ManualTransactionRecord>("GLSEP.DAA", {
                                                     testing::Manual(1, 101, 200, "D", "DEPOSIT"),
                                                     testing::Manual(3, 101, 0, "D", "DELETED"),
                                                     testing::Manual(1, 620, 40, "X", "ODD SIDE"),
                                                     testing::Manual(3, 620, 15, " ", "NO SIDE"),
                                                 });
}

// Worked out by hand: 970 for funds 1 and 3 (not the deleted 2), then every (fund, account)
// in the order the lines meet it; the deleted transaction adds nothing and no account; a side
// other than "D" is a credit; the negative debit lowers the debits.
const std::vector<Expected> kEmptyLedgerPosted = {
    {1, 970, 0, 0},    {3, 970, 0, 0},   {1, 802, 1240, 30}, {3, 620, 0, 115},
    {2, 101, 50, 0},   {1, 101, 200, 0}, {1, 620, 0, 40},
};

TEST(MonthEndPosting, EmptyLedgerGetsFundBalancesThenAccountsInOrderOfFirstAppearance) {
  testing::TempDir dir;
  WriteEmptyLedgerBooks();
  const Outcome out = Post();
  EXPECT_EQ(out.kind, Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "LDHOME");
  ExpectLedger(kEmptyLedgerPosted);
}

TEST(MonthEndPosting, PostingAgainEqualsPostingOnceAndADeletionThenRemovesItsEffect) {
  testing::TempDir dir;
  WriteEmptyLedgerBooks();
  Post();
  // The whole file is kept as bytes, so the comparison after the second posting also covers the
  // order of the records and fields that ExpectLedger does not read.
  const std::string once = testing::ReadFile("GLACCT.DAA");
  Post();
  // Holds because a posting replaces the month's amounts. If it added to them, the 1240 of fund
  // 1's account 802 would become 2480.
  EXPECT_EQ(testing::ReadFile("GLACCT.DAA"), once);

  // The deposit deleted: its account stays, with nothing in the month.
  auto manual = ReadAll<ManualTransactionRecord>("GLSEP.DAA");
  // An amount of 0 is how a manual transaction is deleted; the record itself stays in the file.
  manual[0].setAmount(0);
  WriteAll<ManualTransactionRecord>("GLSEP.DAA", manual);
  Post();
  std::vector<Expected> expected = kEmptyLedgerPosted;
  // Position 5 is fund 1, account 101, whose only amount was the deposit of 200. The account is
  // not removed when nothing is left to post to it.
  expected[5].debits = 0;
  ExpectLedger(expected);
}

TEST(MonthEndPosting, OnlyTheMonthOfTheFirstRecordOfAKeyChanges) {
  testing::TempDir dir;
  testing::WriteLedgerSettings();
  WriteAll<FundRecord>("FUNDS.A", {testing::Fund(1, "GENERAL")});
  LedgerAccountRecord first = Account(1, 101, 500);
  first.setDebitsByMonth(2, 10);
  // Stale month 3 amounts that the posting must discard, set between amounts in months 2 and 4
  // that it must leave alone.
  first.setDebitsByMonth(kMonth, 999);
  first.setCreditsByMonth(kMonth, 888);
  first.setCreditsByMonth(4, 7);
  // A second record with the same fund and account. It has stale month 3 amounts of its own, to
  // show what happens to a duplicate key.
  LedgerAccountRecord second = Account(1, 101);
  second.setDebitsByMonth(kMonth, 77);
  second.setCreditsByMonth(kMonth, 66);
  WriteAll<LedgerAccountRecord>("GLACCT.DAA", {first, second, Account(1, 970, 900)});
  WriteAll<JournalTransferRecord>("GLBL.DAA", {testing::TransferLine(1, 101, "REVJ", 25, "D")});
  WriteAll<ManualTransactionRecord>("GLSEP.DAA", {testing::Manual(1, 101, 5, "C", "FEE")});

  const Outcome out = Post();
  EXPECT_EQ(out.next, "LDHOME") << out.message;
  const auto ledger = ReadAll<LedgerAccountRecord>("GLACCT.DAA");
  ASSERT_EQ(ledger.size(), 3u);  // fund 1 has its 970 already
  EXPECT_EQ(ledger[0].openingBalance(), 500);
  EXPECT_EQ(ledger[0].debitsByMonth(2), 10);
  EXPECT_EQ(ledger[0].creditsByMonth(4), 7);
  // 25 and not 999 + 25 = 1024: the old month is cleared before the new lines are added.
  EXPECT_EQ(ledger[0].debitsByMonth(kMonth), 25);
  EXPECT_EQ(ledger[0].creditsByMonth(kMonth), 5);
  // The duplicate is cleared as well but receives nothing. Both lines go to the first record with
  // the key, so the amounts are not counted twice.
  EXPECT_EQ(ledger[1].debitsByMonth(kMonth), 0);
  EXPECT_EQ(ledger[1].creditsByMonth(kMonth), 0);
  EXPECT_EQ(ledger[2].openingBalance(), 900);
}

TEST(MonthEndPosting, TheQuestionWaitsForYOrNAndNChangesNothing) {
  testing::TempDir dir;
  WriteEmptyLedgerBooks();
  // This ledger lacks the 970 accounts of funds 1 and 3, so even a posting with no amounts would
  // lengthen the file and show up in the comparison at the end.
  WriteAll<LedgerAccountRecord>("GLACCT.DAA", {Account(1, 101, 500)});
  const std::string before = testing::ReadFile("GLACCT.DAA");

  {
    // The block ends the waiting run, with its bench and program, before Post starts another over
    // the same files.
    testing::Bench bench;
    auto p = bench.program();
    bench.keys.type("x");  // ignored: the question still waits
    const Outcome out = bench.run(*p, RunLdclose);
    // The script ran out while the question was still waiting, so "x" counted neither as yes nor
    // as no.
    EXPECT_EQ(out.kind, Outcome::ScriptExhausted);
    EXPECT_TRUE(testing::Shows(*p, 2, 1, " POST TOTALS FOR  SEP"));
    EXPECT_TRUE(testing::Shows(
        *p, 4, 1, " This is the end-of-the-month step that prepares you for printing"));
    EXPECT_TRUE(
        testing::Shows(*p, 5, 1, " a balance sheet and also gets ready for the next month."));
    EXPECT_TRUE(testing::Shows(*p, 7, 1, " Continue (Y/N)  ?"));
  }
  const Outcome out = Post("n");
  EXPECT_EQ(out.kind, Outcome::Started) << out.message;
  // Declining leaves by the same way as posting does; only the untouched ledger file tells the two
  // apart.
  EXPECT_EQ(out.next, "LDHOME");
  EXPECT_EQ(testing::ReadFile("GLACCT.DAA"), before);
}

}  // namespace
}  // namespace lumen
