// JRHOME, the journal's main menu: the start-up repair of the settings record, the user's
// month, the month change from the master menu, the headings and the items.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/console.h"
#include "programs/JRHOME/jrhome.h"
#include "tests/menus/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;
using testing::ScreenText;
using testing::Shows;
namespace k = platform::keys;

class Jrhome : public ::testing::Test {
 protected:
  // The settings record and the user's record agree on September, month 3 of a year that starts in
  // July. Tests that need to tell the two apart change one of them. A hand-over code other than
  // "HEADING" brings the menu up without the month change.
  void SetUp() override {
    testing::WriteSettingsRecord(testing::SetUpSettings());
    UserRecord user;
    user.setMonthCode("SEP");
    user.setFiscalMonth(3);
    testing::WriteUser(1, user);
    block.handOverCode = "JRENTER";  // back from the input menu
  }

  // Takes no keys: a test types its script into the bench first, and without one the run stops at
  // the first prompt or menu.
  Outcome Run() {
    program = bench.program(block);
    return bench.run(*program, RunJrhome);
  }

  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();  // fiscal year starting in July
  std::unique_ptr<Program> program;
};

// The first three numbers go into the record before the run; the rest is what the menu should
// leave there.
struct RepairCase {
  const char* name;
  std::int16_t expenditureAccount, warrantsPayableAccount, fiscalMonth;
  bool accountsReset;
  std::int16_t repairedMonth;
  const char* repairedCode;
};
// Found by GoogleTest through its name and signature; without it a failing case would be printed
// as raw bytes.
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class JrhomeRepair : public Jrhome, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(JrhomeRepair, BringsTheSettingsIntoRange) {
  const RepairCase& c = GetParam();
  PassInfoRecord before = testing::SetUpSettings();
  // An old date, so that the refreshed one cannot be mistaken for what was there before.
  before.setRunDate("01-01-80");
  before.setExpenditureAccount(c.expenditureAccount);
  before.setWarrantsPayableAccount(c.warrantsPayableAccount);
  before.setFiscalMonth(c.fiscalMonth);
  testing::WriteSettingsRecord(before);
  Run();
  PassInfoRecord after = testing::ReadSettingsRecord();
  EXPECT_EQ(after.runDate(), "03-15-91");  // today, from "03-15-1991"
  // The two accounts are reset as a pair, even when only one is out of range: 99 with a valid 630
  // gives 802 and 620. The names go with them, padded with blanks to 25 characters.
  if (c.accountsReset) {
    EXPECT_EQ(after.expenditureAccount(), 802);
    EXPECT_EQ(after.warrantsPayableAccount(), 620);
    EXPECT_EQ(after.expenditureAccountName(), "Expenditures             ");
    EXPECT_EQ(after.warrantsPayableAccountName(), "Warrants Payable         ");
  } else {
    EXPECT_EQ(after.expenditureAccount(), c.expenditureAccount);
    EXPECT_EQ(after.warrantsPayableAccount(), c.warrantsPayableAccount);
    EXPECT_EQ(after.expenditureAccountName(), before.expenditureAccountName());
  }
  EXPECT_EQ(after.fiscalMonth(), c.repairedMonth);
  EXPECT_EQ(after.monthCode(), c.repairedCode);
  EXPECT_EQ(after.organizationName(), before.organizationName());
  EXPECT_EQ(after.monthTotalsFlags(), before.monthTotalsFlags());
}

// Accounts from 100 to 999 are kept, both limits included. A month outside 1 to 12 becomes month
// 1, which is "JUL" in a year starting in July; the accounts and the month are repaired
// independently.
const RepairCase kRepairs[] = {
    {"WarrantsPayableAbove999", 810, 1000, 3, true, 3, "SEP"},
    {"ExpenditureBelow100", 99, 630, 3, true, 3, "SEP"},
    {"AccountsAtTheLimitsStay", 100, 999, 3, false, 3, "SEP"},
    {"FiscalMonthZero", 810, 630, 0, false, 1, "JUL"},
    {"FiscalMonthThirteen", 810, 630, 13, false, 1, "JUL"},
};

