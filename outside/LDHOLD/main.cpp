// LDHOLD stands in for the ledger's investments, which are outside this system.
#include "console/frame.h"
#include "outside/standin.h"

namespace {
void RunLdhold(lumen::Program& p) {
  lumen::outside::RunStandIn(p, "LDHOLD", " INVESTMENTS  -  GENERAL LEDGER ",
                             {" Investments are kept outside this system, in INVEST.DA and the data set's suffix;",
                              " the new-year roll-over carries the active ones into the new year."}, "LDHOME");
}
}  // namespace

int main() { return lumen::RunMain(RunLdhold); }
