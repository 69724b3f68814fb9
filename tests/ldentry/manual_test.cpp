// The menu's rights and the month's manual transactions: added with the month's running total,
// changed field by field, deleted, listed on the screen and on paper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/LDENTRY/ldentry.h"
#include "tests/ldentry/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Bench;
using testing::Outcome;

// The disk file of the report output, named at the start of every run.
const std::string kReportName = "REPORT.TXT\r";

// Includes a deleted fund (20) and a retired account (777) because the entry treats them
// differently: the fund is accepted and the account refused. The files go to the current
// directory, so a test needs its TempDir before calling this.
void WriteBooks(const std::vector<ManualTransactionRecord>& manual) {
  testing::WriteLedgerSettings();
  testing::WriteAll<FundRecord>(
      "FUNDS.A", {testing::Fund(10, "GENERAL FUND"), testing::Fund(20, "OLD BUILDING FUND", "D")});
  testing::WriteAll<BalanceSheetAccountRecord>(
      "ACCT.DAA", {testing::LedgerName(101, "Cash"), testing::LedgerName(402, "Revenues"),
                   testing::LedgerName(777, "Retired Account", "D")});
  testing::WriteAll<ManualTransactionRecord>("GLSEP.DAA", manual);
}

// The bench lives only for the call, so tests judge a run by the returned Outcome, with its screen
// text, and by the files left behind.
Outcome RunLdentryWith(const std::string& keys, HandOverBlock block = testing::TestBlock()) {
  Bench bench;
  bench.keys.type(kReportName + keys);
  return bench.run(RunLdentry, block);
}

TEST(LedgerTransactionsMenu, ListingAndLeavingNeedNoRightTheOthersRightThree) {
  struct Row {
    std::string key;
    bool denied;
  };
  const std::vector<Row> rows = {{"A", true}, {"B", true}, {"C", true}, {"D", false},
                                 {"E", true}, {"F", true}, {"Z", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    testing::TempDir dir;
    WriteBooks({});
    HandOverBlock block = testing::TestBlock();
    // Only the third right is withheld. If a choice looked at another position, it would be let
    // through and its row would fail.
    block.userRights = "YYNYY";
    const Outcome out = RunLdentryWith(row.key, block);
    // Compares both ways: the message must appear for the denied choices and must be absent for D
    // and Z.
    EXPECT_EQ(out.screen.find("ACCESS DENIED") != std::string::npos, row.denied) << out.screen;
    if (row.key == "Z") {
      EXPECT_EQ(out.kind, Outcome::Started);
      EXPECT_EQ(out.next, "LDHOME");
    }
  }
}

TEST(LedgerTransactionsMenu, AMonthCodeThatNamesNoMonthStopsBeforeTheManualFile) {
  testing::TempDir dir;
  WriteBooks({});
  // Replaces the settings that WriteBooks has just written; the other books stay valid, so the
  // month code is the only thing wrong.
  testing::WriteLedgerSettings("XYZ");
  // Removed so that the directory holds no file starting with "GL" before the run. One found
  // afterwards must have been created by the run.
  std::filesystem::remove("GLSEP.DAA");
  const Outcome out = RunLdentryWith("");
  EXPECT_EQ(out.kind, Outcome::Stopped);
  // The blank after the 5 keeps a longer number that begins with 5 from matching.
  EXPECT_NE(testing::ReadFile("ERROR.LOG").find("ERROR NUMBER 5 "), std::string::npos);
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    // Searching backwards from position 0 can match only at the start of the name, so this tests
    // for the prefix "GL".
    EXPECT_EQ(e.path().filename().string().rfind("GL", 0), std::string::npos) << e.path();
  }
}

TEST(ManualTransactions, AddStoresTheAbsoluteAmountAndKeepsTheMonthsRunningTotal) {
  testing::TempDir dir;
  // An earlier run left 100.00 debit, 30.00 credit and a deleted debit: 70.00 debit.
  WriteBooks({testing::Manual(10, 101, 100.00, "D", "DEPOSIT"),
              testing::Manual(10, 402, 30.00, "C", "DEPOSIT"),
              testing::Manual(10, 101, 0, "D", "DELETED ONE")});
  // A deleted fund is accepted, a retired account refused and asked again; the amount is
  // typed negative. Then the offers kept and 0 typed: nothing is stored.
  const Outcome out = RunLdentryWith("AYINTEREST\r20\r777\rY402\r-12.5\rcY\r\r\r0\r");
  // After the 0 the entry starts again and waits for a key, so the script runs out there and the
  // fresh screen can be checked below.
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);

  const auto records = testing::ReadAll<ManualTransactionRecord>("GLSEP.DAA");
  // Three from the earlier run and one new. The second round, which ended with amount 0, added no
  // record.
  ASSERT_EQ(records.size(), 4u);
  const ManualTransactionRecord& added = records[3];
  EXPECT_EQ(added.fund(), 20);
  EXPECT_EQ(added.account(), 402);
  // The typed minus is dropped and the side alone gives the direction. The 12.50 therefore counts
  // as a credit and lowers the running debit.
  EXPECT_DOUBLE_EQ(added.amount(), 12.50);
  EXPECT_EQ(added.debitCredit(), "C");
  // The stored description fills its field of 20 characters with blanks, so comparisons must
  // include them.
  EXPECT_EQ(added.description(), "INTEREST            ");
  EXPECT_EQ(added.date(), "03-15-91");  // the clock's "03-15-1991"
  // Back at a fresh screen: 70.00 less 12.50.
  EXPECT_NE(out.screen.find("Running total this month:"), std::string::npos);
  EXPECT_NE(out.screen.find("       57.50  Debit"), std::string::npos) << out.screen;
  EXPECT_NE(out.screen.find(" Continue (Y/N)  ?"), std::string::npos);
}

