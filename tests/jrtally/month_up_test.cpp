// Total Month Up: the month column of every account recomputed from the month's records, the
// first of equal accounts and sub-accounts taking the amounts, the sub-accounts of each half
// recomputed, the flag of the month, and what an abort leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/keys.h"
#include "programs/JRTALLY/jrtally.h"
#include "tests/jrtally/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;
using testing::ReadAll;
using testing::ReadFile;
using testing::WriteAll;

// The two codes differ only in their last part, so an amount lands in the right account only if
// the whole code is compared.
const ExpenditureAccountCode kA1{10, 110, 1000, 610};
const ExpenditureAccountCode kA2{10, 110, 1000, 620};
const RevenueAccountCode kR1{10, 1100};

// The input option in the settings record that leads RunJrtally to the choice screen.
constexpr std::int16_t kTotalMonthUp = 14;

// Each test writes its books into a fresh directory, runs the program on scripted keys, then
// checks the screen through Row and the files through the three readers.
class TotalMonthUp : public ::testing::Test {
 protected:
  // Every call gets a new bench but keeps the directory, so a second Run works on the files the
  // first one left. When the program waits for a key and the script has none left, the outcome is
  // ScriptExhausted, which lets a test look at a screen in mid-run.
  Outcome Run(const std::string& keys) {
    bench = std::make_unique<testing::Bench>();
    bench->keys.type(keys);
    program = bench->program();
    return bench->run(*program, RunJrtally);
  }
  // Shows the screen of the latest Run; before the first one program is null.
  std::string Row(int row) const { return program->screen.rowText(row); }
  // Reads the file anew on each call, so the value is what is on disk now. Records count from 0
  // and months from 1; at() throws if the record is missing.
  double Expended(std::size_t n, int m = 3) {
    return ReadAll<ExpenditureAccountRecord>("EXP.ACA").at(n).expendedByMonth(m);
  }
  double Received(std::size_t n, int m = 3) {
    return ReadAll<RevenueAccountRecord>("REC.ACA").at(n).revenueByMonth(m);
  }
  double Sub(std::size_t n, int m = 3) {
    return ReadAll<SubAccountRecord>("SUBACCT.DAA").at(n).monthTotal(m);
  }

  // Declared first, so the directory exists before the other members and is removed after them.
  testing::TempDir dir;
  std::unique_ptr<testing::Bench> bench;
  std::unique_ptr<Program> program;
};

// Neither "q" nor Esc is a choice, so the program is still waiting when the keys run out.
TEST_F(TotalMonthUp, TheChoiceScreenWaitsForItsLetter) {
  testing::WriteSettingsRecord(testing::TallySettings(kTotalMonthUp));
  ASSERT_EQ(Run("q" + platform::keys::Esc).kind, Outcome::ScriptExhausted);
  const std::pair<int, std::string> rows[] = {
      {3, ""},
      {4, "  TOTAL MONTH UP"},
      {8, ""},
      {9, "  E = Expenditures "},
      {10, "  R = Revenues "},
      {11, "  B = Both "},
      {12, ""},
      {13, " Press the letter of your choice..."},
  };
  // The whole row of 80 is compared, so text left over to the right of a line fails too.
  for (const auto& [row, text] : rows) {
    EXPECT_EQ(Row(row), text + std::string(80 - text.size(), ' ')) << row;
  }
  // The prompt takes 35 columns, so the cursor waits in column 36.
  EXPECT_EQ(program->screen.row(), 13);
  EXPECT_EQ(program->screen.col(), 36);
}

