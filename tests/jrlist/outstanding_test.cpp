// JRLIST's outstanding checks on small books: the listing printed fund by fund against one
// written by hand, the checks gathered into the work file, the fund totals kept in the fund
// list (and left old or new whole by a stop), the month question, the check-number order
// against the neighbour-exchange sort it stands for, the page of 55 checks, an interrupted
// listing and the books with nothing to list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/faulty_files.h"
#include "programs/JRLIST/listing.h"
#include "records/funds.h"
#include "tests/jrlist/books.h"

namespace lumen {
namespace {

using namespace testing::lists;
using testing::Outcome;
using testing::ReadAll;
using testing::sums::Refunded;
using testing::sums::Spent;

PriorYearCheckRecord PriorCheck(std::int16_t fund, double number, double amount,
                                std::string_view payee, std::string_view date,
                                std::string_view status = "2") {
  PriorYearCheckRecord c;
  c.setFund(fund);
  c.setCheckNumber(number);
  c.setAmount(amount);
  c.setPayee(payee);
  c.setIssueDate(date);
  c.setCheckStatus(status);
  return c;
}

ExpenditureRecord Item(std::int16_t fund, double check, double amount, std::string_view payee,
                       std::string_view date, std::string_view status = "2") {
  ExpenditureRecord x = Spent({fund, 110, 1100, 610}, date, check, 0, payee, "SUPPLIES", amount);
  x.setCheckStatus(status);
  return x;
}

RefundRecord RefundCheck(std::int16_t fund, double check, double amount, std::string_view payee,
                         std::string_view date, std::string_view status = "2") {
  RefundRecord r = Refunded({fund, 1910}, date, check, payee, "FEE REFUND", amount);
  r.setCheckStatus(status);
  return r;
}

OutstandingCheckWorkRecord Work(std::int16_t fund, double check, double amount,
                                std::string_view payee, std::string_view date) {
  OutstandingCheckWorkRecord w;
  w.setFund(fund);
  w.setCheckNumber(check);
  w.setAmount(amount);
  w.setPayee(payee);
  w.setIssueDate(date);
  return w;
}

FundRecord FundOf(std::int16_t number, std::string_view name, double outstanding,
                  std::string_view status = "A") {
  FundRecord f = Fund(number, name);
  f.setStatus(status);
  f.setOutstandingChecks(outstanding);
  return f;
}

// The heading of a fund's page: the fund, the month and year the checks run to, the page.
std::vector<std::string> Heading(const std::string& fund, const std::string& through,
                                 const std::string& page, bool formFeed) {
  return {
      (formFeed ? "\f" : "") + Cols({{1, "OUTSTANDING CHECKS     " + fund + "  THROUGH " + through},
                                     {72, "PAGE " + page}}),
      "", Cols({{1, "CHECK #   TO WHOM"}, {38, "AMOUNT"}, {52, "DATE       CK TOTAL"}}), ""};
}

// A check line: number, payee, amount, date, and the check's total when the line ends it.
std::string CheckLine(const std::string& number, const std::string& payee,
                      const std::string& amount, const std::string& date,
                      const std::string& checkTotal = "") {
  if (checkTotal.empty())
    return Cols({{1, number}, {10, Pad(payee, 20)}, {35, amount}, {50, date}});
  return Cols({{1, number}, {10, Pad(payee, 20)}, {35, amount}, {50, date}, {62, checkTotal}});
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

std::string Bytes(const std::vector<FundRecord>& funds) {
  std::string all;
  for (const FundRecord& f : funds) all += f.bytes.raw(0, FundRecord::kLength);
  return all;
}

// The listing run with the month answered, the report sent to REPORT.TXT and the order chosen.
Outcome ListThrough(ListingRun& one, const std::string& months, char order) {
  one.bench.keys.type(months).key(platform::keys::Enter);
  one.bench.keys.type("REPORT.TXT").key(platform::keys::Enter).type(std::string(1, order));
  return one.run("OUTSTAND", "", false);
}

// Funds 10 and 40 with checks, 30 without, 20 deleted; checks of earlier years, of July and
// August, of October (after the month asked for) and refund checks, some returned or unwritten.
std::vector<FundRecord> WriteChecksOfFourFunds() {
  FundRecord general = FundOf(10, "GENERAL FUND", 999.99);
  general.setOtherAmount1(12.5);
  const std::vector<FundRecord> funds = {general, FundOf(20, "FOOD SERVICE", 77, "D"),
                                         FundOf(30, "ATHLETICS", 55.55), FundOf(40, "BAND", 0)};
  WriteAll<FundRecord>("FUNDS.A", funds);
  WriteAll<PriorYearCheckRecord>("CHECK.OUA",
                                 {PriorCheck(10, 8812, 125.40, "CITY WATER DEPT", "05-14-90"),
                                  PriorCheck(10, 8853, 42.15, "OFFICE DEPOT PLUS", "06-18-90", "3"),
                                  PriorCheck(20, 8840, 1890.00, "TRI-COUNTY BUS CO", "06-02-90"),
                                  PriorCheck(99, 8870, 5.00, "NO SUCH FUND", "06-30-90")});
  WriteAll<ExpenditureRecord>("JUL.EXA", {Item(10, 5101, 25.00, "PRAIRIE BUS LINES", "07-14-90"),
                                          Item(10, 5102, 30.00, "HILLSIDE PRINTING", "07-16-90"),
                                          Item(40, 600, 0.00, "MUSIC MART", "07-20-90"),
                                          Item(10, 0, 99.00, "NOT YET WRITTEN", "07-30-90", "1")});
  WriteAll<ExpenditureRecord>(
      "AUG.EXA",
      {Item(10, 5120, 40.00, "CITY OFFICE SUPPLY", "08-09-90"),
       Item(10, 5120, 60.00, "CITY OFFICE SUPPLY", "08-09-90"),
       Item(40, 700, 10.00, "DRUM SHOP", "08-12-90"), Item(40, 700, 5.00, "DRUM SHOP", "08-12-90"),
       Item(10, 5125, 12.00, "BACK FROM THE BANK", "08-20-90", "3")});
  // September has no file yet; October is after the month asked for.
  WriteAll<ExpenditureRecord>("OCT.EXA", {Item(10, 5200, 300.00, "LATE CHECK", "10-01-90")});
  WriteAll<RefundRecord>("REF.REA",
                         {RefundCheck(40, 7005, 75.00, "BOOSTER CLUB", "08-02-90"),
                          RefundCheck(10, 7006, 20.00, "RETURNED REFUND", "08-03-90", "3")});
  return funds;
}

TEST(OutstandingChecks, TheListingOfFourFundsAsWrittenByHand) {
  testing::TempDir books;
  ListingRun one;
  std::vector<FundRecord> funds = WriteChecksOfFourFunds();
  ListThrough(one, "3", 'N');
  ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;

  std::vector<std::string> expected;
  Append(expected, Heading(" 10 - " + Pad("GENERAL FUND", 20), "SEP 1990", " 1 ", false));
  Append(expected,
         {// A check of the year before, then two checks in a row, each ending with its total.
          CheckLine("  8812", "CITY WATER DEPT", "    125.40", "05-14-90", "    125.40"),
          CheckLine("  5101", "PRAIRIE BUS LINES", "     25.00", "07-14-90", "     25.00"),
          CheckLine("  5102", "HILLSIDE PRINTING", "     30.00", "07-16-90", "     30.00"),
          // A check of two items: its total on the line of the second.
          CheckLine("  5120", "CITY OFFICE SUPPLY", "     40.00", "08-09-90"),
          CheckLine("  5120", "CITY OFFICE SUPPLY", "     60.00", "08-09-90", "    100.00"), "",
          "TOTAL FOR FUND:      280.40"});
  // Fund 20 is deleted and fund 30 has no check: neither prints anything.
  Append(expected, Heading(" 40 - " + Pad("BAND", 20), "SEP 1990", " 2 ", true));
  Append(expected,
         {// A check of 0.00 ends without a total; the next check's two items share theirs.
          CheckLine("   600", "MUSIC MART", "      0.00", "07-20-90"),
          CheckLine("   700", "DRUM SHOP", "     10.00", "08-12-90"),
          CheckLine("   700", "DRUM SHOP", "      5.00", "08-12-90", "     15.00"),
          // The refund check comes after the expenditure checks.
          CheckLine("  7005", "BOOSTER CLUB", "     75.00", "08-02-90", "     75.00"), "",
          "TOTAL FOR FUND:       90.00", "\f"});
  EXPECT_TRUE(SameLines(expected, one.report()));

  // Every check outstanding, in the order the sources were searched; nothing returned, unwritten
  // or after September. The checks of the deleted fund and of no fund are gathered too.
  const std::vector<OutstandingCheckWorkRecord> gathered = {
      Work(10, 8812, 125.40, "CITY WATER DEPT", "05-14-90"),
      Work(20, 8840, 1890.00, "TRI-COUNTY BUS CO", "06-02-90"),
      Work(99, 8870, 5.00, "NO SUCH FUND", "06-30-90"),
      Work(10, 5101, 25.00, "PRAIRIE BUS LINES", "07-14-90"),
      Work(10, 5102, 30.00, "HILLSIDE PRINTING", "07-16-90"),
      Work(40, 600, 0.00, "MUSIC MART", "07-20-90"),
      Work(10, 5120, 40.00, "CITY OFFICE SUPPLY", "08-09-90"),
      Work(10, 5120, 60.00, "CITY OFFICE SUPPLY", "08-09-90"),
      Work(40, 700, 10.00, "DRUM SHOP", "08-12-90"),
      Work(40, 700, 5.00, "DRUM SHOP", "08-12-90"),
      Work(40, 7005, 75.00, "BOOSTER CLUB", "08-02-90")};
  std::string work;
  for (const auto& w : gathered) work += w.bytes.raw(0, OutstandingCheckWorkRecord::kLength);
  EXPECT_EQ(testing::ReadFile("OUTSTAND.A"), work);

  // Each fund not deleted holds the sum of what was listed under it, 0 when nothing was; every
  // other byte is as it was.
  funds[0].setOutstandingChecks(125.40 + 25.00 + 30.00 + 40.00 + 60.00);
  funds[2].setOutstandingChecks(0);
  funds[3].setOutstandingChecks(0.00 + 10.00 + 5.00 + 75.00);
  EXPECT_EQ(testing::ReadFile("FUNDS.A"), Bytes(funds));
  EXPECT_EQ(ReadAll<FundRecord>("FUNDS.A")[0].outstandingChecks(), 280.40);
  // A September file was created by the search, empty.
  EXPECT_EQ(testing::ReadFile("SEP.EXA"), "");
}

TEST(OutstandingChecks, SortedByCheckNumberTheItemsOfACheckComeLastGatheredFirst) {
  testing::TempDir books;
  ListingRun one;
  WriteAll<FundRecord>("FUNDS.A", {FundOf(10, "GENERAL FUND", 0)});
  // Items of check 500 gathered as work records 4, 7 and 9, among other checks.
  auto item = [](double check, const char* payee) {
    return Item(10, check, 1.00, payee, "07-01-90");
  };
  WriteAll<ExpenditureRecord>(
      "JUL.EXA", {item(900, "NINE HUNDRED"), item(300, "THREE HUNDRED"), item(800, "EIGHT HUNDRED"),
                  item(500, "RECORD 4"), item(100, "ONE HUNDRED"), item(700, "SEVEN HUNDRED"),
                  item(500, "RECORD 7"), item(200, "TWO HUNDRED"), item(500, "RECORD 9")});
  ListThrough(one, "1", 'Y');
  ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
  const std::string one00 = "      1.00";
  std::vector<std::string> expected =
      Heading(" 10 - " + Pad("GENERAL FUND", 20), "JUL 1990", " 1 ", false);
  Append(expected, {CheckLine("   100", "ONE HUNDRED", one00, "07-01-90", one00),
                    CheckLine("   200", "TWO HUNDRED", one00, "07-01-90", one00),
                    CheckLine("   300", "THREE HUNDRED", one00, "07-01-90", one00),
                    CheckLine("   500", "RECORD 9", one00, "07-01-90"),
                    CheckLine("   500", "RECORD 7", one00, "07-01-90"),
                    CheckLine("   500", "RECORD 4", one00, "07-01-90", "      3.00"),
                    CheckLine("   700", "SEVEN HUNDRED", one00, "07-01-90", one00),
                    CheckLine("   800", "EIGHT HUNDRED", one00, "07-01-90", one00),
                    CheckLine("   900", "NINE HUNDRED", one00, "07-01-90", one00), "",
                    "TOTAL FOR FUND:        9.00", "\f"});
  EXPECT_TRUE(SameLines(expected, one.report()));
  // The work file keeps the order of the search.
  EXPECT_EQ(ReadAll<OutstandingCheckWorkRecord>("OUTSTAND.A")[3].payee(), Pad("RECORD 4", 20));
}

// The neighbour-exchange sort over the record numbers, step by step as the books' old sort
// program did it.
std::vector<std::int32_t> NeighbourExchange(const std::vector<double>& keys) {
  const std::size_t n = keys.size();
  std::vector<std::int32_t> r(n);
  for (std::size_t i = 0; i < n; ++i) r[i] = static_cast<std::int32_t>(i) + 1;
  auto key = [&](std::size_t place) { return keys[static_cast<std::size_t>(r[place] - 1)]; };
  for (std::size_t k = 0; k + 1 < n; ++k) {
    if (key(k) < key(k + 1)) continue;
    for (std::size_t j = k + 1; j-- > 0;) {
      if (key(j) < key(j + 1)) break;
      std::swap(r[j], r[j + 1]);
    }
  }
  return r;
}

TEST(OutstandingChecks, TheCheckNumberOrderIsTheNeighbourExchangeSort) {
  std::mt19937 random(18);
  for (int c = 0; c < 300; ++c) {
    // Few distinct numbers, so that many checks have several items; zero and negative ones too.
    const int n = static_cast<int>(random() % 40);
    const int distinct = 1 + static_cast<int>(random() % 8);
    std::vector<double> keys;
    for (int i = 0; i < n; ++i)
      keys.push_back(static_cast<double>(random() % distinct) * 100 - 200);
    SCOPED_TRACE(c);
    EXPECT_EQ(jrlist::CheckNumberOrder(keys), NeighbourExchange(keys));
  }
  // A damaged number sorts without harm.
  EXPECT_EQ(jrlist::CheckNumberOrder({5, std::nan(""), 1}), (std::vector<std::int32_t>{2, 3, 1}));
}

TEST(OutstandingChecks, TheMonthIsAskedUntilTheAnswerIsOne) {
  struct Row {
    const char* typed;
    int month;
  };
  const Row rows[] = {{"6", 6},
                      {"7", 7},
                      {" 12 ", 12},
                      {"1.5", 2},
                      {"12.4", 12},
                      {"0", 0},
                      {"13", 0},
                      {"40000", 0},
                      {"", 0},
                      {"DEC", 0},
                      {"-3", 0},
                      {"0.4", 0},
                      {"99999999999999999999", 0}};
  for (const Row& r : rows) EXPECT_EQ(jrlist::ThroughMonthOf(r.typed), r.month) << r.typed;

  // On the books: the question again for a month too large for any number the program keeps.
  testing::TempDir books;
  ListingRun asked;
  WriteAll<FundRecord>("FUNDS.A", {FundOf(10, "GENERAL FUND", 0)});
  asked.bench.keys.type("40000").key(platform::keys::Enter).type("0").key(platform::keys::Enter);
  const Outcome out = asked.run("OUTSTAND", "", false);
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted) << out.message;
  EXPECT_NE(out.screen.find("   1.  JUL"), std::string::npos) << out.screen;
  EXPECT_NE(out.screen.find("  12.  JUN"), std::string::npos) << out.screen;
  std::size_t questions = 0;
  for (std::size_t at = 0;
       (at = out.screen.find("THROUGH WHICH MONTH (1-12)  ?", at)) != std::string::npos; ++at) {
    ++questions;
  }
  EXPECT_EQ(questions, 3u) << out.screen;
  EXPECT_EQ(testing::ReadFile("ERROR.LOG"), "");
}

TEST(OutstandingChecks, TheMonthNamedDecidesTheMonthFilesAndTheYearOfTheHeading) {
  struct Row {
    const char* typed;
    const char* through;
    bool january;  // the January check is listed
  };
  // The fiscal year 1990 starts in July: month 6 is December 1990, month 7 January 1991.
  const Row rows[] = {
      {"6", "DEC 1990", false}, {"7", "JAN 1991", true}, {"40000\r7", "JAN 1991", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    testing::TempDir books;
    ListingRun one;
    WriteAll<FundRecord>("FUNDS.A", {FundOf(10, "GENERAL FUND", 0)});
    WriteAll<ExpenditureRecord>("DEC.EXA", {Item(10, 6001, 6.00, "DECEMBER", "12-03-90")});
    WriteAll<ExpenditureRecord>("JAN.EXA", {Item(10, 7001, 7.00, "JANUARY", "01-07-91")});
    ListThrough(one, r.typed, 'N');
    ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
    const auto report = one.report();
    ASSERT_GE(report.size(), 6u);
    EXPECT_EQ(report[0], Heading(" 10 - " + Pad("GENERAL FUND", 20), r.through, " 1 ", false)[0]);
    EXPECT_EQ(report[4], CheckLine("  6001", "DECEMBER", "      6.00", "12-03-90", "      6.00"));
    EXPECT_EQ(
        report[5],
        r.january ? CheckLine("  7001", "JANUARY", "      7.00", "01-07-91", "      7.00") : "");
  }
}

TEST(OutstandingChecks, The56thCheckOfAFundStartsItsSecondPage) {
  testing::TempDir books;
  ListingRun one;
  WriteAll<FundRecord>("FUNDS.A", {FundOf(10, "GENERAL FUND", 0), FundOf(20, "FOOD SERVICE", 0)});
  std::vector<ExpenditureRecord> items;
  for (int i = 1; i <= 56; ++i) items.push_back(Item(10, 1000 + i, 1.00, "ACME", "07-01-90"));
  items.push_back(Item(20, 2001, 2.00, "DAIRY", "07-02-90"));
  WriteAll<ExpenditureRecord>("JUL.EXA", items);
  ListThrough(one, "1", 'N');
  ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
  const auto report = one.report();
  const std::string general = " 10 - " + Pad("GENERAL FUND", 20);
  ASSERT_EQ(report.size(), 4u + 55 + 4 + 1 + 2 + 4 + 1 + 2 + 1);
  EXPECT_EQ(report[0], Heading(general, "JUL 1990", " 1 ", false)[0]);
  EXPECT_EQ(report[58], CheckLine("  1055", "ACME", "      1.00", "07-01-90", "      1.00"));
  std::vector<std::string> rest = Heading(general, "JUL 1990", " 2 ", true);
  Append(rest, {CheckLine("  1056", "ACME", "      1.00", "07-01-90", "      1.00"), "",
                "TOTAL FOR FUND:       56.00"});
  // The next fund starts a page of its own, numbered on.
  Append(rest, Heading(" 20 - " + Pad("FOOD SERVICE", 20), "JUL 1990", " 3 ", true));
  Append(rest, {CheckLine("  2001", "DAIRY", "      2.00", "07-02-90", "      2.00"), "",
                "TOTAL FOR FUND:        2.00", "\f"});
  EXPECT_TRUE(SameLines(rest, std::vector<std::string>(report.begin() + 59, report.end())));
}

TEST(OutstandingChecks, ChecksOfOneFundNumberStandUnderEachOfItsRecords) {
  testing::TempDir books;
  ListingRun one;
  const std::vector<FundRecord> funds = {FundOf(10, "GENERAL FUND", 1),
                                         FundOf(10, "GENERAL AGAIN", 2)};
  WriteAll<FundRecord>("FUNDS.A", funds);
  WriteAll<ExpenditureRecord>("JUL.EXA", {Item(10, 5101, 25.00, "ACME", "07-14-90")});
  ListThrough(one, "1", 'N');
  ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
  std::vector<std::string> expected =
      Heading(" 10 - " + Pad("GENERAL FUND", 20), "JUL 1990", " 1 ", false);
  const std::vector<std::string> check = {
      CheckLine("  5101", "ACME", "     25.00", "07-14-90", "     25.00"), "",
      "TOTAL FOR FUND:       25.00"};
  Append(expected, check);
  Append(expected, Heading(" 10 - " + Pad("GENERAL AGAIN", 20), "JUL 1990", " 2 ", true));
  Append(expected, check);
  expected.push_back("\f");
  EXPECT_TRUE(SameLines(expected, one.report()));
  for (const FundRecord& f : ReadAll<FundRecord>("FUNDS.A"))
    EXPECT_EQ(f.outstandingChecks(), 25.00);
}

TEST(OutstandingChecks, EscLeavesTheFundBeingPrintedAndTheLaterOnesAsTheyWere) {
  testing::TempDir books;
  ListingRun one;
  std::vector<FundRecord> funds = {FundOf(10, "GENERAL FUND", 1), FundOf(40, "BAND", 2),
                                   FundOf(50, "TRUST", 3)};
  WriteAll<FundRecord>("FUNDS.A", funds);
  WriteAll<ExpenditureRecord>(
      "JUL.EXA",
      {Item(10, 5101, 25.00, "ACME", "07-14-90"), Item(40, 600, 8.00, "MUSIC MART", "07-20-90"),
       Item(40, 601, 9.00, "MUSIC MART", "07-21-90"), Item(50, 900, 4.00, "BANK", "07-22-90")});
  // The keyboard is checked as each fund begins and after each check line: fund 10, its line,
  // fund 40, its first line.
  one.escAfterLine(4);
  ListThrough(one, "1", 'N');
  ASSERT_EQ(one.out.next, "JRREPORT") << one.out.message << one.out.screen;
  std::vector<std::string> expected =
      Heading(" 10 - " + Pad("GENERAL FUND", 20), "JUL 1990", " 1 ", false);
  Append(expected, {CheckLine("  5101", "ACME", "     25.00", "07-14-90", "     25.00"), "",
                    "TOTAL FOR FUND:       25.00"});
  Append(expected, Heading(" 40 - " + Pad("BAND", 20), "JUL 1990", " 2 ", true));
  Append(expected, {CheckLine("   600", "MUSIC MART", "      8.00", "07-20-90"),
                    " *****  INCOMPLETE REPORT  *****", "\f"});
  EXPECT_TRUE(SameLines(expected, one.report()));
  funds[0].setOutstandingChecks(25.00);
  EXPECT_EQ(testing::ReadFile("FUNDS.A"), Bytes(funds));
}

TEST(OutstandingChecks, AStopWhileTheFundTotalsAreWrittenLeavesTheFundListOldOrNew) {
  testing::TempDir books;
  const std::vector<FundRecord> funds = WriteChecksOfFourFunds();
  const std::string before = testing::ReadFile("FUNDS.A");
  std::string after;
  {
    ListingRun whole;
    ListThrough(whole, "3", 'N');
    ASSERT_EQ(whole.out.next, "JRREPORT") << whole.out.message;
    after = testing::ReadFile("FUNDS.A");
    std::filesystem::remove("REPORT.TXT");
  }
  ASSERT_NE(before, after);
  int stops = 0;
  bool completed = false;
  for (int step = 1; step < 200 && !completed; ++step) {
    SCOPED_TRACE(step);
    WriteAll<FundRecord>("FUNDS.A", funds);
    std::filesystem::remove("REPORT.TXT");
    ListingRun stopped;
    stopped.bench.files.stopAtStep(step, FundRecord::kLength + 3);
    try {
      ListThrough(stopped, "3", 'N');
      completed = true;
    } catch (const platform::StopHere&) {
      ++stops;
    }
    const std::string now = testing::ReadFile("FUNDS.A");
    EXPECT_TRUE(now == before || now == after) << "the fund list is neither old nor new";
  }
  EXPECT_TRUE(completed);
  EXPECT_GE(stops, 3);
  EXPECT_EQ(testing::ReadFile("FUNDS.A"), after);
}

TEST(OutstandingChecks, BooksWithNothingToListTouchNothingTheyNeedNot) {
  // No funds: the work file of the last run stays as it is and no report is opened.
  {
    testing::TempDir books;
    ListingRun one;
    testing::WriteFile("OUTSTAND.A", std::string(46, 'X'));
    const Outcome waiting = one.run("OUTSTAND", "", false);
    ASSERT_EQ(waiting.kind, Outcome::ScriptExhausted) << waiting.message;
    EXPECT_NE(waiting.screen.find(" NO FUNDS"), std::string::npos) << waiting.screen;
    EXPECT_NE(waiting.screen.find(" PRESS RETURN TO CONTINUE"), std::string::npos)
        << waiting.screen;
    EXPECT_EQ(testing::ReadFile("OUTSTAND.A"), std::string(46, 'X'));
    ListingRun again;
    again.bench.keys.key(platform::keys::Enter);
    again.run("OUTSTAND", "", false);
    ASSERT_EQ(again.out.next, "JRREPORT") << again.out.message << again.out.screen;
    EXPECT_EQ(testing::ReadFile("OUTSTAND.A"), std::string(46, 'X'));
    EXPECT_FALSE(std::filesystem::exists("REPORT.TXT"));
  }
  // No check outstanding: the work file is emptied, the narrow printer gets its codes, no
  // line is printed and the fund list is not written.
  {
    testing::TempDir books;
    auto narrow = [](ListingRun& run) {
      run.block.printerWidth = "N";
      run.block.printerCompressCodes = "\x0f";
      run.block.printerResetCodes = "\x1b@";
      run.bench.keys.type("12")
          .key(platform::keys::Enter)
          .type("REPORT.TXT")
          .key(platform::keys::Enter);
    };
    testing::WriteFile("OUTSTAND.A", std::string(46, 'X'));
    WriteAll<FundRecord>("FUNDS.A", {FundOf(10, "GENERAL FUND", 12.34)});
    WriteAll<PriorYearCheckRecord>("CHECK.OUA",
                                   {PriorCheck(10, 8853, 42.15, "RETURNED", "06-18-90", "3")});
    const std::string funds = testing::ReadFile("FUNDS.A");
    ListingRun one;
    narrow(one);
    const Outcome waiting = one.run("OUTSTAND", "", false);
    ASSERT_EQ(waiting.kind, Outcome::ScriptExhausted) << waiting.message;
    EXPECT_NE(waiting.screen.find(" NO OUTSTANDING CHECKS"), std::string::npos) << waiting.screen;
    EXPECT_EQ(testing::ReadFile("OUTSTAND.A"), "");

    std::filesystem::remove("REPORT.TXT");
    ListingRun again;
    narrow(again);
    again.bench.keys.key(platform::keys::Enter);
    again.run("OUTSTAND", "", false);
    ASSERT_EQ(again.out.next, "JRREPORT") << again.out.message << again.out.screen;
    // Compressed print, set back at once, and set back again as the report finishes.
    EXPECT_EQ(testing::ReadFile("REPORT.TXT"), "\x0f\x1b@\x1b@");
    EXPECT_EQ(testing::ReadFile("FUNDS.A"), funds);
  }
}

}  // namespace
}  // namespace lumen
