// The expenditure report on a small set of books, compared line by line with the report as its
// layouts give it: the cover page, the detail blocks of the month with their voids and
// reimbursements, the two lists, the totals by fund, program and function groups with the
// credits and open encumbrances, and the fund-total page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "programs/JRSUMS/jrsums.h"
#include "tests/jrsums/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::sums::Blanks;
using testing::sums::Cols;
using testing::sums::Pad;
using testing::sums::ReportLines;
using testing::sums::SameLines;
using testing::WriteAll;
using testing::WriteSettingsRecord;

// Two funds. Fund 1 has a program group 100 with the program 100 itself (which has no heading
// of its own) and the program 120 below it, an account twice under one key, and a deleted
// account; fund 2 has an object without a descriptor and without a budget.
const ExpenditureAccountCode kTeachers{1, 100, 1000, 110};
const ExpenditureAccountCode kSupplies{1, 100, 1000, 610};
const ExpenditureAccountCode kTesting{1, 120, 2110, 330};
const ExpenditureAccountCode kDeleted{1, 200, 1000, 110};
const ExpenditureAccountCode kFood{2, 100, 3100, 610};
const ExpenditureAccountCode kTools{2, 100, 3100, 640};

void WriteBooks(std::int16_t programDigits) {
  using namespace testing::sums;
  WriteSettingsRecord(Settings(programDigits));
  WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND"), Fund(2, "FOOD SERVICE")});
  WriteAll<ExpenditureAccountRecord>(
      "EXP.ACA", {ExpAccount(kTeachers, 1000, {100, 50, 200}),
                  ExpAccount(kSupplies, 500, {0, 0, 40}), ExpAccount(kSupplies, 100, {0, 0, 0}),
                  ExpAccount(kTesting, 300, {0, 30, 10}),
                  ExpAccount(kDeleted, 999, {0, 0, 999}, "D"), ExpAccount(kFood, 800, {0, 0, 120}),
                  ExpAccount(kTools, 0, {0, 0, 5})});
  WriteAll<ExpenditureRecord>(
      "SEP.EXA", {Spent(kTeachers, "09-15-90", 1001, 0, "SMITH JOHN", "SALARY", 200),
                  Spent(kSupplies, "09-16-90", 1002, 501, "ACME SUPPLY", "PAPER", 40),
                  Spent(kFood, "09-20-90", 1003, 502, "FARM FOODS", "MILK", 120),
                  Spent(kTools, "09-22-90", 1004, 0, "KITCHEN TOOLS CO", "LADLES", 5),
                  Spent(kTesting, "09-18-90", 1005, 0, "DR JONES", "TESTING", 10)});
  // A void of a check of an earlier year, dated in the month: in the detail, no credit. A void
  // of August: a credit of the earlier months, not in the detail.
  WriteAll<VoidedExpenditureRecord>(
      "VOID.EXA", {Voided(kSupplies, 15, 950, "09-10-90", "06-20-90", "ACME SUPPLY", 400, "P"),
                   Voided(kTeachers, 25, 960, "08-12-90", "08-01-90", "SMITH JOHN", 0, "C")});
  // The program 123 is below the budget level: its credit goes to the program 120 when the
  // program is kept at two digits; it has no detail block of its own.
  WriteAll<ReimbursementRecord>(
      "REIMB.EXA",
      {Reimbursed({1, 123, 2110, 330}, 12, "09-20-90", "STATE DEPT", "TRAVEL REFUND", 77),
       Reimbursed(kFood, 20, "09-21-90", "PTA", "LUNCH MONEY", 78)});
  WriteAll<EncumbranceRecord>(
      "ENCUMB.A", {Ordered(kTeachers, 250, "08-10-90", "A"), Ordered(kSupplies, 60, "09-01-90", "D"),
                   Ordered(kFood, 100, "10-02-90", "A"), Ordered(kFood, 30, "09-03-90", "A")});
  WriteAll<AccountDescriptorRecord>("AD.PA", {Name(100, "REGULAR PROGRAMS"), Name(120, "GIFTED")});
  // The first record of a code names it, deleted or not.
  WriteAll<AccountDescriptorRecord>(
      "AD.FA", {Name(1000, "INSTRUCTION", "D"), Name(1000, "OTHER"), Name(2000, "SUPPORT SERVICES"),
                Name(2100, "PUPIL SERVICES"), Name(2110, "ATTENDANCE"),
                Name(3000, "NONINSTRUCTIONAL"), Name(3100, "FOOD SERVICES")});
  WriteAll<AccountDescriptorRecord>(
      "AD.OA", {Name(110, "TEACHERS"), Name(330, "PROFESSIONAL SERV"), Name(610, "SUPPLIES")});
}

