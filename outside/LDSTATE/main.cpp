// LDSTATE stands in for the ledger's balance sheet, which is outside this system.
#include "console/frame.h"
#include "outside/standin.h"

namespace {
void RunLdstate(lumen::Program& p) {
  lumen::outside::RunStandIn(p, "LDSTATE", " BALANCE SHEET  -  GENERAL LEDGER ",
                             {" The balance sheet is not part of this system."}, "LDHOME");
}
}  // namespace

int main() { return lumen::RunMain(RunLdstate); }
