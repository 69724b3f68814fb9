/*
 * Passes RunWgstaff to RunMain, whose result becomes the exit code.
 */
#include "console/frame.h"
#include "programs/WGSTAFF/wgstaff.h"

int main() { return lumen::RunMain(lumen::RunWgstaff); }
