// WGSTART, the payroll initialization menu: the quarterly totals zeroed, the payroll budget and
// payroll encumbrances rebuilt over every data set, the employees' encumbrance flags set, and
// the way out to the employee reset and to the payroll menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/recordfile.h"
#include "programs/WGSTART/wgstart.h"
#include "records/accounts.h"
#include "records/journal.h"
#include "records/payroll.h"
#include "tests/support/books.h"
#include "tests/support/screen.h"
#include "tests/payroll/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;
using testing::Packed;
using testing::ReadAll;
using testing::Shows;
using testing::WriteAll;

class Wgstart : public ::testing::Test {
 protected:
  Outcome Run(const std::string& keys) {
    testing::Bench bench;
    bench.keys.type(keys);
    program = bench.program(block);
    return bench.run(*program, RunWgstart);
  }

  testing::TempDir dir;
  HandOverBlock block = testing::TestBlock();
  std::unique_ptr<Program> program;
};

TEST_F(Wgstart, TheMenuAndItsWaysOut) {
  Outcome out = Run("");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 25, "PAYROLL INITIALIZATION MENU  "));  // no data set's title
  EXPECT_TRUE(Shows(p, 4, 21, "A - Zero out quarterly totals for deductions"));
  EXPECT_TRUE(Shows(p, 7, 21, "D - Initialize payroll encumbrances"));
  EXPECT_TRUE(Shows(p, 9, 21, "Z - End initialization"));
  EXPECT_EQ(out.block.programName, "WGSTART");

  EXPECT_EQ(Run("Z").next, "MENU");
  out = Run("CN");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);  // a declined reset is back at the menu
  EXPECT_TRUE(Shows(*program, 4, 21, "A - Zero out"));
  out = Run("Cy");
  EXPECT_EQ(out.kind, Outcome::Started);
  EXPECT_EQ(out.next, "WGSTAFF");
  EXPECT_EQ(out.block.dataSetSuffix, block.dataSetSuffix);
}

TEST_F(Wgstart, ZeroingTheQuartersWritesEighteenZeroRecordsAndDropsTheFicaFile) {
  std::vector<QuarterTotalsRecord> quarters(20);
  for (auto& q : quarters) {
    for (int k = 1; k <= 4; ++k) q.setQuarterAmount(k, 12.5 * k);
  }
  WriteAll("QTRTOT", quarters);
  testing::WriteFile("QTRFICA", std::string(128, 'F'));
  ASSERT_EQ(Run("A").kind, Outcome::ScriptExhausted);  // back at the menu, nothing asked
  EXPECT_FALSE(FileExists("QTRFICA"));
  const std::string after = testing::ReadFile("QTRTOT");
  ASSERT_EQ(after.size(), 20u * 32u);
  EXPECT_EQ(after.substr(0, 18 * 32), std::string(18 * 32, '\0'));
  EXPECT_EQ(after.substr(18 * 32), Packed(std::vector<QuarterTotalsRecord>(quarters.begin() + 18, quarters.end())));
}

// Two data sets: "A" with an account deleted and earlier payroll encumbrances, "B" with one
// account and no encumbrances yet.
class GetBudgets : public Wgstart {
 protected:
  void SetUp() override {
    block.dataSets[2][1] = "B";
    block.dataSets[2][2] = "ACTIVITY FUNDS";
    block.dataSetCount = 2;
    block.entryDate = "07-01-91";
    WriteAll(ExpenditureAccountFileName("A"),
                   std::vector<ExpenditureAccountRecord>{Account({10, 110, 1100, 610}, 1000, 150),
                                                         Account({10, 120, 2410, 610}, 800, 0, "D"),
                                                         Account({20, 310, 3100, 630}, 0, 1234.50)});
    WriteAll(ExpenditureAccountFileName("B"),
                   std::vector<ExpenditureAccountRecord>{Account({30, 410, 3300, 610}, 600, 100)});
    // 1 an order, 2 last year's payroll encumbrance, 3 free, 4 a payroll encumbrance paid in
    // part to someone else, 5 an order.
    WriteAll(EncumbranceFileName("A"),
                   std::vector<EncumbranceRecord>{Order("ACME", "SUPPLIES", "A"),
                                                  Order("PAYROLL", "PAYROLL ENCUMBRANCE", "A"),
                                                  Order("OLD ORDER", "REMOVED", "D"),
                                                  Order("SOMEONE", "PAYROLL ENCUMBRANCE", "A"),
                                                  Order("PAYROLL", "PAYROLL ENCUMBRANCES", "A")});
    std::filesystem::remove(EncumbranceFileName("B"));
    testing::WriteFile("BUDGET", std::string(50, 'B'));
    testing::WriteFile("QTRFICA", std::string(64, 'F'));
  }

