/*
 * Reads the settings record and starts the job named by the hand-over code: the check run, the
 * user-defined report or JRREPORT. None of these comes back, so the error at the end is reached
 * only by another code.
 */
#include "programs/JRPRINT/jrprint.h"

#include "handover/handover.h"
#include "platform/errors.h"
#include "console/frame.h"

namespace lumen {

void RunJrprint(Program& p) {
  using namespace jrprint;
  ProgramPrologue(p, "JRPRINT", EditorVersion::A, /*hasDiskFileDialog=*/true);
  const PassInfoRecord settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kViewLength);
  const std::string& code = p.block.handOverCode;
  if (code == HandOverCode::Checks) WriteChecks(p, settings);
  if (code == HandOverCode::UserDefined) RunUserDefinedReport(p);
  if (code == HandOverCode::SubAccount) StartProgram(p, "JRREPORT", false);
  // Any other code was not meant for this program.
  Trap(p, __LINE__, [] { platform::Raise(platform::err::CaseElseMissing); });
}

}  // namespace lumen
