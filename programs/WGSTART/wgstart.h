#pragma once
// WGSTART, the payroll initialization menu and the first program of the payroll's year start:
// it zeroes the quarterly deduction totals, rebuilds the payroll budget from every data set's
// expenditure accounts together with the payroll encumbrances, hands over to the new-year
// employee reset (which comes back here through the deduction rebuild), and sets up which pay
// accounts of every employee have their pay encumbered. Its last item goes to the payroll
// menu.
#include "console/program.h"

namespace lumen {

void RunWgstart(Program& p);

}  // namespace lumen