TEST_F(TotalMonthUp, TheFirstOfEqualAccountsAndSubAccountsTakesEveryExpenditure) {
  testing::WriteSettingsRecord(testing::TallySettings(kTotalMonthUp));
  // Both equal accounts start at 999: the second must come out as 0, which shows that the column
  // is cleared for accounts that receive nothing.
  WriteAll<ExpenditureAccountRecord>(
      "EXP.ACA", {testing::ExpAccount(kA1, 999), testing::ExpAccount(kA1, 999),
                  testing::ExpAccount(kA2, 55)});
  // Returned, payroll and unwritten expenditures count alike.
  WriteAll<ExpenditureRecord>(
      "SEP.EXA", {testing::Expenditure(kA1, 100.25, 1, "U1", "P1 ", "3"),
                  testing::Expenditure(kA1, 50, 2, "  ", "   ", "2", -1),
                  testing::Expenditure(kA1, 10, 3, "U2", "P1 ", "1", 0)});
  // The 100.25 fits the first two sub-accounts and the 50 the blank one. The 10 for unit U2 has no
  // sub-account, which doesn't stop the run: it counts in the account only.
  WriteAll<SubAccountRecord>(
      "SUBACCT.DAA",
      {testing::ExpSub(kA1, "U1", "P1 ", 500), testing::ExpSub(kA1, "U1", "P1 ", 500),
       testing::ExpSub(kA1, "  ", "   ", 500), testing::RevSub(kR1, "   ", 42)});
  WriteAll<RevenueAccountRecord>("REC.ACA", {testing::RevAccount(kR1, 42)});
  WriteAll<RevenueRecord>("SEP.REA", {testing::Receipt(kR1, 9, 1)});
  const std::string settingsBefore = ReadFile("PASSINFO.A");
  const std::string revenueBefore = ReadFile("REC.ACA");

  // Keys other than E, R and B are ignored; "E" alone totals the expenditures only.
  Outcome out = Run("x" + platform::keys::Esc + "e");
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "JRENTER");

  // 100.25 + 50 + 10, all in the first record with that code.
  EXPECT_DOUBLE_EQ(Expended(0), 160.25);
  EXPECT_EQ(Expended(1), 0.0);  // the second of two equal accounts
  EXPECT_EQ(Expended(2), 0.0);  // no expenditure this month
  EXPECT_EQ(Expended(0, 2), 7.0);
  EXPECT_EQ(ReadAll<ExpenditureAccountRecord>("EXP.ACA")[0].budget(), 1000.0);
  EXPECT_DOUBLE_EQ(Sub(0), 100.25);
  EXPECT_EQ(Sub(1), 0.0);
  EXPECT_EQ(Sub(2), 50.0);
  EXPECT_EQ(Sub(0, 2), 7.0);
  EXPECT_EQ(ReadAll<SubAccountRecord>("SUBACCT.DAA")[0].reservedCode1(), "R");
  // The revenue side is left as it was, and the month waits for its receipts to be totalled.
  EXPECT_EQ(Sub(3), 42.0);
  EXPECT_EQ(ReadFile("REC.ACA"), revenueBefore);
  // The monthly flags start at byte 54, counted from 0, so month 3 is at 54 + 2. Comparing the
  // whole file shows that no other byte of the settings changed.
  std::string expected = settingsBefore;
  expected[54 + 2] = 'E';
  EXPECT_EQ(ReadFile("PASSINFO.A"), expected);
}

TEST_F(TotalMonthUp, ThreeSourceDigitsCutTheAccountKeyButNotTheSubAccountMatch) {
  testing::WriteSettingsRecord(testing::TallySettings(kTotalMonthUp, 3));
  // There is no account 1234. With three source digits its receipt is cut to 1230 and joins the
  // other one: 30.5 + 4 = 34.5. The sub-accounts are matched on the full code, so 1234 and 1230
  // keep 30.5 and 4 apart.
  WriteAll<RevenueAccountRecord>("REC.ACA", {testing::RevAccount({10, 1230}, 5)});
  WriteAll<RevenueRecord>("SEP.REA", {testing::Receipt({10, 1234}, 30.5, 1),
                                      testing::Receipt({10, 1230}, 4, 2)});
  WriteAll<SubAccountRecord>(
      "SUBACCT.DAA",
      {testing::RevSub({10, 1234}, "   ", 100), testing::RevSub({10, 1230}, "   ", 100),
       testing::RevSub({10, 1235}, "   ", 100), testing::ExpSub(kA1, "  ", "   ", 42)});

  Outcome out = Run("R");
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  EXPECT_DOUBLE_EQ(Received(0), 34.5);
  EXPECT_DOUBLE_EQ(Sub(0), 30.5);
  EXPECT_EQ(Sub(1), 4.0);
  EXPECT_EQ(Sub(2), 0.0);   // a revenue sub-account that nothing matched
  EXPECT_EQ(Sub(3), 42.0);  // the expenditure side is not touched
  // 'R' records that the receipts are totalled while the expenditures are still to be done.
  EXPECT_EQ(testing::ReadSettingsRecord().monthTotalsFlags(), "01R111111111");
}

