// WGSTAFF, the new-year employee reset: the outstanding pay checks gathered and the month files
// cleared, the kept employees copied into new files renumbered from 1, the links checked
// before anything changes, and the files replaced so that no stop loses a check or mixes the
// old employee files with the new.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/faulty_files.h"
#include "programs/WGSTAFF/wgstaff.h"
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
using testing::Shows;
using testing::WriteAll;

// A record whose every byte differs from its neighbours (seeded per record), so that a byte
// moved, lost or set where it should not be shows.
template <class R>
R Distinct(int seed) {
  std::vector<unsigned char> b(R::kLength);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(seed * 31 + i * 7);
  return R(Record(std::move(b)));
}

PayCheckDetailBlock Detail(char status, int seed) {
  PayCheckDetailBlock d;
  for (std::size_t i = 0; i < d.stored.size(); ++i) d.stored[i] = static_cast<char>(seed + i);
  d.stored[PayCheckDetailBlock::kCheckStatusOffset] = status;
  return d;
}

OutstandingPayCheckRecord Outstanding(const std::string& payee, const PayCheckDetailBlock& d) {
  OutstandingPayCheckRecord c;
  c.setPayeeName(payee);
  c.setDetail(d);
  return c;
}

MonthPayCheckRecord MonthCheck(const char* kind, std::int16_t payee, const PayCheckDetailBlock& d) {
  MonthPayCheckRecord c;
  c.setCheckKind(kind);
  c.setPayeeRecord(payee);
  c.setDetail(d);
  return c;
}

// Four employees: 1 with pay accounts in slots 2 and 7 only; 2 deleted; 3 to be skipped; 4
// with one pay account linked from slots 1 and 2. The flags file ends after employee 3.
class Wgstaff : public ::testing::Test {
 protected:
  void SetUp() override {
    employees.clear();
    accounts.clear();
    deductions = {Distinct<EmployeeDeductionRecord>(1), Distinct<EmployeeDeductionRecord>(2),
                  Distinct<EmployeeDeductionRecord>(3), Distinct<EmployeeDeductionRecord>(4),
                  Distinct<EmployeeDeductionRecord>(5), Distinct<EmployeeDeductionRecord>(6)};
    for (int i = 0; i < 5; ++i) accounts.push_back(Distinct<PayAccountRecord>(10 + i));
    for (auto& a : accounts) {
      for (int d = 1; d <= kDeductionSlots; ++d) a.setDeductionLink(d, 0);
    }
    accounts[0].setDeductionLink(1, 1);
    accounts[0].setDeductionLink(3, 2);
    accounts[1].setDeductionLink(2, 3);
    accounts[2].setDeductionLink(1, 4);
    accounts[3].setDeductionLink(1, 5);
    accounts[4].setDeductionLink(15, 6);
    const char* names[] = {"ADAMS, MARGARET", "BAKER, THOMAS J", "CARTER, LINDA", "DAVIS, ROBERT"};
    for (int e = 0; e < 4; ++e) {
      EmployeeRecord r = Distinct<EmployeeRecord>(20 + e);
      r.setEmployeeName(names[e]);
      r.setEmployeeStatus(e == 1 ? "D" : "A");
      r.setAge(static_cast<std::int16_t>(30 + e));
      for (int s = 1; s <= kPayAccountSlots; ++s) r.setPayAccountLink(s, 0);
      employees.push_back(r);
    }
    employees[0].setPayAccountLink(2, 1);
    employees[0].setPayAccountLink(7, 2);
    employees[1].setPayAccountLink(1, 3);
    employees[2].setPayAccountLink(1, 4);
    employees[3].setPayAccountLink(1, 5);
    employees[3].setPayAccountLink(2, 5);
    flags = {Flags("NYNNNNYNNN"), Flags("YNNNNNNNNN"), Flags("YYYYYYYYYY")};
    WriteEmployeeFiles();

    payees.resize(2);
    payees[0].setDeductionName("STATE RETIREMENT SYS");
    payees[1].setDeductionName("TEACHERS ASSOCIATION");
    WriteAll(kDeductionCatalogFile, payees);
    School("Y");
    oldOutstanding = {Outstanding("LAST YEAR ONE", Detail('2', 1)),
                      Outstanding("LAST YEAR TWO", Detail('3', 2)),
                      Outstanding("LAST YEAR THREE", Detail('0', 3))};
    WriteAll(kOutstandingPayCheckFile, oldOutstanding);
    january = {MonthCheck("S", 2, Detail('1', 10)), MonthCheck("s", 1, Detail('2', 11)),
               MonthCheck(" ", 2, Detail('4', 12)), MonthCheck("D", 9, Detail('2', 13)),
               MonthCheck("S", 99, Detail('1', 14))};
    WriteAll("JAN.PAY", january);
    march = {MonthCheck("X", 2, Detail('3', 20)), MonthCheck("S", 1, Detail('0', 21))};
    WriteAll("MAR.PAY", march);
    testing::WriteFile("QTRFICA", std::string(64, 'F'));
  }

