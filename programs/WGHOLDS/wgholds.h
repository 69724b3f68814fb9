#pragma once
// WGHOLDS, the payroll's year-to-date deduction rebuild: after the employee reset it makes one
// zeroed line for every deduction of every pay account of every employee, puts the lines in
// the order the payroll programs outside read them, and goes back to the payroll
// initialization menu. It asks nothing.
#include "console/program.h"

namespace lumen {

void RunWgholds(Program& p);

}  // namespace lumen
