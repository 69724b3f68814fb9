#pragma once
// WGROLL, the second step of carrying the books into a new year: the payroll files copied
// record for record from the year being closed into the new year (the pay-check files only
// while the payroll writes its own checks), the encumbrance flags with them or set up afresh,
// and the way to the configuration menu, where the new year is chosen.
#include "console/program.h"

namespace lumen {

namespace wgroll {
// The channels of the run, one file on each.
inline constexpr int kOldChannel = 1;
inline constexpr int kNewChannel = 2;
inline constexpr int kEmployeeChannel = 3;
}  // namespace wgroll

void RunWgroll(Program& p);

}  // namespace lumen
