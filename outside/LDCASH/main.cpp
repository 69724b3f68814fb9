// LDCASH stands in for the entry of the treasurer's balances, which is outside this system.
#include "console/frame.h"
#include "outside/standin.h"

namespace {
void RunLdcash(lumen::Program& p) {
  lumen::outside::RunStandIn(p, "LDCASH", " TREASURER'S BALANCES  -  GENERAL LEDGER ",
                             {" Treasurer's balances are entered outside this system."}, "LDHOME");
}
}  // namespace

int main() { return lumen::RunMain(RunLdcash); }
