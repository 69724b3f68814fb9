/*
 * Runs JRPRINT's body inside RunMain, whose result becomes the exit status.
 */
#include "console/frame.h"
#include "programs/JRPRINT/jrprint.h"

int main() { return lumen::RunMain(lumen::RunJrprint); }
