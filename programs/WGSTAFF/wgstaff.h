#pragma once
// WGSTAFF, the payroll's new-year employee reset: when the payroll writes its own checks it
// gathers every pay check still outstanding into the outstanding file and clears the month
// files; then it shows every employee in turn, and the user keeps or drops each one. The kept
// employees, renumbered from 1 with their pay accounts and deductions, their year-to-date
// amounts zeroed and a year older, make the new employee files. The deduction rebuild
// (WGHOLDS) follows.
#include "console/program.h"

namespace lumen {

void RunWgstaff(Program& p);

}  // namespace lumen
