/*
 * Entry point that passes RunLdroll to RunMain; a completed roll starts WGROLL.
 */
#include "console/frame.h"
#include "programs/LDROLL/ldroll.h"

int main() { return lumen::RunMain(lumen::RunLdroll); }
