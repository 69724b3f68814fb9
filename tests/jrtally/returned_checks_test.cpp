// Returned checks: the search over the year's month files, the refunds and the earlier years'
// checks, the marking of a check's items, the check-return listing with its fund totals and
// the list of numbers not returned.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "programs/JRTALLY/jrtally.h"
#include "tests/jrtally/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;
using testing::ReadAll;
using testing::ReadFile;
using testing::WriteAll;

const ExpenditureAccountCode kCode{10, 110, 1000, 610};
const std::string kHeading =
    "CHECK RETURN LISTING\r\n\r\n"
    "Check #          Amount      Fund                   Month\r\n\r\n";
const std::string kNotReturnedHeading =
    "LIST OF CHECKS THAT WERE NOT RETURNED\r\n\r\n"
    "  Possible causes:    Check # not found\r\n"
    "                      Check already returned\r\n\r\n";

// Copies kCode and replaces the fund alone, so a test can spread items over several funds while
// the rest of the account code stays equal. In these tests status "1" is an unwritten item, "2" an
// outstanding one and "3" a returned one.
ExpenditureRecord Item(std::int16_t fund, double check, double amount, std::string_view status) {
  ExpenditureAccountCode c = kCode;
  c.fund = fund;
  return testing::Expenditure(c, amount, 1, "  ", "   ", status, check);
}

// The refund starts with status "2", so it counts as outstanding and a typed number can return it.
RefundRecord Refund(std::int16_t fund, double check, double amount) {
  RefundRecord r;
  r.setAccountCode({fund, 1100});
  r.setCheckNumber(check);
  r.setAmount(amount);
  r.setRefundDate("09-01-90");
  r.setCheckStatus("2");
  return r;
}

// Carries its fund as a plain number and not within an account code. It starts outstanding, like
// the refund.
PriorYearCheckRecord PriorCheck(std::int16_t fund, double check, double amount) {
  PriorYearCheckRecord c;
  c.setIssueDate("05-01-90");
  c.setPayee("OLD VENDOR");
  c.setFund(fund);
  c.setCheckNumber(check);
  c.setAmount(amount);
  c.setCheckStatus("2");
  return c;
}

// Fund totals: the number, the name (20 characters) at column 5, the total ("######,###.##")
// at column 30.
std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// Joins the one-letter statuses in file order, so a single string comparison checks both which
// records were marked and that their neighbours were left alone.
std::string Statuses(const std::string& file) {
  std::string s;
  for (const ExpenditureRecord& x : ReadAll<ExpenditureRecord>(file)) s += x.checkStatus();
  return s;
}

class ReturnedChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteSettingsRecord(testing::TallySettings(13));
    // Fund 20 is deleted (status "D") on purpose: the tests below expect its name and its total in
    // the report all the same.
    WriteAll<FundRecord>("FUNDS.A", {testing::Fund(10, "GENERAL FUND"),
                                     testing::Fund(20, "ATHLETICS", "D")});
    block.lastDiskFile = "RETURNS.TXT";
    // A visible marker in place of real printer codes, so that the expected reports can show the
    // codes are sent once, ahead of the first heading.
    block.printerInitCodes = "<I>";
  }
  // The disk-file dialog takes the last file offered; then the numbers, one field each.
  Outcome Run(const std::string& numbers) {
    bench = std::make_unique<testing::Bench>();
    bench->keys.type("\r" + numbers);
    // The program is kept in the fixture and not in a local variable, because Row and the cursor
    // checks read its screen after the run has ended.
    program = bench->program(block);
    return bench->run(*program, RunJrtally);
  }
  std::string Row(int row) const { return program->screen.rowText(row); }

  // Members are destroyed in reverse order, so the program goes before its bench, and the
  // directory goes last.
  testing::TempDir dir;
  HandOverBlock block = testing::TestBlock();
  std::unique_ptr<testing::Bench> bench;
  std::unique_ptr<Program> program;
};

