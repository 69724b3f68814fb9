#pragma once
// The sample books' General Ledger: the ledger accounts of every fund with opening balances
// that balance, the months before September posted (the encumbrance pair carrying the purchase
// orders still open from those months), and a few manual transactions of September, one of
// them deleted.
#include <string>

namespace lumen::sample {

// Writes "GLACCT.DA" and "GLSEP.DA" + suffix into the books folder. Reads the fund and
// encumbrance files written before, so it comes after the journal's and the funds' writers.
void WriteLedgerBooks(const std::string& booksDir, const std::string& suffix,
                      const std::string& fiscalYear, int fiscalStartMonth);

}  // namespace lumen::sample
