/*
 * Hands the tally job to RunMain, whose result becomes the exit status.
 */
#include "console/frame.h"
#include "programs/JRTALLY/jrtally.h"

int main() { return lumen::RunMain(lumen::RunJrtally); }
