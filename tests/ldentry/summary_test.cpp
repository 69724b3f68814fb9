// The summary of the transfer lines on paper: fund by fund in fund-file order, the journal
// and account names, amounts as stored in their column, pages of 55 lines and then 56.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/LDENTRY/ldentry.h"
#include "tests/ldentry/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;

// Drives the printing of the transfer summary and checks the text that lands in REPORT.TXT. Each
// test creates a temporary directory, writes the settings and record files, runs the program from
// scripted keys and only then reads the report or the screen, so the books must be in place before
// the run. The script types the report's file name and Enter, F for the summary and Z to end,
// while printer settings travel in the hand-over block. The report is cut into pages at its form
// feeds and into lines at CR LF.
Outcome RunSummary(const HandOverBlock& block = testing::TestBlock()) {
  testing::Bench bench;
  bench.keys.type("REPORT.TXT\rFZ");
  return bench.run(RunLdentry, block);
}

// The number prints with a blank on each side and follows the blank that ends this text, so page 1
// reads "Page  1 " with two blanks before the 1.
const std::string kHeading =
    "TRANSFERS TO GENERAL LEDGER      SEP" + std::string(61, ' ') + "Page ";
const std::string kColumns =
    "Source Journal           Fund    Transfer to                         Debit         Credit";

// CR LF ends a line rather than starting another, so text that ends in one gives no empty last
// entry; a last piece without one is still kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(TransferSummary, FundByFundOnPagesOf55Then56) {
  testing::TempDir dir;
  testing::WriteLedgerSettings();
  // Fund 10 stands twice and prints once; deleted fund 20's lines never print; fund 30 first
  // in the file prints after 10.
  testing::WriteAll<FundRecord>("FUNDS.A",
                                {testing::Fund(10, "GENERAL"), testing::Fund(20, "OLD", "D"),
                                 testing::Fund(30, "FOOD"), testing::Fund(10, "GENERAL AGAIN")});
  testing::WriteAll<BalanceSheetAccountRecord>(
      "ACCT.DAA",
      {testing::LedgerName(101, "Cash"), testing::LedgerName(620, "Warrants Payable", "D")});
  std::vector<JournalTransferRecord> lines = {
      testing::TransferLine(30, 620, "VDJ ", -12.34, "D"),  // a negative sum, as stored
      testing::TransferLine(30, 999, "XXXX", 5.00, "C"),    // no such account, no such journal
      testing::TransferLine(20, 101, "EXPJ", 7.00, "D"),
  };
  // 115 lines fill pages of 55 and 56 and leave 4 for page 3. The amount, 1,000.00 times the
  // position, shows up a line lost or out of order.
  for (int i = 1; i <= 115; ++i) {
    lines.push_back(testing::TransferLine(10, 101, "EXPJ", 1000.0 * i, i % 2 ? "D" : "C"));
  }
  testing::WriteAll<JournalTransferRecord>("GLBL.DAA", lines);

  const Outcome out = RunSummary();
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  const std::string report = testing::ReadFile("REPORT.TXT");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), '\f');

  // Pages: 55 lines, 56 lines, then the rest: 4 of fund 10 and 2 of fund 30.
  std::vector<std::string> pages;
  std::size_t at = 0;
  // Text after the last form feed would be dropped here, which is why the report's last byte is
  // checked first.
  for (std::size_t ff; (ff = report.find('\f', at)) != std::string::npos; at = ff + 1) {
    pages.push_back(report.substr(at, ff - at));
  }
  ASSERT_EQ(pages.size(), 3u);
  const std::vector<std::size_t> bodies = {55, 56, 6};
  int n = 0;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const std::vector<std::string> text = Lines(pages[page]);
    // The 4 are the heading, the column titles and a blank line after each.
    ASSERT_EQ(text.size(), 4 + bodies[page]);
    EXPECT_EQ(text[0], kHeading + " " + std::to_string(page + 1) + " ");
    EXPECT_EQ(text[1], "");
    EXPECT_EQ(text[2], kColumns);
    EXPECT_EQ(text[3], "");
    // n runs on across the pages: 1 to 55, 56 to 111, 112 to 115. It stops there, so text[8] and
    // text[9] of page 3, fund 30's lines, are left to the checks below.
    for (std::size_t i = 4; i < text.size() && n < 115; ++i) {
      ++n;
      const bool debit = n % 2 == 1;
      std::string amount = std::to_string(n) + ",000.00";  // 1000 n in "#####,###.##"
      // Right-aligns in 12 columns: "7,000.00" gets 4 blanks, "115,000.00" gets 2.
      amount.insert(0, 12 - amount.size(), ' ');
      EXPECT_EQ(text[i], testing::SummaryLine("Expenditure Journal", " 10 ", " 101 ",
                                              "Cash                     ", debit, amount));
    }
  }
  const std::vector<std::string> last = Lines(pages[2]);
  EXPECT_EQ(last[8], testing::SummaryLine("Void Journal", " 30 ", " 620 ",
                                          "Warrants Payable         ", true, "      -12.34"));
  EXPECT_EQ(last[9], testing::SummaryLine("", " 30 ", " 999 ", "***** UNDEFINED ACCOUNT *****",
                                          false, "        5.00"));
}

TEST(TransferSummary, ANarrowPrinterGetsItCompressed) {
  testing::TempDir dir;
  testing::WriteLedgerSettings();
  testing::WriteAll<FundRecord>("FUNDS.A", {testing::Fund(10, "GENERAL")});
  testing::WriteAll<BalanceSheetAccountRecord>("ACCT.DAA", {testing::LedgerName(101, "Cash")});
  testing::WriteAll<JournalTransferRecord>("GLBL.DAA",
                                           {testing::TransferLine(10, 101, "EXPJ", 1, "D")});
  HandOverBlock block = testing::TestBlock();
  block.printerWidth = "N";
  block.printerInitCodes = "<I>";
  block.printerCompressCodes = "<C>";
  block.printerResetCodes = "<R>";
  ASSERT_EQ(RunSummary(block).kind, Outcome::Started);
  const std::string report = testing::ReadFile("REPORT.TXT");
  EXPECT_EQ(report.substr(0, 6), "<I><C>");
  EXPECT_EQ(report.substr(report.size() - 4), "\f<R>");
}

TEST(TransferSummary, NothingTransferredIsANoticeAndNothingPrinted) {
  testing::TempDir dir;
  testing::WriteLedgerSettings();
  testing::WriteAll<FundRecord>("FUNDS.A", {testing::Fund(10, "GENERAL")});
  testing::Bench bench;
  // With no GLBL.DAA written there is nothing to print. The script stops short of the Enter the
  // notice waits for, so the notice is still on the screen when the run ends.
  bench.keys.type("REPORT.TXT\rF");
  const Outcome out = bench.run(RunLdentry);
  EXPECT_NE(out.screen.find(" No budget journal transactions transferred to general ledger"),
            std::string::npos)
      << out.screen;
  EXPECT_NE(out.screen.find(" PRESS RETURN TO CONTINUE"), std::string::npos);
  testing::Bench again;
  again.keys.type("REPORT.TXT\rF\rZ");  // the pause, then the end
  ASSERT_EQ(again.run(RunLdentry).kind, Outcome::Started);
  EXPECT_EQ(testing::ReadFile("REPORT.TXT"), "");
}

}  // namespace
}  // namespace lumen
