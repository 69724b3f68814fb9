// JRORDER stands in for the journal's sort menu, which is outside this system.
#include "outside/standin.h"

namespace {
void RunJrorder(lumen::Program& p) {
  lumen::outside::RunStandIn(p, "JRORDER", " SORT OPTIONS  -  BUDGET JOURNAL ",
                             {" The journal's sort menu is not part of this system.",
                              " Nothing was sorted."},
                             "JRHOME");
}
}  // namespace

int main() { return lumen::RunMain(RunJrorder); }
