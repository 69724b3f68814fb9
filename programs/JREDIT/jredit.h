#pragma once
// JREDIT, the Budget Journal's change program. The input menu writes the chosen input option
// into the settings record and starts it; it finds one transaction by its number (an
// encumbrance, an expenditure of the working month, a receipt, a void, a refund or a
// reimbursement), lets the user retype any of its fields by number and writes it back, or
// removes an encumbrance; it always ends by starting the input menu.
#include "console/program.h"

namespace lumen {

void RunJredit(Program& p);

}  // namespace lumen