// Books with both sides and their sub-accounts, the month's records all with accounts.
void WriteBothSides() {
  testing::WriteSettingsRecord(testing::TallySettings(kTotalMonthUp));
  WriteAll<ExpenditureAccountRecord>("EXP.ACA",
                                     {testing::ExpAccount(kA1), testing::ExpAccount(kA2)});
  // kA1 gets 12.5 + 0.25 = 12.75 and kA2 gets 3. These sums are exact in binary, so the tests can
  // compare them with EXPECT_EQ.
  WriteAll<ExpenditureRecord>("SEP.EXA", {testing::Expenditure(kA1, 12.5, 1),
                                          testing::Expenditure(kA2, 3, 2),
                                          testing::Expenditure(kA1, 0.25, 3)});
  WriteAll<RevenueAccountRecord>("REC.ACA", {testing::RevAccount(kR1)});
  WriteAll<RevenueRecord>("SEP.REA", {testing::Receipt(kR1, 20, 1)});
  WriteAll<SubAccountRecord>("SUBACCT.DAA", {testing::ExpSub(kA1, "  ", "   ", 0),
                                             testing::RevSub(kR1, "   ", 0)});
}

// The column is rebuilt from the month's records on each run; a run that added to the old figure
// would leave 25.5 in the first account the second time.
TEST_F(TotalMonthUp, TwoRunsLeaveWhatOneRunLeaves) {
  WriteBothSides();
  ASSERT_EQ(Run("B").kind, Outcome::Started);
  const std::set<std::string> files = {"EXP.ACA", "REC.ACA", "SUBACCT.DAA", "PASSINFO.A"};
  std::map<std::string, std::string> once;
  for (const std::string& f : files) once[f] = ReadFile(f);
  EXPECT_EQ(Expended(0), 12.75);
  EXPECT_EQ(Sub(0), 12.75);
  EXPECT_EQ(Sub(1), 20.0);

  ASSERT_EQ(Run("b").kind, Outcome::Started);
  for (const std::string& f : files) EXPECT_EQ(ReadFile(f), once[f]) << f;
}

// A change may have touched either side of the month: the month is totalled once both sides
// have been totalled since, in one run or in two.
TEST_F(TotalMonthUp, TheMonthIsTotalledOnceBothSidesAreTotalledSinceItsChange) {
  // '1' means both sides are still to be totalled, 'E' that only the expenditures are done, 'R'
  // only the receipts, and '0' both. So 'E' followed by choice "R" gives '0', while 'E' followed
  // by "E" stays 'E'.
  struct Case {
    char before;
    std::string choice;
    char after;
  };
  for (const Case& c : {
           Case{'1', "B", '0'}, Case{'1', "E", 'E'}, Case{'1', "R", 'R'},
           Case{'E', "R", '0'}, Case{'R', "e", '0'}, Case{'E', "E", 'E'}, Case{'R', "R", 'R'},
           Case{'E', "B", '0'}, Case{'0', "E", '0'}, Case{'0', "R", '0'},
           Case{' ', "E", 'E'},  // a flag of neither kind counts as changed
       }) {
    SCOPED_TRACE(std::string(1, c.before) + " then " + c.choice);
    WriteBothSides();
    // Must come after WriteBothSides, which writes settings of its own with '1' for month 3.
    PassInfoRecord settings = testing::TallySettings(kTotalMonthUp);
    settings.setMonthTotalsFlag(3, c.before);
    testing::WriteSettingsRecord(settings);
    ASSERT_EQ(Run(c.choice).kind, Outcome::Started);
    std::string flags = "01" + std::string(1, c.after) + "111111111";
    EXPECT_EQ(testing::ReadSettingsRecord().monthTotalsFlags(), flags);
  }
}

