// Purchase orders corrected on a real terminal, on the sample books: an order entered, its
// purpose and amount changed, another order removed, and the encumbrance file looked at
// afterwards as a bookkeeper would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/journal.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::test::ReadAll;
using ChangesOnATerminal = lumen::test::SampleBooksOnATerminal;

TEST_F(ChangesOnATerminal, AnOrderEnteredThenCorrectedAndAnotherRemoved) {
  lumen::test::TmuxSession& tmux = terminal();
  ASSERT_TRUE(openInputMenu());
  const fs::path year = lumen::test::FindFile(books(), "ENCUMB.A").parent_path();
  ASSERT_FALSE(year.empty());
  const auto before = ReadAll<lumen::EncumbranceRecord>(year / "ENCUMB.A");

  // The order: art paper from vendor 1.
  ASSERT_TRUE(enterOrder("1005", "ART PAPER", "500"));

  // Its purpose and amount corrected.
  tmux.type("H");
  ASSERT_TRUE(tmux.waitForRow(2, " CHANGE AN ENCUMBRANCE")) << tmux.dump();
  enter("1005");
  ASSERT_TRUE(tmux.waitForRow(5, "  2.  Purpose                 ART PAPER")) << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(6, "  3.  Amount                     500.00")) << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(21, " WHICH NUMBER TO CHANGE (0=Okay)  [0]")) << tmux.dump();
  enter("2");
  tmux.sendKeys({"C-d"});
  enter("ART AND CRAFT PAPER");
  ASSERT_TRUE(tmux.waitForRow(21, " WHICH NUMBER TO CHANGE (0=Okay)  [0]")) << tmux.dump();
  enter("3");
  ASSERT_TRUE(tmux.waitForRow(18, "     ENTER THE NEW AMOUNT   [500")) << tmux.dump();
  tmux.sendKeys({"C-d"});
  enter("525.75");
  ASSERT_TRUE(tmux.waitForRow(6, "  3.  Amount                     525.75")) << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(5, "  2.  Purpose                 ART AND CRAFT PAPER"))
      << tmux.dump();
  enter("0");
  ASSERT_TRUE(tmux.waitFor(" ANY MORE (Y/N)  ?")) << tmux.dump();
  tmux.type("N");
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();

  // Another order removed.
  tmux.type("J");
  ASSERT_TRUE(tmux.waitForRow(2, " REMOVE AN ENCUMBRANCE")) << tmux.dump();
  enter("1001");
  ASSERT_TRUE(tmux.waitFor(" IS THIS THE ONE TO DROP (Y/N)  ?")) << tmux.dump();
  tmux.type("Y");
  ASSERT_TRUE(tmux.waitFor(" ENCUMBRANCE REMOVED")) << tmux.dump();
  enter("");
  ASSERT_TRUE(tmux.waitFor(" TRY ANOTHER (Y/N)  ?")) << tmux.dump();
  tmux.type("N");
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();

  int status = -1;
  ASSERT_TRUE(leaveToShell(&status));
  EXPECT_EQ(status, 0);

  // The file keeps its records in their places: the new order corrected where it was entered,
  // the removed one closed, every other byte as it was.
  const auto after = ReadAll<lumen::EncumbranceRecord>(year / "ENCUMB.A");
  ASSERT_GE(after.size(), before.size());
  int entered = 0, removed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    const lumen::EncumbranceRecord& e = after[i];
    if (e.poNumber() == 1005) {
      ++entered;
      EXPECT_EQ(e.purpose(), "ART AND CRAFT PAPER ");
      EXPECT_EQ(e.amount(), 525.75);
      EXPECT_EQ(e.payee(), "ACME SCHOOL SUPPLY  ");
      EXPECT_EQ(e.accountCode(), (lumen::ExpenditureAccountCode{10, 110, 1100, 610}));
      EXPECT_EQ(e.status(), "A");
    } else if (i < before.size() && before[i].poNumber() == 1001) {
      ++removed;
      EXPECT_EQ(e.poNumber(), lumen::ClosedPoNumber);
      EXPECT_EQ(e.status(), "D");
      EXPECT_EQ(e.payee(), before[i].payee());
      EXPECT_EQ(e.amount(), before[i].amount());
    } else {
      ASSERT_LT(i, before.size());
      EXPECT_EQ(e.bytes, before[i].bytes);
    }
  }
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(removed, 1);
}

}  // namespace