// Right-aligned in a width.
std::string R(std::size_t width, const std::string& text) {
  return text.size() >= width ? text : Blanks(width - text.size()) + text;
}

// The six amounts of a totals line, each in "  #####,###.##", and the percent.
std::string Figures(std::initializer_list<std::string> amounts, const std::string& percent) {
  std::string s;
  for (const std::string& a : amounts) s += R(14, a);
  return s + percent;
}

std::string FundFigures(std::initializer_list<std::string> amounts, const std::string& percent) {
  std::string s;
  for (const std::string& a : amounts) s += R(14, a) + "   ";
  return s + "       " + percent;
}

const std::string kDashes(129, '-');
const std::string kFundRule(131, '-');
const std::string kIncomplete = "*****  INCOMPLETE REPORT  *****";

std::vector<std::string> CoverPage() {
  std::vector<std::string> lines(25, "");
  lines.push_back(Cols({{12, Pad("CENTRAL SCHOOL", 25)}}));
  lines.push_back("");
  lines.push_back(Cols({{12, "EXPENDITURES FOR SEPTEMBER  1990"}}));
  lines.push_back("");
  lines.push_back(Cols({{24, "CURRENT DATE: 09-30-90"}}));
  return lines;
}

std::vector<std::string> PageHeading(const std::string& formFeed, int page) {
  return {
      formFeed + Cols({{1, "EXPENDITURE TOTALS"}, {55, "SEPTEMBER  1990"},
                       {125, "PAGE  " + std::to_string(page) + " "}}),
      "",
      Cols({{1, "FUND   FUNC          DESCRIPTION"}, {49, "BUDGET"}, {63, "EXPENDED"},
            {77, "EXPENDED"}, {89, "UNEXPENDED"}, {103, "ENCUMBRANCES"},
            {116, "UNENCUMBERED  %"}}),
      Cols({{1, "    PROG   OBJ"}, {61, "CURRENT MONTH"}, {77, "TO DATE"}, {90, "BALANCE"},
            {119, "BALANCE   REM"}}),
      "",
  };
}

std::string BlockHead(const std::string& formFeed, const std::string& object,
                      const std::string& account, const std::string& net) {
  return formFeed + Cols({{30, Pad(object, 20)}, {60, account},
                          {85, "EXPENDITURES THIS MONTH: " + R(11, net)}});
}

const std::string kDetailHeads = Cols(
    {{1, "DATE"}, {11, "CHECK #"}, {20, "PURCH ORD #"}, {38, "TO WHOM"}, {62, "PURPOSE"},
     {90, "AMOUNT"}});

std::string SpentLine(const std::string& date, const std::string& check, const std::string& po,
                      const std::string& payee, const std::string& purpose,
                      const std::string& amount) {
  return Cols({{1, date}, {11, R(6, check)}, {22, R(6, po)}, {38, Pad(payee, 20)},
               {62, Pad(purpose, 20)}, {85, R(11, amount)}});
}

class ExpenditureTotalsReport : public ::testing::Test {
 protected:
  testing::Outcome Run(const std::string& answers, const std::string& code = "EXP") {
    bench = std::make_unique<testing::Bench>();
    bench->keys.type("REPORT.TXT").key(platform::keys::Enter).type(answers);
    HandOverBlock block = testing::TestBlock();
    block.handOverCode = code;
    return bench->run(RunJrsums, block);
  }
  std::vector<std::string> Report() { return ReportLines(testing::ReadFile("REPORT.TXT")); }

