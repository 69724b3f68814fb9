// The ledger's three records: every field at its place, the bytes a program does not set left
// as they were read, the file names, the zeroed account record and the balances read from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/errorlog.h"
#include "console/frame.h"
#include "platform/errors.h"
#include "records/ledger.h"
#include "tests/records/golden.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using namespace golden;

using G = LedgerAccountRecord;
using T = JournalTransferRecord;
using M = ManualTransactionRecord;
using W = TrialBalanceWorkRecord;

// 803 is stored 23 03, 953 B9 03, -1 FF FF.
std::vector<FieldRow> Layouts() {
  // Low byte first: 803 is 3 * 256 + 35, stored 23 03, and 953 is 3 * 256 + 185, stored B9 03.
  const std::string s803 = Bytes({0x23, 0x03}), s953 = Bytes({0xB9, 0x03});
  const std::string sM1 = Bytes({0xFF, 0xFF});
  // The account record holds two runs of twelve amounts. Debits of month m start at 12 + 8 * (m -
  // 1), which gives 52 for month 6; credits start at 108 + 8 * (m - 1), which gives 156 for month
  // 7. The debits of month 12 end at 108, exactly where the credits begin, so a row at each end
  // guards that border.
  return {
      Int<G>("ledger fund", 205, 0, -1, sM1, &G::setFund, &G::fund),
      Int<G>("ledger account", 205, 2, 803, s803, &G::setAccount, &G::account),
      Real<G>("ledger openingBalance", 205, 4, &G::setOpeningBalance, &G::openingBalance),
      Month<G>("ledger debits 1", 205, 12, 1, &G::setDebitsByMonth, &G::debitsByMonth),
      Month<G>("ledger debits 6", 205, 52, 6, &G::setDebitsByMonth, &G::debitsByMonth),
      Month<G>("ledger debits 12", 205, 100, 12, &G::setDebitsByMonth, &G::debitsByMonth),
      Month<G>("ledger credits 1", 205, 108, 1, &G::setCreditsByMonth, &G::creditsByMonth),
      Month<G>("ledger credits 7", 205, 156, 7, &G::setCreditsByMonth, &G::creditsByMonth),
      Month<G>("ledger credits 12", 205, 196, 12, &G::setCreditsByMonth, &G::creditsByMonth),
      Text<G>("ledger status", 205, 204, 1, &G::setStatus, &G::status),

      Int<T>("transfer fund", 37, 0, -1, sM1, &T::setFund, &T::fund),
      Int<T>("transfer account", 37, 2, 953, s953, &T::setAccount, &T::account),
      Text<T>("transfer journalCode", 37, 4, 4, &T::setJournalCode, &T::journalCode),
      Text<T>("transfer description", 37, 8, 20, &T::setDescription, &T::description),
      Real<T>("transfer amount", 37, 28, &T::setAmount, &T::amount),
      Text<T>("transfer debitCredit", 37, 36, 1, &T::setDebitCredit, &T::debitCredit),

      Int<M>("manual fund", 41, 0, -1, sM1, &M::setFund, &M::fund),
      Real<M>("manual amount", 41, 2, &M::setAmount, &M::amount),
      Text<M>("manual date", 41, 10, 8, &M::setDate, &M::date),
      Text<M>("manual description", 41, 18, 20, &M::setDescription, &M::description),
      Int<M>("manual account", 41, 38, 803, s803, &M::setAccount, &M::account),
      Text<M>("manual debitCredit", 41, 40, 1, &M::setDebitCredit, &M::debitCredit),

      Int<W>("work account", 26, 0, 803, s803, &W::setAccount, &W::account),
      Real<W>("work incomingBalance", 26, 2, &W::setIncomingBalance, &W::incomingBalance),
      Real<W>("work periodDebits", 26, 10, &W::setPeriodDebits, &W::periodDebits),
      Real<W>("work periodCredits", 26, 18, &W::setPeriodCredits, &W::periodCredits),
  };
}

