// The ledger's transactions on a real terminal, on the sample books: a purchase order paid
// in the Budget Journal, then in the General Ledger the month's journal activity transferred
// and summarised to a disk file, and a manual transaction added and listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "records/ledger.h"
#include "tests/ldentry/books.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::test::FindFile;
using lumen::test::ReadAll;
using LedgerOnATerminal = lumen::test::SampleBooksOnATerminal;

TEST_F(LedgerOnATerminal, APaymentTransferredSummarisedAndAManualTransactionAdded) {
  lumen::test::TmuxSession& tmux = terminal();
  ASSERT_TRUE(openInputMenu());
  // Purchase order 1001 of the sample books: 1,250.00 of fund 10, debiting 802 and crediting
  // 620, the accounts the payment offers.
  ASSERT_TRUE(payInFull("1001", "INV-1001"));
  ASSERT_TRUE(openLedgerMenu());
  ASSERT_TRUE(openLedgerTransactions("LEDGER.TXT"));

  const fs::path year = FindFile(books(), "GLSEP.DAA").parent_path();
  ASSERT_FALSE(year.empty());
  tmux.type("E");  // Get transactions from the Budget Journal
  // The transfer's lines stand in their file once it is done.
  ASSERT_TRUE(tmux.waitUntil(
      [&](const std::vector<std::string>&) {
        std::error_code ec;
        return fs::file_size(year / "GLBL.DAA", ec) > 0 && !ec;
      },
      "the transfer lines in GLBL.DAA"));
  tmux.type("F");  // Print a summary of Budget Journal activity
  // The next key reaches the menu, or, while the summary still prints, pauses it; then Enter
  // lets it go on and the key is typed again.
  tmux.type("A");  // Add a transaction
  ASSERT_TRUE(tmux.waitUntil(
      [](const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
          if (row.find(" Add a General Ledger Transaction") != std::string::npos ||
              row.find("Press a key to continue") != std::string::npos) {
            return true;
          }
        }
        return false;
      },
      "the Add screen, or the summary paused"))
      << tmux.dump();
  if (!tmux.waitForRow(2, " Add a General Ledger Transaction", std::chrono::milliseconds(10))) {
    enter("");
    ASSERT_TRUE(tmux.waitForRow(2, "GENERAL LEDGER TRANSACTIONS   GENERAL FUND")) << tmux.dump();
    tmux.type("A");
  }
  ASSERT_TRUE(tmux.waitForRow(2, " Add a General Ledger Transaction")) << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(3, " Continue (Y/N)  ?")) << tmux.dump();
  tmux.type("y");
  enter("BANK INTEREST");
  enter("10");
  ASSERT_TRUE(tmux.waitFor("GENERAL FUND")) << tmux.dump();
  enter("101");
  ASSERT_TRUE(tmux.waitFor("Cash")) << tmux.dump();
  enter("50");
  ASSERT_TRUE(tmux.waitFor(" Debit (D) or Credit (C)  ?")) << tmux.dump();
  tmux.type("d");
  // September's sample transactions balance; the new one is what the month stands at.
  ASSERT_TRUE(tmux.waitFor("50.00  Debit")) << tmux.dump();
  tmux.type("n");
  ASSERT_TRUE(tmux.waitForRow(2, "GENERAL LEDGER TRANSACTIONS   GENERAL FUND")) << tmux.dump();
  tmux.type("D");
  ASSERT_TRUE(tmux.waitFor(" On Screen or Printer (S or P) ?")) << tmux.dump();
  tmux.type("s");
  ASSERT_TRUE(tmux.waitFor("   6    BANK INTEREST                 50.00   D    10       101"))
      << tmux.dump();
  enter("");
  int status = -1;
  ASSERT_TRUE(leaveLedgerToShell(&status));
  EXPECT_EQ(status, 0);

  const auto manual = ReadAll<lumen::ManualTransactionRecord>(year / "GLSEP.DAA");
  ASSERT_EQ(manual.size(), 6u);
  EXPECT_EQ(manual.back().fund(), 10);
  EXPECT_EQ(manual.back().account(), 101);
  EXPECT_EQ(manual.back().amount(), 50);
  EXPECT_EQ(manual.back().debitCredit(), "D");

  const std::vector<std::string> lines = lumen::test::ReportFileLines(year / "LEDGER.TXT");
  auto holds = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(holds(lumen::testing::SummaryLine(
      "Expenditure Journal", " 10 ", " 802 ", "Expenditures             ", true, "    1,250.00")));
  EXPECT_TRUE(holds(lumen::testing::SummaryLine(
      "Expenditure Journal", " 10 ", " 620 ", "Warrants Payable         ", false, "    1,250.00")));
}

}  // namespace
