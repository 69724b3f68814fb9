#pragma once
// JRLIST, the listings of the Budget Journal: one listing per run, named by handOverCode, of
// the encumbrances, the month's expenditures (on paper the warrant list), the month's receipts,
// the voided expenditures, the refunds or the reimbursements, on the screen or the printer.
// It reads the books, writes none, and starts JRREPORT again at its end.
#include "console/program.h"

namespace lumen {

void RunJrlist(Program& p);

}  // namespace lumen