  testing::TempDir dir;
  std::unique_ptr<testing::Bench> bench;
};

TEST_F(ExpenditureTotalsReport, WithDetailPrintsEveryPartAsLaidOut) {
  WriteBooks(2);
  testing::Outcome out = Run("NN");  // not totals only; no page eject
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message << out.screen;
  EXPECT_EQ(out.next, "JRREPORT");
  EXPECT_EQ(out.block.handOverCode, "EXP");

  std::vector<std::string> e = CoverPage();
  auto add = [&](std::vector<std::string> lines) { e.insert(e.end(), lines.begin(), lines.end()); };

  // The detail: one block per account with movements in the month, the duplicate account's
  // block twice; the deleted account and the credit of program 123 have none.
  add({BlockHead("\f", "TEACHERS", " 1-100-1000-110", "200.00"), "", kDetailHeads, "",
       SpentLine("09-15-90", "1001", "0", "SMITH JOHN", "SALARY", "200.00"), kDashes, ""});
  for (int twice = 0; twice < 2; ++twice) {
    add({BlockHead("", "SUPPLIES", " 1-100-1000-610", "25.00"), "", kDetailHeads, "",
         SpentLine("09-16-90", "1002", "501", "ACME SUPPLY", "PAPER", "40.00"),
         Cols({{1, "09-10-90"}, {22, R(6, "400")}, {38, Pad("ACME SUPPLY", 20)},
               {85, R(11, "-15.00") + "  **VOID**"}}),
         kDashes, ""});
  }
  add({BlockHead("", "PROFESSIONAL SERV", " 1-120-2110-330", "10.00"), "", kDetailHeads, "",
       SpentLine("09-18-90", "1005", "0", "DR JONES", "TESTING", "10.00"), kDashes, ""});
  add({BlockHead("", "SUPPLIES", " 2-100-3100-610", "100.00"), "", kDetailHeads, "",
       SpentLine("09-20-90", "1003", "502", "FARM FOODS", "MILK", "120.00"),
       Cols({{1, "09-21-90"}, {38, Pad("PTA", 20)}, {62, Pad("LUNCH MONEY", 20)},
             {85, R(11, "-20.00") + "  **REIMBURSEMENT**"}}),
       kDashes, ""});
  add({Cols({{30, "  "}, {60, " 2-100-3100-640"}, {85, "EXPENDITURES THIS MONTH: " + R(11, "5.00")}}),
       "", kDetailHeads, "", SpentLine("09-22-90", "1004", "0", "KITCHEN TOOLS CO", "LADLES", "5.00"),
       kDashes, ""});

  // The voids of the month, whatever their year; then the reimbursements of the month.
  add({"\f" + Cols({{40, "VOIDS FROM THE MONTH OF SEPTEMBER"}}), "",
       Cols({{1, "ACCOUNT"}, {26, "CHECK #"}, {36, "TO WHOM"}, {64, "AMOUNT"},
             {76, "ORIG ISSUE DATE"}}),
       "",
       Cols({{1, " 1-100-1000-610"}, {26, R(6, "950")}, {36, Pad("ACME SUPPLY", 20)},
             {60, R(11, "15.00")}, {79, "06-20-90"}})});
  add({"\f" + Cols({{40, "REIMBURSED EXPENDITURES FROM SEPTEMBER"}}), "",
       Cols({{1, "ACCOUNT"}, {26, "CHECK #"}, {36, "FROM WHOM"}, {64, "AMOUNT"},
             {76, "REIMBURSEMENT DATE"}}),
       "",
       Cols({{1, " 1-123-2110-330"}, {26, R(6, "77")}, {36, Pad("STATE DEPT", 20)},
             {60, R(11, "12.00")}, {79, "09-20-90"}}),
       Cols({{1, " 2-100-3100-610"}, {26, R(6, "78")}, {36, Pad("PTA", 20)},
             {60, R(11, "20.00")}, {79, "09-21-90"}})});

  // The totals. Teachers: 200 this month, 150 before less the August void of 25, an open
  // order of 250. Testing: 10 this month less the reimbursement of program 123 (12).
  const std::string teachers = Figures(
      {"1,000.00", "200.00", "325.00", "675.00", "250.00", "425.00"}, "  42%");  // 42.5 to even
  const std::string testing = Figures({"300.00", "-2.00", "28.00", "272.00", "0.00", "272.00"},
                                      "  91%");
  const std::string program100 =
      Figures({"1,900.00", "238.00", "393.00", "1,507.00", "250.00", "1,257.00"}, "  66%");
  const std::string food = Figures({"800.00", "105.00", "105.00", "695.00", "30.00", "665.00"},
                                   "  83%");
  add(PageHeading("\f", 1));
  add({Cols({{1, " 1 "}, {8, Pad("GENERAL FUND", 20)}}),
       Cols({{4, " 100 "}, {12, Pad("REGULAR PROGRAMS", 20)}}),
       Cols({{7, " 1000 "}, {16, Pad("INSTRUCTION", 20)}}),
       Cols({{11, " 110 "}, {22, Pad("TEACHERS", 20)}, {43, teachers}}),
       Cols({{11, " 610 "}, {22, Pad("SUPPLIES", 20)},
             {43, Figures({"500.00", "40.00", "40.00", "460.00", "0.00", "460.00"}, "  92%")}}),
       Cols({{11, " 610 "}, {22, Pad("SUPPLIES", 20)},
             {43, Figures({"100.00", "0.00", "0.00", "100.00", "0.00", "100.00"}, " 100%")}}),
       "",
       Cols({{7, " 1000 "}, {16, "FUNCTION TOTAL"},
             {43, Figures({"1,600.00", "240.00", "365.00", "1,235.00", "250.00", "985.00"},
                          "  62%")}}),
       "",
       Cols({{6, "20"}, {12, Pad("GIFTED", 20)}}),
       Cols({{7, " 2000 "}, {16, Pad("SUPPORT SERVICES", 20)}}),
       Cols({{9, "100"}, {18, Pad("PUPIL SERVICES", 20)}}),
       Cols({{10, "10"}, {20, Pad("ATTENDANCE", 20)}}),
       Cols({{11, " 330 "}, {22, Pad("PROFESSIONAL SERV", 20)}, {43, testing}}),
       "",
       Cols({{10, "10"}, {18, "Total"}, {43, testing}}),
       "",
       Cols({{9, "100"}, {16, "Total"}, {43, testing}}),
       "",
       Cols({{7, " 2000 "}, {16, "FUNCTION TOTAL"}, {43, testing}}),
       "",
       Cols({{6, "20"}, {14, "Total"}, {43, testing}}),
       "",
       Cols({{4, " 100 "}, {11, "PROGRAM TOTAL"}, {43, program100}}),
       "",
       Cols({{1, " 1 "}, {8, "FUND TOTAL"}, {43, program100}}),
       kFundRule,
       "",
       Cols({{1, " 2 "}, {8, Pad("FOOD SERVICE", 20)}}),
       Cols({{4, " 100 "}, {12, Pad("REGULAR PROGRAMS", 20)}}),
       Cols({{7, " 3000 "}, {16, Pad("NONINSTRUCTIONAL", 20)}}),
       Cols({{9, "100"}, {18, Pad("FOOD SERVICES", 20)}}),
       Cols({{11, " 610 "}, {22, Pad("SUPPLIES", 20)},
             {43, Figures({"800.00", "100.00", "100.00", "700.00", "30.00", "670.00"}, "  84%")}}),
       Cols({{11, " 640 "}, {22, "  "},
             {43, Figures({"0.00", "5.00", "5.00", "-5.00", "0.00", "-5.00"}, "  ***")}}),
       "",
       Cols({{9, "100"}, {16, "Total"}, {43, food}}),
       "",
       Cols({{7, " 3000 "}, {16, "FUNCTION TOTAL"}, {43, food}}),
       "",
       Cols({{4, " 100 "}, {11, "PROGRAM TOTAL"}, {43, food}}),
       "",
       Cols({{1, " 2 "}, {8, "FUND TOTAL"}, {43, food}}),
       kFundRule,
       ""});

  // The fund totals: no encumbrances, and the deleted account left out.
  std::string rule = "---------------------   ";
  for (int i = 0; i < 4; ++i) rule += "     ------------";
  rule += "    ------------------";
  add({"\f" + Cols({{40, "FUND TOTALS: EXPENDITURES"}}), Cols({{40, "SEPTEMBER  1990"}}), "",
       "    FUND                                 BUDGET          EXPENDITURES  EXPENDITURES YTD  "
       "BUDGET REMAINING  PERCENT REMAINING",
       "    -------------------------------    ------------      ------------  ----------------  "
       "----------------  -----------------",
       "",
       Cols({{5, "  1"}, {11, Pad("GENERAL FUND", 20)},
             {38, FundFigures({"1,900.00", "238.00", "393.00", "1,507.00"}, "  79%")}}),
       "",
       Cols({{5, "  2"}, {11, Pad("FOOD SERVICE", 20)},
             {38, FundFigures({"800.00", "105.00", "105.00", "695.00"}, "  87%")}}),
       "",
       Cols({{11, rule}}),
       "",
       Cols({{11, "TOTAL - ALL FUNDS"},
             {38, FundFigures({"2,700.00", "343.00", "498.00", "2,202.00"}, "  82%")}}),
       "\f"});

  EXPECT_TRUE(SameLines(e, Report()));
}

