#pragma once
// Run-time errors as the user meets them. A recoverable error (printer, disk drive and
// file-name trouble the user can put right) is shown on the message line and the program waits
// for a key before the failed step runs again; Esc there gives up. Every other error is logged
// in "ERROR.LOG" and ends the program.
#include <string>

#include "console/program.h"

namespace lumen {

// The message of an error number; the empty text for numbers the system does not name.
std::string ErrorMessage(int number);
bool IsRecoverable(int number);
// "ERROR NUMBER 53 ON LINE 350 - JRADD - File was not found."
std::string ErrorReportLine(int number, int line, const std::string& programName);

// Returns for a recoverable error, with errorFlag 1; ends the run (ProgramExit Stopped) for
// every other one, and for a recoverable one the user gave up on with Esc.
void ReportRuntimeError(Program& p, int number, int line);
// Logs the error and ends the run, whatever the error: for a failure that no step's retry
// can reach.
[[noreturn]] void StopWithRuntimeError(Program& p, int number, int line);

}  // namespace lumen
