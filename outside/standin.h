#pragma once
// What the stand-ins for the programs outside the system share: a screen that says plainly
// that the program is not part of this system, and the menu they go back to.
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "console/program.h"
#include "handover/handover.h"

namespace lumen::outside {

// The title on row 2 and the lines below it, then the Enter pause.
inline void ShowOutsideNotice(Program& p, std::string_view title,
                              const std::vector<std::string>& lines) {
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, 2, 1);
  PrintLine(p, title);
  NewLine(p);
  for (const std::string& line : lines) PrintLine(p, line);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
}

// The menu that started a program outside the system names itself in handOverCode; a code
// that names no menu goes back to the master menu.
inline std::string CallingMenu(const HandOverBlock& block) {
  for (const char* menu : {HandOverCode::Jrhome, HandOverCode::Ldhome, HandOverCode::Jrenter,
                           HandOverCode::Jrreport}) {
    if (block.handOverCode == menu) return menu;
  }
  return "HEADING";
}

// A stand-in's whole run: its name, the notice, and the way back.
inline void RunStandIn(Program& p, const std::string& name, std::string_view title,
                       const std::vector<std::string>& lines, const std::string& next) {
  ProgramPrologue(p, name, EditorVersion::A);
  ShowOutsideNotice(p, title, lines);
  StartProgram(p, next, true);
}

}  // namespace lumen::outside
