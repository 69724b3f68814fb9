/*
 * Hands the ledger transaction menu to RunMain as the program to run.
 */
#include "console/frame.h"
#include "programs/LDENTRY/ldentry.h"

int main() { return lumen::RunMain(lumen::RunLdentry); }
