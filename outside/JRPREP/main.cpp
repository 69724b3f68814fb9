// JRPREP stands in for the journal's set-up menu, which is outside this system.
#include "console/frame.h"
#include "outside/standin.h"

namespace {
void RunJrprep(lumen::Program& p) {
  lumen::outside::RunStandIn(p, "JRPREP", " SET-UP OPTIONS  -  BUDGET JOURNAL ",
                             {" The journal's set-up menu is not part of this system.",
                              " Accounts, funds, vendors and descriptors are set up outside it."},
                             "JRHOME");
}
}  // namespace

int main() { return lumen::RunMain(RunJrprep); }
