#pragma once
// LDENTRY, the General Ledger's transactions: the month's manual ledger transactions added,
// changed, deleted and listed, the month's Budget Journal activity turned into transfer
// lines, and the summary of those lines printed. It starts LDHOME again at its end.
#include "console/program.h"

namespace lumen {

void RunLdentry(Program& p);

}  // namespace lumen
