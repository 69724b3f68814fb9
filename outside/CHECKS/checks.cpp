/*
 * Sets the Checks hand-over code before starting JRPRINT, so the block already carries it.
 */
#include "outside/CHECKS/checks.h"

#include "console/frame.h"
#include "handover/handover.h"

namespace lumen {

void RunChecks(Program& p) {
  ProgramPrologue(p, "CHECKS", EditorVersion::A);
  p.block.handOverCode = HandOverCode::Checks;
  StartProgram(p, "JRPRINT", true);
}

}  // namespace lumen
