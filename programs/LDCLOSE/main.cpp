/*
 * Hands the month-end posting to RunMain as the program to run.
 */
#include "console/frame.h"
#include "programs/LDCLOSE/ldclose.h"

int main() { return lumen::RunMain(lumen::RunLdclose); }
