/*
 * Drives the programs on a tmux terminal by typing keys and waiting for the text they should bring
 * up. SetUp makes the sample books and starts HEADING; the other methods are legs of a route
 * through its menus, and each expects the terminal to stand where the leg before it ended. Waits
 * between the keys let a key land on the screen it is meant for. A wait that fails ends its leg at
 * once and returns the failure to the test. The free functions at the end find and read the files
 * a run leaves behind.
 */
#include "tests/support/road.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace lumen::testing {

void SampleBooksOnATerminal::SetUp() {
  // GTEST_SKIP returns from SetUp, and the test body does not run then, so the unset tmux_ is not
  // used by a step.
  if (!TmuxAvailable()) GTEST_SKIP() << kNoTmux;
  dir_ = std::make_unique<lumen::testing::TempDir>();
  books_ = (dir_->path() / "sample").string();
  // The single quotes keep a folder name with spaces as one argument for the shell.
  const std::string make = std::string(LUMEN_BIN_DIR) + "lumen-sample '" + books_ + "' >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  // The books must exist before this start, because the environment points HEADING at the
  // configuration inside them.
  tmux_ = std::make_unique<TmuxSession>(std::vector<std::string>{LUMEN_BIN_DIR "HEADING"},
                                        TmuxOptions{.env = {{"LUMEN_CONFIG", books_ + "/lumen.toml"}}});
}

void SampleBooksOnATerminal::enter(const std::string& text) {
  // Empty text sends Enter alone, which is how the steps below accept a value the screen already
  // offers.
  if (!text.empty()) tmux_->type(text);
  tmux_->sendKeys({"Enter"});
}

::testing::AssertionResult SampleBooksOnATerminal::step(::testing::AssertionResult result) {
  // A success passes through unchanged; a failure gets the current screen added, so the message
  // shows where the route stopped.
  if (!result) result << "\n" << tmux_->dump();
  return result;
}

::testing::AssertionResult SampleBooksOnATerminal::openInputMenu() {
  TmuxSession& t = *tmux_;
  if (auto r = step(t.waitFor("MASTER MENU")); !r) return r;
  t.type("A");  // the Budget Journal, with its month change: September
  if (auto r = step(t.waitForRow(2, " MONTH CHANGE OPTION  -  BUDGET JOURNAL")); !r) return r;
  // Month 3 brings up SEPTEMBER, which fits a count from July: July 1, August 2, September 3.
  enter("3");
  if (auto r = step(t.waitForRow(5, "CURRENT MONTH:  SEPTEMBER")); !r) return r;
  t.type("B");  // Input Options
  return step(t.waitForRow(2, "INPUT OPTIONS   GENERAL FUND"));
}

::testing::AssertionResult SampleBooksOnATerminal::enterOrder(const std::string& order,
                                                               const std::string& purpose,
                                                               const std::string& amount) {
  TmuxSession& t = *tmux_;
  t.type("A");
  if (auto r = step(t.waitForRow(2, " ENCUMBERING")); !r) return r;
  // The title alone is not enough: the account parts are typed only once their prompt stands on
  // row 4.
  if (auto r = step(t.waitForRow(4, " Identify the Account")); !r) return r;
  for (const char* part : {"10", "110", "1100", "610"}) enter(part);
  if (auto r = step(t.waitFor(" THE ORDER DATE IS (MM-DD-YY)")); !r) return r;
  // Enter alone keeps the offered order date; the ".1" after it picks vendor 1.
  enter("");
  enter(".1");
  if (auto r = step(t.waitFor(" THE PURPOSE IS")); !r) return r;
  enter(purpose);
  // The order number and the amount are typed ahead without a wait of their own; the next wait is
  // for the question that follows both.
  enter(order);
  enter(amount);
  if (auto r = step(t.waitFor(" ANY MORE (Y or N)  ?")); !r) return r;
  t.type("N");
  return step(t.waitForRow(2, "INPUT OPTIONS   GENERAL FUND"));
}

