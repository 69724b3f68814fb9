// The new-year roll-over on a real terminal, on the sample books: from the master menu
// through LDROLL and WGROLL to their closing message, the configuration stand-in with the
// three year folders, and back in the master menu; the new year's folder holds the active
// balance-sheet account names of both data sets and the payroll files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/accounts.h"
#include "records/payroll.h"
#include "records/rollover.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::test::FindFile;
using RollOverOnATerminal = lumen::test::SampleBooksOnATerminal;

std::string Bytes(const fs::path& file) {
  return lumen::testing::ReadFile(file.string());
}

TEST_F(RollOverOnATerminal, FromTheMasterMenuIntoTheNewYearAndBack) {
  lumen::test::TmuxSession& tmux = terminal();
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  const fs::path year = FindFile(books(), lumen::kEmployeeFile).parent_path();
  ASSERT_FALSE(year.empty());
  const fs::path next = year.parent_path() / std::to_string(std::stoi(year.filename().string()) + 1);
  ASSERT_TRUE(fs::is_directory(next));
  // What the new year should get: the active account names of both data sets.
  std::vector<std::string> names;
  for (const char* suffix : {"A", "B"}) {
    lumen::RecordFile f((year / lumen::BalanceSheetAccountFileName(suffix)).string(),
                        lumen::BalanceSheetAccountRecord::kLength);
    std::string active;
    for (const auto& r : lumen::ActiveRecords(f.readAll(), lumen::BalanceSheetAccountRecord::kStatusOffset)) {
      active += r.raw(0, r.size());
    }
    names.push_back(active);
  }

  tmux.type("D");  // New Year Roll-Over
  ASSERT_TRUE(tmux.waitFor(" Press the return key to go to the configuration menu...")) << tmux.dump();
  ASSERT_TRUE(tmux.waitFor(" ALL OF THE DATA FILES HAVE BEEN TRANSFERRED.")) << tmux.dump();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("the year in use:")) << tmux.dump();
  ASSERT_TRUE(tmux.waitFor("the new year:           " + next.string())) << tmux.dump();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  tmux.type("Z");
  int status = -1;
  ASSERT_TRUE(tmux.waitForExit(lumen::test::TmuxSession::kDefaultTimeout, &status));
  EXPECT_EQ(status, 0);

  EXPECT_EQ(Bytes(next / "ACCT.DAA"), names[0]);
  EXPECT_EQ(Bytes(next / "ACCT.DAB"), names[1]);
  EXPECT_FALSE(names[0].empty());
  // The payroll files, record for record; check writing is in use in the sample.
  for (const lumen::PayrollTransferRow& row : lumen::kPayrollTransferTable) {
    EXPECT_EQ(Bytes(next / row.name), Bytes(year / row.name)) << row.name;
  }
  EXPECT_EQ(Bytes(next / lumen::kPayEncumbranceFlagsFile), Bytes(year / lumen::kPayEncumbranceFlagsFile));
  EXPECT_FALSE(fs::exists(next / lumen::kQuarterTotalsFile));
}

}  // namespace
