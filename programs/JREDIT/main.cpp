/*
 * Hands RunJredit to RunMain and returns its result as exit code.
 */
#include "console/frame.h"
#include "programs/JREDIT/jredit.h"

int main() { return lumen::RunMain(lumen::RunJredit); }
