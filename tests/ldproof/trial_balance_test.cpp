// The trial balance of one fund over small books, compared line by line with one laid out by
// hand: September, fiscal month 3 of a year from July.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "programs/LDPROOF/ldproof.h"
#include "tests/ldentry/books.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"
#include "tests/support/screen.h"

namespace lumen {
namespace {

using testing::Outcome;
using testing::WriteAll;

using testing::LineAtColumns;

// Runs the trial balance from scripted keys over one shared set of small books and checks the
// printed report, and once the screen. WriteBooks lays down files that give a known result, and a
// test that needs other data writes the file in question again before its run. The report is then
// split into lines, which are either compared whole with expected ones built by column or searched
// for a piece of text. In the scripts A prints all funds, B asks for one fund's number and Z
// leaves the menu.
std::vector<std::string> Lines(const std::string& text) { return testing::ReportLines(text); }

LedgerAccountRecord Account(std::int16_t account, double opening) {
  LedgerAccountRecord a = ZeroedLedgerAccount(10, account);
  a.setOpeningBalance(opening);
  return a;
}

// File names carry no path, so a TempDir must exist before this is called. The figures are tied to
// the totals expected below: changing one here moves several expected lines.
void WriteBooks() {
  testing::WriteLedgerSettings();
  WriteAll<FundRecord>("FUNDS.A", {testing::Fund(10, "GENERAL")});
  // Accounts 50 and 1000 of the ledger have no name here; 802 has a name but no ledger record, so
  // its lines come from the transfer alone.
  WriteAll<BalanceSheetAccountRecord>(
      "ACCT.DAA", {testing::LedgerName(101, "Cash"), testing::LedgerName(150, "Supplies"),
                   testing::LedgerName(620, "Warrants Payable"),
                   testing::LedgerName(802, "Expenditures")});
  LedgerAccountRecord cash = Account(101, 1000);
  cash.setDebitsByMonth(1, 200);
  cash.setCreditsByMonth(2, 50);
  cash.setDebitsByMonth(3, 999);  // the month itself is not brought in
  WriteAll<LedgerAccountRecord>("GLACCT.DAA", {Account(50, 0), cash, Account(150, 0),
                                               Account(620, 400), Account(1000, 5)});
  // A negative debit stays in the debit column: it prints as -10.00 and lowers the debit total,
  // yet the summary turns 802's ending balance into 10.00 Credit.
  WriteAll<JournalTransferRecord>("GLBL.DAA", {testing::TransferLine(10, 802, "EXPJ", -10, "D")});
  WriteAll<ManualTransactionRecord>("GLSEP.DAA",
                                    {testing::Manual(10, 101, 25, "C", "BANK FEE"),
                                     testing::Manual(10, 150, 0, "D", "DELETED")});
}

TEST(TrialBalance, OneFundLineByLine) {
  testing::TempDir dir;
  WriteBooks();
  testing::Bench bench;
  bench.keys.type("REPORT.TXT\rAZ");
  const Outcome out = bench.run(RunLdproof);
  EXPECT_EQ(out.next, "LDHOME") << out.message;

  // The totals: debits 1,150 - 10 = 1,140 and credits 25 + 400 = 425. Assets are 101's 1,150 - 25
  // = 1,125; liabilities are 620's 400 plus the 10 credit of 802, 410. Both pairs differ by 715.
  const std::string fund = " 10 - GENERAL             ";
  // 101: 1000 + 200 - 50 brought in; 620: 0 - 400, a credit; 50 (below the first, zero) and
  // 1000 never show; 150 is visited and summarised with zeros; the deleted transaction is not
  // there.
  const std::vector<std::string> expected = {
      LineAtColumns({{1, "SEPTEMBER 1990 TRIAL BALANCE     FUND: " + fund}, {84, "09-30-90"},
            {97, "Page  1 "}}),
      "",
      "Acct #  Account Name                Ref   Description                 Debit         Credit",
      "",
      LineAtColumns({{1, " 101 "}, {8, "Cash"}, {36, "TBAL"}, {65, "    1,150.00"}}),
      LineAtColumns({{1, " 101 "}, {8, "Cash"}, {42, "BANK FEE            "}, {80, "       25.00"}}),
      LineAtColumns({{1, " 620 "}, {8, "Warrants Payable"}, {80, "      400.00"}}),
      LineAtColumns({{1, " 802 "},
            {8, "Expenditures"},
            {36, "EXPJ"},
            {42, "TR FR EXPEND JOUR   "},
            {65, "      -10.00"}}),
      "",
      LineAtColumns({{42, "TRIAL BALANCE"}, {65, "    1,140.00"}, {80, "      425.00"}}),
      "",
      LineAtColumns({{42, "ASSET TOTAL"}, {65, "    1,125.00"}}),
      LineAtColumns({{42, "LIABILITY TOTAL"}, {80, "      410.00"}}),
      "",
      "",
      "",
      LineAtColumns({{1, "SEPTEMBER 1990 TRIAL BALANCE ACCOUNT SUMMARY    FUND: " + fund},
            {84, "09-30-90"},
            {97, "Page  2 "}}),
      "",
      " Account                             Incoming Balance      Debits        Credits       "
      "Ending Balance",
      "",
      LineAtColumns({{1, " 101 "}, {6, "Cash"}, {35, "    1,150.00 Debit"}, {55, "        0.00"},
            {70, "       25.00"}, {85, "    1,125.00 Debit"}}),
      LineAtColumns({{1, " 150 "}, {6, "Supplies"}, {35, "        0.00"}, {55, "        0.00"},
            {70, "        0.00"}, {85, "        0.00"}}),
      LineAtColumns({{1, " 620 "}, {6, "Warrants Payable"}, {35, "      400.00 Credit"},
            {55, "        0.00"}, {70, "        0.00"}, {85, "      400.00 Credit"}}),
      LineAtColumns({{1, " 802 "}, {6, "Expenditures"}, {35, "        0.00"}, {55, "      -10.00"},
            {70, "        0.00"}, {85, "       10.00 Credit"}}),
  };
  const std::vector<std::string> lines = Lines(testing::ReadFile("REPORT.TXT"));
  std::size_t first = 0;
  // The five blanks before FUND: match the detail heading only; the summary's heading has ACCOUNT
  // SUMMARY in between.
  while (first < lines.size() && lines[first].find("TRIAL BALANCE     FUND:") == std::string::npos)
    ++first;
  ASSERT_LT(first, lines.size()) << testing::ReadFile("REPORT.TXT");
  // The codes the printer gets before the heading are not the trial balance's.
  std::vector<std::string> got(lines.begin() + static_cast<long>(first), lines.end());
  got[0] = got[0].substr(got[0].find("SEPTEMBER"));
  // Strictly greater, because the line after the expected ones is read too: it must begin with the
  // form feed that closes the report.
  ASSERT_GT(got.size(), expected.size()) << testing::ReadFile("REPORT.TXT");
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
  EXPECT_EQ(got[expected.size()].substr(0, 1), "\f");
}

// Returns the index of the first line at or after from that holds the text, or lines.size() when
// there is none. Callers therefore test "found" with a less-than and "absent" with equality. A
// miss passed on as the next from also misses, so in a chain of searches only the last result
// needs an assertion.
std::size_t Find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(TrialBalance, PagesOf55CountedLinesThen56AndTheSummaryNumberedOneMore) {
  testing::TempDir dir;
  WriteBooks();
  // 101's incoming line and 120 fees: 121 counted lines for 101, then 620 and 802: 123 in all,
  // 55 on page 1, 56 on page 2, 12 on page 3; the summary says page 4.
  std::vector<ManualTransactionRecord> manual;
  for (int i = 0; i < 120; ++i) manual.push_back(testing::Manual(10, 101, 1, "C", "FEE"));
  WriteAll<ManualTransactionRecord>("GLSEP.DAA", manual);
  testing::Bench bench;
  bench.keys.type("REPORT.TXT\rAZ");
  const Outcome out = bench.run(RunLdproof);
  EXPECT_EQ(out.next, "LDHOME") << out.message;
  const auto lines = Lines(testing::ReadFile("REPORT.TXT"));
  const std::size_t page1 = Find(lines, "Page  1 ");
  const std::size_t page2 = Find(lines, "Page  2 ", page1);
  const std::size_t page3 = Find(lines, "Page  3 ", page2);
  const std::size_t summary = Find(lines, "ACCOUNT SUMMARY", page3);
  ASSERT_LT(summary, lines.size());
  // The 4 are the heading, the column titles and a blank line after each. The form feed opens the
  // next heading's own line, so it adds nothing to the count: 59 - 4 = 55.
  EXPECT_EQ(page2 - page1 - 4, 55u);
  EXPECT_EQ(lines[page2].substr(0, 1), "\f");
  EXPECT_EQ(page3 - page2 - 4, 56u);
  EXPECT_NE(lines[summary].find("Page  4 "), std::string::npos);
  // The 8 are a blank, the trial balance totals, a blank, the asset and liability totals and three
  // blanks. The summary follows on the same sheet, without a form feed, though its heading says
  // page 4.
  EXPECT_EQ(summary - page3 - 4, 12u + 8u);  // 12 lines, then the totals block of 8
}

TEST(TrialBalance, AnUndefinedTransferAccountEndsThatFundOnlyAndEscEndsTheRun) {
  testing::TempDir dir;
  WriteBooks();
  WriteAll<FundRecord>("FUNDS.A", {testing::Fund(10, "GENERAL"), testing::Fund(20, "FOOD"),
                                   testing::Fund(30, "BUS")});
  WriteAll<JournalTransferRecord>("GLBL.DAA", {testing::TransferLine(10, 999, "EXPJ", 5, "D"),
                                               testing::TransferLine(20, 802, "EXPJ", 7, "D"),
                                               testing::TransferLine(30, 802, "EXPJ", 9, "D")});
  {
    testing::Bench bench;
    bench.keys.type("REPORT.TXT\rA\rZ");
    const Outcome out = bench.run(RunLdproof);
    EXPECT_EQ(out.next, "LDHOME") << out.message;
    const std::string report = testing::ReadFile("REPORT.TXT");
    // Fund 10 stops at the unfinished 999 line, without totals; 20 and 30 print in full.
    const auto lines = Lines(report);
    // The first match is fund 10's transfer line, as 999 occurs nowhere else in these books.
    const std::size_t undefined = Find(lines, " 999 ");
    ASSERT_LT(undefined, lines.size());
    // The number and the move to column 8 stay unfinished; the fund's form feed follows.
    EXPECT_EQ(lines[undefined].substr(0, 8), " 999   \f");
    EXPECT_LT(Find(lines, "FUND:  30 - BUS"), lines.size());
    // Together with the next check this places the first asset total between the headings of funds
    // 20 and 30, so it belongs to fund 20.
    EXPECT_LT(Find(lines, "ASSET TOTAL"), Find(lines, "FUND:  30 - BUS"));
    EXPECT_GT(Find(lines, "ASSET TOTAL"), Find(lines, "FUND:  20 - FOOD"));  // none for 10
    // No CR LF was sent after 999, so fund 20's heading, behind the form feed, falls in the same
    // split line.
    EXPECT_EQ(Find(lines, "FUND:  20 - FOOD"), undefined);
  }
  // Removed so that the second run's checks cannot find text left by the first.
  std::filesystem::remove("REPORT.TXT");
  {
    testing::Bench bench;
    // Esc is given to a key check made while printing, not typed ahead for a prompt; the Z after
    // it is for the menu.
    bench.keys.type("REPORT.TXT\rA\r").keyAtPoll(platform::keys::Esc);
    bench.keys.type("Z");
    const Outcome out = bench.run(RunLdproof);
    EXPECT_EQ(out.next, "LDHOME") << out.message;
    const auto lines = Lines(testing::ReadFile("REPORT.TXT"));
    EXPECT_LT(Find(lines, "*****  INCOMPLETE REPORT  *****"), lines.size());
    EXPECT_EQ(Find(lines, "FUND:  30 - BUS"), lines.size());
  }
}

TEST(TrialBalance, AnUnknownFundNumberIsSaidSo) {
  testing::TempDir dir;
  WriteBooks();
  testing::Bench bench;
  // The first Enter ends the number 77, the second answers the pause after the message, and Z
  // leaves the menu.
  bench.keys.type("REPORT.TXT\rB77\r\rZ");
  const Outcome out = bench.run(RunLdproof);
  EXPECT_EQ(out.next, "LDHOME") << out.message;
  EXPECT_EQ(testing::ReadFile("REPORT.TXT").find("TRIAL BALANCE"), std::string::npos);
}

TEST(TrialBalance, AnUnknownFundNumberIsShownInTheAlertColourUntilEnter) {
  testing::TempDir dir;
  WriteBooks();
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  // The colour packs background and foreground as 16 * background + foreground: 78 = 4 * 16 + 14,
  // so the message must show foreground 14 on background 4.
  block.alertColor = 78;
  // The program is held here, not made inside run, so that its screen can still be read once the
  // keys have run out.
  auto p = bench.program(block);
  bench.keys.type("REPORT.TXT\rB77\r");  // then the pause waits for Enter
  const Outcome out = bench.run(*p, RunLdproof);
  EXPECT_EQ(out.kind, Outcome::ScriptExhausted) << out.message;
  // The message may stand on any of the 24 rows; a row of 25 after the loop means it was not
  // found.
  int row = 1;
  while (row <= 24 && testing::ScreenText(*p, row, 1, 21) != " No such fund number ") ++row;
  ASSERT_LE(row, 24) << p->screen.dump();
  // Column 2 is the N of "No", since the message starts with a blank in column 1.
  EXPECT_EQ(p->screen.cell(row, 2).fg, 78 % 16);
  EXPECT_EQ(p->screen.cell(row, 2).bg, 78 / 16);
  // A blank line, then the pause.
  EXPECT_TRUE(testing::Shows(*p, row + 1, 1, std::string(26, ' ')));
  EXPECT_TRUE(testing::Shows(*p, row + 2, 1, " PRESS RETURN TO CONTINUE "));
}

TEST(TrialBalance, EscUnderASingleFundEndsItAndTheMenuComesBack) {
  testing::TempDir dir;
  WriteBooks();
  testing::Bench bench;
  // Esc at the first key check, after 101's incoming balance; then the menu's end.
  bench.keys.type("REPORT.TXT\rB10\r").keyAtPoll(platform::keys::Esc);
  bench.keys.type("Z");
  const Outcome out = bench.run(RunLdproof);
  EXPECT_EQ(out.next, "LDHOME") << out.message;
  const auto lines = Lines(testing::ReadFile("REPORT.TXT"));
  const std::size_t cash = Find(lines, "TBAL");
  ASSERT_LT(cash + 3, lines.size()) << testing::ReadFile("REPORT.TXT");
  // Without the Esc, 101's BANK FEE line would stand here; the blank shows that the account was
  // cut off after its incoming balance.
  EXPECT_EQ(lines[cash + 1], "");
  EXPECT_EQ(lines[cash + 2], "*****  INCOMPLETE REPORT  *****");
  EXPECT_EQ(lines[cash + 3].substr(0, 1), "\f");
  EXPECT_EQ(Find(lines, "TRIAL BALANCE ACCOUNT SUMMARY"), lines.size());
}

TEST(TrialBalance, AccountsMissingFromTheNamesAreCalledUndefinedAndLeftOutOfTheSummary) {
  testing::TempDir dir;
  WriteBooks();
  // 130 brings in 40.00 and 140 has a manual debit of 6.00; ACCT.DAA names neither.
  auto ledger = testing::ReadAll<LedgerAccountRecord>("GLACCT.DAA");
  // 130 goes in after 1000, out of number order, and must still be brought in.
  ledger.push_back(Account(130, 40));
  WriteAll<LedgerAccountRecord>("GLACCT.DAA", ledger);
  // This replaces the month's file, so 150 no longer has a transaction at all; it stays in the
  // summary through its name and its zero ledger record.
  WriteAll<ManualTransactionRecord>("GLSEP.DAA",
                                    {testing::Manual(10, 101, 25, "C", "BANK FEE"),
                                     testing::Manual(10, 140, 6, "D", "STAMPS")});
  testing::Bench bench;
  bench.keys.type("REPORT.TXT\rAZ");
  const Outcome out = bench.run(RunLdproof);
  EXPECT_EQ(out.next, "LDHOME") << out.message;
  const auto lines = Lines(testing::ReadFile("REPORT.TXT"));
  const std::string undefined = "***** UNDEFINED ACCOUNT *****";
  EXPECT_LT(Find(lines, LineAtColumns({{1, " 130 "}, {8, undefined}, {65, "       40.00"}})),
            lines.size())
      << testing::ReadFile("REPORT.TXT");
  EXPECT_LT(Find(lines, LineAtColumns({{1, " 140 "},
                                       {8, undefined},
                                       {42, "STAMPS              "},
                                       {65, "        6.00"}})),
            lines.size());
  // Both count in the totals: 1,140.00 + 40.00 + 6.00 of debits; the assets 1,125.00 + 46.00.
  EXPECT_LT(Find(lines, LineAtColumns({{42, "TRIAL BALANCE"},
                                       {65, "    1,186.00"},
                                       {80, "      425.00"}})),
            lines.size());
  EXPECT_LT(Find(lines, LineAtColumns({{42, "ASSET TOTAL"}, {65, "    1,171.00"}})), lines.size());
  // The summary lists the named accounts only.
  const std::size_t summary = Find(lines, "TRIAL BALANCE ACCOUNT SUMMARY");
  // Four heading lines, then one line for each of the four named accounts at +4 to +7. The form
  // feed at +8 proves that 130 and 140 got no line.
  ASSERT_LT(summary + 8, lines.size());
  const std::vector<std::string> accounts = {" 101 ", " 150 ", " 620 ", " 802 "};
  for (std::size_t i = 0; i < accounts.size(); ++i)
    EXPECT_EQ(lines[summary + 4 + i].substr(0, 5), accounts[i]) << "summary line " << i + 1;
  EXPECT_EQ(lines[summary + 8].substr(0, 1), "\f");
}

TEST(TrialBalance, TheCompressAndResetCodesBracketTheReportOnANarrowPrinterOnly) {
  struct Case {
    const char* width;
    const char* start;  // the report's first bytes
    const char* end;    // and its last
  } const cases[] = {
      {"N", "<I><C>SEPTEMBER", "\f<R>"},
      {"W", "<I>SEPTEMBER", "\f"},
  };
  // The directory is made anew for each width, so neither run sees the other's report.
  for (const Case& c : cases) {
    testing::TempDir dir;
    WriteBooks();
    testing::Bench bench;
    HandOverBlock block = testing::TestBlock();
    block.printerWidth = c.width;
    block.printerInitCodes = "<I>";
    block.printerCompressCodes = "<C>";
    block.printerResetCodes = "<R>";
    bench.keys.type("REPORT.TXT\rAZ");
    const Outcome out = bench.run(RunLdproof, block);
    EXPECT_EQ(out.next, "LDHOME") << out.message;
    const std::string report = testing::ReadFile("REPORT.TXT");
    const std::string start = c.start, end = c.end;
    EXPECT_EQ(report.substr(0, start.size()), start) << "width " << c.width;
    // Guards the subtraction below, which would wrap round on a report shorter than the expected
    // ending.
    ASSERT_GE(report.size(), end.size());
    // For the wide printer the last byte must be the form feed itself, so reset codes sent there
    // would fail this check.
    EXPECT_EQ(report.substr(report.size() - end.size()), end) << "width " << c.width;
  }
}

}  // namespace
}  // namespace lumen