TEST_F(ExpenditureTotalsReport, OneFundInReportFormatWithProgramsKeptAtOneDigit) {
  WriteBooks(1);
  // Totals only, a single fund, fund 1, report format. No page-eject question comes.
  testing::Outcome out = Run("YS1\rR");
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message << out.screen;
  EXPECT_EQ(out.next, "JRREPORT");

  // The program level has no headings and totals; the program 123 of the reimbursement, cut to
  // 100, matches no account, so the testing account keeps its 10.
  const std::string testing = Figures({"300.00", "10.00", "40.00", "260.00", "0.00", "260.00"},
                                      "  87%");
  const std::string program =
      Figures({"1,900.00", "250.00", "405.00", "1,495.00", "250.00", "1,245.00"}, "  66%");
  std::vector<std::string> e = PageHeading("", 1);
  const std::vector<std::string> rest = {
      Cols({{1, " 1 "}, {8, Pad("GENERAL FUND", 20)}}),
      Cols({{4, " 1   "}, {12, Pad("REGULAR PROGRAMS", 20)}}),
      Cols({{7, " 10   "}, {16, Pad("INSTRUCTION", 20)}}),
      Cols({{11, " 110 "}, {22, Pad("TEACHERS", 20)},
            {43, Figures({"1,000.00", "200.00", "325.00", "675.00", "250.00", "425.00"}, "  42%")}}),
      Cols({{11, " 610 "}, {22, Pad("SUPPLIES", 20)},
            {43, Figures({"500.00", "40.00", "40.00", "460.00", "0.00", "460.00"}, "  92%")}}),
      Cols({{11, " 610 "}, {22, Pad("SUPPLIES", 20)},
            {43, Figures({"100.00", "0.00", "0.00", "100.00", "0.00", "100.00"}, " 100%")}}),
      "",
      Cols({{7, " 10   "}, {16, "FUNCTION TOTAL"},
            {43, Figures({"1,600.00", "240.00", "365.00", "1,235.00", "250.00", "985.00"},
                         "  62%")}}),
      "",
      Cols({{7, " 20   "}, {16, Pad("SUPPORT SERVICES", 20)}}),
      Cols({{8, "21   "}, {18, Pad("PUPIL SERVICES", 20)}}),
      Cols({{10, "10"}, {20, Pad("ATTENDANCE", 20)}}),
      Cols({{11, " 330 "}, {22, Pad("PROFESSIONAL SERV", 20)}, {43, testing}}),
      "",
      Cols({{10, "10"}, {18, "Total"}, {43, testing}}),
      "",
      Cols({{8, "21   "}, {16, "Total"}, {43, testing}}),
      "",
      Cols({{7, " 20   "}, {16, "FUNCTION TOTAL"}, {43, testing}}),
      "",
      Cols({{4, " 1   "}, {11, "PROGRAM TOTAL"}, {43, program}}),
      "",
      Cols({{1, " 1 "}, {8, "FUND TOTAL"}, {43, program}}),
      kFundRule,
      "",
      "\f",  // no cover page and no fund-total page for a single fund
  };
  e.insert(e.end(), rest.begin(), rest.end());
  EXPECT_TRUE(SameLines(e, Report()));
}

