#pragma once
// HEADING stands in for the master menu outside the system. Started from the shell, it reads
// the installation's settings file, fills the hand-over block with the user, the sets of
// books, the folders, the colours and the printer, and changes into the year's books folder;
// started again by a menu of the system, it keeps the block it is handed. Its menu starts the
// Budget Journal or the General Ledger with "HEADING", the payroll initialization or the
// new-year roll-over, lets the user choose the data set, and is the only way back to the shell.
#include <string>
#include <vector>

#include "console/program.h"

namespace lumen {

void RunHeading(Program& p);

namespace heading {

// The folder that holds the running program, ending in "/": where the other programs are
// unless the settings say otherwise.
std::string OwnFolder();

// The text cut into lines of at most width characters, at blanks where it can be.
std::vector<std::string> Wrap(const std::string& text, std::size_t width);

}  // namespace heading

}  // namespace lumen