  static PayEncumbranceFlagsRecord Flags(const char* f) {
    PayEncumbranceFlagsRecord r;
    r.setEncumberFlags(f);
    return r;
  }

  void School(const char* flag) {
    SchoolRecord s = Distinct<SchoolRecord>(40);
    s.setCheckWritingFlag(flag);
    WriteAll(kSchoolFile, std::vector<SchoolRecord>{s});
  }

  void WriteEmployeeFiles() {
    WriteAll(kEmployeeFile, employees);
    WriteAll(kPayAccountFile, accounts);
    WriteAll(kDeductionFile, deductions);
    WriteAll(kPayEncumbranceFlagsFile, flags);
  }

  // The four employee files as bytes.
  static std::array<std::string, 4> EmployeeFileBytes() {
    return {ReadFile(kEmployeeFile), ReadFile(kPayAccountFile), ReadFile(kDeductionFile),
            ReadFile(kPayEncumbranceFlagsFile)};
  }

  // The new files when employees 1, 2 and 4 are kept, worked out field by field.
  std::array<std::string, 4> KeptFiles() const {
    auto deduction = [&](int old) {
      EmployeeDeductionRecord d = deductions[static_cast<std::size_t>(old - 1)];
      d.setYtdAmount(0);
      return d;
    };
    // Employee 1: slot 2's deductions 1 and 2, slot 7's 3; employee 2: 4; employee 4: 6 twice.
    const std::vector<EmployeeDeductionRecord> newDeductions = {
        deduction(1), deduction(2), deduction(3), deduction(4), deduction(6), deduction(6)};
    auto account = [&](int old, std::vector<std::pair<int, std::int16_t>> links) {
      PayAccountRecord a = accounts[static_cast<std::size_t>(old - 1)];
      for (int d = 1; d <= kDeductionSlots; ++d) a.setDeductionLink(d, 0);
      for (auto [d, n] : links) a.setDeductionLink(d, n);
      a.setYtdAmount(0);
      for (int m = 1; m <= 12; ++m) a.setMonthAmount(m, 0);
      return a;
    };
    const std::vector<PayAccountRecord> newAccounts = {
        account(1, {{1, 1}, {3, 2}}), account(2, {{2, 3}}), account(3, {{1, 4}}),
        account(5, {{15, 5}}), account(5, {{15, 6}})};
    auto employee = [&](int old, std::vector<std::pair<int, std::int16_t>> links) {
      EmployeeRecord e = employees[static_cast<std::size_t>(old - 1)];
      e.setEmployeeStatus("A");
      e.setYtdCount(0);
      e.setAge(static_cast<std::int16_t>(e.age() + 1));
      for (int s = 1; s <= kPayAccountSlots; ++s) e.setPayAccountLink(s, 0);
      for (auto [s, n] : links) e.setPayAccountLink(s, n);
      return e;
    };
    const std::vector<EmployeeRecord> newEmployees = {
        employee(1, {{2, 1}, {7, 2}}), employee(2, {{1, 3}}), employee(4, {{1, 4}, {2, 5}})};
    const std::vector<PayEncumbranceFlagsRecord> newFlags = {flags[0], flags[1],
                                                             Flags("NNNNNNNNNN")};
    return {Packed(newEmployees), Packed(newAccounts), Packed(newDeductions), Packed(newFlags)};
  }

  // The outstanding checks gathered: the old file's outstanding ones, then January's and
  // March's, each under its payee's name.
  std::string GatheredChecks() const {
    const std::string blank(25, ' ');
    return Packed(std::vector<OutstandingPayCheckRecord>{
        oldOutstanding[0], oldOutstanding[2],
        Outstanding("BAKER, THOMAS J", Detail('1', 10)),
        Outstanding("STATE RETIREMENT SYS     ", Detail('2', 11)),
        Outstanding(blank, Detail('2', 13)),  // catalogue record 9 is not there
        Outstanding(blank, Detail('1', 14)),  // nor employee 99
        Outstanding("ADAMS, MARGARET", Detail('0', 21))});
  }

  Outcome Run(const std::string& keys) {
    bench.keys.type(keys);
    program = bench.program();
    return bench.run(*program, RunWgstaff);
  }

