#pragma once
// JRENTER, the journal's input menu: tells the entry, change and tally programs what to do
// through the settings record's input option, marks the working month as changed where the
// option changes its expenditures or receipts, and gates the entry and change items by right.
#include "console/program.h"

namespace lumen {

void RunJrenter(Program& p);

}  // namespace lumen
