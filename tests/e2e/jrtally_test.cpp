// Paying a purchase order and totalling the month on a real terminal, on the sample books:
// the payment lands in its account's September column and in its sub-account, and September
// is marked as totalled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// tmux.h names gtest's ::testing unqualified, so it comes before lumen::testing exists.
#include "tests/support/tmux.h"

#include "console/recordfile.h"
#include "handover/records.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "tests/support/bench.h"

namespace {

namespace fs = std::filesystem;
using lumen::test::TmuxSession;

TEST(TallyOnATerminal, APaymentTotalledIntoItsAccountsMonth) {
  if (!lumen::test::TmuxAvailable()) GTEST_SKIP() << lumen::test::kNoTmux;
  lumen::testing::TempDir dir;
  const std::string books = (dir.path() / "sample").string();
  const std::string make = std::string(LUMEN_BIN_DIR) + "lumen-sample '" + books + "' >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);

  TmuxSession tmux({LUMEN_BIN_DIR "HEADING"}, {.env = {{"LUMEN_CONFIG", books + "/lumen.toml"}}});
  auto enter = [&](const std::string& text) {
    if (!text.empty()) tmux.type(text);
    tmux.sendKeys({"Enter"});
  };

  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  tmux.type("A");  // the Budget Journal, working month September
  ASSERT_TRUE(tmux.waitForRow(2, " MONTH CHANGE OPTION  -  BUDGET JOURNAL")) << tmux.dump();
  enter("3");
  ASSERT_TRUE(tmux.waitForRow(5, "CURRENT MONTH:  SEPTEMBER")) << tmux.dump();
  tmux.type("B");
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();

  // Purchase order 1001 of the sample books paid in full: 1,250.00 on 10-110-1100-610.
  tmux.type("B");
  ASSERT_TRUE(tmux.waitForRow(2, " PAY AN ENCUMBRANCE")) << tmux.dump();
  enter("1001");
  ASSERT_TRUE(tmux.waitFor(" IS THIS A PARTIAL PAYMENT (Y/N)  ?")) << tmux.dump();
  tmux.type("N");
  ASSERT_TRUE(tmux.waitFor(" THE ACTUAL AMOUNT IS")) << tmux.dump();
  enter("");
  enter("INV-1001");
  ASSERT_TRUE(tmux.waitFor(" DO YOU WISH TO PAY THE ENCUMBRANCE AS SHOWN ABOVE (Y/N)  ?"))
      << tmux.dump();
  tmux.type("Y");
  ASSERT_TRUE(tmux.waitFor(" Enter the account to debit")) << tmux.dump();
  enter("");
  enter("");
  ASSERT_TRUE(tmux.waitFor(" ANY MORE (Y/N)  ?")) << tmux.dump();
  tmux.type("N");
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  fs::path year;
  for (const auto& entry : fs::recursive_directory_iterator(books)) {
    if (entry.path().filename() == "EXP.ACA") year = entry.path().parent_path();
  }
  ASSERT_FALSE(year.empty());
  auto septemberFlag = [&] {
    lumen::RecordFile f((year / "PASSINFO.A").string(), lumen::PassInfoRecord::kLength);
    return lumen::PassInfoRecord(f.read(1)).monthTotalsFlag(3);
  };
  EXPECT_EQ(septemberFlag(), lumen::MonthChanged);  // the payment changed September

  tmux.type("O");  // Total Month Up
  ASSERT_TRUE(tmux.waitForRow(4, "  TOTAL MONTH UP")) << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(13, " Press the letter of your choice...")) << tmux.dump();
  tmux.type("e");
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  tmux.type("Z");
  ASSERT_TRUE(tmux.waitForRow(5, "CURRENT MONTH:  SEPTEMBER")) << tmux.dump();
  tmux.type("Z");
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  tmux.type("Z");
  int status = -1;
  ASSERT_TRUE(tmux.waitForExit(TmuxSession::kDefaultTimeout, &status));
  EXPECT_EQ(status, 0);

  const lumen::ExpenditureAccountCode paid{10, 110, 1100, 610};
  lumen::RecordFile accounts((year / "EXP.ACA").string(), lumen::ExpenditureAccountRecord::kLength);
  bool found = false;
  for (lumen::Record& r : accounts.readAll()) {
    lumen::ExpenditureAccountRecord a(std::move(r));
    if (a.accountCode() != paid) {
      EXPECT_EQ(a.expendedByMonth(3), 0);
      continue;
    }
    found = true;
    EXPECT_EQ(a.expendedByMonth(3), 1250);
  }
  EXPECT_TRUE(found);
  lumen::RecordFile subs((year / "SUBACCT.DAA").string(), lumen::SubAccountRecord::kLength);
  lumen::SubAccountRecord sub(subs.read(1));
  ASSERT_EQ(sub.fund(), 10);
  ASSERT_EQ(sub.programOrSource(), 110);
  EXPECT_EQ(sub.monthTotal(3), 1250);
  EXPECT_EQ(septemberFlag(), lumen::MonthTotalled);
}

}  // namespace