  testing::TempDir dir;
  testing::Bench bench;
  std::unique_ptr<Program> program;
  std::vector<EmployeeRecord> employees;
  std::vector<PayAccountRecord> accounts;
  std::vector<EmployeeDeductionRecord> deductions;
  std::vector<PayEncumbranceFlagsRecord> flags;
  std::vector<DeductionCatalogRecord> payees;
  std::vector<OutstandingPayCheckRecord> oldOutstanding;
  std::vector<MonthPayCheckRecord> january, march;
};

TEST_F(Wgstaff, KeptEmployeesMakeTheNewFilesAndTheOutstandingChecksAreGathered) {
  Outcome out = Run("Y" "YYNY");
  ASSERT_EQ(out.kind, Outcome::Started) << out.message << out.screen;
  EXPECT_EQ(out.next, "WGHOLDS");
  EXPECT_EQ(EmployeeFileBytes(), KeptFiles());
  EXPECT_EQ(ReadFile(kOutstandingPayCheckFile), GatheredChecks());
  for (int m = 1; m <= 12; ++m) EXPECT_FALSE(FileExists(MonthPayCheckFileName(m))) << m;
  for (const char* gone : {"TEMP.$$$", "QTRFICA", "EMPLOYEE.DA$", "EMPLOYEE.AC$", "EMPLOYEE.DE$",
                           "ENCUMB.PA$"}) {
    EXPECT_FALSE(FileExists(gone)) << gone;
  }
}

TEST_F(Wgstaff, TheOpeningQuestion) {
  Run("");
  EXPECT_TRUE(Shows(*program, 10, 11, " This procedure will reset employee data for a new year."));
  EXPECT_TRUE(Shows(*program, 12, 13, " Are you sure that you want to continue (Y or N) ? "));
}

TEST_F(Wgstaff, TheScreenOfAnEmployee) {
  Run("Y" "Y");  // waits on employee 2, the deleted one
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " Selecting Employees To Keep "));
  EXPECT_TRUE(Shows(p, 4, 1, " Number .......... 2     "));
  EXPECT_TRUE(Shows(p, 5, 1, " Name ............ BAKER, THOMAS J          "));
  EXPECT_TRUE(Shows(p, 14, 1, " Current status .. DELETED"));
  EXPECT_TRUE(Shows(p, 17, 1, " Do you want to keep this employee (Y or N) ?       "));
  EXPECT_EQ(p.screen.col(), 47);
}

// While the answers come typed ahead a terminal shows no new picture: wherever the reset then
// waits, its screen and its files are those of a run that waited for every answer.
TEST_F(Wgstaff, AnswersTypedAheadLeaveTheScreenAndFilesOfEveryAnswerWaitedFor) {
  auto files = [] {
    std::string all;
    for (const std::string& bytes : EmployeeFileBytes()) all += bytes + "|";
    return all + ReadFile(kOutstandingPayCheckFile);
  };
  for (const std::string keys : {"Y" "Y",      // at employee 2
                                 "Y" "YYx",    // a stray key typed ahead at employee 3
                                 "Y" "YxYN",   // at employee 4
                                 "Y" "YYNY"}) {  // through to the deduction rebuild
    SetUp();
    const Outcome waited = Run(keys);
    const std::string waitedFiles = files();
    SetUp();
    testing::Bench typedAheadBench;
    const Outcome typedAhead = testing::RunTypedAhead(typedAheadBench, keys, RunWgstaff);
    EXPECT_EQ(typedAhead.kind, waited.kind) << keys;
    EXPECT_EQ(typedAhead.next, waited.next) << keys;
    EXPECT_EQ(typedAhead.screen, waited.screen) << keys;
    EXPECT_EQ(files(), waitedFiles) << keys;
  }
}

TEST_F(Wgstaff, AllSkippedLeavesEmptyFiles) {
  ASSERT_EQ(Run("Y" "NNNN").next, "WGHOLDS");
  EXPECT_EQ(EmployeeFileBytes(), (std::array<std::string, 4>{"", "", "", ""}));
  for (const char* name : kEmployeeFileSet) EXPECT_TRUE(FileExists(name)) << name;
}

TEST_F(Wgstaff, WithoutCheckWritingThePayCheckFilesStayAsTheyAre) {
  School("N");
  const std::string outstanding = ReadFile(kOutstandingPayCheckFile);
  const std::string jan = ReadFile("JAN.PAY");
  ASSERT_EQ(Run("Y" "YYNY").next, "WGHOLDS");
  EXPECT_EQ(ReadFile(kOutstandingPayCheckFile), outstanding);
  EXPECT_EQ(ReadFile("JAN.PAY"), jan);
  EXPECT_FALSE(FileExists("FEB.PAY"));
  EXPECT_EQ(EmployeeFileBytes(), KeptFiles());
}

