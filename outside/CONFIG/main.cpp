// CONFIG stands in for the configuration menu: the year's folders are chosen in the settings
// file, which the master menu reads when it is started from the shell.
#include "console/frame.h"
#include "handover/settings.h"
#include "outside/standin.h"

namespace {
void RunConfig(lumen::Program& p) {
  lumen::outside::RunStandIn(
      p, "CONFIG", " CONFIGURATION ",
      {" The year's folders in force:",
       "   the year being closed:  " + p.block.oldYearDir,
       "   the new year:           " + p.block.newYearDir,
       "",
       " They are set as old_year_dir and new_year_dir in the settings file",
       "   " + lumen::SettingsFilePath(),
       " which the master menu reads when it is started from the shell."},
      "HEADING");
}
}  // namespace

int main() { return lumen::RunMain(RunConfig); }
