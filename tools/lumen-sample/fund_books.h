#pragma once
// The sample books' funds, sub-accounts and outstanding checks of earlier years.
#include <string>

namespace lumen::sample {

// Writes "FUNDS.", "SUBACCT.DA" and "CHECK.OU" + suffix into the books folder: a fund for
// every fund number that the data set's account files already written there use (a few funds
// of their own when there are none yet), a sub-account under some of those accounts, and a
// handful of checks written in the fiscal year before fiscalYear, outstanding and returned.
void WriteFundBooks(const std::string& booksDir, const std::string& suffix,
                    const std::string& fiscalYear);

}  // namespace lumen::sample