TEST_F(ReturnedChecks, ACheckOfSeveralItemsIsOneLineAndZeroFindsARefund) {
  // September is the working month. Of check 5001 the returned item before the first
  // outstanding one and the unwritten item after it keep their status.
  WriteAll<ExpenditureRecord>("SEP.EXA", {Item(10, 0, 8, "1"), Item(10, 5001, 7, "3"),
                                          Item(10, 5001, 100, "2"), Item(10, 4000, 1, "2"),
                                          Item(10, 5001, 25.5, "2"), Item(10, 5001, 3, "1")});
  // Zero is a number like any other here. The item numbered 0 in SEP.EXA is unwritten, so the
  // search passes it over and finds this outstanding refund.
  WriteAll<RefundRecord>("REF.REA", {Refund(20, 0, 40)});

  // The last Return accepts the Q offered in the empty field, which ends the entry and starts the
  // search.
  Outcome out = Run("5001\r0\r\r");
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "JRENTER");
  // The file started as "132221". Only the third and fifth records, the outstanding items of 5001,
  // turn to "3"; the outstanding item of check 4000 keeps its "2".
  EXPECT_EQ(Statuses("SEP.EXA"), "133231");
  EXPECT_EQ(ReadAll<RefundRecord>("REF.REA")[0].checkStatus(), "3");
  // The line for 5001 adds only the items marked in this run: 100.00 + 25.50 = 125.50. The 7.00
  // returned earlier and the unwritten 3.00 stay out of the line and out of the fund total.
  EXPECT_EQ(ReadFile("RETURNS.TXT"),
            "<I>" + kHeading +
                "  5001            125.50    GENERAL FUND           SEPTEMBER\r\n"
                "     0             40.00    ATHLETICS              REFUNDED REV\r\n"
                "\f"
                "FUND TOTALS FOR RETURNED CHECKS\r\n\r\n"
                " 10 GENERAL FUND" + Blanks(20) + "125.50\r\n"
                " 20 ATHLETICS" + Blanks(24) + "40.00\r\n"
                "\f");
}

TEST_F(ReturnedChecks, NumbersTypedTwiceOrNeverFoundAndMonthsAfterTheWorkingOne) {
  WriteAll<ExpenditureRecord>("AUG.EXA", {Item(10, 7001, 10, "2"), Item(20, 8001, 20, "2")});
  WriteAll<ExpenditureRecord>("OCT.EXA", {Item(10, 9999, 5, "2")});
  // A second check 7001, from an earlier year and another fund, gives the second typing of that
  // number something to find. Check 8001 has no such twin.
  WriteAll<PriorYearCheckRecord>("CHECK.OUA", {PriorCheck(20, 7001, 30)});

  // Each typing returns at most one check. The second 7001 goes on to the previous years' file,
  // while the second 8001 finds nothing outstanding and joins the list of those not returned, as
  // does 9999. The -5 appears in neither list.
  Outcome out = Run("7001\r7001\r8001\r8001\r9999\r-5\r\r");
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  EXPECT_EQ(Statuses("AUG.EXA"), "33");
  EXPECT_EQ(Statuses("OCT.EXA"), "2");  // after the working month: not searched
  EXPECT_EQ(ReadAll<PriorYearCheckRecord>("CHECK.OUA")[0].checkStatus(), "3");
  // The listing follows the order of the files searched and not the order of typing, so the
  // earlier year's 7001 comes after 8001. Fund 20 adds up across both files: 20.00 + 30.00 =
  // 50.00.
  EXPECT_EQ(ReadFile("RETURNS.TXT"),
            "<I>" + kHeading +
                "  7001             10.00    GENERAL FUND           AUGUST\r\n"
                "  8001             20.00    ATHLETICS              AUGUST\r\n"
                "  7001             30.00    ATHLETICS              PREVIOUS YEARS\r\n"
                "\f"
                "FUND TOTALS FOR RETURNED CHECKS\r\n\r\n"
                " 10 GENERAL FUND" + Blanks(21) + "10.00\r\n"
                " 20 ATHLETICS" + Blanks(24) + "50.00\r\n"
                "\f" +
                kNotReturnedHeading +
                "   8001 \r\n"
                "   9999 \r\n"
                "\f");
}

TEST_F(ReturnedChecks, TheEntryOffersQuitInItsFieldAndShowsTheLastNumber) {
  // With no key left after the first number, the run stops inside the next entry, and the screen
  // can be examined as the user would see it.
  ASSERT_EQ(Run("123\r").kind, Outcome::ScriptExhausted);
  EXPECT_EQ(Row(2).substr(0, 23), " ENTER RETURNED CHECKS ");
  EXPECT_EQ(Row(10).substr(0, 40), " Check number (Q=Quit) [Q         ]     ");
  // The cursor stands on the offered Q, the first place inside the brackets, so typing a number
  // starts there.
  EXPECT_EQ(program->screen.row(), 10);
  EXPECT_EQ(program->screen.col(), 25);
  EXPECT_EQ(Row(15).substr(0, 30), " Last check entered:   123    ");
}

