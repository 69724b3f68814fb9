// The check run: which items go on one check, what the check looks like on paper, and what the
// month and address files hold afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handover/handover.h"
#include "platform/keys.h"
#include "programs/JRPRINT/jrprint.h"
#include "tests/jrprint/books.h"

namespace lumen {
namespace {

using testing::print::Address;
using testing::print::Fund;
using testing::print::Item;
using testing::print::Lines;
using testing::print::ReadAll;
using testing::print::WriteAll;

// The street column of a check, twenty places wide, as it prints when the item has no address
// record.
const std::string kBlank20(20, ' ');

// Each test writes its month with Month, scripts the keys and makes one run, then judges the run
// by the files left on disk. Nothing is read from the program's memory, so Paper, Items and what
// builds on them mean something only after the run.
class CheckRun : public ::testing::Test {
 protected:
  // The tests lean on these numbers. Funds 5 and 12 exist and 7 does not, which the missing-fund
  // test needs. Items name an address by its place in the file counted from 1, so 3 is the Madison
  // one and 9 lies past the end.
  void SetUp() override {
    testing::print::WriteSettings();
    // The second name is longer than the fifteen places a check gives it and prints as ATHLETICS
    // ACTIV.
    WriteAll("FUNDS.A", std::vector<FundRecord>{Fund(5, "GENERAL FUND"),
                                                Fund(12, "ATHLETICS ACTIVITY FUND")});
    WriteAll("ADRS.A",
             std::vector<CheckAddressRecord>{Address("100 MAIN ST", "SPRINGFIELD", "IL", "62701"),
                                             Address("PO BOX 7", "SALEM", "OR", "973011234"),
                                             Address("9 ELM ST", "MADISON", "WI", "53703")});
  }
  // The file name follows the month code SEP of the settings; a test that changed the code would
  // have to write another file.
  void Month(const std::vector<ExpenditureRecord>& items) { WriteAll("SEP.EXA", items); }

  // The run from JRPRINT's start: the disk file, "Y" to go on, the date as offered, the first
  // number, the recheck answer, then the given keys.
  testing::Outcome Run(const std::string& recheck, const std::vector<platform::Key>& keys = {},
                       const std::string& first = "1001") {
    // The whole script is queued before the program starts, so the order here must be the order of
    // its questions. The yes-or-no answers are single keys without Enter; the Enter after "Y"
    // belongs to the date and accepts it as offered.
    bench.keys.type("CHECKS.TXT").key(platform::keys::Enter).type("Y");
    bench.keys.key(platform::keys::Enter).type(first).key(platform::keys::Enter).type(recheck);
    // With the recheck answer "Y" these are, for each check, one answer per item, one for writing
    // the check and one for its number. With "N" none of these is asked, and keys are needed just
    // for notices that wait for Enter.
    bench.keys.keys(keys);
    HandOverBlock block = testing::TestBlock();
    block.handOverCode = HandOverCode::Checks;
    return bench.run(RunJrprint, block);
  }
  std::vector<std::string> Paper() const { return Lines(testing::ReadFile("CHECKS.TXT")); }
  std::vector<ExpenditureRecord> Items() const { return ReadAll<ExpenditureRecord>("SEP.EXA"); }
  std::vector<double> Numbers() const {
    std::vector<double> out;
    for (const ExpenditureRecord& x : Items()) out.push_back(x.checkNumber());
    return out;
  }
  // One character per item in file order: "1" for an item still unwritten, "2" for one on a check.
  // "122" means the first item was left and the other two were written.
  std::string Statuses() const {
    std::string out;
    for (const ExpenditureRecord& x : Items()) out += x.checkStatus();
    return out;
  }
  // The check numbers printed, from the first line of each 21-line check.
  std::vector<std::string> PrintedNumbers() const {
    std::vector<std::string> out;
    const auto lines = Paper();
    // The number stands right-aligned in columns 58 to 63, counted from 0, so 1001 reads as two
    // blanks and four digits. The step of 21 holds because checks follow one another by line count
    // alone, with no form feed between them.
    for (std::size_t i = 0; i < lines.size(); i += 21) out.push_back(lines[i].substr(58, 6));
    return out;
  }

