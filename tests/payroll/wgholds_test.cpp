// WGHOLDS, the year-to-date deduction rebuild: one zeroed line per deduction of every employee
// in the payroll's order, the progress it shows, the old lines kept until the new ones stand
// whole under their name, and the links checked first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/faulty_files.h"
#include "programs/WGHOLDS/deduction_lines.h"
#include "programs/WGHOLDS/wgholds.h"
#include "records/payroll.h"
#include "tests/support/books.h"
#include "tests/support/screen.h"
#include "tests/payroll/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;
using testing::Packed;
using testing::ReadFile;
using testing::ReadAll;
using testing::Shows;
using testing::WriteAll;

YtdDeductionRecord Line(std::int16_t employee, std::int16_t code, std::int16_t slot) {
  YtdDeductionRecord y;
  y.setEmployeeNumber(employee);
  y.setDeductionCode(code);
  y.setPayAccountSlot(slot);
  return y;
}

class Wgholds : public ::testing::Test {
 protected:
  // Employee 1 (deleted) has slot 10 with codes 40 and 7; employee 2 nothing; employee 3 slot 3
  // with code 7 in deduction slots 2 and 5, and slot 1 with code 12.
  void SetUp() override {
    std::vector<EmployeeDeductionRecord> deductions(5);
    const std::int16_t codes[] = {40, 7, 7, 7, 12};
    for (int i = 0; i < 5; ++i) deductions[static_cast<std::size_t>(i)].setDeductionCode(codes[i]);
    std::vector<PayAccountRecord> accounts(3);
    accounts[0].setDeductionLink(1, 1);
    accounts[0].setDeductionLink(2, 2);
    accounts[1].setDeductionLink(2, 3);
    accounts[1].setDeductionLink(5, 4);
    accounts[2].setDeductionLink(15, 5);
    employees.assign(3, EmployeeRecord());
    employees[0].setEmployeeStatus("D");
    employees[0].setPayAccountLink(10, 1);
    employees[2].setPayAccountLink(3, 2);
    employees[2].setPayAccountLink(1, 3);
    WriteAll(kEmployeeFile, employees);
    WriteAll(kPayAccountFile, accounts);
    WriteAll(kDeductionFile, deductions);
    YtdDeductionRecord old = Line(9, 9, 9);
    for (int m = 1; m <= 12; ++m) old.setAmountA(m, 5);
    WriteAll(kYtdDeductionFile, std::vector<YtdDeductionRecord>(4, old));
  }

  Outcome Run() {
    program = bench.program();
    return bench.run(*program, RunWgholds);
  }

  testing::TempDir dir;
  testing::Bench bench;
  std::unique_ptr<Program> program;
  std::vector<EmployeeRecord> employees;
};

TEST_F(Wgholds, EveryDeductionGetsAZeroedLineInThePayrollsOrder) {
  Outcome out = Run();
  ASSERT_EQ(out.kind, Outcome::Started) << out.screen;
  EXPECT_EQ(out.next, "WGSTART");
  // Keys: "  110 7", "  11040" (a blank before the digit 4), "  3 112", "  3 3 7" twice.
  const std::vector<YtdDeductionRecord> expected = {Line(1, 7, 10), Line(1, 40, 10), Line(3, 12, 1),
                                                    Line(3, 7, 3), Line(3, 7, 3)};
  EXPECT_EQ(ReadFile(kYtdDeductionFile), Packed(expected));
  EXPECT_FALSE(FileExists("TEMP.$$$"));
}

TEST_F(Wgholds, EqualKeysComeOutInTheReverseOfTheirMaking) {
  // Employee 3's slot 3 gets codes 12 and 112, which share the key "  3 312": the line of
  // deduction slot 5, made after that of slot 2, comes first.
  std::vector<EmployeeDeductionRecord> deductions = ReadAll<EmployeeDeductionRecord>(kDeductionFile);
  deductions[2].setDeductionCode(12);
  deductions[3].setDeductionCode(112);
  WriteAll(kDeductionFile, deductions);
  ASSERT_EQ(Run().next, "WGSTART");
  const auto lines = ReadAll<YtdDeductionRecord>(kYtdDeductionFile);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].deductionCode(), 12);  // slot 1's, "  3 112"
  EXPECT_EQ(lines[3].deductionCode(), 112);
  EXPECT_EQ(lines[4].deductionCode(), 12);
}