// The buffers are sized from the lengths typed in the table, so the lengths the types declare are
// checked here against the same numbers.
TEST(LedgerRecordLayouts, EveryFieldAtItsPlaceAndNothingElseChanges) {
  EXPECT_EQ(LedgerAccountRecord::kLength, 205u);
  EXPECT_EQ(JournalTransferRecord::kLength, 37u);
  EXPECT_EQ(ManualTransactionRecord::kLength, 41u);
  EXPECT_EQ(TrialBalanceWorkRecord::kLength, 26u);
  ExpectEveryFieldAtItsPlace(Layouts());
}

// The code fills all four bytes of its field, and the getter returns it untrimmed. Code that
// compares journal codes must therefore use the constant with its blank; the bare three letters do
// not match.
TEST(LedgerRecordLayouts, TheVoidJournalsCodeKeepsItsBlank) {
  JournalTransferRecord t;
  t.setJournalCode(JournalCode::Void);
  EXPECT_EQ(t.bytes.raw(4, 4), "VDJ ");
  EXPECT_EQ(t.journalCode(), JournalCode::Void);
  EXPECT_NE(t.journalCode(), "VDJ");
  // Every side but "D" is a credit.
  for (const char* side : {"C", "X", " ", "d"}) {
    t.setDebitCredit(side);
    // The test is for an exact capital "D", so even a lower case "d" counts as a credit.
    EXPECT_FALSE(t.isDebit()) << side;
  }
  t.setDebitCredit("D");
  EXPECT_TRUE(t.isDebit());
}

// Without the check a wrong month would hit another amount of the same record: debits of month 0
// the opening balance at 4, debits of month 13 the credits of month 1 at 108, and credits of month
// 0 the debits of month 12 at 100.
TEST(LedgerRecordLayouts, AMonthOutsideTheYearIsRefused) {
  LedgerAccountRecord r;
  for (int m : {0, 13}) {
    SCOPED_TRACE(m);
    EXPECT_THROW(r.setDebitsByMonth(m, 1.0), platform::RuntimeError);
    EXPECT_THROW(r.creditsByMonth(m), platform::RuntimeError);
  }
  EXPECT_EQ(r.openingBalance(), 0.0);  // month 0 never reaches the opening balance
}

TEST(LedgerAccounts, AnAppendedAccountIsZeroedAndActiveAfterTheLastRecord) {
  testing::TempDir dir;
  RecordFile f("GLACCT.DAA", LedgerAccountRecord::kLength);
  // The result is the number of the new record, counted from 1, so the first account in an empty
  // file is record 1 and the next is 2.
  EXPECT_EQ(AppendLedgerAccount(f, 7, EncumbranceAccount), 1);
  EXPECT_EQ(AppendLedgerAccount(f, 7, EncumbranceOffsetAccount), 2);
  ASSERT_EQ(f.fileLength(), 2 * 205);
  // Fund 7, account 953, 200 zero bytes and "A".
  const std::string expected = Bytes({7, 0, 0xB9, 0x03}) + std::string(200, '\0') + "A";
  EXPECT_EQ(f.read(2).raw(0, 205), expected);
}

