// Paying a purchase order and totalling the month on a real terminal, on the sample books:
// the payment lands in its account's September column and in its sub-account, and September
// is marked as totalled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "handover/records.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::testing::FindFile;
using lumen::testing::ReadAll;
using lumen::testing::ReadFirst;
using TallyOnATerminal = lumen::testing::SampleBooksOnATerminal;

TEST_F(TallyOnATerminal, APaymentTotalledIntoItsAccountsMonth) {
  lumen::testing::TmuxSession& tmux = terminal();
  ASSERT_TRUE(openInputMenu());  // the Budget Journal, working month September

  // Purchase order 1001 of the sample books paid in full: 1,250.00 on 10-110-1100-610.
  ASSERT_TRUE(payInFull("1001", "INV-1001"));
  const fs::path year = FindFile(books(), "EXP.ACA").parent_path();
  ASSERT_FALSE(year.empty());
  auto septemberFlag = [&] {
    return ReadFirst<lumen::PassInfoRecord>(year / "PASSINFO.A").monthTotalsFlag(3);
  };
  EXPECT_EQ(septemberFlag(), lumen::MonthChanged);  // the payment changed September

  tmux.type("O");  // Total Month Up
  ASSERT_TRUE(tmux.waitForRow(4, "  TOTAL MONTH UP")) << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(13, " Press the letter of your choice...")) << tmux.dump();
  tmux.type("b");
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  int status = -1;
  ASSERT_TRUE(leaveToShell(&status));
  EXPECT_EQ(status, 0);

  const lumen::ExpenditureAccountCode paid{10, 110, 1100, 610};
  bool found = false;
  for (const auto& a : ReadAll<lumen::ExpenditureAccountRecord>(year / "EXP.ACA")) {
    if (a.accountCode() != paid) {
      EXPECT_EQ(a.expendedByMonth(3), 0);
      continue;
    }
    found = true;
    EXPECT_EQ(a.expendedByMonth(3), 1250);
  }
  EXPECT_TRUE(found);
  const auto sub = ReadFirst<lumen::SubAccountRecord>(year / "SUBACCT.DAA");
  ASSERT_EQ(sub.fund(), 10);
  ASSERT_EQ(sub.programOrSource(), 110);
  EXPECT_EQ(sub.monthTotal(3), 1250);
  EXPECT_EQ(septemberFlag(), lumen::MonthTotalled);
}

}  // namespace
