#pragma once
// LDHOME, the General Ledger's menu: the ledger's programs, the two that change the ledger gated
// by right, and the month change in its ledger form.
#include "console/program.h"

namespace lumen {

void RunLdhome(Program& p);

}  // namespace lumen
