#pragma once
// LDCLOSE, the ledger's month-end posting: after a confirmation, the working month's debit
// and credit columns of every ledger account are rebuilt from the month's transfer lines and
// manual transactions, the missing accounts added, and every fund not deleted given its
// fund-balance account. It starts LDHOME again at its end.
#include "console/program.h"

namespace lumen {

void RunLdclose(Program& p);

}  // namespace lumen
