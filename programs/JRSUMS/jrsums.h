#pragma once
// JRSUMS, the month's budget-against-actual reports of the Budget Journal: the expenditure
// report (handOverCode "EXP") or the revenue report ("REV"), with the detail of the month,
// control-break totals and fund totals. It reads the books, writes none, and starts JRREPORT
// again at its end.
#include "console/program.h"

namespace lumen {

void RunJrsums(Program& p);

}  // namespace lumen