TEST_F(ExpenditureTotalsReport, AFundWithoutActiveAccountsIsAskedAgainAndZeroLeaves) {
  WriteBooks(3);
  // Fund 7 has no account: refused, and the fund number is asked for again.
  testing::Outcome asked = Run("YS7\r");
  ASSERT_EQ(asked.kind, testing::Outcome::ScriptExhausted);
  // (The screen's rows are shown without their trailing blanks.)
  const std::string& screen = asked.message;
  EXPECT_NE(screen.find("11|  ERROR\n12|  NO ACTIVE ACCOUNTS FOR THAT FUND NUMBER\n"),
            std::string::npos) << screen;
  EXPECT_NE(screen.find("14|  Enter the fund number (0=Quit)"), std::string::npos) << screen;

  testing::Outcome out = Run("YS0\r");
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message << out.screen;
  EXPECT_EQ(out.next, "JRREPORT");
  EXPECT_EQ(testing::ReadFile("REPORT.TXT"), "");  // the output was opened; nothing printed
}

TEST_F(ExpenditureTotalsReport, EscDuringTheDetailEndsItWithTheAbandonLine) {
  WriteBooks(3);
  bench = std::make_unique<testing::Bench>();
  // The first keyboard check comes with the first expenditure of the first block, before
  // its head is printed.
  bench->keys.type("REPORT.TXT").key(platform::keys::Enter).type("NN").keyAtPoll(platform::keys::Esc);
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = "EXP";
  testing::Outcome out = bench->run(RunJrsums, block);
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message << out.screen;
  EXPECT_EQ(out.next, "JRREPORT");
  std::vector<std::string> e = CoverPage();
  e.insert(e.end(), {"\f", kIncomplete, "\f"});
  EXPECT_TRUE(SameLines(e, Report()));
}

