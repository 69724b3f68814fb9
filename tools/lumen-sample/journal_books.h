#pragma once
// The sample books' Budget Journal masters: the expenditure and revenue accounts, the vendors
// with their addresses, the names of the ledger accounts, and a few open purchase orders, so
// that a person can enter, pay and list transactions from the master menu on.
#include <string>

namespace lumen::sample {

// Which of the sample's sets of books: the general fund (codes without operating unit or
// project) or the student activity funds (with both).
enum class JournalBooks { GeneralFund, ActivityFunds };

// Writes "EXP.AC", "REC.AC", "ACCT.DA" and "ENCUMB." + suffix into the books folder, and the
// vendor file "VEND" that all sets of books share (written once, by the first call). Order
// dates fall in the fiscal year that starts in fiscalYear with fiscalStartMonth.
void WriteJournalBooks(const std::string& booksDir, const std::string& suffix, JournalBooks which,
                       const std::string& fiscalYear, int fiscalStartMonth);

// "MM-DD-YY" of a day of a calendar month in the fiscal year that starts in fiscalYear with
// fiscalStartMonth: months before the start month fall in the next calendar year.
std::string DateInFiscalYear(const std::string& fiscalYear, int fiscalStartMonth, int month,
                             int day);

}  // namespace lumen::sample
