// CONFIG stands in for the configuration menu: the year's folders are chosen in the settings
// file, which the master menu reads when it is started from the shell.
#include <filesystem>
#include <string>
#include <system_error>

#include "console/frame.h"
#include "handover/settings.h"
#include "outside/standin.h"

namespace {
// The books in use are the current folder, which the master menu moved into.
std::string YearInUse() {
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  return ec ? std::string("?") : folder + "/";
}

void RunConfig(lumen::Program& p) {
  lumen::outside::RunStandIn(
      p, "CONFIG", " CONFIGURATION ",
      {" The year's folders in force:",
       "   the year in use:        " + YearInUse(),
       "   the year being closed:  " + p.block.oldYearDir,
       "   the new year:           " + p.block.newYearDir,
       "",
       " To switch years, change books_dir, old_year_dir and new_year_dir in the",
       " settings file",
       "   " + lumen::SettingsFilePath(),
       " and start Lumen again from the shell; the master menu reads them then."},
      "HEADING");
}
}  // namespace

int main() { return lumen::RunMain(RunConfig); }