  // Declared before the bench, so the directory is made first and outlives it.
  testing::TempDir dir;
  testing::Bench bench;
};

TEST_F(CheckRun, PrintsACheckOfOneItemAsTheFormWantsIt) {
  Month({Item("ACME SUPPLY", 5, 1250.00, 1001, 1, "INV-1001")});
  auto out = Run("N");
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "JRREPORT");
  // The amount fills twelve places, with stars before the dollar sign: 1250.00 takes eight with
  // its sign and gets four stars. Seven lines of text and fourteen empty ones make the 21 lines of
  // the form.
  const std::vector<std::string> expected = {
      "09-30-90   ACME SUPPLY                 GENERAL FUND         1001   ****$1250.00",
      "One Thousand Two Hundred Fifty  DOLLARS and  0 CENTS",
      "Vendor Invoice: INV-1001             5-100-1000-100   1250.00",
      "",
      "           ACME SUPPLY         ",
      "           100 MAIN ST         ",
      "           SPRINGFIELD     IL 62701",
      "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
  EXPECT_EQ(Paper(), expected);
  // No form feed after the last check.
  EXPECT_EQ(testing::ReadFile("CHECKS.TXT").find('\f'), std::string::npos);
}

TEST_F(CheckRun, PrintsThreeAndSevenItemsInTheirPlaces) {
  // Three items just fill the places beside the address, and seven fill the whole check. The
  // totals are 10.00 + 20.50 + 0.25 = 30.75 and 1 + 2 + ... + 7 = 28.00. The invoice is given on
  // the first OAK item alone and prints once.
  Month({Item("BLUE RIVER BOOKS", 12, 10.00, 2001, 2), Item("BLUE RIVER BOOKS", 12, 20.50, 2002, 2),
         Item("BLUE RIVER BOOKS", 12, 0.25, 0, 2),
         Item("OAK PRINTING", 5, 1.00, 3001, 3, "A-17"), Item("OAK PRINTING", 5, 2.00, 3002, 3),
         Item("OAK PRINTING", 5, 3.00, 3003, 3), Item("OAK PRINTING", 5, 4.00, 3004, 3),
         Item("OAK PRINTING", 5, 5.00, 3005, 3), Item("OAK PRINTING", 5, 6.00, 3006, 3),
         Item("OAK PRINTING", 5, 7.00, 3007, 3)});
  auto out = Run("N");
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  const std::vector<std::string> expected = {
      // Three items, no invoice, a ZIP code with its extension.
      "09-30-90   BLUE RIVER BOOKS            ATHLETICS ACTIV      1001   ******$30.75",
      "Thirty  DOLLARS and  75 CENTS",
      "                                     12-100-1000-100     10.00",
      "                                     12-100-1000-100     20.50",
      "           BLUE RIVER BOOKS          12-100-1000-100      0.25",
      "           PO BOX 7            ",
      "           SALEM           OR 97301-1234",
      "", "", "", "", "", "", "", "", "", "", "", "", "", "",
      // Seven items: the fourth to the seventh from the first column.
      "09-30-90   OAK PRINTING                GENERAL FUND         1002   ******$28.00",
      "Twenty Eight DOLLARS and  0 CENTS",
      "Vendor Invoice: A-17                 5-100-1000-100      1.00",
      "                                     5-100-1000-100      2.00",
      "           OAK PRINTING              5-100-1000-100      3.00",
      "           9 ELM ST            ",
      "           MADISON         WI 53703",
      "",
      " 5-100-1000-100      4.00",
      " 5-100-1000-100      5.00",
      " 5-100-1000-100      6.00",
      " 5-100-1000-100      7.00",
      "", "", "", "", "", "", "", "", ""};
  EXPECT_EQ(Paper(), expected);
}

TEST_F(CheckRun, WritesTheNumberAndStatusOfEveryItemAndFreesItsAddress) {
  // The two ACME items name different addresses, 1 and 3, yet share a check: payee and fund decide
  // the grouping, not the address.
  Month({Item("ACME SUPPLY", 5, 10, 1, 1), Item("OAK PRINTING", 5, 20, 2, 2),
         Item("ACME SUPPLY", 5, 30, 3, 3)});
  const std::string before = testing::ReadFile("ADRS.A");
  auto out = Run("N");
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  // The first unwritten item opens a check and draws in matching items from further down the file,
  // so the third item gets 1001 before the second gets 1002.
  EXPECT_EQ(Numbers(), (std::vector<double>{1001, 1002, 1001}));
  EXPECT_EQ(Statuses(), "222");
  // Every address record freed, each of its other bytes as it was.
  std::string after = testing::ReadFile("ADRS.A");
  ASSERT_EQ(after.size(), before.size());
  // A record is 47 bytes with its status in the last, at offset 46; for the third record that is
  // byte 2 * 47 + 46 = 140. Setting the status back to "A" lets one comparison of the whole file
  // prove that no other byte changed.
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_EQ(after[n * 47 + 46], 'D');
    after[n * 47 + 46] = 'A';
  }
  EXPECT_EQ(after, before);
  // The other fields of the items as they were.
  const ExpenditureRecord x = Items()[1];
  // The payee is read back at its full width of twenty places, twelve of text and eight blanks.
  EXPECT_EQ(x.payee(), "OAK PRINTING" + std::string(8, ' '));
  EXPECT_EQ(x.amount(), 20);
  EXPECT_EQ(x.addressRecord(), 2);
  EXPECT_EQ(x.glCreditAccount(), 620);
}

TEST_F(CheckRun, EightItemsOfOnePayeeAndFundMakeTwoChecks) {
  std::vector<ExpenditureRecord> items;
  // A check holds seven items, three beside the address and four below it. The eighth stays
  // unwritten when the first check is made and opens the next one under 1002.
  for (int k = 1; k <= 8; ++k) items.push_back(Item("ACME SUPPLY", 5, k, k, 1));
  Month(items);
  auto out = Run("N");
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(Numbers(), (std::vector<double>{1001, 1001, 1001, 1001, 1001, 1001, 1001, 1002}));
  EXPECT_EQ(PrintedNumbers(), (std::vector<std::string>{"  1001", "  1002"}));
}

TEST_F(CheckRun, AnotherFundOrAPayeeThatDiffersInABlankOrInCaseGoesOnItsOwnCheck) {
  Month({Item("ACME SUPPLY", 5, 1, 1, 1), Item("ACME SUPPLY", 12, 2, 2, 1),
         Item("ACME  SUPPLY", 5, 3, 3, 1), Item("Acme Supply", 5, 4, 4, 1),
         Item("ACME SUPPLY", 5, 5, 5, 1)});
  auto out = Run("N");
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  // Payees are compared character by character. The last item equals the first in payee and fund,
  // so it joins 1001 although three other groups stand between them.
  EXPECT_EQ(Numbers(), (std::vector<double>{1001, 1002, 1003, 1004, 1001}));
}

TEST_F(CheckRun, PassesOverWrittenItemsAndAMonthWithNoneUnwrittenPrintsNothing) {
  ExpenditureRecord written = Item("ACME SUPPLY", 5, 1, 1, 1);
  written.setCheckNumber(900);
  written.setCheckStatus("2");
  ExpenditureRecord payroll = Item("PAYROLL", 5, 1, 1, 0);
  // A number below zero counts as written just as 900 does; an item waiting for a check has 0.
  payroll.setCheckNumber(-1);
  payroll.setCheckStatus("2");
  Month({written, payroll});
  auto out = Run("N");
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(Paper(), std::vector<std::string>{});
  EXPECT_EQ(Numbers(), (std::vector<double>{900, -1}));
}

TEST_F(CheckRun, RefusingEveryItemOfAGroupUsesNoNumber) {
  Month({Item("ACME SUPPLY", 5, 1, 1, 1), Item("ACME SUPPLY", 5, 2, 2, 1),
         Item("OAK PRINTING", 5, 3, 3, 2)});
  // Both ACME items refused; the second, still unwritten, opens a group of its own when its
  // turn comes and is refused again; the OAK item is taken, written and its number confirmed.
  auto out = Run("Y", {"N", "N", "N", "Y", "Y", "Y"});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  // Refused groups leave the number unused, so 1001 is still there for the OAK item.
  EXPECT_EQ(Numbers(), (std::vector<double>{0, 0, 1001}));
  EXPECT_EQ(Statuses(), "112");
}

TEST_F(CheckRun, ADeclinedCheckOffersItsLaterItemsAgainAsAGroupOfTheirOwn) {
  Month({Item("ACME SUPPLY", 5, 1, 1, 1), Item("ACME SUPPLY", 5, 2, 2, 1),
         Item("ACME SUPPLY", 5, 3, 3, 1)});
  // r, s, t taken and the check declined; then s and t taken and written; then t is passed
  // over as written, and r, refused and before them, is not offered again.
  auto out = Run("Y", {"Y", "Y", "Y", "N", "Y", "Y", "Y", "Y"});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  // The declined check did not use up 1001 either: the second try, with the two later items,
  // prints under it.
  EXPECT_EQ(Numbers(), (std::vector<double>{0, 1001, 1001}));
  EXPECT_EQ(Statuses(), "122");
}

TEST_F(CheckRun, ACorrectedNumberCarriesOnToTheNextCheck) {
  Month({Item("ACME SUPPLY", 5, 1, 1, 1), Item("OAK PRINTING", 5, 2, 2, 2)});
  // The first check: number 1001 said to be wrong, 500 typed over it (the rest of the field
  // blanked) and confirmed; the second check takes 501.
  auto out = Run("Y", {"Y", "Y", "N", "5", "0", "0", platform::keys::CtrlE, platform::keys::Enter,
                       "Y", "Y", "Y", "Y"});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(Numbers(), (std::vector<double>{500, 501}));
  EXPECT_EQ(PrintedNumbers(), (std::vector<std::string>{"   500", "   501"}));
}

TEST_F(CheckRun, QEndsTheRunLeavingTheChecksPrintedBeforeWritten) {
  Month({Item("ACME SUPPLY", 5, 1, 1, 1), Item("OAK PRINTING", 5, 2, 2, 2)});
  // Three answers finish the first check, the fourth takes the OAK item, and Q comes at the
  // question whether to write it. The item was taken but not written, so it keeps number 0 and
  // status "1".
  auto out = Run("Y", {"Y", "Y", "Y", "Y", "Q"});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "JRREPORT");
  EXPECT_EQ(Numbers(), (std::vector<double>{1001, 0}));
  EXPECT_EQ(Statuses(), "21");
  EXPECT_EQ(PrintedNumbers(), std::vector<std::string>{"  1001"});
}

