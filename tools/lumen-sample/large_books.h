#pragma once
// A large district's books, for measuring the programs on the volumes of a big year.
#include <cstdint>
#include <string>

namespace lumen::sample {

// How many records of each kind the large books hold.
struct LargeBooksSize {
  int funds = 500;
  int expenditureAccounts = 10000;
  int revenueAccounts = 2000;
  int expenditureSubAccounts = 16000;
  int revenueSubAccounts = 4000;
  int vendors = 5000;
  int openEncumbrances = 5000;
  int closedEncumbrances = 1500;
  int workingMonthExpenditures = 100000;
  // The last ones of the working month wait for the next check run: unwritten, each with its
  // live address record.
  int unwrittenWorkingMonthExpenditures = 20000;
  int workingMonthReceipts = 20000;
  int earlierMonthExpenditures = 10000;  // in each month of the year before the working one
  int earlierMonthReceipts = 2000;
  int voids = 2000;
  int refunds = 2000;
  int reimbursements = 2000;
  int priorYearChecks = 3000;
  int manualTransactions = 2000;  // the working month's manual ledger transactions
};

// The large books k times over, in the same shapes: k times the funds, accounts, sub-accounts,
// vendors and transactions, so every fund keeps as many accounts and every account as many
// transactions. Only the expenditures waiting for the next check run stop growing where their
// address records would pass the last slot an expenditure can name (32,767).
LargeBooksSize ScaledLargeBooks(int k);

// The fiscal month the large books stand in.
inline constexpr int kLargeWorkingMonth = 3;

// Writes one data set's large books into the folder: settings record, funds, accounts,
// sub-accounts, vendors, ledger account names, encumbrances, the months' expenditures and
// receipts up to the working month, the check addresses, voids, refunds, reimbursements, the
// checks of earlier years, and the ledger: every fund's ledger accounts with the months before
// the working one posted, and the working month's manual transactions. The same seed, fiscal
// year and start month give the same bytes. Every transaction has its account, so the month
// totals run through; most expenditures are written checks whose address records were freed
// and used again, as the check run leaves them, so the address file stays small; the last
// unwrittenWorkingMonthExpenditures of the working month wait for the next check run.
void WriteLargeBooks(const std::string& booksDir, const std::string& suffix,
                     const std::string& fiscalYear, int fiscalStartMonth, std::uint64_t seed,
                     const LargeBooksSize& size = {});

}  // namespace lumen::sample
