#include "programs/JRSUMS/jrsums.h"

#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/frame.h"
#include "console/report.h"
#include "handover/handover.h"
#include "handover/records.h"
#include "platform/errors.h"
#include "programs/JRSUMS/totals.h"

namespace lumen {

void RunJrsums(Program& p) {
  ProgramPrologue(p, "JRSUMS", EditorVersion::A, true);
  jrsums::Run run(p);
  run.fiscalStartMonth = p.block.fiscalStartMonth;
  std::vector<std::string> monthNames(kFullMonthNames.begin(), kFullMonthNames.end());
  RotateMonthNames(monthNames, run.fiscalStartMonth);

  // The report output comes first, so the disk-file dialog is the first thing on the screen.
  OpenReportOutput(p, jrsums::kReportChannel, ReportCodes::InitAndCompress);
  run.settings = ReadPassInfo(p, jrsums::kSettingsChannel, PassInfoRecord::kViewLength);

  run.workingPeriod = run.settings.fiscalMonth();
  // A working month outside the year names no month of the tables.
  Trap(p, __LINE__, [&] {
    if (run.workingPeriod < 1 || run.workingPeriod > 12) {
      platform::Raise(platform::err::SubscriptOutOfRange);
    }
  });
  run.workingMonthName = monthNames[static_cast<std::size_t>(run.workingPeriod - 1)];
  run.workingYear =
      CalendarYearOfPeriod(run.settings.fiscalYear(), run.workingPeriod, run.fiscalStartMonth);

  if (p.block.handOverCode == HandOverCode::Exp) {
    jrsums::RunExpenditureReport(run);
  } else if (p.block.handOverCode == HandOverCode::Rev) {
    jrsums::RunRevenueReport(run);
  }
  // No report of this program has that code.
  Trap(p, __LINE__, [] { platform::Raise(platform::err::CaseElseMissing); });
}

}  // namespace lumen
