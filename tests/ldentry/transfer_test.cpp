// The transfer from the Budget Journal, run from LDENTRY's menu over small books, its lines
// checked one by one against lines worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "programs/LDENTRY/ldentry.h"
#include "tests/ldentry/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;

struct Line {
  std::int16_t fund;
  std::int16_t account;
  std::string code;
  std::string side;
  double amount;
};

const char* DescriptionOf(const std::string& code) {
  if (code == "EXPJ") return "TR FR EXPEND JOUR   ";
  if (code == "REVJ") return "TR FR REVENUE JOUR  ";
  if (code == "VDJ ") return "TR FR VOID JOUR     ";
  if (code == "RMBJ") return "TR FR REIMB JOUR    ";
  if (code == "REFJ") return "TR FR REFUND JOUR   ";
  return "TR FR ENCUMB JOUR   ";
}

void ExpectLines(const std::vector<Line>& expected) {
  const auto lines = testing::ReadAll<JournalTransferRecord>("GLBL.DAA");
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    const Line& e = expected[i];
    EXPECT_EQ(lines[i].fund(), e.fund);
    EXPECT_EQ(lines[i].account(), e.account);
    EXPECT_EQ(lines[i].journalCode(), e.code);
    EXPECT_EQ(lines[i].description(), DescriptionOf(e.code));
    EXPECT_EQ(lines[i].debitCredit(), e.side);
    EXPECT_NEAR(lines[i].amount(), e.amount, 1e-9);
  }
}

// Get transactions, then the end.
Outcome RunTransfer() {
  testing::Bench bench;
  bench.keys.type("REPORT.TXT\rEZ");
  return bench.run(RunLdentry);
}

ExpenditureRecord Paid(std::int16_t fund, std::int16_t debit, std::int16_t credit, double amount) {
  ExpenditureRecord x;
  x.setAccountCode({fund, 110, 1100, 610});
  x.setExpenditureDate("01-01-90");  // never looked at: every record of the month counts
  x.setAmount(amount);
  x.setGlDebitAccount(debit);
  x.setGlCreditAccount(credit);
  return x;
}

RevenueRecord Received(std::int16_t fund, double amount) {
  RevenueRecord r;
  r.setAccountCode({fund, 1110});
  r.setAmount(amount);
  r.setGlDebitAccount(101);
  r.setGlCreditAccount(402);
  return r;
}

VoidedExpenditureRecord Voided(std::int16_t fund, double amount, std::string_view date) {
  VoidedExpenditureRecord v;
  v.setAccountCode({fund, 110, 1100, 610});
  v.setAmount(amount);
  v.setVoidDate(date);
  v.setYearCode("P");  // whatever the year, a void of the month counts
  v.setReversedLedgerPair(802, 620);
  return v;
}

EncumbranceRecord Order(std::int16_t fund, double amount, std::string_view status) {
  EncumbranceRecord e;
  e.setAccountCode({fund, 110, 1100, 610});
  e.setAmount(amount);
  e.setStatus(status);
  return e;
}

LedgerAccountRecord Ledger(std::int16_t fund, std::int16_t account, double opening = 0) {
  LedgerAccountRecord r = ZeroedLedgerAccount(fund, account);
  r.setOpeningBalance(opening);
  return r;
}

// Working month September (fiscal month 3 of a year from July).
void WriteJournalBooks() {
  testing::WriteLedgerSettings();
  // Fund 20 is deleted; fund 10 stands twice.
  testing::WriteAll<FundRecord>(
      "FUNDS.A", {testing::Fund(10, "GENERAL"), testing::Fund(20, "ATHLETICS", "D"),
                  testing::Fund(30, "FOOD SERVICE"), testing::Fund(10, "GENERAL AGAIN"),
                  testing::Fund(40, "BUILDING")});
  std::vector<ExpenditureRecord> paid = {
      Paid(10, 802, 620, 100.10), Paid(10, 802, 620, 200.20),
      Paid(20, 802, 620, 50.00),  // a deleted fund's: not transferred
      // Fund 30's cancel out through binary sums that miss 0 by a trace.
      Paid(30, 802, 620, 0.10), Paid(30, 802, 620, 0.20), Paid(30, 802, 620, -0.30),
      Paid(10, 101, 101, 25.00),  // one account on both sides
  };
  // Fund 40 debits 55 accounts, more than a fixed table of 50 would hold.
  for (int i = 0; i < 55; ++i) paid.push_back(Paid(40, static_cast<std::int16_t>(500 + i), 620, 1));
  testing::WriteAll<ExpenditureRecord>("SEP.EXA", paid);
  testing::WriteAll<RevenueRecord>("SEP.REA",
                                   {Received(10, 1000), Received(30, 40), Received(10, -200)});
  // The year files count their records of September only: " 9" is September, blanks no month.
  testing::WriteAll<VoidedExpenditureRecord>(
      "VOID.EXA", {Voided(10, 30, "09-15-90"), Voided(10, 70, "08-15-90"),
                   Voided(10, 5, "        "), Voided(10, 11, " 9-01-90")});
  ReimbursementRecord back;
  back.setAccountCode({30, 110, 1100, 610});
  back.setAmount(12.50);
  back.setReimbursementDate("09-03-90");
  back.setGlDebitAccount(101);
  back.setGlCreditAccount(802);
  testing::WriteAll<ReimbursementRecord>("REIMB.EXA", {back});
}

