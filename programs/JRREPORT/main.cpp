/*
 * Runs RunJrreport through RunMain, whose result becomes the exit code.
 */
#include "console/frame.h"
#include "programs/JRREPORT/jrreport.h"

int main() { return lumen::RunMain(lumen::RunJrreport); }
