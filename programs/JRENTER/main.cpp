/*
 * Hands the input menu to RunMain, whose result becomes the exit code.
 */
#include "console/frame.h"
#include "programs/JRENTER/jrenter.h"

int main() { return lumen::RunMain(lumen::RunJrenter); }