TEST(TransferFromBudgetJournal, JournalLinesFundByFundThenTheEncumbranceAdjustment) {
  testing::TempDir dir;
  WriteJournalBooks();
  // Open orders: fund 10 500.00 (one paid order does not count), deleted fund 20 300.00, and
  // one of a fund no fund record carries.
  testing::WriteAll<EncumbranceRecord>("ENCUMB.A", {Order(10, 500, "A"), Order(10, 999, "D"),
                                                    Order(20, 300, "A"), Order(99, 77, "A")});
  // Fund 10's first 803 record brings 100 + 150 - 50 = 200.00 into September (its September
  // column does not count); the second is never read. Fund 30's 803 still holds 80.00 for
  // orders paid since. Fund 20 has no 803 record.
  LedgerAccountRecord reserve10 = Ledger(10, 803, 100);
  reserve10.setDebitsByMonth(1, 150);
  reserve10.setCreditsByMonth(2, 50);
  reserve10.setDebitsByMonth(3, 1000);
  LedgerAccountRecord reserve30 = Ledger(30, 803);
  reserve30.setDebitsByMonth(1, 80);
  testing::WriteAll<LedgerAccountRecord>(
      "GLACCT.DAA", {Ledger(10, 101), reserve10, Ledger(10, 803, 9999), reserve30});

  const Outcome out = RunTransfer();
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "LDHOME");

  std::vector<Line> expected = {
      {10, 802, "EXPJ", "D", 300.30},
      {10, 101, "EXPJ", "D", 25.00},
      {10, 620, "EXPJ", "C", 300.30},
      {10, 101, "EXPJ", "C", 25.00},
  };
  for (int i = 0; i < 55; ++i)
    expected.push_back({40, static_cast<std::int16_t>(500 + i), "EXPJ", "D", 1});
  const std::vector<Line> rest = {
      {40, 620, "EXPJ", "C", 55.00},
      {10, 101, "REVJ", "D", 800.00},
      {10, 402, "REVJ", "C", 800.00},
      {30, 101, "REVJ", "D", 40.00},
      {30, 402, "REVJ", "C", 40.00},
      {10, 620, "VDJ ", "D", 41.00},
      {10, 802, "VDJ ", "C", 41.00},
      {30, 101, "RMBJ", "D", 12.50},
      {30, 802, "RMBJ", "C", 12.50},
      // 500 open against 200: up 300. Fund 20's 300 on a new 803. Fund 30's 80 taken back.
      {10, 803, "ENCJ", "D", 300.00},
      {10, 953, "ENCJ", "C", 300.00},
      {20, 803, "ENCJ", "D", 300.00},
      {20, 953, "ENCJ", "C", 300.00},
      {30, 803, "ENCJ", "C", 80.00},
      {30, 953, "ENCJ", "D", 80.00},
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  ExpectLines(expected);

  // The missing 803 record was added, zeroed, after the last one.
  const auto ledger = testing::ReadAll<LedgerAccountRecord>("GLACCT.DAA");
  ASSERT_EQ(ledger.size(), 5u);
  EXPECT_EQ(ledger[4].bytes, ZeroedLedgerAccount(20, 803).bytes);

  // A second run rebuilds the same lines and finds the 803 record it added.
  ASSERT_EQ(RunTransfer().kind, Outcome::Started);
  ExpectLines(expected);
  EXPECT_EQ(testing::ReadAll<LedgerAccountRecord>("GLACCT.DAA").size(), 5u);
}

TEST(TransferFromBudgetJournal, AnEmptyLedgerFirstGetsThePairOfTheFirstFundRecord) {
  testing::TempDir dir;
  testing::WriteLedgerSettings();
  // The first fund record is deleted: its 803 and 953 come first all the same.
  testing::WriteAll<FundRecord>(
      "FUNDS.A", {testing::Fund(20, "ATHLETICS", "D"), testing::Fund(10, "GENERAL")});
  // Without encumbrances there is no adjustment, and the ledger is not even opened.
  ASSERT_EQ(RunTransfer().kind, Outcome::Started);
  ExpectLines({});
  EXPECT_FALSE(std::filesystem::exists("GLACCT.DAA"));

  testing::WriteAll<EncumbranceRecord>("ENCUMB.A", {Order(10, 500, "A")});
  ASSERT_EQ(RunTransfer().kind, Outcome::Started);
  ExpectLines({{10, 803, "ENCJ", "D", 500.00}, {10, 953, "ENCJ", "C", 500.00}});
  const auto ledger = testing::ReadAll<LedgerAccountRecord>("GLACCT.DAA");
  ASSERT_EQ(ledger.size(), 3u);
  EXPECT_EQ(ledger[0].bytes, ZeroedLedgerAccount(20, 803).bytes);
  EXPECT_EQ(ledger[1].bytes, ZeroedLedgerAccount(20, 953).bytes);
  EXPECT_EQ(ledger[2].bytes, ZeroedLedgerAccount(10, 803).bytes);
}

TEST(TransferFromBudgetJournal, AFundWithoutOrdersOrReserveGetsNothing) {
  testing::TempDir dir;
  testing::WriteLedgerSettings();
  testing::WriteAll<FundRecord>("FUNDS.A",
                                {testing::Fund(10, "GENERAL"), testing::Fund(30, "FOOD")});
  // Fund 10: orders of 250.00 already booked in July; fund 30: nothing at all.
  LedgerAccountRecord reserve = Ledger(10, 803);
  reserve.setDebitsByMonth(1, 250);
  testing::WriteAll<LedgerAccountRecord>("GLACCT.DAA", {reserve});
  testing::WriteAll<EncumbranceRecord>("ENCUMB.A", {Order(10, 100, "A"), Order(10, 150, "A")});
  ASSERT_EQ(RunTransfer().kind, Outcome::Started);
  ExpectLines({});
  EXPECT_EQ(testing::ReadAll<LedgerAccountRecord>("GLACCT.DAA").size(), 1u);
}

}  // namespace
}  // namespace lumen
