// A purchase order's whole life on a real terminal, on the sample books: from the master menu
// into the input menu, the order entered, paid in part, the rest paid, and the books looked at
// afterwards as a bookkeeper would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "handover/records.h"
#include "records/journal.h"
#include "tests/support/road.h"

namespace {

namespace fs = std::filesystem;
using lumen::testing::ReadAll;
using EntryOnATerminal = lumen::testing::SampleBooksOnATerminal;

// The debit prompt with the ledger account offered for an expenditure.
constexpr const char* kDebitPrompt = " Enter the account to debit  (Default: 802 Expenditures";

TEST_F(EntryOnATerminal, APurchaseOrderEnteredPaidInPartAndPaidUp) {
  lumen::testing::TmuxSession& tmux = terminal();
  ASSERT_TRUE(openInputMenu());

  // The order: art paper from vendor 1.
  ASSERT_TRUE(enterOrder("1005", "ART PAPER", "500"));

  // Two hundred of it now.
  tmux.type("B");
  ASSERT_TRUE(orderToPay("1005"));
  ASSERT_TRUE(tmux.waitFor(" ACME SCHOOL SUPPLY")) << tmux.dump();
  ASSERT_TRUE(tmux.waitFor(" ENCUMBERED AMOUNT        500.00")) << tmux.dump();
  ASSERT_TRUE(tmux.waitFor(" IS THIS A PARTIAL PAYMENT (Y/N)  ?")) << tmux.dump();
  tmux.type("Y");
  // The open amount is offered in the field (its bracket stands in column 24).
  ASSERT_TRUE(tmux.waitFor(" PARTIAL PAYMENT       [500.00     ]")) << tmux.dump();
  tmux.sendKeys({"C-d"});
  enter("200");
  // The vendor's address is taken from the vendor file; the ledger accounts are asked.
  ASSERT_TRUE(postPayment("INV-0917", kDebitPrompt,
                          " Enter the account to credit (Default: 620 Warrants Payable"));
  ASSERT_TRUE(tmux.waitForRow(2, " ENCUMBRANCE PAID    ( PURCHASE ORDER #     1005 )"))
      << tmux.dump();
  ASSERT_TRUE(tmux.waitForRow(4, " ANY MORE (Y/N)  ?")) << tmux.dump();

  // The rest, in full: the open amount is offered.
  tmux.type("Y");
  ASSERT_TRUE(orderToPay("1005"));
  ASSERT_TRUE(tmux.waitFor(" ENCUMBERED AMOUNT        300.00")) << tmux.dump();
  tmux.type("N");
  ASSERT_TRUE(tmux.waitFor(" THE ACTUAL AMOUNT IS  [300.00     ]")) << tmux.dump();
  enter("");
  ASSERT_TRUE(postPayment("INV-0930", kDebitPrompt));
  ASSERT_TRUE(tmux.waitForRow(2, " ENCUMBRANCE PAID    ( PURCHASE ORDER #     1005 )"))
      << tmux.dump();
  tmux.type("N");

  ASSERT_TRUE(tmux.waitForRow(2, "INPUT OPTIONS   GENERAL FUND")) << tmux.dump();
  int status = -1;
  ASSERT_TRUE(leaveToShell(&status));
  EXPECT_EQ(status, 0);

  const fs::path year = lumen::testing::FindFile(books(), "ENCUMB.A").parent_path();
  ASSERT_FALSE(year.empty());

  // The order took the slot of the order paid before it, and is closed now with what was
  // left open when it was paid up.
  auto orders = ReadAll<lumen::EncumbranceRecord>(year / "ENCUMB.A");
  ASSERT_EQ(orders.size(), 5u);
  const lumen::EncumbranceRecord& order = orders[1];
  EXPECT_EQ(order.accountCode(), (lumen::ExpenditureAccountCode{10, 110, 1100, 610}));
  EXPECT_EQ(order.payee(), "ACME SCHOOL SUPPLY  ");
  EXPECT_EQ(order.purpose(), "ART PAPER           ");
  EXPECT_EQ(order.poNumber(), lumen::ClosedPoNumber);
  EXPECT_EQ(order.status(), "D");
  EXPECT_EQ(order.amount(), 300);

  // Two checks to write, each with the vendor's address.
  auto checks = ReadAll<lumen::ExpenditureRecord>(year / "SEP.EXA");
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0].amount(), 200);
  EXPECT_EQ(checks[1].amount(), 300);
  EXPECT_EQ(checks[0].vendorInvoice(), "INV-0917  ");
  EXPECT_EQ(checks[1].vendorInvoice(), "INV-0930  ");
  auto addresses = ReadAll<lumen::CheckAddressRecord>(year / "ADRS.A");
  ASSERT_EQ(addresses.size(), 2u);
  for (std::size_t i = 0; i < checks.size(); ++i) {
    SCOPED_TRACE(i);
    const lumen::ExpenditureRecord& x = checks[i];
    EXPECT_EQ(x.accountCode(), order.accountCode());
    EXPECT_EQ(x.payee(), "ACME SCHOOL SUPPLY  ");
    EXPECT_EQ(x.purpose(), "ART PAPER           ");
    EXPECT_EQ(x.poNumber(), 1005);
    EXPECT_EQ(x.checkNumber(), lumen::UnwrittenCheckNumber);
    EXPECT_EQ(x.checkStatus(), "1");
    EXPECT_EQ(x.glDebitAccount(), 802);
    EXPECT_EQ(x.glCreditAccount(), 620);
    EXPECT_EQ(x.addressRecord(), static_cast<std::int16_t>(i + 1));
    EXPECT_EQ(addresses[i].street(), "1200 COMMERCE DR    ");
    EXPECT_EQ(addresses[i].city(), "SPRINGFIELD    ");
    EXPECT_EQ(addresses[i].zip(), "627011234");
    EXPECT_EQ(addresses[i].status(), "A");
  }

  // The payments changed September: its totals wait for the next Total Month Up.
  EXPECT_EQ(lumen::testing::ReadFirst<lumen::PassInfoRecord>(year / "PASSINFO.A").monthTotalsFlag(3),
            lumen::MonthChanged);
}

}  // namespace