  static ExpenditureAccountRecord Account(ExpenditureAccountCode c, double budget, double spent,
                                          const char* status = "A") {
    ExpenditureAccountRecord a;
    a.setAccountCode(c);
    a.setBudget(budget);
    a.setExpendedByMonth(1, spent / 2);
    a.setExpendedByMonth(12, spent / 2);
    a.setStatus(status);
    return a;
  }

  static EncumbranceRecord Order(const char* payee, const char* purpose, const char* status) {
    EncumbranceRecord e;
    e.setAccountCode({10, 110, 1100, 610});
    e.setPayee(payee);
    e.setPurpose(purpose);
    e.setAmount(99);
    e.setPoNumber(4711);
    e.setStatus(status);
    return e;
  }

  // The payroll encumbrance the run writes for an account.
  EncumbranceRecord Payroll(ExpenditureAccountCode c, double amount, double number) {
    EncumbranceRecord e;
    e.setAccountCode(c);
    e.setOrderDate("07-01-91");
    e.setPayee("PAYROLL");
    e.setPurpose("PAYROLL ENCUMBRANCE ");
    e.setAmount(amount);
    e.setPoNumber(number);
    e.setStatus("A");
    return e;
  }

  static EncumbranceRecord Retired(EncumbranceRecord e) {
    e.setStatus("D");
    return e;
  }

  static PayrollBudgetRecord Line(ExpenditureAccountCode c, const char* suffix, double spent,
                                  double budget) {
    PayrollBudgetRecord b;
    b.setChargeAccount(c);
    b.setDataSetSuffix(suffix);
    b.setSpentAmount(spent);
    b.setBudgetAmount(budget);
    return b;
  }
};

TEST_F(GetBudgets, TwoRunsRetireTheLastRunsEncumbrancesAndReuseTheirSlotsFirst) {
  const auto before = ReadAll<EncumbranceRecord>(EncumbranceFileName("A"));
  // Set A: the first account in full, the second in part; set B in full.
  const std::string keys = "BY1Y" "YA" "YS250\r" "YA";
  ASSERT_EQ(Run(keys).kind, Outcome::ScriptExhausted);  // back at the menu
  EXPECT_FALSE(FileExists("QTRFICA"));
  const std::vector<PayrollBudgetRecord> lines = {Line({10, 110, 1100, 610}, "A", 150, 1000),
                                                  Line({20, 310, 3100, 630}, "A", 1234.50, 0),
                                                  Line({30, 410, 3300, 610}, "B", 100, 600)};
  EXPECT_EQ(testing::ReadFile("BUDGET"), Packed(lines));

  // The retired ones are deleted in place; the new ones take slots 2 and 3, the first free.
  const std::vector<EncumbranceRecord> expectedA = {
      before[0], Payroll({10, 110, 1100, 610}, 850, 20000001),
      Payroll({20, 310, 3100, 630}, 250, 20000002), Retired(before[3]), before[4]};
  EXPECT_EQ(testing::ReadFile("ENCUMB.A"), Packed(expectedA));
  EXPECT_EQ(testing::ReadFile("ENCUMB.B"),
            Packed(std::vector<EncumbranceRecord>{Payroll({30, 410, 3300, 610}, 500, 10000001)}));

  // Again, the second account left alone this time: the counters start afresh, the first
  // run's encumbrances are retired and their slots taken again first.
  ASSERT_EQ(Run("BY1Y" "YA" "YN" "YA").kind, Outcome::ScriptExhausted);
  EXPECT_EQ(testing::ReadFile("BUDGET"), Packed(lines));
  const std::vector<EncumbranceRecord> againA = {
      before[0], Payroll({10, 110, 1100, 610}, 850, 20000001),
      Retired(Payroll({20, 310, 3100, 630}, 250, 20000002)), Retired(before[3]), before[4]};
  EXPECT_EQ(testing::ReadFile("ENCUMB.A"), Packed(againA));
  EXPECT_EQ(testing::ReadFile("ENCUMB.B"),
            Packed(std::vector<EncumbranceRecord>{Payroll({30, 410, 3300, 610}, 500, 10000001)}));
}

