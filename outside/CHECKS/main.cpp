/*
 * Runs RunChecks as a program of its own through RunMain.
 */
#include "console/frame.h"
#include "outside/CHECKS/checks.h"

int main() { return lumen::RunMain(lumen::RunChecks); }
