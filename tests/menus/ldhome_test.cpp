// LDHOME, the ledger menu: the month change in its ledger form, the rights gate of the two
// items that change the ledger, and the items.
#include <gtest/gtest.h>

#include "console/console.h"
#include "programs/LDHOME/ldhome.h"
#include "tests/menus/books.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using testing::Outcome;
using testing::Shows;
namespace k = platform::keys;

class Ldhome : public ::testing::Test {
 protected:
  // The data set stands at November, month 5, while the user's record has no month chosen, so a 5
  // on offer can only come from the settings record.
  void SetUp() override {
    PassInfoRecord settings = testing::SetUpSettings();
    settings.setMonthCode("NOV");
    settings.setFiscalMonth(5);
    testing::WriteSettingsRecord(settings);
    testing::WriteUser(1, UserRecord());
    block.handOverCode = "LDHOME";  // back from a ledger program
  }

  // The fixture's block goes into the program and the changed one comes back in the Outcome, so
  // several runs in one test start from the same block.
  Outcome Run(const std::string& keys) {
    bench.keys.type(keys);
    program = bench.program(block);
    return bench.run(*program, RunLdhome);
  }

  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();  // fiscal year starting in July
  std::unique_ptr<Program> program;
};

// JRHOME shows the user's month in its heading; the ledger works from the data set's. The script
// is empty, so the run stops at the prompt with the offered 5 still in the field.
TEST_F(Ldhome, FromTheMasterMenuTheMonthChangeOffersTheDataSetsMonth) {
  block.handOverCode = "HEADING";
  block.userFiscalMonth = 9;  // the user's own month is not the one offered
  Run("");
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 1, " MONTH CHANGE OPTION  -  GENERAL LEDGER "));
  EXPECT_TRUE(Shows(p, 8, 1, "    5  NOVEMBER"));
  EXPECT_TRUE(Shows(p, 17, 2, " ENTER NUMBER OF MONTH  [5 "));
}

TEST_F(Ldhome, TheChosenMonthGoesIntoAllThreePlacesAndTheMenuFollows) {
  block.handOverCode = "HEADING";
  const std::string before = testing::ReadFile("PASSINFO.A");
  Outcome out = Run("12\r");
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);  // waiting in the menu
  std::string expected = before;
  // The month fills bytes 39 to 43: "JUN", then 12 as 0c 00, low byte first. Comparing the whole
  // file shows that the change touches nothing else in the settings record.
  expected.replace(39, 5, std::string("JUN\x0c\x00", 5));
  EXPECT_EQ(testing::ReadFile("PASSINFO.A"), expected);
  EXPECT_EQ(testing::ReadUser(1).monthCode(), "JUN");
  EXPECT_EQ(testing::ReadUser(1).fiscalMonth(), 12);
  EXPECT_EQ(out.block.headerMonth, "JUN");
  EXPECT_EQ(out.block.userMonthCode, "JUN");
  EXPECT_EQ(out.block.userFiscalMonth, 12);
  EXPECT_EQ(out.block.handOverCode, "LDHOME");
  const Program& p = *program;
  EXPECT_TRUE(Shows(p, 2, 24, "GENERAL LEDGER OPTIONS   CENTRAL SCHOOL DISTRICT"));
  EXPECT_TRUE(Shows(p, 2, 77, "JUN"));
  EXPECT_TRUE(Shows(p, 17, 26, "Z - Return to Master Menu"));
}

// The months run from 1, so 0 is refused like a number that is too high. The prompt comes back
// with the refused 0 in the field, and the record keeps month 5.
TEST_F(Ldhome, AMonthOfZeroIsRefused) {
  block.handOverCode = "HEADING";
  Run("0\r");
  EXPECT_TRUE(Shows(*program, 19, 1, " INVALID ENTRY.  TRY AGAIN... "));
  EXPECT_TRUE(Shows(*program, 17, 26, "[0 "));
  EXPECT_EQ(testing::ReadSettingsRecord().fiscalMonth(), 5);
}

TEST_F(Ldhome, ChangeMonthsFromTheMenu) {
  // "I" opens the month change, 7 replaces the offered 5, and Enter takes it. Month 7 from July is
  // January.
  Outcome out = Run("I7\r");  // offered: the data set's month, 5
  ASSERT_EQ(out.kind, Outcome::ScriptExhausted);
  EXPECT_EQ(testing::ReadSettingsRecord().monthCode(), "JAN");
  EXPECT_EQ(out.block.headerMonth, "JAN");
  EXPECT_TRUE(Shows(*program, 12, 26, "I - Change months"));
}

struct ItemCase {
  const char* keys;
  const char* next;
  const char* code;
};

// The second character of the rights decides for "A" and "H". There the blank dismisses the notice
// and "Z" then ends the menu; the other items go straight to their programs. "K" starts nothing,
// so "Z" is read after it.
TEST_F(Ldhome, WithoutRightTwoEntryAndPostingAreDenied) {
  block.userRights = "YNYYY";
  const ItemCase items[] = {
      {"A Z", "HEADING", "LDHOME"},  {"H Z", "HEADING", "LDHOME"},  {"B", "LDREVIEW", "LDHOME"},
      {"C", "LDPROOF", "LDHOME"},    {"D", "LDSTATE", "LDHOME"},    {"E", "LDHOLD", "LDHOME"},
      {"F", "LDCASH", "LDHOME"},     {"G", "LDCHART", "LDHOME"},    {"KZ", "HEADING", "LDHOME"},
  };
  // Neither "HEADING", which would open the month change first, nor a code the menu writes itself,
  // so finding it again shows that the item passed it on.
  block.handOverCode = "OTHER";
  for (const ItemCase& item : items) {
    Outcome out = Run(item.keys);
    ASSERT_EQ(out.kind, Outcome::Started) << item.keys << "\n" << out.message;
    EXPECT_EQ(out.next, item.next) << item.keys;
    EXPECT_EQ(out.block.handOverCode, "OTHER") << item.keys;
    EXPECT_TRUE(bench.keys.exhausted()) << item.keys;
  }
  // The backup item is the exception: it puts "LDHOME" in place of the code that came in.
  Outcome out = Run("J");
  EXPECT_EQ(out.next, "BACKUPS");
  EXPECT_EQ(out.block.handOverCode, "LDHOME");
}

// Two characters are enough, since nothing after the second is asked for. The lower-case "h" is
// taken like "H".
TEST_F(Ldhome, RightTwoOpensEntryAndPosting) {
  block.userRights = "NY";
  EXPECT_EQ(Run("A").next, "LDENTRY");
  EXPECT_EQ(Run("h").next, "LDCLOSE");
}

}  // namespace
}  // namespace lumen
