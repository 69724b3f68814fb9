/*
 * Entry point that passes RunWgholds to RunMain; a completed rebuild starts WGSTART.
 */
#include "console/frame.h"
#include "programs/WGHOLDS/wgholds.h"

int main() { return lumen::RunMain(lumen::RunWgholds); }
