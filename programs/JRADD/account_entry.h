#pragma once
// The account dialogs of the journal's entry screens: naming an expenditure or a revenue
// account, entering the General Ledger pair of an expenditure-side record, and the retry
// question after a refused code or an account that is not in the books. They print at the
// cursor in the colour in force and read with the field editor of the running program.
#include <cstdint>
#include <optional>

#include "console/program.h"
#include "console/recordfile.h"
#include "handover/records.h"
#include "records/account_lookup.h"
#include "records/accounts.h"

namespace lumen::jradd {

// Asks fund, program, function and object (and the operating unit and project where the
// data set uses them), offering the current code as the defaults. A code with a part of 0 or
// below is refused: the notice is shown and nothing more is asked or normalised. Otherwise
// the code is normalised; either way it stays the current code. True when accepted.
bool IdentifyAccount(Program& p, const PassInfoRecord& settings, AccountEntry& entry);

// Asks fund and source (and the project where projects are used) and looks the account up.
// With showDefaults the current fund and source are offered; without, the fields start
// empty. A source of 0 or below finds nothing without a search.
std::optional<Found<RevenueAccountRecord>> IdentifyRevenueAccount(
    Program& p, const PassInfoRecord& settings, const RecordFile& revenueAccounts,
    AccountEntry& entry, bool showDefaults);

// The ledger accounts of an expenditure-side record.
struct LedgerAccountPair {
  std::int16_t debit = 0;
  std::int16_t credit = 0;
};

// The ledger account names file as the program opened it at start, with its count then.
struct BalanceSheetAccounts {
  const RecordFile& file;
  std::int32_t count;
};

// Asks the account to debit and the account to credit, each until it names a usable ledger
// account, offering the data set's expenditure and warrants-payable accounts. When the books
// hold no usable ledger account name at all, says so and takes those two accounts.
LedgerAccountPair EnterLedgerAccounts(Program& p, const PassInfoRecord& settings,
                                      const BalanceSheetAccounts& names);

// The record number of the first usable ledger account name with that number; 0, after the
// error line, when there is none.
std::int32_t FindBalanceSheetAccount(Program& p, const BalanceSheetAccounts& names, int number);

// Where the retry question comes.
enum class TryAgainCase {
  ExpenditureRefused,   // a refused code on the encumbrance, payment or reimbursement screen
  ExpenditureNotFound,  // no such expenditure account there
  RevenueNotFound,      // no such revenue account (a refused source included)
  VoidRefused,          // a refused code on the void screen
  VoidNotFound,         // no such account on the void screen
};

// " TRY AGAIN (Y/N)  ?", after the notice the case calls for; 'Y' or 'N'.
char AskTryAgain(Program& p, TryAgainCase why);

// How naming the account of an entry screen ended.
enum class Identified {
  Accepted,  // the code names an account of the books
  Again,     // refused or not found, and the user wants to try again
  Quit,      // refused or not found, and the user does not
};

// The expenditure side's whole naming: IdentifyAccount, then the look-up of the account under
// the current code; a refused code or an account that is not in the books asks to try again
// (in the void screen's own way when voidScreen is set).
Identified IdentifyExpenditureAccount(Program& p, const PassInfoRecord& settings,
                                      const RecordFile& expenditureAccounts, AccountEntry& entry,
                                      bool voidScreen = false);

}  // namespace lumen::jradd
