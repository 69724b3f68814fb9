// LDCHART stands in for the set-up of the ledger's accounts, which is outside this system.
#include "console/frame.h"
#include "outside/standin.h"

namespace {
void RunLdchart(lumen::Program& p) {
  lumen::outside::RunStandIn(p, "LDCHART", " SET UP ACCOUNTS  -  GENERAL LEDGER ",
                             {" The ledger's accounts and their opening balances (GLACCT.DA)",
                              " are set up outside this system."},
                             "LDHOME");
}
}  // namespace

int main() { return lumen::RunMain(RunLdchart); }
