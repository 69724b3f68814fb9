// WGROLL, the payroll files carried into the new year record for record: the pay-check files
// only while the payroll writes its checks, record numbers kept and a longer new file's tail
// left alone, the encumbrance flags set up when the old year has none, and the way on to the
// configuration menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/WGROLL/wgroll.h"
#include "records/payroll.h"
#include "tests/payroll/books.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"
#include "tests/support/screen.h"
#include "tests/rollover/folders.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::Packed;
using testing::ReadFile;
using testing::Shows;
using testing::WriteAll;

EmployeeRecord Employee(const std::string& name) {
  EmployeeRecord e;
  e.setEmployeeName(name);
  e.setEmployeeStatus("A");
  return e;
}

class Wgroll : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseYearFolders(dir, block);
    School("Y");
    old = {Employee("ADAMS"), Employee("BAKER"), Employee("CARTER")};
    WriteAll("old/EMPLOYEE.DAT", old);
    newer = {Employee("NEW 1"), Employee("NEW 2"), Employee("NEW 3"), Employee("NEW 4"),
             Employee("NEW 5")};
    WriteAll("new/EMPLOYEE.DAT", newer);
    testing::WriteFile("old/OUTSTAND.PAY", std::string(71 * 2, 'O'));
    testing::WriteFile("old/FEDTAX.W", std::string(20 * 3, 'F'));
    testing::WriteFile("old/CASH.PAY", std::string(77, 'C'));
    testing::WriteFile("old/ENCUMB.PAY", "YNNNNNNNNNNYNNNNNNNN");
  }

  // The settings of the school as the year being closed holds them, in the current folder.
  void School(const char* flag) {
    SchoolRecord s;
    s.setCheckWritingFlag(flag);
    WriteAll(kSchoolFile, std::vector<SchoolRecord>{s});
    WriteAll("old/" + std::string(kSchoolFile), std::vector<SchoolRecord>{s});
  }

  Outcome Run() {
    bench.keys.type("\r");
    program = bench.program(block);
    return bench.run(*program, RunWgroll);
  }

  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  std::unique_ptr<Program> program;
  std::vector<EmployeeRecord> old, newer;
};

TEST_F(Wgroll, WithCheckWritingEveryFileIsCarriedRecordForRecord) {
  Outcome out = Run();
  ASSERT_EQ(out.kind, Outcome::Started) << out.screen;
  EXPECT_EQ(out.next, "CONFIG");
  // Old record r is new record r; the new year's records past the old count stay.
  EXPECT_EQ(ReadFile("new/EMPLOYEE.DAT"),
            Packed(std::vector<EmployeeRecord>{old[0], old[1], old[2], newer[3], newer[4]}));
  EXPECT_EQ(ReadFile("new/OUTSTAND.PAY"), std::string(71 * 2, 'O'));
  EXPECT_EQ(ReadFile("new/FEDTAX.W"), std::string(20 * 3, 'F'));
  EXPECT_EQ(ReadFile("new/CASH.PAY"), std::string(77, 'C'));
  EXPECT_EQ(ReadFile("new/ENCUMB.PAY"), "YNNNNNNNNNNYNNNNNNNN");
  // Every file of the table exists in both years, the missing ones created empty.
  for (const PayrollTransferRow& row : kPayrollTransferTable) {
    EXPECT_TRUE(fs::exists(std::string("old/") + row.name)) << row.name;
    EXPECT_TRUE(fs::exists(std::string("new/") + row.name)) << row.name;
  }
  EXPECT_FALSE(fs::exists("new/QTRTOT"));
  EXPECT_FALSE(fs::exists("new/QTRFICA"));

  // A second run gives the same new files.
  std::vector<std::string> first;
  for (const auto& row : kPayrollTransferTable) first.push_back(ReadFile(std::string("new/") + row.name));
  ASSERT_EQ(Run().next, "CONFIG");
  for (std::size_t i = 0; i < kPayrollTransferTable.size(); ++i) {
    EXPECT_EQ(ReadFile(std::string("new/") + kPayrollTransferTable[i].name), first[i])
        << kPayrollTransferTable[i].name;
  }
}

TEST_F(Wgroll, WithoutCheckWritingThePayCheckFilesStay) {
  School("N");
  ASSERT_EQ(Run().next, "CONFIG");
  for (std::size_t i = 0; i < kPayrollTransferTable.size(); ++i) {
    EXPECT_EQ(fs::exists(std::string("new/") + kPayrollTransferTable[i].name), i < 17)
        << kPayrollTransferTable[i].name;
  }
  EXPECT_EQ(ReadFile("new/DEDUCT.YTD"), "");
  EXPECT_TRUE(fs::exists("new/ENCUMB.PAY"));
}

TEST_F(Wgroll, AnOldYearWithoutFlagsGetsNothingEncumberedForEveryEmployeeInBothYears) {
  std::vector<EmployeeRecord> twelve(12, Employee("STAFF"));
  WriteAll("old/EMPLOYEE.DAT", twelve);
  fs::remove("old/ENCUMB.PAY");
  ASSERT_EQ(Run().next, "CONFIG");
  std::string expected;
  for (int e = 0; e < 12; ++e) expected += "NNNNNNNNNN";
  EXPECT_EQ(ReadFile("old/ENCUMB.PAY"), expected);
  EXPECT_EQ(ReadFile("new/ENCUMB.PAY"), expected);
}

TEST_F(Wgroll, TheClosingMessage) {
  program = bench.program(block);
  Outcome out = bench.run(*program, RunWgroll);  // no Enter: waits on the message
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " ALL OF THE DATA FILES HAVE BEEN TRANSFERRED."));
  EXPECT_TRUE(Shows(p, 4, 1, " To set the system up to use the new year, you have to choose the paths"));
  EXPECT_TRUE(Shows(p, 5, 1, " option from the configuration menu.  You can switch back and forth"));
  EXPECT_TRUE(Shows(p, 6, 1, " between different years as many times as needed.  Just be sure of what year"));
  EXPECT_TRUE(Shows(p, 7, 1, " you are working with when entering transactions."));
  EXPECT_TRUE(Shows(p, 9, 1, " Press the return key to go to the configuration menu... "));
}

TEST_F(Wgroll, WrongYearFoldersStopItBeforeAnyFileIsOpened) {
  block.newYearDir = block.oldYearDir;
  const std::string flags = ReadFile("old/ENCUMB.PAY");
  EXPECT_EQ(Run().next, "CONFIG");
  EXPECT_EQ(ReadFile("old/ENCUMB.PAY"), flags);
  EXPECT_FALSE(fs::exists("old/BUDGET"));
}

}  // namespace
}  // namespace lumen