// The answers typed so far are on the disk whenever the run waits for the next one: a stop
// there (the keys running out) loses none of them.
TEST_F(GetBudgets, AStopAtAQuestionFindsEveryAnswerBeforeItWritten) {
  const auto before = ReadAll<EncumbranceRecord>(EncumbranceFileName("A"));
  // The first account of set A taken and encumbered in full; the run stops at the second.
  ASSERT_EQ(Run("BY1Y" "YA").kind, Outcome::ScriptExhausted);
  EXPECT_EQ(testing::ReadFile("BUDGET"),
            Packed(std::vector<PayrollBudgetRecord>{Line({10, 110, 1100, 610}, "A", 150, 1000)}));
  // Last year's payroll encumbrances retired, the new one in the first free slot.
  EXPECT_EQ(testing::ReadFile("ENCUMB.A"),
            Packed(std::vector<EncumbranceRecord>{before[0],
                                                  Payroll({10, 110, 1100, 610}, 850, 20000001),
                                                  before[2], Retired(before[3]), before[4]}));
}

TEST_F(GetBudgets, WithoutEncumbrancesTheOldOnesAreRetiredAllTheSame) {
  const auto before = ReadAll<EncumbranceRecord>(EncumbranceFileName("A"));
  // Both accounts of set A taken, set B's not.
  ASSERT_EQ(Run("BY1N" "Y" "Y" "N").kind, Outcome::ScriptExhausted);
  EXPECT_EQ(testing::ReadFile("ENCUMB.A"),
            Packed(std::vector<EncumbranceRecord>{before[0], Retired(before[1]), before[2],
                                                  Retired(before[3]), before[4]}));
  EXPECT_EQ(testing::ReadFile("ENCUMB.B"), "");
  EXPECT_EQ(testing::ReadFile("BUDGET"),
            Packed(std::vector<PayrollBudgetRecord>{Line({10, 110, 1100, 610}, "A", 150, 1000),
                                                    Line({20, 310, 3100, 630}, "A", 1234.50, 0)}));
}

TEST_F(GetBudgets, TheQuestionsOfAnAccount) {
  // Stops at the choice for set A's second account, whose budget is spent past its end.
  Run("BY1Y" "YA" "Y");
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " Getting CENTRAL SCHOOL DISTRICT budgets"));
  EXPECT_TRUE(Shows(p, 5, 2, " 20-310-3100-630   "));
  EXPECT_TRUE(Shows(p, 7, 1, " Do you want this account (Y or N) ? Y"));
  EXPECT_TRUE(Shows(p, 9, 1, " ENCUMBER THIS ACCOUNT      AMOUNT REMAINING = $-1,234.50"));
  EXPECT_TRUE(Shows(p, 11, 1, " A - All of the budget amount remaining"));
  EXPECT_TRUE(Shows(p, 15, 1, " Press the letter of your choice..."));
}

// While the answers come typed ahead a terminal shows no new picture: wherever the run then
// waits, its screen and its files are those of a run that waited for every answer.
TEST_F(GetBudgets, AnswersTypedAheadLeaveTheScreenAndFilesOfEveryAnswerWaitedFor) {
  const std::vector<std::string> names = {"BUDGET", "ENCUMB.A", "ENCUMB.B", "QTRFICA"};
  std::vector<std::string> bytes;
  std::vector<bool> there;
  for (const std::string& name : names) {
    there.push_back(FileExists(name));
    bytes.push_back(testing::ReadFile(name));
  }
  auto restore = [&] {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (there[i]) {
        testing::WriteFile(names[i], bytes[i]);
      } else {
        std::filesystem::remove(names[i]);
      }
    }
  };
  auto files = [&] {
    std::string all;
    for (const std::string& name : names) all += name + ":" + testing::ReadFile(name) + "|";
    return all;
  };
  for (const std::string keys : {
           "BY1Y" "Y",               // at the choice of the first account
           "BY1Y" "YA" "YN",         // at set B's account, set A's second not encumbered
           "BY1Y" "YA" "Yx",         // a stray key typed ahead before the choice
           "BY1Y" "YA" "YS25",       // typing the amount
           "BY1N" "Y" "Y",           // at set B's account, without encumbrances
           "BY1Y" "YA" "N" "YA"}) {  // back at the menu
    restore();
    const Outcome waited = Run(keys);
    const std::string waitedFiles = files();
    restore();
    testing::Bench bench;
    const Outcome typedAhead = testing::RunTypedAhead(bench, keys, RunWgstart, block);
    EXPECT_EQ(typedAhead.kind, waited.kind) << keys;
    EXPECT_EQ(typedAhead.screen, waited.screen) << keys;
    EXPECT_EQ(files(), waitedFiles) << keys;
  }
}