TEST(ManualTransactions, AddShowsTheFundsNameAndRefusesAnUnknownFund) {
  testing::TempDir dir;
  WriteBooks({testing::Manual(10, 101, 5.00, "C", "CHARGE")});
  // 99 is no fund: refused, and "N" gives up.
  Outcome out = RunLdentryWith("AYX\r99\r");
  EXPECT_NE(out.screen.find(" NO SUCH FUND"), std::string::npos) << out.screen;
  EXPECT_NE(out.screen.find(" TRY AGAIN (Y/N)  ?"), std::string::npos);
  // The total is shown without a sign, with its side in words: a single credit of 5.00 reads as
  // 5.00 Credit.
  EXPECT_NE(out.screen.find("5.00  Credit"), std::string::npos);
  // The N returns to the menu without storing anything, and Z then leaves from there.
  out = RunLdentryWith("AYX\r99\rNZ");
  EXPECT_EQ(out.next, "LDHOME");
  EXPECT_EQ(testing::ReadAll<ManualTransactionRecord>("GLSEP.DAA").size(), 1u);
  out = RunLdentryWith("AYX\r10\r");
  EXPECT_NE(out.screen.find(" Enter Fund       10                   GENERAL FUND"),
            std::string::npos)
      << out.screen;
}

TEST(ManualTransactions, NoticesWhenThereIsNothingToWorkOn) {
  struct Row {
    // The menu choice that should lead to the notice.
    std::string keys;
    bool noAccounts;
    std::string notice;  // the screen shows no blanks at the ends of its rows
  };
  const std::vector<Row> rows = {
      {"B", false, " NO TRANSACTIONS"},
      {"C", false, " NO TRANSACTIONS"},
      {"D", false, " NO TRANSACTIONS"},
      {"A", true, " NO ACCOUNTS"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    testing::TempDir dir;
    WriteBooks({});
    // Only adding a transaction needs the account names, so that row empties the file; the other
    // rows rely on the empty manual file.
    if (row.noAccounts) testing::WriteAll<BalanceSheetAccountRecord>("ACCT.DAA", {});
    // The pause, then the menu again and its end.
    const Outcome out = RunLdentryWith(row.keys + "\rZ");
    EXPECT_EQ(out.next, "LDHOME");
    // The choice is run a second time without the Return, so that it stops at the pause. In the
    // first run the menu has already replaced the notice.
    Bench bench;
    bench.keys.type(kReportName + row.keys);
    const Outcome shown = bench.run(RunLdentry);
    EXPECT_NE(shown.screen.find(row.notice), std::string::npos) << shown.screen;
    EXPECT_NE(shown.screen.find(" PRESS RETURN TO CONTINUE"), std::string::npos);
  }
}

TEST(ManualTransactions, ChangeStoresTheAmountAsTypedAndZeroDeletes) {
  testing::TempDir dir;
  WriteBooks({testing::Manual(10, 101, 100.00, "D", "BANK INTEREST"),
              testing::Manual(10, 402, 100.00, "C", "BANK INTEREST")});
  // A number past the file first; then record 1: amount -45.50, side typed X (asked again)
  // and then C, account 777 refused (retired), 0 writes it back. Record 2: amount 0.
  const std::string clear = "\x04";  // Ctrl-D blanks the field before the new amount
  // Within a record, 2 picks the amount, 3 the side and 6 the account, and 0 ends the changes. The
  // closing Z proves that the second record's 0 led back to the menu.
  const Outcome out = RunLdentryWith("B5\r1\r2\r" + clear + "-45.5\r3\rx\rc\r6\r777\r\r0\r" +
                                     "B2\r2\r" + clear + "0\r0\rZ");
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  const auto records = testing::ReadAll<ManualTransactionRecord>("GLSEP.DAA");
  ASSERT_EQ(records.size(), 2u);
  // The sign is kept here, unlike when a transaction is added, where -12.5 is stored as 12.50.
  EXPECT_DOUBLE_EQ(records[0].amount(), -45.50);
  EXPECT_EQ(records[0].debitCredit(), "C");
  // The refused 777 leaves the former account in place.
  EXPECT_EQ(records[0].account(), 101);
  EXPECT_EQ(records[0].description(), "BANK INTEREST       ");
  // A zero amount alone marks the record as deleted; its account is still there.
  EXPECT_TRUE(records[1].isDeleted());
  EXPECT_EQ(records[1].account(), 402);
}

TEST(ManualTransactions, DeleteKeepsTheRecordWithAmountZero) {
  testing::TempDir dir;
  WriteBooks({testing::Manual(10, 101, 100.00, "D", "FIRST"),
              testing::Manual(10, 402, 25.00, "C", "SECOND")});
  // The first attempt answers N and must change nothing. The second answers with a lower-case y,
  // and the Return after it passes the notice.
  Outcome out = RunLdentryWith("C2\rNC2\ry\rZ");
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  const auto records = testing::ReadAll<ManualTransactionRecord>("GLSEP.DAA");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_DOUBLE_EQ(records[0].amount(), 100.00);
  EXPECT_TRUE(records[1].isDeleted());
  EXPECT_EQ(records[1].description(), "SECOND              ");
  // Stops before that Return, so the notice is still on the screen.
  out = RunLdentryWith("C1\rY");
  EXPECT_NE(out.screen.find(" TRANSACTION DELETED"), std::string::npos) << out.screen;
}

TEST(ManualTransactions, ThePrintedListLeavesDeletedOnesOutAndNeverPages) {
  testing::TempDir dir;
  std::vector<ManualTransactionRecord> manual = {
      testing::Manual(10, 101, 1234.5, "D", "BANK INTEREST"),
      testing::Manual(10, 402, 0, "C", "DELETED"),
      testing::Manual(20, 620, -7.25, "X", "ODD SIDE", "09-30-90")};
  // Enough lines to fill more than a printed page: the list never pages.
  for (int i = 0; i < 60; ++i) manual.push_back(testing::Manual(10, 101, 1, "D", "FILLER"));
  WriteBooks(manual);

  const Outcome out = RunLdentryWith("DpZ");
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  const std::string report = testing::ReadFile("REPORT.TXT");
  // Covers the heading and the first two printed lines; the fillers follow. The side "X" prints as
  // Credit and the amount keeps its minus. One blank fewer follows Credit than Debit, which keeps
  // the dates in one column.
  const std::string expected =
      std::string(24, ' ') + "CENTRAL SCHOOL DISTRICT  \r\n" + std::string(24, ' ') +
      "GENERAL LEDGER MANUALLY-ENTERED TRANSACTIONS\r\n" + std::string(24, ' ') + "03-15-91\r\n" +
      "\r\n" + std::string(71, ' ') + "Page  1 \r\n" +
      "Description                Amount     D/C         Date       Fund     Account\r\n" + "\r\n" +
      "BANK INTEREST         " + "    1,234.50" + "   Debit" + "     09-12-90" + "      10 " +
      "       101 \r\n" + "ODD SIDE              " + "       -7.25" + "   Credit" + "    09-30-90" +
      "      20 " + "       620 \r\n";
  EXPECT_EQ(report.substr(0, expected.size()), expected);
  // The first form feed found must be the last character, which rules out both a page break among
  // the 62 printed lines and a missing one at the end.
  EXPECT_EQ(report.find('\f'), report.size() - 1);  // one page, the form feed at the end
  EXPECT_EQ(report.find("DELETED"), std::string::npos);
}

// The number shown is the record's place in the file, the same one the change and delete choices
// ask for. Deleted records must therefore keep theirs, or later numbers would point to the wrong
// transaction.
TEST(ManualTransactions, TheScreenListNumbersEveryRecordDeletedOnesAtZero) {
  testing::TempDir dir;
  WriteBooks({testing::Manual(10, 101, 1234.5, "D", "BANK INTEREST"),
              testing::Manual(10, 402, 0, "C", "DELETED")});
  const Outcome out = RunLdentryWith("Ds");
  EXPECT_NE(out.screen.find("   1    BANK INTEREST              1,234.50   D    10       101    "
                            "09-12-90"),
            std::string::npos)
      << out.screen;
  EXPECT_NE(out.screen.find("   2    DELETED                        0.00   C    10       402    "
                            "09-12-90"),
            std::string::npos);
}

}  // namespace
}  // namespace lumen
