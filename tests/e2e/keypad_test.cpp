// The numeric keypad on a real terminal, on the sample books: the working month, the menu
// choices and a payment's amount typed on the keypad as a bookkeeper types them all day, and
// the values found on the screen and in the books afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "handover/records.h"
#include "records/journal.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::testing::ReadAll;
using lumen::testing::ReadFirst;
using KeypadOnATerminal = lumen::testing::SampleBooksOnATerminal;

TEST_F(KeypadOnATerminal, AMonthAMenuChoiceAndAnAmountTypedOnTheKeypad) {
  lumen::testing::TmuxSession& tmux = terminal();
  ASSERT_TRUE(tmux.waitFor("MASTER MENU")) << tmux.dump();
  tmux.type("A");
  ASSERT_TRUE(tmux.waitForRow(2, " MONTH CHANGE OPTION  -  BUDGET JOURNAL")) << tmux.dump();
  tmux.sendKeys({"KP3", "KPEnter"});  // September
  ASSERT_TRUE(tmux.waitForRow(5, "CURRENT MONTH:  SEPTEMBER")) << tmux.dump();

  // The keypad's 2 moves the bar down (as the arrow on it does), and its Enter chooses.
  tmux.sendKeys({"KP2", "KPEnter"});
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  tmux.sendKeys({"KP2", "KPEnter"});  // B, Pay Encumbrance
  ASSERT_TRUE(tmux.waitForRow(2, " PAY AN ENCUMBRANCE")) << tmux.dump();
  tmux.sendKeys({"KP1", "KP0", "KP0", "KP1", "KPEnter"});
  ASSERT_TRUE(tmux.waitFor(" ENCUMBERED AMOUNT      1,250.00")) << tmux.dump();
  ASSERT_TRUE(tmux.waitFor(" IS THIS A PARTIAL PAYMENT (Y/N)  ?")) << tmux.dump();
  tmux.type("Y");
  ASSERT_TRUE(tmux.waitFor(" PARTIAL PAYMENT       [1250.00    ]")) << tmux.dump();
  tmux.sendKeys({"C-d", "KP1", "KP2", "KP.", "KP5", "KPEnter"});
  ASSERT_TRUE(tmux.waitFor(" PARTIAL PAYMENT        12.50")) << tmux.dump();
  ASSERT_TRUE(postPayment("INV-7", " Enter the account to debit  (Default: 802 Expenditures",
                          " Enter the account to credit (Default: 620 Warrants Payable"));
  ASSERT_TRUE(tmux.waitFor(" ANY MORE (Y/N)  ?")) << tmux.dump();
  tmux.type("N");
  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  int status = -1;
  ASSERT_TRUE(leaveToShell(&status));
  EXPECT_EQ(status, 0);

  const fs::path year = lumen::testing::FindFile(books(), "PASSINFO.A").parent_path();
  ASSERT_FALSE(year.empty());
  EXPECT_EQ(ReadFirst<lumen::PassInfoRecord>(year / "PASSINFO.A").monthCode(), "SEP");
  auto checks = ReadAll<lumen::ExpenditureRecord>(year / "SEP.EXA");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].poNumber(), 1001);
  EXPECT_EQ(checks[0].amount(), 12.5);
  EXPECT_EQ(checks[0].vendorInvoice(), "INV-7     ");
}

}  // namespace
