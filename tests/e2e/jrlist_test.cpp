// The journal's listings on a real terminal, on the sample books: a purchase order paid from the
// input menu, then from the output menu the month's expenditures printed to a disk file as the
// warrant list by fund, where the payment waits for its check with its total and counts in its
// fund; and the open encumbrances read from the screen, with their fund totals. Then the
// outstanding checks through September to a disk file, with the vendor list read from the
// screen in alphabetic order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/funds.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using ListingsOnATerminal = lumen::testing::SampleBooksOnATerminal;

// The characters of a line from column `column` (from 1).
std::string At(const std::string& line, int column, std::size_t width) {
  const auto from = static_cast<std::size_t>(column - 1);
  return from >= line.size() ? std::string() : line.substr(from, width);
}

TEST_F(ListingsOnATerminal, APaymentOnTheWarrantListAndTheOpenOrdersOnTheScreen) {
  lumen::testing::TmuxSession& tmux = terminal();
  ASSERT_TRUE(openInputMenu());  // the Budget Journal, working month September
  // Purchase order 1001 of the sample books paid in full: 1,250.00 on 10-110-1100-610.
  ASSERT_TRUE(payInFull("1001", "INV-1001"));
  ASSERT_TRUE(openOutputMenu());

  tmux.type("B");  // the month's expenditures
  ASSERT_TRUE(tmux.waitFor(" Output to Screen or Printer (S/P) ?")) << tmux.dump();
  tmux.type("P");
  ASSERT_TRUE(tmux.waitFor(" BY FUND (1) OR POSITION IN FILE (2)  ?")) << tmux.dump();
  tmux.type("1");
  ASSERT_TRUE(printToDiskFile("WARRANTS.TXT"));

  tmux.type("A");  // the encumbrances, on the screen
  ASSERT_TRUE(tmux.waitFor(" Output to Screen or Printer (S/P) ?")) << tmux.dump();
  tmux.type("S");
  ASSERT_TRUE(tmux.waitForRow(2, " ENCUMBRANCE LISTING")) << tmux.dump();
  // The paid order is gone; the three still open are listed in file order, from row 6: the
  // account, at column 26 the order's number, at 38 the payee, at 62 the amount.
  ASSERT_TRUE(tmux.waitForRow(8, " 10-140-2700-510")) << tmux.dump();
  std::vector<std::string> rows = tmux.capture();
  struct Open {
    const char* account;
    const char* order;
    const char* payee;
    const char* amount;
  };
  const Open open[] = {{" 10-110-1100-640", "    1002", "TEXTBOOK HOUSE      ", "  3,480.00"},
                       {" 10-130-2620-430", "    1003", "RIVERSIDE PLUMBING  ", "    760.00"},
                       {" 10-140-2700-510", "    1004", "PRAIRIE BUS LINES   ", "    425.00"}};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& row = rows[5 + i];
    EXPECT_EQ(At(row, 1, 25), open[i].account + std::string(9, ' ')) << tmux.dump();
    EXPECT_EQ(At(row, 26, 8), open[i].order) << tmux.dump();
    EXPECT_EQ(At(row, 38, 20), open[i].payee) << tmux.dump();
    EXPECT_EQ(At(row, 62, 10), open[i].amount) << tmux.dump();
  }
  EXPECT_EQ(rows[8], "") << tmux.dump();
  enter("");  // the pause before the fund totals
  ASSERT_TRUE(tmux.waitForRow(1, "          FUND TOTALS")) << tmux.dump();
  rows = tmux.capture();
  // The fund's number printed plain, two blanks, its name, its total in sixteen places.
  EXPECT_EQ(rows[2], " 10   GENERAL FUND" + std::string(16, ' ') + "4,665.00") << tmux.dump();
  EXPECT_EQ(rows[3], " 20   SPECIAL REVENUE" + std::string(17, ' ') + "0.00") << tmux.dump();
  EXPECT_EQ(rows[5], "  TOTAL" + std::string(28, ' ') + "4,665.00") << tmux.dump();
  enter("");
  ASSERT_TRUE(tmux.waitForRow(2, "OUTPUT OPTIONS   GENERAL FUND")) << tmux.dump();

  int status = -1;
  ASSERT_TRUE(leaveToShell(&status));
  EXPECT_EQ(status, 0);

  const fs::path report = lumen::testing::FindFile(books(), "WARRANTS.TXT");
  ASSERT_FALSE(report.empty()) << "no warrant list";
  const std::vector<std::string> lines = lumen::testing::ReportFileLines(report);
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  // September's one payment: its check still to be written, its total on its line.
  int items = 0;
  for (const std::string& line : lines) {
    if (At(line, 1, 16) != " 10-110-1100-610") continue;
    ++items;
    EXPECT_EQ(At(line, 24, 9), "UNWRITTEN") << line;
    EXPECT_EQ(At(line, 42, 20), "ACME SCHOOL SUPPLY  ") << line;
    EXPECT_EQ(At(line, 90, 10), "  1,250.00") << line;
    EXPECT_EQ(At(line, 112, 10), "  1,250.00") << line;
  }
  EXPECT_EQ(items, 1) << all;
  // The fund totals: the payment in fund 10, and fund 20 with nothing this month.
  bool fund10 = false;
  for (const std::string& line : lines) {
    if (line == " 10   GENERAL FUND" + std::string(16, ' ') + "1,250.00") fund10 = true;
  }
  EXPECT_TRUE(fund10) << all;
  EXPECT_EQ(lines.back(), "\f") << all;
}

