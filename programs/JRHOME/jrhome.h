#pragma once
// JRHOME, the Budget Journal's main menu: stamps today's date into the data set's settings,
// repairs missing settings, loads the user's working month, runs the month change when it comes
// from the master menu, and starts the journal's set-up, input, output, sort and backup programs.
#include "console/program.h"

namespace lumen {

void RunJrhome(Program& p);

}  // namespace lumen
