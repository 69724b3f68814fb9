#pragma once
// JRADD, the Budget Journal's entry program. The input menu writes the chosen input option
// into the settings record and starts it; it runs that one entry dialog (encumbrances,
// paying an encumbrance, payments without encumbrance, receipts, voids, refunds and
// reimbursements) until the user enters no more, and always ends by starting the input menu.
#include "console/program.h"

namespace lumen {

void RunJradd(Program& p);

}  // namespace lumen
