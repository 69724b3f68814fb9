#pragma once
// JRPRINT prints what the bank and the school's board get on paper: the month's checks, and the
// user-defined report over a month, a range of months or the year to date. JRREPORT (through
// the check-writing program outside) tells it which by the hand-over code.
#include "console/program.h"
#include "handover/records.h"

namespace lumen {

void RunJrprint(Program& p);

namespace jrprint {

// The channels of the program, for both jobs.
inline constexpr int kSettingsChannel = 1;
inline constexpr int kMonthChannel = 2;    // the month's expenditures (or receipts)
inline constexpr int kAddressChannel = 3;  // the checks' mailing addresses
inline constexpr int kFundChannel = 4;
inline constexpr int kReportChannel = 5;
inline constexpr int kVendorChannel = 6;

// The check run over the working month's unwritten expenditures; ends by starting JRREPORT.
[[noreturn]] void WriteChecks(Program& p, const PassInfoRecord& settings);

// The user-defined report's menus, any number of reports, and back to JRREPORT.
[[noreturn]] void RunUserDefinedReport(Program& p);

}  // namespace jrprint
}  // namespace lumen