TEST_F(TotalMonthUp, AnAbortLeavesTheHalfItStoppedInAsItWas) {
  WriteBothSides();
  // The second receipt names an account that isn't in REC.ACA; its number, 77, must appear in the
  // message.
  WriteAll<RevenueRecord>("SEP.REA", {testing::Receipt(kR1, 20, 1),
                                      testing::Receipt({10, 9990}, 1, 77)});
  const std::string settingsBefore = ReadFile("PASSINFO.A");
  const std::string revenueBefore = ReadFile("REC.ACA");

  // Stopped at the pause: the expenditure half is written, the revenue half is not.
  Outcome out = Run("B");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_EQ(Row(2).substr(0, 28), " UPDATING EXPENDITURE TOTALS");
  EXPECT_EQ(Row(3).substr(0, 21), " UPDATING #  3 OF  3 ");
  EXPECT_EQ(Row(6).substr(0, 24), " WRITING TOTALS TO DISK ");
  EXPECT_EQ(Row(7).substr(0, 21), " UPDATING #  2 OF  2 ");
  EXPECT_EQ(Row(14).substr(0, 25), " UPDATING RECEIPT TOTALS ");
  EXPECT_EQ(Row(15).substr(0, 20), " UPDATING #  2 OF  2");
  EXPECT_EQ(Row(16), std::string(80, ' '));
  EXPECT_EQ(Row(17).substr(0, 47), " TOTALS ABORTED - NO ACCOUNT FOR RECEIPT # 77  ");
  EXPECT_EQ(Row(19).substr(0, 27), " PRESS RETURN TO CONTINUE  ");
  // The expenditure sub-account has its new total although the revenue half failed, so that half
  // doesn't wait for the other before it is written.
  EXPECT_EQ(Expended(0), 12.75);
  EXPECT_EQ(Sub(0), 12.75);
  EXPECT_EQ(Sub(1), 0.0);
  EXPECT_EQ(ReadFile("REC.ACA"), revenueBefore);

  // The Return answers the pause, and the program then goes on to JRENTER as after a full run. The
  // flag stays '1', not 'E', even though the expenditure half was written.
  out = Run("B\r");
  ASSERT_EQ(out.kind, Outcome::Started);
  EXPECT_EQ(out.next, "JRENTER");
  EXPECT_EQ(ReadFile("PASSINFO.A"), settingsBefore);  // the month stays untotalled

  // An expenditure without an account stops the expenditure half before it writes.
  WriteAll<ExpenditureRecord>("SEP.EXA", {testing::Expenditure(kA1, 99, 1),
                                          testing::Expenditure({10, 999, 9999, 999}, 1, 123456)});
  const std::string expendituresBefore = ReadFile("EXP.ACA");
  const std::string subsBefore = ReadFile("SUBACCT.DAA");
  // The first expenditure has an account and would change its total from 12.75 to 99. The files
  // must stay as they were, so no amount may be written before every record has found its account.
  out = Run("E");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_EQ(Row(3).substr(0, 21), " UPDATING #  2 OF  2 ");
  EXPECT_EQ(Row(5).substr(0, 58),
            " TOTALS ABORTED - NO ACCOUNT FOR PURCHASE ORDER # 123456  ");
  EXPECT_EQ(ReadFile("EXP.ACA"), expendituresBefore);
  EXPECT_EQ(ReadFile("SUBACCT.DAA"), subsBefore);
}

// Months run from 1 to 12; 0, 13 and -1 are tried with this option and with 13.
TEST(JrtallyStart, AWorkingMonthOutsideTheYearStopsBeforeAnyFileIsWritten) {
  for (std::int16_t option : {13, 14}) {
    for (std::int16_t month : {0, 13, -1}) {
      SCOPED_TRACE(std::to_string(option) + " " + std::to_string(month));
      // A new directory for each pair, since the file list at the end must match exactly.
      testing::TempDir dir;
      PassInfoRecord settings = testing::TallySettings(option);
      settings.setFiscalMonth(month);
      testing::WriteSettingsRecord(settings);
      WriteAll<ExpenditureAccountRecord>("EXP.ACA", {testing::ExpAccount(kA1, 5)});
      const std::string accountsBefore = ReadFile("EXP.ACA");
      const std::string settingsBefore = ReadFile("PASSINFO.A");

      testing::Bench bench;
      // A run that wrongly got as far as the choice would find its key and go on to the files.
      bench.keys.type("B");
      Outcome out = bench.run(RunJrtally);
      ASSERT_EQ(out.kind, Outcome::Stopped);
      EXPECT_NE(ReadFile("ERROR.LOG").find("ERROR NUMBER 5 ON LINE"), std::string::npos);
      EXPECT_EQ(ReadFile("EXP.ACA"), accountsBefore);
      EXPECT_EQ(ReadFile("PASSINFO.A"), settingsBefore);
      std::set<std::string> names;
      for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        names.insert(e.path().filename().string());
      }
      // An exact list, so a work file left behind or a data file newly created fails the test as
      // well.
      EXPECT_EQ(names, (std::set<std::string>{"ERROR.LOG", "EXP.ACA", "PASSINFO.A"}));
    }
  }
}

}  // namespace
}  // namespace lumen
