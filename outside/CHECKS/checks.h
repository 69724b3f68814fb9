#pragma once
// CHECKS stands in for the check-writing program outside the system: it asks JRPRINT for the
// check run.
#include "console/program.h"

namespace lumen {

void RunChecks(Program& p);

}  // namespace lumen
