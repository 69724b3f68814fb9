#pragma once
// The sample books' payroll files, as the payroll programs outside the system leave them at the
// end of a year: employees with their pay accounts and deductions, the payees of deduction
// checks, the school's settings with check writing in use, the pay checks of the months and
// those still outstanding, the encumbrance flags, the quarterly totals, the payroll budget and
// the year-to-date deduction lines.
#include <cstdint>
#include <string>

namespace lumen::sample {

// Writes the payroll files into the books folder (they carry no data-set suffix): six
// employees (the third deleted; the second with pay accounts in slots 2 and 7 only; the fourth
// with one pay account linked from two slots), three payees, "SCHOOL.DAT" with check writing
// "Y", an "OUTSTAND.PAY" and the pay checks of the year's first two months (employee and
// deduction checks, unwritten, written and returned), "ENCUMB.PAY", "QTRTOT", "QTRFICA",
// "BUDGET" and "DEDUCT.YTD". The pay accounts are charged to the accounts of the expenditure
// file of `suffix` already written there.
void WritePayrollBooks(const std::string& booksDir, const std::string& suffix,
                       int fiscalStartMonth);

// How many records of each kind the large payroll holds.
struct LargePayrollSize {
  int employees = 2000;
  int payees = 40;
  int outstandingChecks = 500;
  int checksPerMonth = 2000;
};

// A large district's payroll into the books folder: one to three pay accounts per employee,
// each with three to eight deductions, every month's pay-check file filled. The same seed gives
// the same bytes.
void WriteLargePayrollBooks(const std::string& booksDir, const std::string& suffix,
                            std::uint64_t seed, const LargePayrollSize& size = {});

}  // namespace lumen::sample
