/*
 * Passes RunWgroll to RunMain, whose result becomes the exit code.
 */
#include "console/frame.h"
#include "programs/WGROLL/wgroll.h"

int main() { return lumen::RunMain(lumen::RunWgroll); }