TEST_F(Wgstaff, DecliningChangesNothing) {
  const auto before = EmployeeFileBytes();
  Outcome out = Run("N");
  EXPECT_EQ(out.next, "WGSTART");
  EXPECT_EQ(EmployeeFileBytes(), before);
  EXPECT_TRUE(FileExists("QTRFICA"));
  EXPECT_TRUE(FileExists("JAN.PAY"));
}

TEST_F(Wgstaff, NoEmployeesGoesBackAfterTheNotice) {
  WriteAll(kEmployeeFile, std::vector<EmployeeRecord>{});
  const std::string outstanding = ReadFile(kOutstandingPayCheckFile);
  Outcome out = Run("Y");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(Shows(*program, 2, 1, " NO EMPLOYEES "));
  EXPECT_TRUE(Shows(*program, 3, 1, " Press RETURN to continue..."));
  EXPECT_EQ(Run("Y\r").next, "WGSTART");
  EXPECT_FALSE(FileExists("QTRFICA"));
  EXPECT_EQ(ReadFile(kOutstandingPayCheckFile), outstanding);
  EXPECT_TRUE(FileExists("JAN.PAY"));
}

TEST_F(Wgstaff, ABrokenLinkStopsTheResetBeforeAnythingChanges) {
  struct Row {
    std::string what;
    int employee, slot, account, deductionSlot;
    std::int16_t link;
    std::string notice;
  };
  const std::vector<Row> rows = {
      {"a pay account past the end", 3, 4, 0, 0, 6,
       " EMPLOYEE # 3, PAY ACCOUNT 4, LINKS NO RECORD OF EMPLOYEE.ACT "},
      {"a deduction below 0", 0, 0, 5, 9, -2,
       " EMPLOYEE # 4, PAY ACCOUNT 1, DEDUCTION 9, LINKS NO RECORD OF EMPLOYEE.DED "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    if (r.employee > 0) employees[static_cast<std::size_t>(r.employee - 1)].setPayAccountLink(r.slot, r.link);
    if (r.account > 0) accounts[static_cast<std::size_t>(r.account - 1)].setDeductionLink(r.deductionSlot, r.link);
    WriteEmployeeFiles();
    const auto before = EmployeeFileBytes();
    const std::string outstanding = ReadFile(kOutstandingPayCheckFile);
    Outcome out = Run("Y");
    ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
    EXPECT_TRUE(Shows(*program, 2, 1, r.notice));
    EXPECT_EQ(Run("Y\r").next, "WGSTART");
    EXPECT_EQ(EmployeeFileBytes(), before);
    EXPECT_EQ(ReadFile(kOutstandingPayCheckFile), outstanding);
    EXPECT_TRUE(FileExists("JAN.PAY"));
    EXPECT_TRUE(FileExists("QTRFICA"));
  }
}

// A stop at every step of the run: afterwards (and after the next program of the year start
// has finished what the stop interrupted) the employee files are the old set or the new set,
// never a mix, and every outstanding check is still on the disk.
TEST_F(Wgstaff, AStopAtAnyStepLosesNoCheckAndMixesNoFiles) {
  const auto oldFiles = EmployeeFileBytes();
  const auto newFiles = KeptFiles();
  const std::string gathered = GatheredChecks();
  int steps = 0;
  for (int stop = 1;; ++stop) {
    SCOPED_TRACE("stop at step " + std::to_string(stop));
    SetUp();
    while (!bench.keys.exhausted()) bench.keys.waitKey();  // what the stopped run left unread
    bench.files.clear();
    bench.files.stopAtStep(stop);
    bool stopped = false;
    try {
      Outcome out = Run("Y" "YYNY");
      ASSERT_EQ(out.next, "WGHOLDS") << out.screen;
    } catch (const platform::StopHere&) {
      stopped = true;
    }
    FinishEmployeeFileReplacement(platform::LocalFiles());
    const auto files = EmployeeFileBytes();
    EXPECT_TRUE(files == oldFiles || files == newFiles);
    // Every check that was outstanding is in the outstanding file, or still in its month.
    const std::string outstanding = ReadFile(kOutstandingPayCheckFile);
    if (outstanding != gathered) {
      EXPECT_EQ(outstanding, Packed(oldOutstanding));
      EXPECT_EQ(ReadFile("JAN.PAY"), Packed(january));
      EXPECT_EQ(ReadFile("MAR.PAY"), Packed(march));
    }
    if (!stopped) break;
    steps = stop;
    ASSERT_LT(stop, 200);
  }
  EXPECT_GT(steps, 10);
}

}  // namespace
}  // namespace lumen
