#pragma once
// What the two roll-over programs share before they open any file: the year folders checked.
#include "console/program.h"

namespace lumen {

// Returns when the year being closed and the new year are two folders that are there. When
// one is missing or both are the same, the problems are shown and, after Enter, the
// configuration menu starts: nothing has been opened or copied.
void CheckRollOverFolders(Program& p);

}  // namespace lumen