TEST_F(ExpenditureTotalsReport, EscInTheTotalsStopsAfterTheHeadingLineItInterrupts) {
  using namespace testing::sums;
  WriteSettingsRecord(Settings());
  WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND")});
  WriteAll<ExpenditureAccountRecord>("EXP.ACA", {ExpAccount(kTeachers, 1000, {0, 0, 200})});
  bench = std::make_unique<testing::Bench>();
  // Totals only, all funds, no page eject, monthly format: no credits to scan, so the first
  // keyboard check follows the first heading.
  bench->keys.type("REPORT.TXT").key(platform::keys::Enter).type("YANM").keyAtPoll(platform::keys::Esc);
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = "EXP";
  testing::Outcome out = bench->run(RunJrsums, block);
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message << out.screen;
  std::vector<std::string> e = CoverPage();
  for (const std::string& line : PageHeading("\f", 1)) e.push_back(line);
  e.insert(e.end(), {Cols({{1, " 1 "}, {8, Pad("GENERAL FUND", 20)}}), "", kIncomplete, "\f"});
  EXPECT_TRUE(SameLines(e, Report()));
}

TEST_F(ExpenditureTotalsReport, TotalsPagesHoldFiftyLinesAndAPageEjectFollowsEveryFund) {
  using namespace testing::sums;
  WriteSettingsRecord(Settings());
  WriteAll<FundRecord>("FUNDS.A", {Fund(1, "GENERAL FUND"), Fund(2, "FOOD SERVICE")});
  std::vector<ExpenditureAccountRecord> accounts;
  for (std::int16_t object = 1; object <= 49; ++object) {
    accounts.push_back(ExpAccount({1, 100, 1000, object}, 100, {0, 0, 1}));
  }
  accounts.push_back(ExpAccount({2, 100, 1000, 1}, 100, {0, 0, 1}));
  WriteAll<ExpenditureAccountRecord>("EXP.ACA", accounts);
  bench = std::make_unique<testing::Bench>();
  // Totals only, all funds, a page eject between funds, monthly format; a narrow printer.
  bench->keys.type("REPORT.TXT").key(platform::keys::Enter).type("YAYM");
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = "EXP";
  block.printerWidth = "N";
  block.printerInitCodes = "<I>";
  block.printerCompressCodes = "<C>";
  block.printerResetCodes = "<R>";
  testing::Outcome out = bench->run(RunJrsums, block);
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message << out.screen;

  const std::string file = testing::ReadFile("REPORT.TXT");
  EXPECT_EQ(file.substr(0, 6), "<I><C>");
  EXPECT_EQ(file.substr(file.size() - 4), "\f<R>");

  const std::vector<std::string> report = ReportLines(file);
  std::vector<std::size_t> pages;  // where each totals page's heading starts
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i].rfind("\fEXPENDITURE TOTALS", 0) == 0) pages.push_back(i);
  }
  ASSERT_EQ(pages.size(), 4u);
  for (std::size_t n = 0; n < pages.size(); ++n) {
    // Column 125, behind the form feed.
    EXPECT_EQ(report[pages[n]].substr(125), "PAGE  " + std::to_string(n + 1) + " ");
  }
  // The account line of an object, up to its description.
  auto objectLine = [&](std::size_t line, int o) {
    const std::string start = Cols({{11, " " + std::to_string(o) + " "}});
    return report[line].substr(0, start.size()) == start;
  };
  // Page 1: three headings and 47 account lines, 50 counted lines; the 48th starts page 2.
  EXPECT_EQ(pages[1] - pages[0], 5u + 3u + 47u);
  EXPECT_TRUE(objectLine(pages[1] - 1, 47));
  EXPECT_TRUE(objectLine(pages[1] + 5, 48));
  // The fund total closes its page; the last fund's page eject leaves a page of its heading.
  EXPECT_EQ(report[pages[2] - 2], std::string(131, '-'));
  EXPECT_EQ(report[pages[2] + 5], Cols({{1, " 2 "}, {8, Pad("FOOD SERVICE", 20)}}));
  EXPECT_EQ(report[pages[3] - 2], std::string(131, '-'));
  EXPECT_EQ(report[pages[3] + 5], "\f" + Cols({{40, "FUND TOTALS: EXPENDITURES"}}));
}

