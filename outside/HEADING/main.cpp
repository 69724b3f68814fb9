#include <cstdio>
#include <cstdlib>

#include "console/block.h"
#include "console/frame.h"
#include "handover/settings.h"
#include "outside/HEADING/heading.h"
#include "platform/backend.h"

int main() {
  if (!lumen::BlockFromEnvironment()) {
    // Started from the shell: a bad setting is told here, before the terminal is taken over,
    // so the message stays on the screen after the program has ended.
    const std::string file = lumen::SettingsFilePath();
    lumen::platform::SystemClock clock;
    lumen::Installation in = lumen::LoadSettings(file, lumen::heading::OwnFolder(), clock.today());
    if (!in.problems.empty()) {
      std::fprintf(stderr, "Lumen cannot start: the settings in %s need a correction.\n",
                   file.c_str());
      for (const std::string& problem : in.problems) {
        bool first = true;
        for (const std::string& line : lumen::heading::Wrap(problem, 74)) {
          std::fprintf(stderr, "%s%s\n", first ? "  - " : "    ", line.c_str());
          first = false;
        }
      }
      return 2;
    }
    // The programs that show where the settings are (CONFIG) find the same file.
    setenv(lumen::kSettingsVariable, file.c_str(), 1);
  }
  return lumen::RunMain(lumen::RunHeading, /*needsBlock=*/false);
}
