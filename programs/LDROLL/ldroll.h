#pragma once
// LDROLL, the first step of carrying the books into a new year: for every data set the active
// investments, balance-sheet account names and asset accounts of the year being closed are
// added to the new year's files, after whatever these already hold. The payroll files follow
// (WGROLL).
#include "console/program.h"

namespace lumen {

namespace ldroll {
// The channels of the run, one file on each.
inline constexpr int kOldChannel = 1;
inline constexpr int kNewChannel = 2;
}  // namespace ldroll

void RunLdroll(Program& p);

}  // namespace lumen
