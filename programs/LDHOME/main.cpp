/*
 * Hands RunLdhome to RunMain and exits with its result.
 */
#include "console/frame.h"
#include "programs/LDHOME/ldhome.h"

int main() { return lumen::RunMain(lumen::RunLdhome); }
