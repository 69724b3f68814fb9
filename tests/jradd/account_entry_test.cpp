// The account dialogs of the entry screens: naming an expenditure or a revenue account, the
// ledger pair with its checks against the ledger account names, and the retry question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "handover/records.h"
#include "programs/JRADD/account_entry.h"
#include "records/account_lookup.h"
#include "records/accounts.h"
#include "tests/support/bench.h"

namespace lumen::jradd {
namespace {

using Code = ExpenditureAccountCode;

// Records are appended in the order of the list, so the first pair becomes record 1. Status "A"
// marks an account the dialogs accept and "D" a retired one. The file object ends with the
// function, before a test opens the same file for reading.
void WriteLedgerNames(const std::vector<std::pair<std::int16_t, std::string>>& names) {
  RecordFile f("ACCT.DAA", BalanceSheetAccountRecord::kLength);
  for (const auto& [number, status] : names) {
    BalanceSheetAccountRecord r;
    r.setAccountName("ACCOUNT " + std::to_string(number));
    r.setAccountNumber(number);
    r.setStatus(status);
    AppendRecord(f, r);
  }
}

// The dialogs, on a screen that starts at row 4.

PassInfoRecord Settings(std::string_view units, std::string_view projects,
                        std::int16_t sourceDigits = 4) {
  // The two flags decide whether the dialogs ask for an operating unit and a project. Accounts 802
  // and 620 are the debit and credit defaults that the ledger tests expect to be offered.
  PassInfoRecord s;
  s.setUseOperatingUnit(units);
  s.setUseProjectCode(projects);
  s.setSourceDigits(sourceDigits);
  s.setExpenditureAccount(802);
  s.setWarrantsPayableAccount(620);
  s.setExpenditureAccountName("Expenditures");
  s.setWarrantsPayableAccountName("Warrants Payable");
  return s;
}

TEST(JraddAccountDialogs, IdentifyAccountNormalisesAndOffersTheCodeAgain) {
  testing::Bench bench;
  auto p = bench.program();
  PassInfoRecord settings = Settings("Y", "Y");
  // The entry outlives both calls and is what carries the code from one identification to the
  // next.
  AccountEntry entry;
  // The answers come in the order fund, program, function, object, unit, project. Short codes are
  // filled with zeros on the right, to three digits for program and object and four for function:
  // 5 becomes 500, 12 becomes 1200 and 4 becomes 400. The fund stays 10.
  bench.keys.type("10\r5\r12\r4\rABCD\rXYZ\r");
  Locate(*p, 4, 1);
  ASSERT_TRUE(IdentifyAccount(*p, settings, entry));
  EXPECT_EQ(entry.code, (Code{10, 500, 1200, 400}));
  EXPECT_EQ(entry.unitText, "ABCD");
  EXPECT_EQ(entry.projectText, "XYZ ");
  EXPECT_EQ(p->screen.rowText(4).substr(0, 21), " Identify the Account");
  EXPECT_EQ(p->screen.rowText(6).substr(0, 15), "    Fund       ");
  EXPECT_EQ(p->screen.rowText(10).substr(0, 15), "    Oper Unit  ");
  EXPECT_EQ(p->screen.rowText(11).substr(0, 15), "    Project    ");
  EXPECT_EQ(p->screen.row(), 12);

  // The next identification, on a new screen, offers what the last one left; Enter takes it.
  bench.keys.type("\r\r\r\r\r\r");
  // The screen is cleared so that the rows checked below can only come from the second call. The
  // dialog draws from the cursor's row, so it is placed at row 4 again.
  ClearScreen(*p);
  Locate(*p, 4, 1);
  ASSERT_TRUE(IdentifyAccount(*p, settings, entry));
  EXPECT_EQ(entry.code, (Code{10, 500, 1200, 400}));
  EXPECT_EQ(p->screen.rowText(7).substr(0, 20), "    Program     500 ");
  EXPECT_EQ(p->screen.rowText(8).substr(0, 20), "    Function    1200");
  // The unit and project start blank every time.
  EXPECT_EQ(entry.unitText, "    ");
  EXPECT_EQ(entry.projectText, "    ");
}

TEST(JraddAccountDialogs, ARefusedCodeAsksNothingMore) {
  // The answers are all zero, a program left at zero, a negative program and a negative fund. A
  // fresh entry offers zeros, so Enter alone answers zero, and a negative number is refused with
  // the same message.
  for (std::string keys : {"\r\r\r\r", "10\r\r5\r5\r", "10\r-5\r5\r5\r", "-1\r1\r1\r1\r"}) {
    SCOPED_TRACE(keys);
    testing::Bench bench;
    auto p = bench.program();
    AccountEntry entry;
    bench.keys.type(keys);
    Locate(*p, 4, 1);
    EXPECT_FALSE(IdentifyAccount(*p, Settings("Y", "Y"), entry));
    EXPECT_EQ(p->screen.rowText(10).substr(0, 52),
              " FUND, PROGRAM, FUNCTION, AND OBJECT CANNOT BE ZERO.");
    EXPECT_EQ(p->screen.cell(10, 2).bg, 4);  // alertColor
    EXPECT_EQ(p->screen.dump().find("Oper Unit"), std::string::npos);
    EXPECT_EQ(p->screen.row(), 13);
    // All four answers are read before the refusal; it does not come at the first bad one.
    EXPECT_TRUE(bench.keys.exhausted());
  }
}

// The source is sought under a key cut to the digits in use, while the entry keeps what was typed.
// With three digits 4157 finds record 1, stored as 4150, yet stays 4157 in the entry; with four it
// finds record 2. A short source is filled with zeros, so 415 becomes 4150 and 1 becomes 1000.
// Zero and negative sources are kept as typed and find nothing.
TEST(JraddAccountDialogs, RevenueAccountIsSoughtUnderItsKeyAndKeepsTheTypedSource) {
  testing::TempDir dir;
  {
    RecordFile f("REC.ACA", RevenueAccountRecord::kLength);
    // The order fixes the record numbers the rows expect: 1 for 4150, 2 for 4157 and 3 for fund 0.
    for (RevenueAccountCode c : {RevenueAccountCode{10, 4150}, RevenueAccountCode{10, 4157},
                                 RevenueAccountCode{0, 1000}}) {
      RevenueAccountRecord r;
      r.setAccountCode(c);
      AppendRecord(f, r);
    }
  }
  struct Row {
    std::int16_t digits;
    std::string keys;
    std::int32_t found;  // record number, 0 for none
    RevenueAccountCode stored;
  };
  const std::vector<Row> rows = {
      {3, "10\r415\r", 1, {10, 4150}},  {3, "10\r4157\r", 1, {10, 4157}},
      {4, "10\r4157\r", 2, {10, 4157}}, {4, "10\r415\r", 1, {10, 4150}},
      {4, "0\r1\r", 3, {0, 1000}},      {4, "10\r0\r", 0, {10, 0}},
      {4, "10\r-5\r", 0, {10, -5}},     {4, "11\r4150\r", 0, {11, 4150}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.digits << " " << r.keys);
    testing::Bench bench;
    auto p = bench.program();
    RecordFile accounts("REC.ACA", RevenueAccountRecord::kLength);
    AccountEntry entry;
    bench.keys.type(r.keys);
    Locate(*p, 4, 1);
    auto found = IdentifyRevenueAccount(*p, Settings("N", "N", r.digits), accounts, entry, false);
    // Record numbers start at 1, which leaves 0 free to mean that nothing was found.
    EXPECT_EQ(found ? found->number : 0, r.found);
    EXPECT_EQ(entry.revenue, r.stored);
    EXPECT_TRUE(bench.keys.exhausted());
  }
}

TEST(JraddAccountDialogs, ReceiptsOfferThePreviousAccount) {
  testing::TempDir dir;
  {
    RecordFile f("REC.ACA", RevenueAccountRecord::kLength);
    RevenueAccountRecord r;
    r.setAccountCode({10, 4150});
    AppendRecord(f, r);
  }
  testing::Bench bench;
  auto p = bench.program();
  RecordFile accounts("REC.ACA", RevenueAccountRecord::kLength);
  AccountEntry entry;
  // The first pass types fund, source and project; the second answers all three with Enter. The
  // source offered then is 4150, the filled-up code, and not the 415 that was typed.
  bench.keys.type("10\r415\rP1\r\r\r\r");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    Locate(*p, 4, 1);
    auto found = IdentifyRevenueAccount(*p, Settings("N", "Y"), accounts, entry, true);
    ASSERT_TRUE(found);
    EXPECT_EQ(entry.revenue, (RevenueAccountCode{10, 4150}));
  }
  EXPECT_EQ(p->screen.rowText(7).substr(0, 20), "    Source      4150");
  EXPECT_EQ(p->screen.rowText(8).substr(0, 15), "    Project    ");
  EXPECT_EQ(entry.projectText, "   ");  // the project starts blank on every receipt
}

TEST(JraddAccountDialogs, LedgerAccountsWithoutUsableNamesTakeTheDefaults) {
  // Two ways of having no usable name: no records at all, and records that are all retired. Both
  // must lead to the same notice.
  for (bool allRetired : {false, true}) {
    SCOPED_TRACE(allRetired);
    testing::TempDir dir;
    if (allRetired) WriteLedgerNames({{802, "D"}, {620, "D"}});
    RecordFile names("ACCT.DAA", BalanceSheetAccountRecord::kLength);
    testing::Bench bench;
    auto p = bench.program();
    bench.keys.type("\r");
    Locate(*p, 4, 1);
    PassInfoRecord settings = Settings("N", "N");
    // Account 803 is in neither file, so the debit returned can only come from the settings and is
    // not checked against the names.
    settings.setExpenditureAccount(803);
    // The braces pair the file with the number of records in it, which is 0 in the first round and
    // 2 in the second.
    LedgerAccountPair pair = EnterLedgerAccounts(*p, settings, {names, names.count()});
    EXPECT_EQ(pair.debit, 803);
    EXPECT_EQ(pair.credit, 620);
    EXPECT_EQ(p->screen.rowText(21).substr(0, 48),
              " ERROR!   NO BALANCE SHEET ACCOUNTS DEFINED.    ");
    EXPECT_EQ(p->screen.rowText(22).substr(0, 26), " Press RETURN to continue ");
    EXPECT_EQ(p->screen.dump().find("Enter the account"), std::string::npos);
  }
}

TEST(JraddAccountDialogs, LedgerAccountIsAskedUntilItNamesAUsableAccount) {
  testing::TempDir dir;
  // Account 101 is the last of the four records, so accepting it takes a search through the whole
  // file.
  WriteLedgerNames({{700, "D"}, {802, "A"}, {620, "A"}, {101, "A"}});
  RecordFile names("ACCT.DAA", BalanceSheetAccountRecord::kLength);
  testing::Bench bench;
  auto p = bench.program();
  // Debit: a retired account, then the default; credit: cash.
  bench.keys.type("700\r\r101\r");
  Locate(*p, 4, 1);
  // Each refused answer costs rows: the question on row 8 and its error on row 9 stay visible, and
  // the debit is asked again on row 11. The credit follows on row 12, which leaves the cursor on
  // row 13.
  LedgerAccountPair pair = EnterLedgerAccounts(*p, Settings("N", "N"), {names, 4});
  EXPECT_EQ(pair.debit, 802);
  EXPECT_EQ(pair.credit, 101);
  EXPECT_TRUE(bench.keys.exhausted());
  const std::string heading = " The following information is for the General Ledger. ";
  EXPECT_EQ(p->screen.rowText(5).substr(0, heading.size()), heading);
  EXPECT_EQ(p->screen.rowText(8).substr(0, 75),
            " Enter the account to debit  (Default: 802 Expenditures             )  700 ");
  EXPECT_EQ(p->screen.rowText(9).substr(0, 42), " ERROR!   BALANCE SHEET ACCOUNT NOT FOUND.");
  EXPECT_EQ(p->screen.rowText(11).substr(0, 75),
            " Enter the account to debit  (Default: 802 Expenditures             )  802 ");
  EXPECT_EQ(p->screen.rowText(12).substr(0, 75),
            " Enter the account to credit (Default: 620 Warrants Payable         )  101 ");
  EXPECT_EQ(p->screen.row(), 13);
}

TEST(JraddAccountDialogs, TryAgainAfterEachKindOfFailure) {
  // The expected rows are counted from the cursor's start on row 5. Where there is a notice, the
  // question stands two rows below it; RevenueNotFound puts both one row lower than the other two
  // kinds with a notice.
  struct Row {
    TryAgainCase why;
    int noticeRow;  // 0 for none
    int questionRow;
  };
  for (Row r : {Row{TryAgainCase::ExpenditureRefused, 0, 5},
                Row{TryAgainCase::ExpenditureNotFound, 5, 7},
                Row{TryAgainCase::RevenueNotFound, 6, 8}, Row{TryAgainCase::VoidRefused, 0, 6},
                Row{TryAgainCase::VoidNotFound, 5, 7}}) {
    SCOPED_TRACE(static_cast<int>(r.why));
    testing::Bench bench;
    auto p = bench.program();
    Locate(*p, 5, 1);
    // The cursor is hidden first, or the last check would pass without the question doing
    // anything.
    ShowCursor(*p, false);
    // The "x" is neither answer and must be passed over; the lower-case "n" is then taken and
    // returned as "N".
    bench.keys.type("xn");
    EXPECT_EQ(AskTryAgain(*p, r.why), 'N');
    if (r.noticeRow != 0) {
      EXPECT_EQ(p->screen.rowText(r.noticeRow).substr(0, 18), " NO SUCH ACCOUNT  ");
      EXPECT_EQ(p->screen.cell(r.noticeRow, 1).bg, 4);  // alertColor
    }
    EXPECT_EQ(p->screen.rowText(r.questionRow).substr(0, 20), " TRY AGAIN (Y/N)  ? ");
    EXPECT_TRUE(p->screen.cursorVisible());  // the question itself shows it
  }
}

}  // namespace
}  // namespace lumen::jradd