// GoogleTest allows only letters, digits and underscores in these names and wants each one
// different, which binds the name field of kRepairs.
INSTANTIATE_TEST_SUITE_P(Jrhome, JrhomeRepair, ::testing::ValuesIn(kRepairs),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The new record has nothing usable in it, so the same repair supplies the first month and both
// default accounts.
TEST_F(Jrhome, AMissingSettingsFileIsCreatedAndRepaired) {
  std::filesystem::remove("PASSINFO.A");
  Run();
  PassInfoRecord after = testing::ReadSettingsRecord();
  EXPECT_EQ(after.fiscalMonth(), 1);
  EXPECT_EQ(after.monthCode(), "JUL");
  EXPECT_EQ(after.expenditureAccount(), 802);
  EXPECT_EQ(after.warrantsPayableAccount(), 620);
}

TEST_F(Jrhome, FromTheMasterMenuTheMonthChangeWritesAllThreePlaces) {
  // The user's record belongs mostly to programs outside the system.
  // Its month was never chosen: blank, 0.
  std::string outside(114, 'u');
  // Bytes 48 to 52 hold the month: three letters, then the number in two bytes. The length 5 is
  // given because a plain C string would end at the first zero byte.
  outside.replace(48, 5, std::string("   \0\0", 5));
  testing::WriteFile("USERS.DAT", outside);
  block.handOverCode = "HEADING";
  bench.keys.type("3").key(k::Enter);
  Outcome out = Run();
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);  // waiting in the menu

  PassInfoRecord settings = testing::ReadSettingsRecord();
  EXPECT_EQ(settings.monthCode(), "SEP");
  EXPECT_EQ(settings.fiscalMonth(), 3);
  std::string expected = outside;
  // The low byte comes first, so month 3 is 03 00. Comparing the whole file shows that the other
  // programs' bytes around the month are kept.
  expected.replace(48, 5, std::string("SEP\x03\x00", 5));
  EXPECT_EQ(testing::ReadFile("USERS.DAT"), expected);
  EXPECT_EQ(out.block.headerMonth, "SEP");
  EXPECT_EQ(out.block.userMonthCode, "SEP");
  EXPECT_EQ(out.block.userFiscalMonth, 3);
  EXPECT_EQ(out.block.handOverCode, "JRHOME");
  EXPECT_TRUE(Shows(*program, 5, 25, "CURRENT MONTH:  SEPTEMBER"));
  EXPECT_TRUE(Shows(*program, 2, 77, "SEP"));
}

TEST_F(Jrhome, TheMonthChangeRefusesAMonthOutsideTheYear) {
  block.handOverCode = "HEADING";
  bench.keys.type("13").key(k::Enter);
  Run();
  const Program& p = *program;
  // Month n is listed on row 3 + n, which puts July on row 4 and June on row 15.
  EXPECT_TRUE(Shows(p, 2, 1, " MONTH CHANGE OPTION  -  BUDGET JOURNAL "));
  EXPECT_TRUE(Shows(p, 4, 1, "    1  JULY"));
  EXPECT_TRUE(Shows(p, 15, 1, "   12  JUNE"));
  EXPECT_TRUE(Shows(p, 19, 1, " INVALID ENTRY.  TRY AGAIN... "));
  // The prompt again, with the refused value offered in the field.
  EXPECT_TRUE(Shows(p, 17, 2, " ENTER NUMBER OF MONTH  "));
  EXPECT_TRUE(Shows(p, 17, 27, "13"));
  EXPECT_EQ(testing::ReadSettingsRecord().monthCode(), "SEP");  // nothing written yet
}

// The two records differ on purpose: the heading and the block follow the user's September, while
// the data set keeps its November. Month 5 is in range, so the start-up repair leaves it alone
// too.
TEST_F(Jrhome, BackFromAnotherMenuTheUsersMonthIsShownAndTheDataSetsKept) {
  PassInfoRecord settings = testing::SetUpSettings();
  settings.setMonthCode("NOV");
  settings.setFiscalMonth(5);
  testing::WriteSettingsRecord(settings);
  Outcome out = Run();
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);  // no month change: the menu at once
  EXPECT_TRUE(Shows(*program, 5, 25, "CURRENT MONTH:  SEPTEMBER"));
  EXPECT_EQ(out.block.headerMonth, "SEP");
  EXPECT_EQ(out.block.userFiscalMonth, 3);
  EXPECT_EQ(testing::ReadSettingsRecord().fiscalMonth(), 5);
  EXPECT_EQ(testing::ReadSettingsRecord().monthCode(), "NOV");
}

