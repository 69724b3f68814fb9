#pragma once
// JRORDER stands in for the journal's sort menu, which is outside this system. It does the
// one sort the journal's listings rely on: the working month's expenditures in check-number
// order, for the warrant list printed in file order.
#include "console/program.h"

namespace lumen {

void RunJrorder(Program& p);

}  // namespace lumen
