// The records and rules every menu shares: the settings record's layout and its short view,
// the user's record, the rights, the access-denied notice and the purchase-order form probe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "console/console.h"
#include "handover/handover.h"
#include "handover/records.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// The bytes are read back raw, because a getter would agree with a setter that wrote to the wrong
// place. Text is padded with blanks to its width and a number takes two bytes, low byte first.
// Byte 66, between the month flags and the first ledger account, is covered by no check.
TEST(PassInfoRecord, FieldsStandAtTheirOffsets) {
  PassInfoRecord r;
  r.setRunDate("03-15-91");
  r.setFiscalYear("1990");
  r.setOrganizationName("CENTRAL SCHOOL");
  r.setInputOption(14);
  r.setMonthCode("SEPTEMBER");  // cut to its three letters
  r.setFiscalMonth(3);
  r.setUseOperatingUnit("Y");
  r.setUseProjectCode("N");
  r.setProgramDigits(3);
  r.setFunctionDigits(4);
  r.setObjectDigits(3);
  r.setSourceDigits(4);
  r.setMonthTotalsFlags("010000000000");
  r.setExpenditureAccount(802);
  r.setWarrantsPayableAccount(-1);
  r.setExpenditureAccountName("Expenditures");
  r.setWarrantsPayableAccountName("Warrants Payable");
  const std::string bytes = r.record().raw(0, PassInfoRecord::kLength);
  ASSERT_EQ(bytes.size(), 121u);
  EXPECT_EQ(bytes.substr(0, 8), "03-15-91");
  EXPECT_EQ(bytes.substr(8, 4), "1990");
  EXPECT_EQ(bytes.substr(12, 25), "CENTRAL SCHOOL           ");
  // The explicit length 2 is needed because the value holds a zero byte: a string built from the
  // bare literal would end before it.
  EXPECT_EQ(bytes.substr(37, 2), std::string("\x0e\x00", 2));
  EXPECT_EQ(bytes.substr(39, 3), "SEP");
  EXPECT_EQ(bytes.substr(42, 2), std::string("\x03\x00", 2));
  EXPECT_EQ(bytes.substr(44, 2), "YN");
  EXPECT_EQ(bytes.substr(46, 8), std::string("\x03\x00\x04\x00\x03\x00\x04\x00", 8));
  EXPECT_EQ(bytes.substr(54, 12), "010000000000");
  // 802 is 3 * 256 + 34, so the low byte 0x22 comes first and 0x03 second.
  EXPECT_EQ(bytes.substr(67, 2), "\x22\x03");  // 802
  EXPECT_EQ(bytes.substr(69, 2), "\xff\xff");  // -1
  EXPECT_EQ(bytes.substr(71, 25), "Expenditures             ");
  EXPECT_EQ(bytes.substr(96, 25), "Warrants Payable         ");
}

// The view ends at byte 67, just where the ledger accounts begin in the full record. Setting a
// field beyond the end is ignored and does not lengthen the record; reading one gives zero or
// blanks of the field's full width.
TEST(PassInfoRecord, TheShortViewHasNoLedgerAccounts) {
  PassInfoRecord view{Record(PassInfoRecord::kViewLength)};
  view.setExpenditureAccount(802);
  view.setWarrantsPayableAccountName("Warrants Payable");
  EXPECT_EQ(view.expenditureAccount(), 0);
  EXPECT_EQ(view.warrantsPayableAccountName(), std::string(25, ' '));
  EXPECT_EQ(view.record().size(), 67u);
}

TEST(PassInfoRecord, MonthFlagsOutsideTheYearAreNeitherWrittenNorTotalled) {
  PassInfoRecord r;
  r.setMonthTotalsFlags("000000000000");
  // Every flag is "0" here, which inside the year means totalled, so the false answers can come
  // only from the range check on the period.
  for (int period : {0, 13, -1, 8224}) {
    r.setMonthTotalsFlag(period, MonthChanged);
    EXPECT_FALSE(r.monthTotalled(period)) << period;
  }
  EXPECT_EQ(r.monthTotalsFlags(), "000000000000");
  r.setMonthTotalsFlag(12, MonthChanged);
  EXPECT_EQ(r.monthTotalsFlags(), "000000000001");
  // A "0" stands for a totalled month and a "1" for one changed since, so month 1 is totalled and
  // month 12, just marked, is not.
  EXPECT_TRUE(r.monthTotalled(1));
  EXPECT_FALSE(r.monthTotalled(12));
  r.setMonthTotalsFlag(1, 'X');  // neither "0" nor "1": not totalled
  EXPECT_FALSE(r.monthTotalled(1));
}

