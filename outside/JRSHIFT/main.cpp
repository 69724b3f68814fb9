// JRSHIFT stands in for the budget line-item transfers, which are made outside this system.
#include "console/frame.h"
#include "outside/standin.h"

namespace {
void RunJrshift(lumen::Program& p) {
  lumen::outside::RunStandIn(p, "JRSHIFT", " BUDGET LINE ITEM TRANSFERS ",
                             {" Budget line-item transfers are made outside this system.",
                              " No budget was changed."},
                             lumen::outside::CallingMenu(p.block));
}
}  // namespace

int main() { return lumen::RunMain(RunJrshift); }