TEST_F(CheckRun, AMissingFundEndsTheRunAfterTheChecksBefore) {
  Month({Item("ACME SUPPLY", 5, 1, 1, 1), Item("OAK PRINTING", 7, 2, 4711, 2),
         Item("OAK PRINTING", 5, 3, 3, 3)});
  // The notice waits for Enter; by then the check before is printed and written.
  auto out = Run("N");
  // Running out of keys is the expected end here: it shows that the program is waiting at the
  // notice. The third item has a valid fund but stays at 0, because the run does not go on past
  // the missing one.
  ASSERT_EQ(out.kind, testing::Outcome::ScriptExhausted);
  EXPECT_NE(out.message.find(" ABORT - NO FUND FOUND FOR PO # 4711"), std::string::npos)
      << out.message;
  EXPECT_EQ(Numbers(), (std::vector<double>{1001, 0, 0}));
  EXPECT_EQ(PrintedNumbers(), std::vector<std::string>{"  1001"});
  // A fresh directory with its own books, so nothing the first run wrote is left. The first run
  // used up its keys, so the second script starts from an empty queue.
  testing::TempDir again;
  SetUp();
  Month({Item("OAK PRINTING", 7, 2, 4711, 2)});
  out = Run("N", {platform::keys::Enter});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "JRREPORT");
  EXPECT_EQ(Statuses(), "1");
}