TEST_F(GetBudgets, ManualEntryDeletesTheBudgetAndBuildsNothing) {
  const std::string encumbrances = testing::ReadFile("ENCUMB.A");
  Outcome out = Run("BY2");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(Shows(*program, 1, 1, " FOR MANUAL ENTRY OF ACCOUNTS TAKE THE ADD "));
  EXPECT_TRUE(Shows(*program, 4, 1, " Press RETURN to continue... "));
  EXPECT_FALSE(FileExists("BUDGET"));
  EXPECT_FALSE(FileExists("QTRFICA"));
  EXPECT_EQ(testing::ReadFile("ENCUMB.A"), encumbrances);
  EXPECT_EQ(Run("BY2\r").kind, Outcome::ScriptExhausted);  // back at the menu
  EXPECT_TRUE(Shows(*program, 5, 21, "B - Get budgets"));
}

TEST_F(GetBudgets, DecliningChangesNothing) {
  ASSERT_EQ(Run("BN").kind, Outcome::ScriptExhausted);
  EXPECT_EQ(testing::ReadFile("BUDGET"), std::string(50, 'B'));
  EXPECT_TRUE(FileExists("QTRFICA"));
}

// Employees: 1 with pay accounts in slots 1 and 3, 2 deleted, 3 with one in slot 2.
class EncumbranceFlags : public Wgstart {
 protected:
  void SetUp() override {
    std::vector<PayAccountRecord> accounts(2);
    accounts[0].setChargeAccount({10, 110, 1100, 610});
    accounts[1].setChargeAccount({20, 310, 3100, 630});
    WriteAll(kPayAccountFile, accounts);
    std::vector<EmployeeRecord> employees(3);
    employees[0].setEmployeeName("ADAMS, MARGARET");
    employees[0].setEmployeeStatus("A");
    employees[0].setPayAccountLink(1, 1);
    employees[0].setPayAccountLink(3, 2);
    employees[1].setEmployeeName("CARTER, LINDA");
    employees[1].setEmployeeStatus("D");
    employees[1].setPayAccountLink(1, 1);
    employees[2].setEmployeeName("EVANS, SUSAN");
    employees[2].setEmployeeStatus("X");  // anything but "D" is shown
    employees[2].setPayAccountLink(2, 2);
    WriteAll(kEmployeeFile, employees);
    testing::WriteFile("ENCUMB.PAY", std::string(40, 'Y'));  // four records, all encumbered
  }
};

TEST_F(EncumbranceFlags, EveryEmployeesFlagsAreWrittenAnew) {
  // Employee 1: slot 1 Y, slot 3 Enter (keeps N), not OK; again: slot 1 Enter (keeps Y), slot
  // 3 y, OK. Employee 3: a stray key, then N, OK.
  Outcome out = Run("DY" "Y\rN" "\ryY" "xNY");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(Shows(*program, 7, 21, "D - Initialize payroll encumbrances"));
  EXPECT_EQ(testing::ReadFile("ENCUMB.PAY"),
            std::string("YNYNNNNNNN") + "NNNNNNNNNN" + "NNNNNNNNNN" + "YYYYYYYYYY");
}

TEST_F(EncumbranceFlags, TheScreenOfAnEmployee) {
  Run("DY" "Y\rN");  // waits on slot 1 again
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " ADAMS, MARGARET"));
  EXPECT_TRUE(Shows(p, 4, 1, "PAY ACCT                      ENCUMBERED (Y or N)"));
  EXPECT_TRUE(Shows(p, 6, 1, "   1      10-110-1100-610              Y"));
  EXPECT_TRUE(Shows(p, 7, 1, "   2                                    "));
  EXPECT_TRUE(Shows(p, 8, 1, "   3      20-310-3100-630              N"));
  EXPECT_TRUE(Shows(p, 15, 1, "  10"));
  EXPECT_TRUE(Shows(p, 20, 2, "Are these OK (Y or N) ? "));
  EXPECT_EQ(p.screen.row(), 6);
  EXPECT_EQ(p.screen.col(), 40);
}

TEST_F(EncumbranceFlags, DecliningWritesNothing) {
  ASSERT_EQ(Run("DN").kind, Outcome::ScriptExhausted);
  EXPECT_EQ(testing::ReadFile("ENCUMB.PAY"), std::string(40, 'Y'));
}

}  // namespace
}  // namespace lumen