::testing::AssertionResult SampleBooksOnATerminal::orderToPay(const std::string& order) {
  // The caller must already have chosen payment; this only waits for its screen. It returns right
  // after the number is entered, so waiting for the next prompt is also the caller's part.
  if (auto r = step(tmux_->waitForRow(2, " PAY AN ENCUMBRANCE")); !r) return r;
  enter(order);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SampleBooksOnATerminal::postPayment(const std::string& invoice,
                                                               const std::string& debitPrompt,
                                                               const std::string& creditPrompt) {
  TmuxSession& t = *tmux_;
  enter(invoice);
  if (auto r = step(t.waitFor(" DO YOU WISH TO PAY THE ENCUMBRANCE AS SHOWN ABOVE (Y/N)  ?")); !r) {
    return r;
  }
  t.type("Y");
  if (auto r = step(t.waitFor(debitPrompt)); !r) return r;
  enter("");
  // Without a credit prompt the second Enter follows the first with no wait between them. With
  // one, it is held back until that prompt shows.
  if (!creditPrompt.empty()) {
    if (auto r = step(t.waitFor(creditPrompt)); !r) return r;
  }
  enter("");
  // Success here means the last key was sent, not that the payment is finished; payInFull waits
  // for " ANY MORE (Y/N)  ?" to learn that.
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SampleBooksOnATerminal::payInFull(const std::string& order,
                                                             const std::string& invoice) {
  TmuxSession& t = *tmux_;
  t.type("B");
  if (auto r = orderToPay(order); !r) return r;
  if (auto r = step(t.waitFor(" IS THIS A PARTIAL PAYMENT (Y/N)  ?")); !r) return r;
  t.type("N");
  if (auto r = step(t.waitFor(" THE ACTUAL AMOUNT IS")); !r) return r;
  // Enter alone takes the offered amount, which is what makes this a payment in full.
  enter("");
  if (auto r = postPayment(invoice); !r) return r;
  if (auto r = step(t.waitFor(" ANY MORE (Y/N)  ?")); !r) return r;
  t.type("N");
  return step(t.waitForRow(2, "INPUT OPTIONS   GENERAL FUND"));
}

::testing::AssertionResult SampleBooksOnATerminal::openOutputMenu() {
  tmux_->type("P");
  return step(tmux_->waitForRow(2, "OUTPUT OPTIONS   GENERAL FUND"));
}

::testing::AssertionResult SampleBooksOnATerminal::printToDiskFile(const std::string& file) {
  // The report must have been chosen from the output menu before this call, since no menu key is
  // typed here.
  if (auto r = step(tmux_->waitFor(" Enter the disk file name:")); !r) return r;
  enter(file);
  return step(tmux_->waitForRow(2, "OUTPUT OPTIONS   GENERAL FUND"));
}

::testing::AssertionResult SampleBooksOnATerminal::printOutstandingChecks(const std::string& month,
                                                                        const std::string& file,
                                                                        bool sorted) {
  TmuxSession& t = *tmux_;
  t.type("I");
  if (auto r = step(t.waitFor(" THROUGH WHICH MONTH (1-12)  ?")); !r) return r;
  enter(month);
  if (auto r = step(t.waitFor(" Enter the disk file name:")); !r) return r;
  enter(file);
  // This question comes after the file name, so printToDiskFile cannot serve here: it would wait
  // for the output menu right after naming the file.
  if (auto r = step(t.waitFor(" DO YOU WANT THE CHECKS SORTED BY CHECK NUMBER (Y or N) ?")); !r) {
    return r;
  }
  t.type(sorted ? "Y" : "N");
  return step(t.waitForRow(2, "OUTPUT OPTIONS   GENERAL FUND"));
}

::testing::AssertionResult SampleBooksOnATerminal::showVendorsAlphabetically() {
  TmuxSession& t = *tmux_;
  t.type("H");
  if (auto r = step(t.waitFor("Enter your choice ?")); !r) return r;
  t.type("2");
  if (auto r = step(t.waitFor(" Output to Screen or Printer (S/P) ?")); !r) return r;
  t.type("S");
  // The list is left standing on the screen, so the caller has to press Enter before a step that
  // needs the output menu.
  return step(t.waitFor(" PRESS RETURN TO CONTINUE"));
}

::testing::AssertionResult SampleBooksOnATerminal::openPayrollMenu() {
  TmuxSession& t = *tmux_;
  if (auto r = step(t.waitFor("MASTER MENU")); !r) return r;
  t.type("C");  // Payroll Initialization
  return step(t.waitForRow(2, "                        PAYROLL INITIALIZATION MENU"));
}

::testing::AssertionResult SampleBooksOnATerminal::leaveToShell(int* status) {
  TmuxSession& t = *tmux_;
  t.type("Z");  // back to the journal menu, without a second month change
  // Each "Z" waits for the menu it leads to; the same key means something different on the next
  // menu, and the third one ends the program.
  if (auto r = step(t.waitForRow(5, "CURRENT MONTH:  SEPTEMBER")); !r) return r;
  t.type("Z");  // Return to Master Menu
  if (auto r = step(t.waitFor("MASTER MENU")); !r) return r;
  t.type("Z");  // Exit
  return t.waitForExit(TmuxSession::kDefaultTimeout, status);
}

::testing::AssertionResult SampleBooksOnATerminal::openLedgerMenu() {
  TmuxSession& t = *tmux_;
  t.type("Z");  // back to the journal menu
  // The journal menu is recognised by its month line, so this works only after openInputMenu has
  // set September.
  if (auto r = step(t.waitForRow(5, "CURRENT MONTH:  SEPTEMBER")); !r) return r;
  t.type("Z");  // Return to Master Menu
  if (auto r = step(t.waitFor("MASTER MENU")); !r) return r;
  t.type("B");  // the General Ledger, with its month change: September
  if (auto r = step(t.waitForRow(2, " MONTH CHANGE OPTION  -  GENERAL LEDGER")); !r) return r;
  enter("3");
  return step(t.waitForRow(2, "GENERAL LEDGER OPTIONS   GENERAL FUND"));
}

::testing::AssertionResult SampleBooksOnATerminal::openLedgerTransactions(const std::string& file) {
  TmuxSession& t = *tmux_;
  t.type("A");  // Enter/Change Transactions
  if (auto r = step(t.waitFor(" Enter the disk file name:")); !r) return r;
  // The file name is asked for before the transactions menu appears, so it has to be given here
  // and not when something is printed.
  enter(file);
  return step(t.waitForRow(2, "GENERAL LEDGER TRANSACTIONS   GENERAL FUND"));
}

::testing::AssertionResult SampleBooksOnATerminal::leaveLedgerToShell(int* status) {
  TmuxSession& t = *tmux_;
  t.type("Z");  // End transaction options
  if (auto r = step(t.waitForRow(2, "GENERAL LEDGER OPTIONS   GENERAL FUND")); !r) return r;
  // From the ledger menu on the way out is the shared one, which also fills in the exit status.
  return leaveLedgerMenuToShell(status);
}

::testing::AssertionResult SampleBooksOnATerminal::leaveLedgerMenuToShell(int* status) {
  TmuxSession& t = *tmux_;
  t.type("Z");  // Return to Master Menu
  if (auto r = step(t.waitFor("MASTER MENU")); !r) return r;
  t.type("Z");  // Exit
  return t.waitForExit(TmuxSession::kDefaultTimeout, status);
}

::testing::AssertionResult SampleBooksOnATerminal::transferJournalActivity() {
  TmuxSession& t = *tmux_;
  // GLSEP.DAA serves to find the folder of the ledger files, because GLBL.DAA itself may not be
  // there until the transfer has written it.
  const std::filesystem::path lines = FindFile(books_, "GLSEP.DAA").parent_path() / "GLBL.DAA";
  t.type("E");  // Get transactions from the Budget Journal
  // The file is watched first because the title waited for below is the one openLedgerTransactions
  // ended on; it could still be standing there from before the transfer.
  if (auto r = step(t.waitUntil(
          [&](const std::vector<std::string>&) {
            std::error_code ec;
            // On an error file_size returns the largest value of its type, which is above 0, so
            // the error code must be checked as well. A missing or empty file keeps the wait
            // going.
            return std::filesystem::file_size(lines, ec) > 0 && !ec;
          },
          "the transfer lines in GLBL.DAA"));
      !r) {
    return r;
  }
  if (auto r = step(t.waitForRow(2, "GENERAL LEDGER TRANSACTIONS   GENERAL FUND")); !r) return r;
  t.type("Z");  // End transaction options
  return step(t.waitForRow(2, "GENERAL LEDGER OPTIONS   GENERAL FUND"));
}

::testing::AssertionResult SampleBooksOnATerminal::printTrialBalances(const std::string& file) {
  TmuxSession& t = *tmux_;
  t.type("C");  // Print Trial Balances
  if (auto r = step(t.waitFor(" Enter the disk file name:")); !r) return r;
  enter(file);
  if (auto r = step(t.waitForRow(2, "GENERAL LEDGER TRIAL BALANCES   GENERAL FUND")); !r) return r;
  t.type("A");  // All Funds
  // The report looks at the keyboard after every line: a key that comes while it still prints
  // pauses it, and Enter lets it go on before the menu's end is typed again.
  for (int tries = 0; tries < 3; ++tries) {
    t.type("Z");  // End Trial Balance Options
    if (auto r = step(t.waitUntil(
            [](const std::vector<std::string>& rows) {
              // Either text ends the wait: the ledger menu when the "Z" was taken as a menu
              // choice, or the pause message when it reached the report while it was printing.
              for (const std::string& row : rows) {
                if (row.find("GENERAL LEDGER OPTIONS") != std::string::npos ||
                    row.find("Press a key to continue") != std::string::npos) {
                  return true;
                }
              }
              return false;
            },
            "the ledger menu, or the trial balance paused"));
        !r) {
      return r;
    }
    // One of the two texts is already on the screen, so a wait of 10 milliseconds is enough to
    // tell the menu from the pause.
    if (t.waitForRow(2, "GENERAL LEDGER OPTIONS   GENERAL FUND", std::chrono::milliseconds(10))) {
      return ::testing::AssertionSuccess();
    }
    enter("");
    // The trial balance title must be back before "Z" is tried again in the next round.
    if (auto r = step(t.waitForRow(2, "GENERAL LEDGER TRIAL BALANCES   GENERAL FUND")); !r) return r;
  }
  // Going through step adds the screen to this failure too.
  return step(::testing::AssertionFailure() << "the trial balance paused three times");
}

::testing::AssertionResult SampleBooksOnATerminal::postMonthTotals() {
  TmuxSession& t = *tmux_;
  t.type("H");  // Post Totals for the Month
  if (auto r = step(t.waitFor(" Continue (Y/N)  ?")); !r) return r;
  t.type("y");
  return step(t.waitForRow(2, "GENERAL LEDGER OPTIONS   GENERAL FUND"));
}

std::vector<std::string> ReportFileLines(const std::filesystem::path& file) {
  // A missing file reads as empty text, so the result is then one empty line and not an empty
  // vector.
  return ReportLines(ReadFile(file.string()));
}

std::filesystem::path FindFile(const std::filesystem::path& folder, const std::string& name) {
  // The search goes into subfolders, in an order the file system decides, so a name that occurs
  // twice may give either file. A folder that does not exist throws.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == name) return entry.path();
  }
  return {};
}

}  // namespace lumen::testing
