/*
 * Process entry: RunMain runs RunJrsums, and its result becomes the exit code.
 */
#include "console/frame.h"
#include "programs/JRSUMS/jrsums.h"

int main() { return lumen::RunMain(lumen::RunJrsums); }
