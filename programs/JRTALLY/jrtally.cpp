#include "programs/JRTALLY/jrtally.h"

#include "console/accounts.h"
#include "console/frame.h"
#include "handover/handover.h"
#include "platform/errors.h"
#include "programs/JRTALLY/tally.h"

namespace lumen {

void RunJrtally(Program& p) {
  using namespace jrtally;
  ProgramPrologue(p, "JRTALLY", EditorVersion::A, true);
  TallyRun run(p);
  run.names.assign(kFullMonthNames.begin(), kFullMonthNames.end());
  RotateMonthNames(run.names, p.block.fiscalStartMonth);
  run.names.emplace_back("PREVIOUS YEARS");
  run.names.emplace_back("REFUNDED REV");

  run.settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kViewLength);
  run.month = run.settings.fiscalMonth();
  // The working month picks the month files and the month column that gets written; a month
  // outside the year would write into an account's budget or status, so the run stops before
  // it writes anything.
  if (run.month < 1 || run.month > 12) {
    Trap(p, __LINE__, [] { platform::Raise(platform::err::IllegalCall); });
    StartProgram(p, "JRENTER");
  }

  if (run.settings.inputOption() == static_cast<std::int16_t>(InputOption::TotalMonthUp)) {
    TotalMonthUp(run);
  }
  EnterReturnedChecks(run);
}

}  // namespace lumen