// The net before month p is debits less credits of the months below p; month p itself is left out,
// and so is the opening balance.
TEST(LedgerAccounts, BalancesBroughtIntoAMonth) {
  // Opening 100; month 1 debits 30 credits 5; month 2 debits 10; month 3 credits 40.
  LedgerAccountRecord r = ZeroedLedgerAccount(1, 101);
  r.setOpeningBalance(100);
  r.setDebitsByMonth(1, 30);
  r.setCreditsByMonth(1, 5);
  r.setDebitsByMonth(2, 10);
  r.setCreditsByMonth(3, 40);
  struct Row {
    int p;
    double net;
  };
  // Before month 2 the net is 30 - 5 = 25, before month 3 it is 25 + 10 = 35, and before month 4
  // it is 35 - 40 = -5. Values outside the year are accepted here: 0 gives nothing, and 14 gives
  // the whole year.
  for (Row row : std::vector<Row>{{1, 0}, {2, 25}, {3, 35}, {4, -5}, {12, -5}, {0, 0}, {14, -5}}) {
    SCOPED_TRACE(row.p);
    EXPECT_DOUBLE_EQ(r.netBeforeMonth(row.p), row.net);
    // Debit-normal: opening plus the months; the encumbrance reading is the same.
    EXPECT_DOUBLE_EQ(r.incomingBalance(row.p), 100 + row.net);
    EXPECT_DOUBLE_EQ(r.encumbranceBalance(row.p), 100 + row.net);
  }
  // Credit-normal from 600: the opening balance counts as a credit.
  r.setAccount(970);
  // The net of 35 keeps its sign and only the opening balance changes side, which gives -65.
  EXPECT_DOUBLE_EQ(r.incomingBalance(3), 35 - 100);
  r.setAccount(EncumbranceAccount);
  // The encumbrance reading adds the opening balance to the debits, so the result is 135.
  EXPECT_DOUBLE_EQ(r.encumbranceBalance(3), 100 + 35);
}

// Half a cent is the limit, on both sides of zero: 0.004 rounds to zero and 0.005 does not. The
// sum 0.1 + 0.2 - 0.3 leaves a tiny remainder in a double, which a plain comparison with 0 would
// miss.
TEST(LedgerAccounts, WhatRoundsToZero) {
  for (double v : {0.0, 0.004, -0.004, 1e-12, 0.1 + 0.2 - 0.3}) EXPECT_TRUE(RoundsToZero(v)) << v;
  for (double v : {0.005, -0.005, 0.01, 1250.0}) EXPECT_FALSE(RoundsToZero(v)) << v;
}

TEST(LedgerFiles, NamesAndLengths) {
  testing::TempDir dir;
  testing::Bench bench;
  auto p = bench.program();  // data set "A"
  struct Row {
    std::string name;
    std::int64_t length;
    std::function<RecordFile&(Program&)> open;
  };
  // Each file gets a channel of its own here, so opening one does not replace another.
  std::vector<Row> rows = {
      {"GLACCT.DAA", 205, [](Program& q) -> RecordFile& { return OpenLedgerAccountFile(q, 2); }},
      {"GLBL.DAA", 37, [](Program& q) -> RecordFile& { return OpenTransferFile(q, 3); }},
      {"GLSEP.DAA", 41,
       [](Program& q) -> RecordFile& { return OpenManualTransactionFile(q, "SEP", 4); }},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecordFile& f = row.open(*p);
    EXPECT_EQ(f.name(), row.name);
    EXPECT_EQ(f.count(), 0);
    f.append(Record(static_cast<std::size_t>(row.length)));
    EXPECT_EQ(f.fileLength(), row.length);
  }
  // The month stands between GL and the extension, and the data set letter comes last.
  EXPECT_EQ(ManualTransactionFileName("JAN", "B"), "GLJAN.DAB");
}

TEST(LedgerFiles, AMonthCodeThatNamesNoMonthOpensNoManualFile) {
  // Case and length both count: "sep" and "SEPT" are refused although SEP is a month.
  for (std::string code : {"", "sep", "SEPT", "   "}) {
    SCOPED_TRACE("[" + code + "]");
    testing::TempDir dir;
    testing::Bench bench;
    auto out = bench.run([&](Program& p) {
      // Trap turns the error into a log entry and a stopped run, which is what the checks below
      // look for.
      Trap(p, __LINE__, [&] { OpenManualTransactionFile(p, code, 2); });
    });
    EXPECT_EQ(out.kind, testing::Outcome::Stopped);
    EXPECT_NE(testing::ReadFile("ERROR.LOG").find("ERROR NUMBER 5 "), std::string::npos);
    // The bad code must be caught before the file is opened, since opening would create it and
    // leave a second file next to the log.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      EXPECT_EQ(e.path().filename(), "ERROR.LOG");
    }
  }
}

}  // namespace
}  // namespace lumen
