// A check written on a real terminal, on the sample books: a purchase order paid from the input
// menu, then Write Checks from the output menu to a disk file, and the books and the check
// looked at afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/journal.h"
#include "tests/support/bench.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::testing::ReadAll;
using CheckRunOnATerminal = lumen::testing::SampleBooksOnATerminal;

TEST_F(CheckRunOnATerminal, APaidOrderGetsItsCheckWithTheAmountInWords) {
  lumen::testing::TmuxSession& tmux = terminal();
  ASSERT_TRUE(openInputMenu());
  // Purchase order 1001 of the sample books paid in full: 1,250.00.
  ASSERT_TRUE(payInFull("1001", "INV-1001"));
  tmux.type("P");  // the output menu
  ASSERT_TRUE(tmux.waitForRow(2, "OUTPUT OPTIONS   GENERAL FUND")) << tmux.dump();

  tmux.type("O");  // Write Checks: the disk file is asked first
  ASSERT_TRUE(tmux.waitFor(" Enter the disk file name:")) << tmux.dump();
  enter("CHECKS.TXT");
  ASSERT_TRUE(tmux.waitForRow(2, " WRITE CHECKS FROM  SEP")) << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(4, " STILL WANT TO WRITE CHECKS (Y/N)  ?")) << tmux.dump();
  tmux.type("Y");
  ASSERT_TRUE(tmux.waitForRow(6, " THE DATE ON THE CHECKS IS")) << tmux.dump();
  enter("");
  ASSERT_TRUE(tmux.waitForRow(7, " THE FIRST CHECK NUMBER IS")) << tmux.dump();
  enter("5001");
  ASSERT_TRUE(tmux.waitForRow(9, " DO YOU WANT TO BE ABLE TO RECHECK THE INFORMATION (Y/N)  ?"))
      << tmux.dump();
  tmux.type("N");
  ASSERT_TRUE(tmux.waitForRow(2, "OUTPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  int status = -1;
  ASSERT_TRUE(leaveToShell(&status));
  EXPECT_EQ(status, 0);

  const fs::path checks = lumen::testing::FindFile(books(), "CHECKS.TXT");
  ASSERT_FALSE(checks.empty()) << "no check file";
  const std::string paper = lumen::testing::ReadFile(checks.string());
  EXPECT_NE(paper.find("\r\nOne Thousand Two Hundred Fifty  DOLLARS and  0 CENTS\r\n"),
            std::string::npos)
      << paper;
  EXPECT_NE(paper.find("  5001   ****$1250.00\r\n"), std::string::npos) << paper;

  const fs::path year = checks.parent_path();
  const auto month = ReadAll<lumen::ExpenditureRecord>(year / "SEP.EXA");
  ASSERT_EQ(month.size(), 1u);
  EXPECT_EQ(month[0].checkNumber(), 5001);
  EXPECT_EQ(month[0].checkStatus(), "2");
  const auto addresses = ReadAll<lumen::CheckAddressRecord>(year / "ADRS.A");
  const auto slot = static_cast<std::size_t>(month[0].addressRecord());
  ASSERT_GE(slot, 1u);
  ASSERT_LE(slot, addresses.size());
  EXPECT_EQ(addresses[slot - 1].status(), "D");
  EXPECT_NE(addresses[slot - 1].street(), std::string(20, ' '));
}

}  // namespace
