/*
 * Passes RunJrlist to RunMain and returns its result as exit status.
 */
#include "console/frame.h"
#include "programs/JRLIST/jrlist.h"

int main() { return lumen::RunMain(lumen::RunJrlist); }
