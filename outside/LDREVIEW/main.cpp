// LDREVIEW stands in for the ledger's edit list, which is outside this system.
#include "console/frame.h"
#include "outside/standin.h"

namespace {
void RunLdreview(lumen::Program& p) {
  lumen::outside::RunStandIn(p, "LDREVIEW", " EDIT LIST  -  GENERAL LEDGER ",
                             {" The ledger's edit list is not part of this system."}, "LDHOME");
}
}  // namespace

int main() { return lumen::RunMain(RunLdreview); }
