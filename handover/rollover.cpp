/*
 * Stops a roll-over before it starts if the folder check reports problems, listing them and
 * handing control to CONFIG; an empty list returns at once without touching the screen.
 */
#include "handover/rollover.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "handover/settings.h"

namespace lumen {

void CheckRollOverFolders(Program& p) {
  const std::vector<std::string> problems = RollOverProblems(p.block);
  if (problems.empty()) return;
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, " THE NEW YEAR ROLL-OVER CANNOT START ");
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  // Each problem on lines of the screen's width.
  for (const std::string& problem : problems) {
    // With the three-blank indent a line is at most 79 characters; a 100-character problem prints
    // as pieces of 76 and 24, cut without regard to words.
    for (std::size_t at = 0; at < problem.size(); at += 76) PrintLine(p, "   " + problem.substr(at, 76));
  }
  NewLine(p);
  PrintLine(p, " Nothing has been copied.");
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
  StartProgram(p, "CONFIG", true);
}

}  // namespace lumen
