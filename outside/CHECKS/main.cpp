// CHECKS stands in for the check-writing program outside the system: it asks JRPRINT for the
// check run.
#include "console/program.h"

#include "console/frame.h"
#include "handover/handover.h"

namespace {
void RunChecks(lumen::Program& p) {
  lumen::ProgramPrologue(p, "CHECKS", lumen::EditorVersion::A);
  p.block.handOverCode = lumen::HandOverCode::Checks;
  lumen::StartProgram(p, "JRPRINT", true);
}
}  // namespace

int main() { return lumen::RunMain(RunChecks); }
