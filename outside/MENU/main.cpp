// MENU stands in for the program that the payroll initialization returns to: the master menu.
#include "console/program.h"

#include "console/frame.h"

namespace {
void RunMenu(lumen::Program& p) {
  lumen::ProgramPrologue(p, "MENU", lumen::EditorVersion::A);
  lumen::StartProgram(p, "HEADING", true);
}
}  // namespace

int main() { return lumen::RunMain(RunMenu); }