TEST_F(ExpenditureTotalsReport, AnEmptyAccountFileGivesTheNoticeAndNoReportLine) {
  testing::WriteSettingsRecord(testing::sums::Settings());
  testing::Outcome out = Run("\r");
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message << out.screen;
  EXPECT_EQ(out.next, "JRREPORT");
  EXPECT_EQ(testing::ReadFile("REPORT.TXT"), "");
  EXPECT_EQ(bench->keys.pending(), 0u);  // the notice waited for Enter
}

TEST_F(ExpenditureTotalsReport, AnUnknownCodeStopsWithErrorThirtyNineAfterTheOutputIsOpen) {
  testing::WriteSettingsRecord(testing::sums::Settings());
  testing::Outcome out = Run("", "ENCUMB");
  ASSERT_EQ(out.kind, testing::Outcome::Stopped) << out.screen;
  EXPECT_NE(out.message.find("ERROR NUMBER 39 ON LINE"), std::string::npos) << out.message;
  EXPECT_NE(out.message.find(" - JRSUMS - "), std::string::npos) << out.message;
  EXPECT_TRUE(std::filesystem::exists("REPORT.TXT"));
  EXPECT_NE(testing::ReadFile("ERROR.LOG").find("ERROR NUMBER 39"), std::string::npos);
}

}  // namespace
}  // namespace lumen
