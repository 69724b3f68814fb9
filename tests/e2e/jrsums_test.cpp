// The month's expenditure report on a real terminal, on the sample books: a purchase order paid
// from the input menu, the month totalled, and the report printed from the output menu to a disk
// file, which shows the payment in its account's block and line and in its fund's totals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using TotalsReportOnATerminal = lumen::testing::SampleBooksOnATerminal;

// The characters of a report line from column `column` (from 1); a form feed that ends the page
// before the line takes no column.
std::string At(const std::string& line, int column, std::size_t width) {
  const auto from = static_cast<std::size_t>(column - 1) + (line.starts_with('\f') ? 1 : 0);
  return from >= line.size() ? std::string() : line.substr(from, width);
}

TEST_F(TotalsReportOnATerminal, APaymentTotalledAndPrintedToADiskFile) {
  lumen::testing::TmuxSession& tmux = terminal();
  ASSERT_TRUE(openInputMenu());  // the Budget Journal, working month September

  // Purchase order 1001 of the sample books paid in full: 1,250.00 on 10-110-1100-610.
  ASSERT_TRUE(payInFull("1001", "INV-1001"));

  tmux.type("O");  // Total Month Up, the expenditures
  ASSERT_TRUE(tmux.waitForRow(13, " Press the letter of your choice...")) << tmux.dump();
  tmux.type("E");
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  ASSERT_TRUE(openOutputMenu());

  tmux.type("M");  // the expenditure totals: the disk file is asked first
  ASSERT_TRUE(tmux.waitFor(" Enter the disk file name:")) << tmux.dump();
  enter("SEPTEMBER.TXT");
  ASSERT_TRUE(tmux.waitFor(" EXPENDITURE TOTALS")) << tmux.dump();
  ASSERT_TRUE(tmux.waitFor("  Print totals only  (Y or N) ?")) << tmux.dump();
  tmux.type("N");
  ASSERT_TRUE(tmux.waitFor("  Add a page eject between funds (Y or N) ?")) << tmux.dump();
  tmux.type("N");
  ASSERT_TRUE(tmux.waitForRow(2, "OUTPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  int status = -1;
  ASSERT_TRUE(leaveToShell(&status));
  EXPECT_EQ(status, 0);

  const fs::path report = lumen::testing::FindFile(books(), "SEPTEMBER.TXT");
  ASSERT_FALSE(report.empty()) << "no report file";
  const std::vector<std::string> lines = lumen::testing::ReportFileLines(report);
  auto dumpReport = [&] {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  };

  // The detail: the account's block with the payment.
  const std::string paid = "      1,250.00";  // in "  #####,###.##"
  int blocks = 0;
  for (const std::string& line : lines) {
    if (At(line, 60, 16) == " 10-110-1100-610") {
      ++blocks;
      EXPECT_EQ(At(line, 85, 36), "EXPENDITURES THIS MONTH:    1,250.00") << line;
    }
  }
  EXPECT_EQ(blocks, 1) << dumpReport();

  // The totals: the one account line with expenditures this month is the paid account's (object
  // 610), and fund 10's total carries the amount.
  int accountLines = 0;
  bool fundTotal = false;
  for (const std::string& line : lines) {
    const std::string current = At(line, 57, 14);
    if (line.size() < 131 || current == "          0.00") continue;
    if (At(line, 11, 5) == " 610 ") {
      ++accountLines;
      EXPECT_EQ(current, paid) << line;
    }
    if (At(line, 1, 17) == " 10    FUND TOTAL") {
      fundTotal = true;
      EXPECT_EQ(current, paid) << line;
    }
  }
  EXPECT_EQ(accountLines, 1) << dumpReport();
  EXPECT_TRUE(fundTotal) << dumpReport();

  // The fund-total page: fund 10's expenditures of the month and of the year.
  bool fundLine = false;
  for (const std::string& line : lines) {
    // The fund number through "###" at column 5, its name at column 11.
    if (At(line, 1, 10) == "     10   " && At(line, 11, 1) != " " && line.size() > 100) {
      fundLine = true;
      EXPECT_EQ(At(line, 55, 14), paid) << line;
      EXPECT_EQ(At(line, 72, 14), paid) << line;
    }
  }
  EXPECT_TRUE(fundLine) << dumpReport();
  EXPECT_EQ(lines.back(), "\f");  // the report ends with a form feed
}

}  // namespace