TEST_F(CheckRun, AGroupOfAMillionOrMoreIsRefusedAndTheRunGoesOn) {
  Month({Item("ACME SUPPLY", 5, 600000, 1, 1), Item("ACME SUPPLY", 5, 400000, 2, 1),
         Item("OAK PRINTING", 5, 0, 3, 2)});
  // Both ACME items make a million: refused, no number used. The second, still unwritten,
  // then makes a check of its own.
  auto out = Run("N", {platform::keys::Enter});
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  // 600000 + 400000 reaches the limit exactly and is refused. The first item is not tried again on
  // its own, while the second, at 400000, is below the limit and takes 1001.
  EXPECT_EQ(Numbers(), (std::vector<double>{0, 1001, 1002}));
  EXPECT_EQ(Statuses(), "122");
  const auto paper = Paper();
  // Two checks of 21 lines; the second begins at index 21, with its amount in words on the line
  // after.
  ASSERT_EQ(paper.size(), 42u);
  EXPECT_EQ(paper[0].substr(58), "  1001   **$400000.00");
  // A total below a cent still prints, with ERROR for its words.
  EXPECT_EQ(paper[21].substr(58), "  1002   *******$0.00");
  EXPECT_EQ(paper[22], "ERROR");
}

TEST_F(CheckRun, AnItemWithoutAnAddressRecordPrintsABlankAddressAndWritesNone) {
  // Two ways to have no address: 0 names no record, and 9 is past the three in the file.
  Month({Item("ACME SUPPLY", 5, 1, 1, 0), Item("OAK PRINTING", 5, 2, 2, 9)});
  const std::string before = testing::ReadFile("ADRS.A");
  auto out = Run("N");
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(Statuses(), "22");
  // Equality of the whole file also shows that freeing record 9 did not lengthen it.
  EXPECT_EQ(testing::ReadFile("ADRS.A"), before);
  const auto paper = Paper();
  ASSERT_EQ(paper.size(), 42u);
  EXPECT_EQ(paper[5], std::string(11, ' ') + kBlank20);
  // City 15 places, then a blank, the state's two and another blank, then five for the ZIP code,
  // without the dash of a longer one.
  EXPECT_EQ(paper[6], std::string(11, ' ') + std::string(15, ' ') + "    " + std::string(5, ' '));
}