TEST_F(ReturnedChecks, ACheckOfAFundNotInTheFundsIsReturnedButNotListed) {
  WriteAll<ExpenditureRecord>("SEP.EXA", {Item(99, 6001, 12, "2"), Item(10, 6002, 1, "2")});

  // Stopped at the notice's pause.
  Outcome out = Run("6001\r6002\r\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  // Check 6001 is already marked in the file while the notice waits for its key, and 6002 has not
  // been reached. Stopping at the pause therefore leaves the first return done and the second not.
  EXPECT_EQ(Statuses("SEP.EXA"), "32");
  EXPECT_EQ(Row(10).substr(0, 45), " Number of checks to be returned:   2        ");
  EXPECT_EQ(Row(15).substr(0, 30), " Working on number:" + Blanks(11));
  std::string screen;
  // Joins the lower rows with a bar after each, so the test does not depend on the notice's exact
  // row, yet no phrase can match across two rows.
  for (int r = 16; r <= 24; ++r) screen += Row(r).substr(0, 60) + "|\n";
  EXPECT_NE(screen.find(" ERROR!!! "), std::string::npos) << screen;
  EXPECT_NE(screen.find(" THE FUND FOR CHECK NUMBER  6001  DOES NOT EXIST.  THIS"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find(" CHECK WILL BE RETURNED, BUT THE AMOUNT WILL NOT SHOW IN"),
            std::string::npos);
  EXPECT_NE(screen.find(" THE FUND TOTALS FOR RETURNED CHECKS."), std::string::npos);
  EXPECT_NE(screen.find(" PRESS RETURN TO CONTINUE... "), std::string::npos);
  program.reset();  // the stopped run ends and closes its files

  // The stopped run has marked 6001 as returned, so the books are written afresh. Otherwise that
  // number would find nothing outstanding.
  WriteAll<ExpenditureRecord>("SEP.EXA", {Item(99, 6001, 12, "2"), Item(10, 6002, 1, "2")});
  testing::WriteFile("RETURNS.TXT", "");
  // One Return more than before, to pass the notice's pause.
  out = Run("6001\r6002\r\r\r");
  ASSERT_EQ(out.kind, Outcome::Started) << out.message;
  EXPECT_EQ(Statuses("SEP.EXA"), "33");
  // The 12.00 of check 6001 is missing from the listing and from the totals. No list of numbers
  // not returned follows, since both checks were found.
  EXPECT_EQ(ReadFile("RETURNS.TXT"),
            "<I>" + kHeading +
                "  6002              1.00    GENERAL FUND           SEPTEMBER\r\n"
                "\fFUND TOTALS FOR RETURNED CHECKS\r\n\r\n"
                " 10 GENERAL FUND" + Blanks(22) + "1.00\r\n"
                "\f");
}

TEST_F(ReturnedChecks, TheFirstPageHolds58LinesAndEveryLaterPage59) {
  std::vector<ExpenditureRecord> items;
  std::string typed;
  // 58 + 59 = 117 lines fill the first two pages, so 118 checks are the fewest that force a third
  // page.
  for (int n = 1; n <= 118; ++n) {
    items.push_back(Item(10, n, 1, "2"));
    typed += std::to_string(n) + "\r";
  }
  WriteAll<ExpenditureRecord>("SEP.EXA", items);
  ASSERT_EQ(Run(typed + "\r").kind, Outcome::Started);

  std::vector<std::string> pages;
  std::string report = ReadFile("RETURNS.TXT").substr(3);  // after the init codes
  // Cuts the report at each form feed and removes what was taken. Text after the last form feed
  // would not count as a page.
  for (std::size_t at; (at = report.find('\f')) != std::string::npos; report.erase(0, at + 1)) {
    pages.push_back(report.substr(0, at));
  }
  ASSERT_EQ(pages.size(), 4u);  // three listing pages, then the fund totals
  auto lines = [](const std::string& page) {
    return static_cast<int>(std::count(page.begin(), page.end(), '\n'));
  };
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(pages[i].substr(0, kHeading.size()), kHeading);
  // The 4 stands for the line ends within kHeading, which is repeated on each listing page.
  EXPECT_EQ(lines(pages[0]), 4 + 58);
  EXPECT_EQ(lines(pages[1]), 4 + 59);
  EXPECT_EQ(lines(pages[2]), 4 + 1);
  EXPECT_EQ(pages[2].substr(kHeading.size(), 6), "   118");
}

TEST_F(ReturnedChecks, QuittingAtOnceReturnsWithOnlyTheInitCodesSent) {
  WriteAll<ExpenditureRecord>("SEP.EXA", {Item(10, 1, 1, "2")});
  // An empty entry takes the offered Q, and a typed lower-case q must do the same.
  for (std::string quit : {"", "q"}) {
    SCOPED_TRACE("[" + quit + "]");
    testing::WriteFile("RETURNS.TXT", "");
    Outcome out = Run(quit + "\r");
    ASSERT_EQ(out.kind, Outcome::Started) << out.message;
    EXPECT_EQ(out.next, "JRENTER");
    // The codes go out before the first number is asked for, but the heading does not: a run
    // without numbers leaves neither a heading nor a form feed.
    EXPECT_EQ(ReadFile("RETURNS.TXT"), "<I>");
    EXPECT_EQ(Statuses("SEP.EXA"), "2");
  }
}

}  // namespace
}  // namespace lumen
