#pragma once
// What the two jobs of JRTALLY share: the channel plan, the run's settings and month names.
#include <cstdint>
#include <string>
#include <vector>

#include "console/program.h"
#include "console/recordfile.h"
#include "handover/records.h"

namespace lumen::jrtally {

// Channels of the run. The report channel is the one every report of this program uses.
inline constexpr int kSettingsChannel = 1;
inline constexpr int kAccountChannel = 2;
inline constexpr int kSubAccountChannel = 3;
inline constexpr int kMonthChannel = 4;
inline constexpr int kReportChannel = 5;
inline constexpr int kFundChannel = 6;
inline constexpr int kSourceChannel = 7;

// The fourteen names: the twelve months in fiscal order (entry m - 1 names fiscal month m),
// then the labels of the prior-year checks and of the refunds.
inline constexpr int kPreviousYearsName = 12;
inline constexpr int kRefundedRevenueName = 13;

struct TallyRun {
  explicit TallyRun(Program& program) : p(program) {}
  Program& p;
  PassInfoRecord settings;          // as read at start, written back only by Total Month Up
  std::vector<std::string> names;   // the fourteen names
  int month = 0;                    // the working fiscal month, 1 to 12

  // The stem of the month files of fiscal month m ("SEP" for September).
  std::string monthCode(int m) const { return names[static_cast<std::size_t>(m - 1)].substr(0, 3); }
};

[[noreturn]] void TotalMonthUp(TallyRun& run);
[[noreturn]] void EnterReturnedChecks(TallyRun& run);

}  // namespace lumen::jrtally