TEST_F(Jrhome, AUserMonthNeverChosenShowsNoName) {
  // 8224 is 0x2020, what two blanks give when read as a number. It has to be treated like 0, 13
  // and -3, without looking up a month name.
  for (std::int16_t month : {0, 13, -3, 8224}) {
    UserRecord user;
    user.setFiscalMonth(month);
    testing::WriteUser(1, user);
    Run();
    // The comparison runs from column 25 to the end of the row, so leftover text after the label
    // would fail it.
    EXPECT_EQ(program->screen.rowText(5).substr(24), "CURRENT MONTH:  " + std::string(40, ' '))
        << month;
  }
}

struct YearCase {
  const char* fiscalYear;
  const char* heading;
};

TEST_F(Jrhome, HeadingsShowTheOrganisationAndTheFiscalYear) {
  // The second year is cut to two digits: 1990 gives "91" and 1999 gives "00", but 2005 gives a
  // blank and "6", with no leading zero.
  const YearCase years[] = {{"1990", "1990-91  FISCAL YEAR"},
                            {"1999", "1999-00  FISCAL YEAR"},
                            {"2005", "2005- 6  FISCAL YEAR"}};
  for (const YearCase& y : years) {
    PassInfoRecord settings = testing::SetUpSettings();
    settings.setOrganizationName("CENTRAL SCHOOL   ");
    settings.setFiscalYear(y.fiscalYear);
    testing::WriteSettingsRecord(settings);
    Run();
    EXPECT_TRUE(Shows(*program, 2, 30, "BUDGET JOURNAL"));
    EXPECT_EQ(program->screen.rowText(3).substr(25), "CENTRAL SCHOOL" + std::string(41, ' '));
    EXPECT_EQ(ScreenText(*program, 4, 27, 20), y.heading);
    EXPECT_TRUE(Shows(*program, 14, 27, "Z - Return to Master Menu"));
  }
}

struct ItemCase {
  const char* keys;
  const char* next;
  const char* code;  // handOverCode as handed on
};

// "GZ" shows that "G" starts nothing and the menu goes on to read "Z"; the lower-case "b" works
// like "B". Only "F" replaces the hand-over code, so that BACKUPS receives "JRHOME"; the others
// pass on the one that came in.
TEST_F(Jrhome, ItemsStartTheirPrograms) {
  const ItemCase items[] = {
      {"A", "JRPREP", "JRENTER"},  {"b", "JRENTER", "JRENTER"}, {"C", "JRREPORT", "JRENTER"},
      {"D", "JRORDER", "JRENTER"}, {"F", "BACKUPS", "JRHOME"},  {"GZ", "HEADING", "JRENTER"},
  };
  for (const ItemCase& item : items) {
    bench.keys.type(item.keys);
    Outcome out = Run();
    ASSERT_EQ(out.kind, Outcome::Started) << item.keys << "\n" << out.message;
    EXPECT_EQ(out.next, item.next) << item.keys;
    EXPECT_EQ(out.block.handOverCode, item.code) << item.keys;
    EXPECT_EQ(out.block.programName, "JRHOME");
    EXPECT_TRUE(bench.keys.exhausted());
  }
}

TEST_F(Jrhome, ChangeMonthsReturnsToTheMenuWithTheNewMonth) {
  // The typed 4 replaces the offered 3 and does not join it, and month 4 from July is October.
  bench.keys.type("E").type("4").key(k::Enter);  // offered: the current month, 3
  Outcome out = Run();
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(Shows(*program, 5, 25, "CURRENT MONTH:  OCTOBER"));
  EXPECT_EQ(testing::ReadUser(1).monthCode(), "OCT");
  EXPECT_EQ(out.block.handOverCode, "JRHOME");
}

}  // namespace
}  // namespace lumen
