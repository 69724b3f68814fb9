/*
 * Hands the main menu to RunMain, whose result becomes the exit code.
 */
#include "console/frame.h"
#include "programs/JRHOME/jrhome.h"

int main() { return lumen::RunMain(lumen::RunJrhome); }