TEST_F(Wgholds, TheProgressOfTheRebuild) {
  // The keys of the reading screen are built before anything is written; stop at the first
  // write to see the screen of the rebuild's end.
  bench.files.stopAtStep(1);
  EXPECT_THROW(Run(), platform::StopHere);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 12, 28, "WRITING THE DATA FILE."));
  EXPECT_TRUE(Shows(p, 14, 36, "   0"));
}

TEST_F(Wgholds, NoEmployeesGiveNoLinesAndManyGiveThemAll) {
  WriteAll(kEmployeeFile, std::vector<EmployeeRecord>{});
  ASSERT_EQ(Run().next, "WGSTART");
  EXPECT_TRUE(FileExists(kYtdDeductionFile));
  EXPECT_EQ(ReadFile(kYtdDeductionFile), "");

  // 800 employees with eight deductions each: past the 5000 lines the old tables held.
  std::vector<EmployeeDeductionRecord> deductions(8);
  std::vector<PayAccountRecord> accounts(1);
  for (int d = 1; d <= 8; ++d) {
    deductions[static_cast<std::size_t>(d - 1)].setDeductionCode(static_cast<std::int16_t>(9 - d));
    accounts[0].setDeductionLink(d, static_cast<std::int16_t>(d));
  }
  std::vector<EmployeeRecord> many(800);
  for (auto& e : many) e.setPayAccountLink(2, 1);
  WriteAll(kEmployeeFile, many);
  WriteAll(kPayAccountFile, accounts);
  WriteAll(kDeductionFile, deductions);
  ASSERT_EQ(Run().next, "WGSTART");
  const auto lines = ReadAll<YtdDeductionRecord>(kYtdDeductionFile);
  ASSERT_EQ(lines.size(), 6400u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ASSERT_LE(wgholds::DeductionKey(lines[i - 1]), wgholds::DeductionKey(lines[i])) << i;
  }
  EXPECT_EQ(lines.front().employeeNumber(), 1);
  EXPECT_EQ(lines.front().deductionCode(), 1);
}

TEST_F(Wgholds, ABrokenLinkStopsTheRebuildBeforeAnythingChanges) {
  employees[1].setPayAccountLink(4, 4);  // there are three pay accounts
  WriteAll(kEmployeeFile, employees);
  const std::string before = ReadFile(kYtdDeductionFile);
  bench.keys.type("\r");
  EXPECT_EQ(Run().next, "WGSTART");
  EXPECT_EQ(ReadFile(kYtdDeductionFile), before);
  EXPECT_FALSE(FileExists("TEMP.$$$"));
}

TEST_F(Wgholds, AStopAtAnyStepLeavesTheOldLinesOrTheNewOnes) {
  const std::string old = ReadFile(kYtdDeductionFile);
  ASSERT_EQ(Run().next, "WGSTART");
  const std::string rebuilt = ReadFile(kYtdDeductionFile);
  for (int stop = 1;; ++stop) {
    SCOPED_TRACE("stop at step " + std::to_string(stop));
    SetUp();
    bench.files.clear();
    bench.files.stopAtStep(stop);
    try {
      Run();
      EXPECT_EQ(ReadFile(kYtdDeductionFile), rebuilt);
      break;
    } catch (const platform::StopHere&) {
      const std::string now = ReadFile(kYtdDeductionFile);
      EXPECT_TRUE(now == old || now == rebuilt);
    }
    ASSERT_LT(stop, 50);
  }
}

}  // namespace
}  // namespace lumen
