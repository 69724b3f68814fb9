// LDHOLD stands in for the ledger's investments, which are outside this system.
#include "console/frame.h"
#include "outside/standin.h"

namespace {
void RunLdhold(lumen::Program& p) {
  lumen::outside::RunStandIn(p, "LDHOLD", " INVESTMENTS  -  GENERAL LEDGER ",
                             {" Investments are kept outside this system."}, "LDHOME");
}
}  // namespace

int main() { return lumen::RunMain(RunLdhold); }
