/*
 * Entry point that hands RunLdproof to RunMain and exits with its result.
 */
#include "console/frame.h"
#include "programs/LDPROOF/ldproof.h"

int main() { return lumen::RunMain(lumen::RunLdproof); }
