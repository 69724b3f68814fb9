// The payroll's year start on a real terminal, on the sample books: from the master menu the
// quarterly totals zeroed, every employee's encumbrance flags set, the employee reset keeping
// all but the deleted employee, the deduction rebuild that follows, and back through the
// payroll menu to the master menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/payroll.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::test::FindFile;
using lumen::test::ReadAll;
using PayrollOnATerminal = lumen::test::SampleBooksOnATerminal;

TEST_F(PayrollOnATerminal, TheYearStartFromTheMasterMenuAndBack) {
  lumen::test::TmuxSession& tmux = terminal();
  ASSERT_TRUE(openPayrollMenu());
  const fs::path year = FindFile(books(), lumen::kEmployeeFile).parent_path();
  ASSERT_FALSE(year.empty());

  tmux.type("A");  // zero the quarters: back at the menu without a question
  ASSERT_TRUE(tmux.waitUntil(
      [&](const std::vector<std::string>&) { return !fs::exists(year / lumen::kQuarterFicaFile); },
      "the quarter's FICA file deleted"))
      << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(7, "                    D - Initialize payroll encumbrances"))
      << tmux.dump();

  // The flags: each shown employee answered slot by slot, then "Are these OK"; the deleted
  // employee (the third) has no screen.
  tmux.type("D");
  ASSERT_TRUE(tmux.waitFor(" Do you want to continue (Y or N) ?")) << tmux.dump();
  tmux.type("Y");
  struct Flags {
    const char* name;
    const char* answers;
  };
  for (const Flags& f : {Flags{" ADAMS, MARGARET", "y"}, Flags{" BAKER, THOMAS J", "ny"},
                         Flags{" DAVIS, ROBERT", "yy"}, Flags{" EVANS, SUSAN", "n"},
                         Flags{" FOSTER, JAMES", "ny"}}) {
    ASSERT_TRUE(tmux.waitForRow(2, f.name)) << tmux.dump();
    tmux.type(f.answers);
    ASSERT_TRUE(tmux.waitFor("Are these OK (Y or N) ?")) << tmux.dump();
    tmux.type("Y");
  }
  ASSERT_TRUE(tmux.waitForRow(7, "                    D - Initialize payroll encumbrances"))
      << tmux.dump();

  // The reset: every employee kept but the deleted one.
  tmux.type("C");
  ASSERT_TRUE(tmux.waitFor("  CONTINUE (Y/N) ?")) << tmux.dump();
  tmux.type("Y");
  ASSERT_TRUE(tmux.waitFor(" Are you sure that you want to continue (Y or N) ?")) << tmux.dump();
  tmux.type("Y");
  for (const char* name : {"ADAMS, MARGARET", "BAKER, THOMAS J", "CARTER, LINDA", "DAVIS, ROBERT",
                           "EVANS, SUSAN", "FOSTER, JAMES"}) {
    ASSERT_TRUE(tmux.waitForRow(5, std::string(" Name ............ ") + name)) << tmux.dump();
    tmux.type(std::string(name) == "CARTER, LINDA" ? "N" : "Y");
  }
  // The deduction rebuild runs by itself and the menu comes back.
  ASSERT_TRUE(tmux.waitForRow(9, "                    Z - End initialization")) << tmux.dump();
  tmux.type("Z");  // through the payroll menu to the master menu
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  tmux.type("Z");
  int status = -1;
  ASSERT_TRUE(tmux.waitForExit(lumen::test::TmuxSession::kDefaultTimeout, &status));
  EXPECT_EQ(status, 0);

  // The quarters start at zero.
  const auto quarters = ReadAll<lumen::QuarterTotalsRecord>(year / lumen::kQuarterTotalsFile);
  ASSERT_EQ(quarters.size(), 18u);
  for (const auto& q : quarters) {
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(q.quarterAmount(k), 0);
  }
  // Five employees, active, a year older, renumbered in their order, with their flags.
  struct Kept {
    const char* name;
    int age;
    const char* flags;
  };
  const std::vector<Kept> kept = {{"ADAMS, MARGARET", 45, "YNNNNNNNNN"},
                                  {"BAKER, THOMAS J", 38, "NNNNNNYNNN"},
                                  {"DAVIS, ROBERT", 53, "YYNNNNNNNN"},
                                  {"EVANS, SUSAN", 32, "NNNNNNNNNN"},
                                  {"FOSTER, JAMES", 27, "NNYNNNNNNN"}};
  const auto employees = ReadAll<lumen::EmployeeRecord>(year / lumen::kEmployeeFile);
  const auto flags = ReadAll<lumen::PayEncumbranceFlagsRecord>(year / lumen::kPayEncumbranceFlagsFile);
  ASSERT_EQ(employees.size(), kept.size());
  ASSERT_EQ(flags.size(), kept.size());
  for (std::size_t e = 0; e < kept.size(); ++e) {
    SCOPED_TRACE(kept[e].name);
    EXPECT_EQ(employees[e].employeeName().substr(0, std::string(kept[e].name).size()), kept[e].name);
    EXPECT_EQ(employees[e].employeeStatus(), "A");
    EXPECT_EQ(employees[e].age(), kept[e].age);
    EXPECT_EQ(employees[e].ytdCount(), 0);
    EXPECT_EQ(flags[e].encumberFlags(), kept[e].flags);
  }
  // Baker's pay accounts stay in slots 2 and 7; Davis's one account, linked twice, is two now.
  EXPECT_EQ(employees[1].payAccountLink(1), 0);
  EXPECT_EQ(employees[1].payAccountLink(2), 2);
  EXPECT_EQ(employees[1].payAccountLink(7), 3);
  EXPECT_EQ(employees[2].payAccountLink(1), 4);
  EXPECT_EQ(employees[2].payAccountLink(2), 5);
  const auto accounts = ReadAll<lumen::PayAccountRecord>(year / lumen::kPayAccountFile);
  EXPECT_EQ(accounts.size(), 8u);
  for (const auto& a : accounts) EXPECT_EQ(a.ytdAmount(), 0);
  const auto deductions = ReadAll<lumen::EmployeeDeductionRecord>(year / lumen::kDeductionFile);
  EXPECT_EQ(deductions.size(), 16u);
  for (const auto& d : deductions) EXPECT_EQ(d.ytdAmount(), 0);
  // One zeroed year-to-date line per deduction, the first employee's first.
  const auto lines = ReadAll<lumen::YtdDeductionRecord>(year / lumen::kYtdDeductionFile);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines.front().employeeNumber(), 1);
  EXPECT_EQ(lines.back().employeeNumber(), 5);
  for (const auto& y : lines) EXPECT_EQ(y.amountA(1), 0);

  // The checks still outstanding gathered under their payees; the month files are gone.
  std::vector<std::string> payees;
  for (const auto& c : ReadAll<lumen::OutstandingPayCheckRecord>(year / lumen::kOutstandingPayCheckFile)) {
    payees.push_back(c.payeeName());
  }
  auto name = [](std::string n) { return n + std::string(25 - n.size(), ' '); };
  const std::vector<std::string> expected = {
      name("ADAMS, MARGARET"), name("STATE RETIREMENT SYS"), name("ADAMS, MARGARET"),
      name("BAKER, THOMAS J"), name("STATE RETIREMENT SYS"), name("ADAMS, MARGARET"),
      name("EVANS, SUSAN"),    name("TEACHERS ASSOCIATION")};
  EXPECT_EQ(payees, expected);
  EXPECT_FALSE(fs::exists(year / "JUL.PAY"));
  EXPECT_FALSE(fs::exists(year / "AUG.PAY"));
}

}  // namespace
