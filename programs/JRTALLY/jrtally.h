#pragma once
// JRTALLY, the journal's month tally: with input option 14 it totals the working month into
// the account files and the sub-accounts and marks the month as totalled ("Total Month Up");
// with any other option it takes the numbers of checks that came back from the bank, marks
// them returned wherever they stand and prints the check-return listing.
#include "console/program.h"

namespace lumen {

void RunJrtally(Program& p);

}  // namespace lumen
