#pragma once
// LDPROOF, the General Ledger's trial balance of the working month for all funds or one fund,
// each fund followed by its account summary. It starts LDHOME again at its end.
#include "console/program.h"

namespace lumen {

void RunLdproof(Program& p);

}  // namespace lumen
