#pragma once
// The road the end-to-end tests share on a real terminal: the sample books made in a temporary
// folder, the master menu HEADING started on them under tmux, the Budget Journal opened with
// September as its month, a purchase order paid from the input menu, the way back out to the
// shell, and the books' records read back afterwards. Each step waits for the screen it leads
// to and says, when that screen does not come, what the terminal showed instead.
//
//   using PaymentOnATerminal = lumen::testing::SampleBooksOnATerminal;
//   TEST_F(PaymentOnATerminal, ...) {
//     ASSERT_TRUE(openInputMenu());
//     ASSERT_TRUE(payInFull("1001", "INV-1001"));
//     int status = -1;
//     ASSERT_TRUE(leaveToShell(&status));
//   }
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/recordfile.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"
#include "tests/support/tmux.h"

namespace lumen::testing {

class SampleBooksOnATerminal : public ::testing::Test {
 protected:
  // Skips without tmux; makes the sample books and starts HEADING on them.
  void SetUp() override;

  // The folder of the sample books.
  const std::string& books() const { return books_; }
  // The terminal HEADING runs in.
  TmuxSession& terminal() { return *tmux_; }

  // A value typed into the field at the cursor, then Enter.
  void enter(const std::string& text);

  // From the master menu: the Budget Journal, its month changed to September, and its input
  // menu.
  ::testing::AssertionResult openInputMenu();
  // From the input menu: a purchase order of vendor 1 for the account 10-110-1100-610, dated
  // as offered, and back to the input menu.
  ::testing::AssertionResult enterOrder(const std::string& order, const std::string& purpose,
                                        const std::string& amount);
  // The order asked for by its number, once " PAY AN ENCUMBRANCE" stands on the screen (after
  // the input menu's "B", or "Y" to "ANY MORE").
  ::testing::AssertionResult orderToPay(const std::string& order);
  // The payment's last steps once its amount is given: the vendor's invoice, the payment
  // confirmed, and the ledger accounts left at what is offered. The debit prompt is waited
  // for, and the credit prompt when one is given.
  ::testing::AssertionResult postPayment(const std::string& invoice,
                                         const std::string& debitPrompt = " Enter the account to debit",
                                         const std::string& creditPrompt = "");
  // From the input menu: an order paid in full, what is open taken as it is offered, and back
  // to the input menu.
  ::testing::AssertionResult payInFull(const std::string& order, const std::string& invoice);
  // From the input menu: the output menu.
  ::testing::AssertionResult openOutputMenu();
  // Once a report asks for its disk file: the file named, and the report printed until the
  // output menu is back.
  ::testing::AssertionResult printToDiskFile(const std::string& file);
  // From the output menu: the outstanding checks through a fiscal month (1 to 12), printed to
  // the disk file in check-number order or as gathered, and back to the output menu.
  ::testing::AssertionResult printOutstandingChecks(const std::string& month, const std::string& file,
                                                    bool sorted);
  // From the output menu: the vendors in alphabetic order on the screen, standing there until
  // Enter is pressed.
  ::testing::AssertionResult showVendorsAlphabetically();
  // From the master menu: the payroll initialization menu.
  ::testing::AssertionResult openPayrollMenu();
  // From the input or the output menu back to the journal menu (without a second month
  // change), the master menu, and out to the shell; the exit status of HEADING goes to *status.
  ::testing::AssertionResult leaveToShell(int* status);
  // From the input or the output menu back to the journal menu and the master menu, then the
  // General Ledger with its month changed to September, and its menu.
  ::testing::AssertionResult openLedgerMenu();
  // From the ledger menu: the ledger's transactions, the report's disk file named as it
  // starts, and its menu.
  ::testing::AssertionResult openLedgerTransactions(const std::string& file);
  // From the ledger's transactions: the month's journal activity taken in ("Get
  // transactions"), once its lines stand in the transfer file of the books, and back to the
  // ledger menu.
  ::testing::AssertionResult transferJournalActivity();
  // From the ledger menu: the trial balances, their disk file named as they start (typed over
  // the last disk file the dialog offers), every fund printed, and back to the ledger menu.
  ::testing::AssertionResult printTrialBalances(const std::string& file);
  // From the ledger menu: the month's totals posted, the question answered yes, and back to
  // the ledger menu.
  ::testing::AssertionResult postMonthTotals();
  // From the ledger's transactions back to the ledger menu, the master menu, and out to the
  // shell; the exit status of HEADING goes to *status.
  ::testing::AssertionResult leaveLedgerToShell(int* status);
  // From the ledger menu to the master menu and out to the shell; the exit status of HEADING
  // goes to *status.
  ::testing::AssertionResult leaveLedgerMenuToShell(int* status);

 private:
  // The screen when a step did not lead where it should.
  ::testing::AssertionResult step(::testing::AssertionResult result);

  // The folder lives longer than the terminal whose program works in it.
  std::unique_ptr<lumen::testing::TempDir> dir_;
  std::string books_;
  std::unique_ptr<TmuxSession> tmux_;
};

// The first file of the name below the folder (empty when there is none).
std::filesystem::path FindFile(const std::filesystem::path& folder, const std::string& name);

// The lines of a report file, split at their line ends; a form feed stays at the start of the
// line after it.
std::vector<std::string> ReportFileLines(const std::filesystem::path& file);

}  // namespace lumen::testing

namespace lumen {
// The older spelling of the test namespace, for end-to-end tests written before it was one.
namespace test = testing;
}  // namespace lumen
