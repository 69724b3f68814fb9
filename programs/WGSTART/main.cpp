/*
 * Hands RunWgstart to RunMain and returns its result as the exit status.
 */
#include "console/frame.h"
#include "programs/WGSTART/wgstart.h"

int main() { return lumen::RunMain(lumen::RunWgstart); }
