// JRENTER, the input menu: each item's input option, month flag and program, the rights gate,
// and the purchase-order item shown only with a form.
#include <gtest/gtest.h>

#include <filesystem>

#include "handover/records.h"
#include "programs/JRENTER/jrenter.h"
#include "tests/menus/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;
using testing::ScreenText;
using testing::Shows;

// Outside the options 1 to 14 that the items write, so a field still holding 77 shows that the
// item left it alone.
constexpr std::int16_t kEarlierOption = 77;

class Jrenter : public ::testing::Test {
 protected:
  // The earlier option goes into the record on disk, not into the block, because the menu's effect
  // on it is read back from PASSINFO.A.
  void SetUp() override {
    PassInfoRecord settings = testing::SetUpSettings();  // working month 3, all totalled
    settings.setInputOption(kEarlierOption);
    testing::WriteSettingsRecord(settings);
    block.handOverCode = "JRHOME";
  }

  // The form needs some content: the menu's own probe leaves an empty PO-FORM.A behind, and an
  // empty one counts as no form.
  void ShowForm() { testing::WriteFile("PO-FORM.A", "FORM"); }

  Outcome Run(const std::string& keys) {
    bench.keys.type(keys);
    program = bench.program(block);
    return bench.run(*program, RunJrenter);
  }

  // First in the list so that it is destroyed last, after the program and the bench that use files
  // in it.
  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  std::unique_ptr<Program> program;
};

// One row for each menu item: what it leaves in the settings record, the program it starts and the
// hand-over code that program receives.
struct ItemCase {
  char letter;
  std::int16_t option;  // the input option written, or the earlier one left alone
  bool marksMonth;
  const char* next;
  const char* code;
};

// The order matters: the rights test picks the free items by index, 14 to 17 for "O" to "R" and 19
// for "Z". A row put in before them shifts those numbers.
const ItemCase kCases[] = {
    {'A', 1, false, "JRADD", "JRHOME"},     {'B', 2, true, "JRADD", "JRHOME"},
    {'C', 3, true, "JRADD", "JRHOME"},      {'D', 4, true, "JRADD", "JRHOME"},
    {'E', 5, false, "JRADD", "JRHOME"},     {'F', 6, false, "JRADD", "JRHOME"},
    {'G', kEarlierOption, false, "JRSHIFT", "JRENTER"},
    {'H', 7, false, "JREDIT", "JRHOME"},    {'I', 8, true, "JREDIT", "JRHOME"},
    {'J', 9, false, "JREDIT", "JRHOME"},    {'K', 10, true, "JREDIT", "JRHOME"},
    {'L', 11, false, "JREDIT", "JRHOME"},   {'M', 12, false, "JREDIT", "JRHOME"},
    {'N', 13, false, "JRTALLY", "JRHOME"},  {'O', 14, false, "JRTALLY", "JRHOME"},
    {'P', kEarlierOption, false, "JRREPORT", "JRHOME"},
    {'Q', kEarlierOption, false, "JRPREP", "JRHOME"},
    {'R', kEarlierOption, false, "JRORDER", "JRHOME"},
    {'S', kEarlierOption, false, "PURCHASE", "JRENTER"},
    {'Z', kEarlierOption, false, "JRHOME", "JRHOME"},
};

TEST_F(Jrenter, EachItemWritesItsOptionAndStartsItsProgram) {
  ShowForm();
  const std::string before = testing::ReadFile("PASSINFO.A");
  for (const ItemCase& item : kCases) {
    // Each item starts from the same record; otherwise the option and the flag written by one item
    // would still be there for the next.
    testing::WriteFile("PASSINFO.A", before);
    Outcome out = Run(std::string(1, item.letter));
    ASSERT_EQ(out.kind, Outcome::Started) << item.letter << "\n" << out.message;
    EXPECT_EQ(out.next, item.next) << item.letter;
    EXPECT_EQ(out.block.handOverCode, item.code) << item.letter;
    const std::string after = testing::ReadFile("PASSINFO.A");
    ASSERT_EQ(after.size(), 121u);
    PassInfoRecord settings = testing::ReadSettingsRecord();
    EXPECT_EQ(settings.inputOption(), item.option) << item.letter;
    // The working month is 3, so a marked month shows as a "1" in the third of the twelve flags
    // and the others stay "0".
    EXPECT_EQ(settings.monthTotalsFlags(), item.marksMonth ? "001000000000" : "000000000000")
        << item.letter;
    // Only the 67-byte view is written: the ledger accounts behind it stay as they were.
    EXPECT_EQ(after.substr(67), before.substr(67)) << item.letter;
    // The option and the flags lie between byte 37 and byte 66 and are checked by field above; the
    // bytes before them must not change.
    EXPECT_EQ(after.substr(0, 37), before.substr(0, 37)) << item.letter;
  }
}

