#pragma once
// JRREPORT, the journal's output menu: the listings, the month's totals reports (only while the
// month is totalled), check writing, the user-defined report and the printer's top of page.
#include "console/program.h"

namespace lumen {

void RunJrreport(Program& p);

}  // namespace lumen
