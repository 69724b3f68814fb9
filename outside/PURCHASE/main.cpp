// PURCHASE stands in for the purchase-order menu, which is outside this system.
#include "console/frame.h"
#include "outside/standin.h"

namespace {
void RunPurchase(lumen::Program& p) {
  lumen::outside::RunStandIn(p, "PURCHASE", " PURCHASE ORDER MENU ",
                             {" The purchase-order menu is not part of this system.",
                              " No purchase order was written."},
                             lumen::outside::CallingMenu(p.block));
}
}  // namespace

int main() { return lumen::RunMain(RunPurchase); }