TEST_F(CheckRun, AFirstNumberBelowOneIsAskedAgain) {
  Month({Item("ACME SUPPLY", 5, 1, 1, 1)});
  // Typed out here because Run gives just one first number. Both 0 and -1 are turned down, 7 is
  // accepted, and "N" answers the recheck question.
  bench.keys.type("CHECKS.TXT").key(platform::keys::Enter).type("Y").key(platform::keys::Enter);
  bench.keys.type("0").key(platform::keys::Enter).type("-1").key(platform::keys::Enter);
  bench.keys.type("7").key(platform::keys::Enter).type("N");
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = HandOverCode::Checks;
  auto out = bench.run(RunJrprint, block);
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(Numbers(), std::vector<double>{7});
}

TEST_F(CheckRun, AnEmptyMonthSaysSoAndGoesBack) {
  Month({});
  // The month is found empty right after the file name, before the question whether to go on, so
  // no "Y" is scripted.
  bench.keys.type("CHECKS.TXT").key(platform::keys::Enter);
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = HandOverCode::Checks;
  // The test holds the program itself, so that its screen can still be read once the keys have run
  // out at the notice.
  auto p = bench.program(block);
  auto out = bench.run(*p, RunJrprint);
  ASSERT_EQ(out.kind, testing::Outcome::ScriptExhausted);
  EXPECT_EQ(p->screen.rowText(4).substr(0, 28), " NO EXPENDITURES THIS MONTH ");
  EXPECT_EQ(p->screen.rowText(6).substr(0, 26), " PRESS RETURN TO CONTINUE ");
  // The same run with one more Enter, which answers the notice and lets the program hand over.
  bench.keys.type("CHECKS.TXT").key(platform::keys::Enter).key(platform::keys::Enter);
  out = bench.run(RunJrprint, block);
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "JRREPORT");
}

TEST_F(CheckRun, NoAtTheFirstQuestionWritesNothing) {
  Month({Item("ACME SUPPLY", 5, 1, 1, 1)});
  // "N" ends the run before the date and the first number are asked, so no further keys are
  // needed.
  bench.keys.type("CHECKS.TXT").key(platform::keys::Enter).type("N");
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = HandOverCode::Checks;
  auto out = bench.run(RunJrprint, block);
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(Statuses(), "1");
  EXPECT_EQ(Paper(), std::vector<std::string>{});
}

// Both cases are settled by the hand-over code alone: no keys are scripted and no month, fund or
// address file is written.
TEST(JrprintStart, SubAccountGoesStraightBackAndAnUnknownCodeStopsWithError39) {
  testing::TempDir dir;
  testing::print::WriteSettings();
  {
    // The block gives each run a bench of its own; this one is gone before the next is made.
    testing::Bench bench;
    HandOverBlock block = testing::TestBlock();
    block.handOverCode = HandOverCode::SubAccount;
    auto out = bench.run(RunJrprint, block);
    EXPECT_EQ(out.kind, testing::Outcome::Started);
    EXPECT_EQ(out.next, "JRREPORT");
  }
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = "EXP";
  auto out = bench.run(RunJrprint, block);
  EXPECT_EQ(out.kind, testing::Outcome::Stopped);
  EXPECT_NE(out.message.find("39"), std::string::npos) << out.message;
}

}  // namespace
}  // namespace lumen
