#pragma once
// The sample books' journal history: the first months of the fiscal year already entered and
// totalled, so that the listings and reports have something to show before anyone types a
// transaction. July and August hold written checks (one of several items), payroll and
// receipts; the year files hold voids (one of a check of the year before), refunds and
// reimbursements. The activity funds also have a few September payments whose checks are still
// to be written, one check of three items among them, each with its mailing address.
#include <string>

#include "tools/lumen-sample/journal_books.h"

namespace lumen::sample {

// Writes the month files of July, August (and, for the activity funds, September), "VOID.EX",
// "REF.RE", "REIMB.EX" and, for the activity funds, "ADRS." + suffix, and then sets the month
// columns of "EXP.AC" and "REC.AC" and the month totals of "SUBACCT.DA" as Total Month Up
// leaves them for every month written. The accounts and sub-accounts must be written first.
// The general fund's history stays in its fund 20, so its fund 10 starts the year untouched.
void WriteJournalHistory(const std::string& booksDir, const std::string& suffix, JournalBooks which,
                         const std::string& fiscalYear, int fiscalStartMonth);

}  // namespace lumen::sample
