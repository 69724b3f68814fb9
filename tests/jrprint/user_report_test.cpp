// The user-defined report: its set-up screens, and its pages compared line by line with pages
// laid out by hand from the report's columns.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "handover/handover.h"
#include "platform/keys.h"
#include "programs/JRPRINT/jrprint.h"
#include "records/accounts.h"
#include "tests/jrprint/books.h"

namespace lumen {
namespace {

using platform::keys::Enter;
using platform::keys::Esc;
using testing::print::Lines;
using testing::print::WriteAll;

// A report line from its fields, each at its column.
std::string Columns(const std::vector<std::pair<int, std::string>>& fields) {
  // Columns count from 1, so a field at column 26 starts at index 25. The resize pads a short line
  // but would also cut one already past that point, so fields must come in ascending order without
  // overlapping: ten characters at column 1 followed by a field at column 6 would keep only the
  // first five.
  std::string line;
  for (const auto& [column, text] : fields) {
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

// The heads do not all stand on the first column of their fields: AMOUNT starts at 104 over a
// ten-character figure that starts at 102, and CK TOTAL at 118 over one at 116.
const std::string kExpenditureColumns =
    Columns({{1, "ACCOUNT"}, {26, "CHECK #"}, {35, "PO #"}, {42, "TO WHOM"}, {66, "PURPOSE"},
             {90, "DATE"}, {104, "AMOUNT"}, {118, "CK TOTAL"}});
const std::string kRevenueColumns = Columns(
    {{1, "ACCOUNT"}, {15, "RECEIPT #"}, {28, "AMOUNT"}, {38, "DESCRIPTION"}, {64, "DATE"}});

// The number comes with its own blanks, because lines are compared exactly: " 1 " gives "Page  1
// ", with two blanks before the digit and one after it.
std::string PageLine(const std::string& number) { return Columns({{120, "Page " + number}}); }

// Check number 0 stands for an item whose check is not yet written, and the status follows from
// it: "1" for 0, "2" for any other number.
ExpenditureRecord Paid(std::int16_t fund, double check, double po, const char* payee,
                       double amount) {
  ExpenditureRecord x = testing::print::Item(payee, fund, amount, po, 1);
  x.setPurpose("SUPPLIES");
  x.setExpenditureDate("09-12-90");
  x.setCheckNumber(check);
  x.setCheckStatus(check == 0 ? "1" : "2");
  return x;
}

// An item line as the report prints it, the check total after it when given.
std::string ItemLine(const char* account, const char* check, const char* po, const char* payee,
                     const char* amount, const char* total = nullptr) {
  std::string name(payee);
  // The payee prints at the full 20 characters, so "ACME SUPPLY" is followed by nine blanks before
  // the gap to the next field.
  name.resize(20, ' ');
  std::string line = Columns({{1, account},
                              {26, check},
                              {34, po},
                              {42, name},
                              {66, "SUPPLIES            "},
                              {90, "09-12-90"},
                              {102, amount}});
  // The finished line goes back in as a field at column 1. It ends at column 111, so four blanks
  // bring the total to 116; without a total the line stops at the amount and has no trailing
  // blanks.
  if (total != nullptr) line = Columns({{1, line}, {116, total}});
  return line;
}

RevenueRecord Receipt(std::int16_t fund, std::int16_t source, double number, double amount) {
  RevenueRecord r;
  r.setAccountCode({fund, source});
  r.setReceiptDate("09-14-90");
  r.setAmount(amount);
  r.setReceiptNumber(number);
  r.setDescription("LUNCH SALES");
  r.setProject("   ");
  return r;
}

// Each test writes its month files, queues every key in advance, runs the program and then reads
// either the printed file or the screen. Keys are taken in the order queued, so a test that needs
// Enter among the set-up keys queues those on the bench first and passes Run an empty string.
class UserReport : public ::testing::Test {
 protected:
  void SetUp() override { testing::print::WriteSettings(); }

  // Queues the set-up keys, the report's file name, the number of heading lines and the lines
  // themselves, then the closing keys. The count is typed without Enter, as a single key, so a
  // heading must stay below ten lines.
  testing::Outcome Run(const std::string& keysBeforeReport, const std::vector<std::string>& heading,
                       const std::vector<platform::Key>& after = {"Q"}) {
    bench.keys.type(keysBeforeReport);
    bench.keys.type("REPORT.TXT").key(Enter).type(std::to_string(heading.size()));
    for (const std::string& line : heading) bench.keys.type(line).key(Enter);
    bench.keys.keys(after);
    return bench.run(RunJrprint, Block());
  }
  static HandOverBlock Block() {
    HandOverBlock block = testing::TestBlock();
    block.handOverCode = HandOverCode::UserDefined;
    return block;
  }
  std::vector<std::string> Paper() const { return Lines(testing::ReadFile("REPORT.TXT")); }

  // Declared before the bench, so the directory exists before the bench is built and outlives it.
  // Both are in place when SetUp writes the settings.
  testing::TempDir dir;
  testing::Bench bench;
};

TEST_F(UserReport, ListsTheMonthsExpendituresWithATotalAfterEachCheck) {
  WriteAll("SEP.EXA", std::vector<ExpenditureRecord>{
                          Paid(5, 1001, 11, "ACME SUPPLY", 10.00),
                          Paid(5, 1001, 12, "ACME SUPPLY", 5.50),
                          Paid(5, 1002, 13, "OAK PRINTING", 7.25),
                          // Two unwritten items in a row count as one check.
                          Paid(5, 0, 0, "BLUE RIVER BOOKS", 3.00),
                          Paid(5, 0, 0, "BLUE RIVER BOOKS", 2.00),
                          // A check whose items sum to nothing shows no total.
                          Paid(5, 1003, 14, "SALEM FUEL", 4.00),
                          Paid(5, 1003, 14, "SALEM FUEL", -4.00),
                          Paid(5, 1004, 15, "YORK MUSIC", 1.00)});
  // Expenditures, current month, no vendor, the pattern as offered.
  auto out = Run("ECN+", {"SEPTEMBER PAYMENTS"});
  // The run must end by starting the next program. A script that leaves the report waiting at some
  // prompt fails here, before the paper is compared.
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "JRREPORT");
  // The fund prints after one blank whatever its width: fund 5 gives " 5" here, and fund 12 gives
  // " 12" in the receipts report.
  const char* a = " 5-100-1000-100";
  const std::vector<std::string> expected = {
      "SEPTEMBER PAYMENTS",
      PageLine(" 1 "),
      kExpenditureColumns,
      "",
      "",
      ItemLine(a, "  1001", "    11", "ACME SUPPLY", "     10.00"),
      ItemLine(a, "  1001", "    12", "ACME SUPPLY", "      5.50", "     15.50"),
      ItemLine(a, "  1002", "    13", "OAK PRINTING", "      7.25", "      7.25"),
      ItemLine(a, "     0", "     0", "BLUE RIVER BOOKS", "      3.00"),
      ItemLine(a, "     0", "     0", "BLUE RIVER BOOKS", "      2.00", "      5.00"),
      ItemLine(a, "  1003", "    14", "SALEM FUEL", "      4.00"),
      ItemLine(a, "  1003", "    14", "SALEM FUEL", "     -4.00"),
      ItemLine(a, "  1004", "    15", "YORK MUSIC", "      1.00", "      1.00"),
      "",
      "TOTAL:       28.75",
      "\f"};
  EXPECT_EQ(Paper(), expected);
}

// Every item has its own check number, so each total shares its item's line and adds none. Seven
// header lines and 44 items fill indexes 0 to 50, which puts the form feed of page 2 at index 51,
// in front of the repeated heading.
TEST_F(UserReport, ThreeHeadingLinesLeaveFortyFourDetailLinesOnTheFirstPage) {
  std::vector<ExpenditureRecord> items;
  for (int k = 1; k <= 50; ++k) items.push_back(Paid(5, 1000 + k, k, "ACME SUPPLY", 1.00));
  WriteAll("SEP.EXA", items);
  auto out = Run("ECN+", {"ONE", "TWO", "THREE"});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  const auto paper = Paper();
  // Page 1: three heading lines, the page line, the column line, two empty lines, 44 items.
  ASSERT_GT(paper.size(), 58u);
  EXPECT_EQ(paper[6], "");
  // Index 25 is column 26, where the six-character check number begins; the tests identify items
  // by it.
  EXPECT_EQ(paper[7].substr(25, 6), "  1001");
  EXPECT_EQ(paper[50].substr(25, 6), "  1044");
  EXPECT_EQ(paper[51], "\fONE");
  EXPECT_EQ(paper[54], PageLine(" 2 "));
  // Page 2: the first item right after the header's empty line.
  EXPECT_EQ(paper[56], "");
  EXPECT_EQ(paper[57].substr(25, 6), "  1045");
}

// With no item printed, a check total of 0.00 still appears, on the line that is otherwise the
// second empty one before the first item. That differs from a check whose items cancel out, which
// shows no total.
TEST_F(UserReport, AReportWithNoMatchPrintsTheHeaderAndZeroTotals) {
  WriteAll("SEP.EXA", std::vector<ExpenditureRecord>{Paid(5, 1001, 11, "ACME SUPPLY", 10.00)});
  // A 9 in the fund's first place.
  auto out = Run("ECN9+", {"NONE"});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  const std::vector<std::string> expected = {"NONE",
                                             PageLine(" 1 "),
                                             kExpenditureColumns,
                                             "",
                                             Columns({{116, "      0.00"}}),
                                             "",
                                             "TOTAL:        0.00",
                                             "\f"};
  EXPECT_EQ(Paper(), expected);
}

// The name must be equal in full: "OAK  PRINTING" with two blanks is left out, while funds 5 and 7
// both count, giving 1.00 + 4.00. No "+" is queued, since after the vendor number comes the
// report's file name and not the pattern screen.
TEST_F(UserReport, AVendorReportListsThePayeesEqualToTheVendorsName) {
  VendorRecord v1, v2;
  v1.setVendorName("ACME SUPPLY");
  v2.setVendorName("OAK PRINTING");
  WriteAll("VEND", std::vector<VendorRecord>{v1, v2});
  WriteAll("SEP.EXA", std::vector<ExpenditureRecord>{Paid(5, 1001, 11, "OAK PRINTING", 1.00),
                                                     Paid(12, 1002, 12, "ACME SUPPLY", 2.00),
                                                     Paid(5, 1003, 13, "OAK  PRINTING", 3.00),
                                                     Paid(7, 1004, 14, "OAK PRINTING", 4.00)});
  // Vendor 3 does not exist; vendor 2 does.
  bench.keys.type("ECY3").key(Enter).type("2").key(Enter);
  auto out = Run("", {"OAK"});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  const auto paper = Paper();
  // Five header lines, two items, an empty line, the total and the form feed make ten.
  ASSERT_EQ(paper.size(), 10u);
  EXPECT_EQ(paper[5].substr(25, 6), "  1001");
  EXPECT_EQ(paper[6].substr(25, 6), "  1004");
  EXPECT_EQ(paper[8], "TOTAL:        5.00");
}

TEST_F(UserReport, AnInvalidVendorNumberIsRefusedAndAnEmptyVendorFileSaysSo) {
  VendorRecord v;
  v.setVendorName("ACME SUPPLY");
  WriteAll("VEND", std::vector<VendorRecord>{v});
  WriteAll("SEP.EXA", std::vector<ExpenditureRecord>{Paid(5, 1001, 11, "ACME SUPPLY", 1.00)});
  bench.keys.type("ECY5").key(Enter);
  // The program object is kept by the test so that its screen can still be read after the keys run
  // out at the prompt under test.
  auto p = bench.program(Block());
  auto out = bench.run(*p, RunJrprint);
  ASSERT_EQ(out.kind, testing::Outcome::ScriptExhausted);
  EXPECT_EQ(p->screen.rowText(7).substr(0, 23), " INVALID VENDOR NUMBER ");

  WriteAll("VEND", std::vector<VendorRecord>{});
  // A second bench starts with an empty key script and a fresh screen, so nothing from the first
  // run can satisfy the checks below.
  testing::Bench again;
  again.keys.type("ECY");
  auto q = again.program(Block());
  out = again.run(*q, RunJrprint);
  ASSERT_EQ(out.kind, testing::Outcome::ScriptExhausted);
  EXPECT_EQ(q->screen.rowText(2).substr(0, 12), " NO VENDORS ");
  EXPECT_EQ(q->screen.rowText(4).substr(0, 26), " PRESS RETURN TO CONTINUE ");
}

TEST_F(UserReport, ARangeOfMonthsListsEachMonthInTurn) {
  // Fiscal months 1 to 3 are July to September.
  WriteAll("JUL.EXA", std::vector<ExpenditureRecord>{Paid(5, 901, 1, "ACME SUPPLY", 1.00)});
  // The test writes nothing for August, although month 2 lies inside the range; the report passes
  // on to September. Ten lines in all leave no room for a header or subtotal per month.
  WriteAll("SEP.EXA", std::vector<ExpenditureRecord>{Paid(5, 1001, 2, "ACME SUPPLY", 2.00)});
  bench.keys.type("ER1").key(Enter).type("3").key(Enter).type("N+");
  auto out = Run("", {"Q1"});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  const auto paper = Paper();
  ASSERT_EQ(paper.size(), 10u);
  EXPECT_EQ(paper[5].substr(25, 6), "   901");
  EXPECT_EQ(paper[6].substr(25, 6), "  1001");
}

// The start is month 3. An end of 2 is a real month but too early and gets both sentences; 13 is
// no month at all and gets the first alone.
TEST_F(UserReport, AnEndingMonthOutOfRangeOrBeforeTheStartIsAskedAgain) {
  const std::string both =
      " INVALID MONTH NUMBER   Ending month cannot be less than starting month.";
  const std::string alone = " INVALID MONTH NUMBER ";
  struct Case {
    std::vector<const char*> ends;
    std::string message;
  } cases[] = {{{"2"}, both}, {{"13"}, alone}, {{"2", "13"}, alone}};
  for (const Case& c : cases) {
    testing::Bench b;
    b.keys.type("ER3").key(Enter);
    // Each end typed over the one before.
    for (const char* end : c.ends) b.keys.key(platform::keys::CtrlD).type(end).key(Enter);
    auto p = b.program(Block());
    auto out = b.run(*p, RunJrprint);
    ASSERT_EQ(out.kind, testing::Outcome::ScriptExhausted);
    // The whole 80-column row is compared, so in the case of 2 followed by 13 any remainder of the
    // longer first message would show up as a difference.
    std::string message = c.message;
    message.resize(80, ' ');
    EXPECT_EQ(p->screen.rowText(21), message) << c.ends.back();
  }
}

TEST_F(UserReport, AnEmptyWorkingMonthSaysSoForTheCurrentMonthOnly) {
  WriteAll("SEP.EXA", std::vector<ExpenditureRecord>{});
  // Enter dismisses the expenditures' notice, and R and C then ask for the receipts of the current
  // month, for which this test writes no file.
  bench.keys.type("ECN").key(Enter).type("RC");
  auto p = bench.program(Block());
  auto out = bench.run(*p, RunJrprint);
  ASSERT_EQ(out.kind, testing::Outcome::ScriptExhausted);
  // Back at the menu after the expenditures' notice; then the receipts' notice.
  EXPECT_EQ(p->screen.rowText(2).substr(0, 24), " NO REVENUES THIS MONTH ");
  // The year to date makes no such test: its pattern screen comes.
  testing::Bench ytd;
  ytd.keys.type("EYN");
  auto q = ytd.program(Block());
  out = ytd.run(*q, RunJrprint);
  ASSERT_EQ(out.kind, testing::Outcome::ScriptExhausted);
  // "Fund" at index 14 belongs to the expenditure pattern; the revenue pattern has it at index 22.
  EXPECT_EQ(q->screen.rowText(10).substr(14, 4), "Fund");
}

// Typing starts at position 4 for revenues, so "12" lands on the fund. Fund 13 fails at its second
// digit, and the total is 25.00 + 1,234.50.
TEST_F(UserReport, ListsTheMonthsReceiptsMatchingThePattern) {
  WriteAll("SEP.REA", std::vector<RevenueRecord>{Receipt(12, 1100, 501, 25.00),
                                                 Receipt(13, 1100, 502, 30.00),
                                                 Receipt(12, 1200, 503, 1234.5)});
  // Revenues, current month, fund 12 in positions 4 and 5.
  auto out = Run("RC12+", {"RECEIPTS"});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  const std::vector<std::string> expected = {
      "RECEIPTS",
      PageLine(" 1 "),
      kRevenueColumns,
      "",
      Columns({{1, " 12-1100"}, {15, "   501"}, {25, "     25.00"}, {38, "LUNCH SALES         "},
               {62, "09-14-90"}}),
      Columns({{1, " 12-1200"}, {15, "   503"}, {25, "  1,234.50"}, {38, "LUNCH SALES         "},
               {62, "09-14-90"}}),
      "",
      "TOTAL:    1,259.50",
      "\f"};
  EXPECT_EQ(Paper(), expected);
}

// The first item is already on paper when Esc is noticed. The notice follows it directly, with
// neither an empty line nor a total, and the form feed still ends the page.
TEST_F(UserReport, EscEndsTheReportWithoutTotals) {
  WriteAll("SEP.EXA", std::vector<ExpenditureRecord>{Paid(5, 1001, 11, "ACME SUPPLY", 10.00),
                                                     Paid(5, 1002, 12, "ACME SUPPLY", 5.00)});
  // The keys are queued here and not through Run because Esc has to be met by the report's own
  // poll during printing, not by a prompt. "1T" is one heading line with the text T.
  bench.keys.type("ECN+REPORT.TXT").key(Enter).type("1T").key(Enter).keyAtPoll(Esc).type("Q");
  auto out = bench.run(RunJrprint, Block());
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  const auto paper = Paper();
  ASSERT_EQ(paper.size(), 8u);
  EXPECT_EQ(paper[5].substr(25, 6), "  1001");
  EXPECT_EQ(paper[6], "*****  INCOMPLETE REPORT  *****");
  EXPECT_EQ(paper[7], "\f");
}

}  // namespace
}  // namespace lumen
