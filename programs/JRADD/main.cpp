/*
 * Starts the program by handing RunJradd to the shared RunMain.
 */
#include "console/frame.h"
#include "programs/JRADD/jradd.h"

int main() { return lumen::RunMain(lumen::RunJradd); }
