/*
 * Hands RunJrorder to RunMain, whose result becomes the exit status.
 */
#include "console/frame.h"
#include "outside/JRORDER/jrorder.h"

int main() { return lumen::RunMain(lumen::RunJrorder); }