TEST(UserRecord, OnlyTheMonthIsChanged) {
  testing::TempDir dir;
  std::string outside;
  // The running alphabet makes neighbouring bytes differ, so a field read or written one byte off
  // shows up. Bytes 48 to 50 are "WXY", since 48 % 26 is 22.
  for (int i = 0; i < 114; ++i) outside += static_cast<char>('A' + i % 26);
  WriteFile("USERS.DAT", outside + outside);  // users 1 and 2
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.userNumber = 2;
  auto p = bench.program(block);
  UserRecord user = ReadUserRecord(*p, 2);
  EXPECT_EQ(user.monthCode(), outside.substr(48, 3));
  user.setMonthCode("SEP");
  user.setFiscalMonth(3);
  WriteUserRecord(*p, 2, user);
  // The files are closed before the comparison, which reads the file by name and not through the
  // program.
  p->closeAll();
  std::string expected = outside;
  // Three bytes of month code and two of fiscal month are replaced at 48 to 52 of the second
  // record; user 1's record must come back untouched.
  expected.replace(48, 5, std::string("SEP\x03\x00", 5));
  EXPECT_EQ(ReadFile("USERS.DAT"), outside + expected);
}

struct RightsCase {
  const char* rights;
  std::vector<int> granted;
};

// Positions count from 1. Position 0, a position past the end of the text, a lower-case "y" and a
// blank all grant nothing, so "yYnY " gives only 2 and 4.
TEST(Rights, ARightIsExactlyAYAtItsPosition) {
  const RightsCase cases[] = {
      {"NNNNY", {5}},
      {"YY", {1, 2}},
      {"", {}},
      {"yYnY ", {2, 4}},
      {"YYYYYY", {1, 2, 3, 4, 5, 6}},
  };
  for (const RightsCase& c : cases) {
    HandOverBlock b;
    b.userRights = c.rights;
    for (int position = 0; position <= 8; ++position) {
      bool expected = std::find(c.granted.begin(), c.granted.end(), position) != c.granted.end();
      EXPECT_EQ(HasRight(b, position), expected) << '"' << c.rights << "\" at " << position;
    }
  }
}

TEST(AccessDeniedNotice, SaysSoAndWaitsForAnyKey) {
  testing::Bench bench;
  // An arrow key produces no character, so it shows that the wait is not limited to printable
  // keys.
  bench.keys.key(platform::keys::Down);
  auto p = bench.program();
  ClearScreen(*p);
  AccessDeniedNotice(*p);
  EXPECT_TRUE(bench.keys.exhausted());
  const auto& s = p->screen;
  auto at = [&](int row, int column, const std::string& text) {
    EXPECT_EQ(s.rowText(row).substr(static_cast<std::size_t>(column - 1), text.size()), text);
  };
  at(8, 6, " You are not authorized to use that part of the accounting system. ");
  at(10, 30, " ACCESS DENIED! ");
  // One number carries both colours: 78 is 4 * 16 + 14, giving background 4 and foreground 14.
  EXPECT_EQ(s.cell(10, 30).fg, 78 % 16);  // alertColor 78
  EXPECT_EQ(s.cell(10, 30).bg, 78 / 16);
  at(12, 24, " Press a key to continue...");
}

// The probe creates a missing form as an empty file, so existence alone proves nothing and only a
// length above zero counts. The second call checks that the empty file left by the first is still
// no form.
TEST(PurchaseOrderForm, OnlyAFormWithContentShowsTheItem) {
  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.programDir = "progs/";
  std::filesystem::create_directory("progs");
  auto p = bench.program(block);

  EXPECT_FALSE(ProbePurchaseOrderForm(*p, 1));
  EXPECT_TRUE(std::filesystem::exists("progs/PO-FORM.A"));  // created empty
  EXPECT_FALSE(ProbePurchaseOrderForm(*p, 1));
  WriteFile("progs/PO-FORM.A", "X");  // a single byte is enough
  EXPECT_TRUE(ProbePurchaseOrderForm(*p, 1));
  EXPECT_FALSE(p->isOpen(1));

  // A programs' folder where nothing can be created: no form, and no error.
  p->block.programDir = "no-such-folder/";
  EXPECT_FALSE(ProbePurchaseOrderForm(*p, 1));
  EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
}

// A refusal to open the form for writing must not hide it: its four bytes still count.
TEST(PurchaseOrderForm, AFormThatCannotBeWrittenCountsByItsLength) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser can write every file";
  testing::TempDir dir;
  WriteFile("PO-FORM.A", "FORM");
  std::filesystem::permissions("PO-FORM.A", std::filesystem::perms::owner_read);
  testing::Bench bench;
  auto p = bench.program();
  EXPECT_TRUE(ProbePurchaseOrderForm(*p, 1));
}


TEST(PurchaseOrderForm, AFormInAFolderThatCannotBeWrittenCountsByItsLength) {
  for (int e : {EROFS, EACCES}) {
    SCOPED_TRACE(e);
    testing::TempDir dir;
    WriteFile("PO-FORM.A", "FORM");
    testing::Bench bench;
    // The error is injected for this one name, so a read-only disk and a denied folder can both be
    // tried under any user, the superuser included.
    bench.files.failOpen("PO-FORM.A", e);
    auto p = bench.program();
    EXPECT_TRUE(ProbePurchaseOrderForm(*p, 1));
    std::filesystem::remove("PO-FORM.A");  // and one that cannot be created is no form
    EXPECT_FALSE(ProbePurchaseOrderForm(*p, 1));
    EXPECT_FALSE(std::filesystem::exists("PO-FORM.A"));
  }
}

}  // namespace
}  // namespace lumen