TEST_F(ListingsOnATerminal, TheOutstandingChecksThroughSeptemberAndTheVendorsInAlphabeticOrder) {
  lumen::testing::TmuxSession& tmux = terminal();
  ASSERT_TRUE(openInputMenu());
  ASSERT_TRUE(openOutputMenu());
  ASSERT_TRUE(printOutstandingChecks("3", "CHECKS.TXT", false));

  // The vendors by name: number, name, street, city, state and ZIP code from row 5.
  ASSERT_TRUE(showVendorsAlphabetically());
  const std::vector<std::string> rows = tmux.capture();
  const std::vector<std::string> vendors = {
      "  1 ACME SCHOOL SUPPLY    1200 COMMERCE DR      SPRINGFIELD      IL  62701-1234",
      "  3 CITY OFFICE SUPPLY    45 MAIN ST            SPRINGFIELD      IL  62701",
      "  6 MUSIC MART            17 ELM ST             DECATUR          IL  62521",
      "  4 PRAIRIE BUS LINES     RR 2 BOX 18           CHATHAM          IL  62629-1102",
      "  2 TEXTBOOK HOUSE        PO BOX 4410           CHICAGO          IL  60680",
      "  5 VARSITY SPORTS CO     880 STADIUM RD        PEORIA           IL  61602"};
  ASSERT_GE(rows.size(), 11u);
  for (std::size_t i = 0; i < vendors.size(); ++i) EXPECT_EQ(rows[4 + i], vendors[i]) << tmux.dump();
  enter("");
  ASSERT_TRUE(tmux.waitForRow(2, "OUTPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  int status = -1;
  ASSERT_TRUE(leaveToShell(&status));
  EXPECT_EQ(status, 0);

  // Under each fund the checks of the year before still outstanding, then July's and August's
  // written checks (payroll's too), then the refund check; the total closes the fund.
  const fs::path report = lumen::testing::FindFile(books(), "CHECKS.TXT");
  ASSERT_FALSE(report.empty()) << "no listing";
  const std::vector<std::string> lines = lumen::testing::ReportFileLines(report);
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  std::vector<std::string> general;
  std::vector<std::string> special;
  std::vector<std::string>* fund = nullptr;
  for (const std::string& line : lines) {
    if (line.find("OUTSTANDING CHECKS      10 - GENERAL FUND") != std::string::npos) fund = &general;
    if (line.find("OUTSTANDING CHECKS      20 - SPECIAL REVENUE") != std::string::npos) fund = &special;
    // A check line: its number in six places, the payee from column 10, the date from 50.
    const std::string date = At(line, 50, 8);
    if (fund != nullptr && date.size() == 8 && date[2] == '-' && date[5] == '-') {
      fund->push_back(At(line, 1, 29));
    }
  }
  EXPECT_EQ(general, (std::vector<std::string>{"  8812   CITY WATER DEPT     ",
                                                "  8866   STATE ATHLETIC ASSN "}))
      << all;
  EXPECT_EQ(special, (std::vector<std::string>{"  8840   TRI-COUNTY BUS CO   ",
                                                "  8861   HILLSIDE PRINTING   ",
                                                "  5101   PRAIRIE BUS LINES   ",
                                                "    -1   PAYROLL             ",
                                                "  5120   CITY OFFICE SUPPLY  ",
                                                "  5120   CITY OFFICE SUPPLY  ",
                                                "  5120   CITY OFFICE SUPPLY  ",
                                                "  5121   HILLSIDE PRINTING   ",
                                                "    -1   PAYROLL             ",
                                                "  5118   PTA LUNCH ACCOUNT   "}))
      << all;
  // 125.40 + 75.00; 1,890.00 + 310.00 + 640.00 + 2,150.00 + 45.00 + 120.50 + 33.25 + 212.00
  // + 2,150.00 + 42.50.
  int totals = 0;
  for (const std::string& line : lines) {
    if (line == "TOTAL FOR FUND:      200.40" || line == "TOTAL FOR FUND:    7,593.25") ++totals;
  }
  EXPECT_EQ(totals, 2) << all;
  // The fund list keeps the totals.
  const auto funds = lumen::testing::ReadAll<lumen::FundRecord>(lumen::testing::FindFile(books(), "FUNDS.A"));
  ASSERT_EQ(funds.size(), 2u);
  EXPECT_NEAR(funds[0].outstandingChecks(), 200.40, 1e-9);
  EXPECT_NEAR(funds[1].outstandingChecks(), 7593.25, 1e-9);
}

}  // namespace
