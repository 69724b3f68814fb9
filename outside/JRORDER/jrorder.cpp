/*
 * Reads the pass record for the working month, sorts that month's expenditure file if it exists,
 * then shows the outcome and starts JRHOME. An unset month or an absent file adds a message in
 * place of the sort. These paths all meet at the same notice, so the user sees a result before the
 * menu returns.
 */
#include "outside/JRORDER/jrorder.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "handover/records.h"
#include "outside/standin.h"
#include "records/journal.h"

namespace lumen {

namespace {
constexpr int kSettingsChannel = 1;
}  // namespace

void RunJrorder(Program& p) {
  ProgramPrologue(p, "JRORDER", EditorVersion::A);
  const PassInfoRecord settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kViewLength);
  // The sort rewrites the file by name: nothing may hold it open.
  Trap(p, __LINE__, [&] { p.closeAll(); });

  std::vector<std::string> lines = {" The journal's sort menu is not part of this system."};
  const std::string month = settings.monthCode();
  // The file name is built from this code, so it is checked before any name is made.
  if (!IsMonthCode(month)) {
    lines.push_back(" The working month is not set, so nothing was sorted.");
  } else {
    const std::string file = MonthExpenditureFileName(month, p.block.dataSetSuffix);
    if (!FileExists(file, p.files)) {
      lines.push_back(" " + file + " holds no expenditures yet; nothing was sorted.");
    } else {
      const std::int32_t sorted =
          Trap(p, __LINE__, [&] {
            return SortExpenditureFileByCheckNumber(file, p.files, [&] {
              ShowMessage(p, "Another user is sorting " + file + ".  Please wait...");
            });
          });
      lines.push_back(" The expenditures of " + month + " (" + file +
                      ") are now in check-number order:");
      // A count of 1 reads "1 record sorted."; 0 reads "0 records sorted."
      lines.push_back(" " + std::to_string(sorted) +
                      (sorted == 1 ? " record" : " records") + " sorted.");
    }
  }
  outside::ShowOutsideNotice(p, " SORT OPTIONS  -  BUDGET JOURNAL ", lines);
  StartProgram(p, "JRHOME", true);
}

}  // namespace lumen