// Month n marks flag n, and month 0 has none. The item still writes its option 2 and starts its
// program; only the marking is left out.
TEST_F(Jrenter, AMonthOutsideTheYearMarksNoFlag) {
  PassInfoRecord settings = testing::SetUpSettings();
  settings.setFiscalMonth(0);
  testing::WriteSettingsRecord(settings);
  Outcome out = Run("B");
  EXPECT_EQ(out.next, "JRADD");
  EXPECT_EQ(testing::ReadSettingsRecord().inputOption(), 2);
  EXPECT_EQ(testing::ReadSettingsRecord().monthTotalsFlags(), "000000000000");
}

// The fifth character of the rights decides. Both "N" and "O" lead to JRTALLY, yet only "N" is
// behind the gate, so the right goes with the item and not with the program.
TEST_F(Jrenter, WithoutRightFiveTheEntryAndChangeItemsAreDenied) {
  ShowForm();
  block.userRights = "YYYYN";
  const std::string before = testing::ReadFile("PASSINFO.A");
  for (char letter : std::string("ABCDEFGHIJKLMNS")) {
    // The letter, a key for the notice, then the end item.
    Outcome out = Run(std::string(1, letter) + " Z");
    ASSERT_EQ(out.kind, Outcome::Started) << letter;
    EXPECT_EQ(out.next, "JRHOME") << letter;
    EXPECT_EQ(out.block.handOverCode, "JRHOME") << letter;
  }
  // Compared before the free items run, because "O" among them writes its option 14 into the
  // record.
  EXPECT_EQ(testing::ReadFile("PASSINFO.A"), before);
  for (const ItemCase& free : {kCases[14], kCases[15], kCases[16], kCases[17], kCases[19]}) {
    EXPECT_EQ(Run(std::string(1, free.letter)).next, free.next) << free.letter;
  }
}

// An empty rights string has no fifth character and counts as a refusal. The script ends at the
// notice, so the screen is seen while it is still up.
TEST_F(Jrenter, TheNoticeStandsOnTheBlankScreen) {
  block.userRights = "";
  Run("A");
  EXPECT_TRUE(Shows(*program, 10, 30, " ACCESS DENIED! "));
  EXPECT_EQ(ScreenText(*program, 5, 8, 15), std::string(15, ' '));  // no menu behind it
}

// The other four rights are refused here, which shows that none of them is asked for.
TEST_F(Jrenter, RightFiveAloneIsEnough) {
  block.userRights = "NNNNY";
  EXPECT_EQ(Run("A").next, "JRADD");
}

TEST_F(Jrenter, WithoutAFormThePurchaseOrderItemIsLeftOut) {
  Outcome out = Run("");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_TRUE(std::filesystem::exists("PO-FORM.A"));  // the probe created it empty
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 26, "INPUT OPTIONS   CENTRAL SCHOOL DISTRICT"));
  EXPECT_TRUE(Shows(p, 16, 48, "R - Go to the Sort menu"));
  // Columns 47 to 80 of the row where the item would stand, so that no part of its text is left
  // over.
  EXPECT_EQ(ScreenText(p, 17, 47, 34), std::string(34, ' '));
  EXPECT_TRUE(Shows(p, 19, 29, "Z - End Inputs Option"));
  // "S" is now the last item's own letter, which only "Z" chooses.
  out = Run("SZ");
  EXPECT_EQ(out.next, "JRHOME");
  EXPECT_TRUE(bench.keys.exhausted());
}

// The end item stays on row 19 with or without the form; only row 17 differs.
TEST_F(Jrenter, WithAFormThePurchaseOrderItemIsShown) {
  ShowForm();
  Run("");
  EXPECT_TRUE(Shows(*program, 17, 48, "S - Go to the Purchase Order menu"));
  EXPECT_TRUE(Shows(*program, 19, 29, "Z - End Inputs Option"));
}

}  // namespace
}  // namespace lumen
