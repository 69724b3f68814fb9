#include "console/errorlog.h"

#include "console/console.h"
#include "console/numbers.h"
#include "platform/printer.h"

namespace lumen {

std::string ErrorMessage(int n) {
  switch (n) {
    case 24: case 25: case 27: case 68: return "Printer problem.";
    case 64: case 76: return "Bad file name.";
    case 57: return "Disk drive problem.";
    case 70: return "Disk write protected.";
    case 71: return "Disk drive is not ready.";
    case 7: case 14: return "Out of memory.";
    case 53: return "File was not found.";
    case 61: return "Disk is full.";
    case 72: return "Disk media error.";
    case 52: case 55: case 58: case 62: case 63: case 75: return "File error.";
    case 67: return "Too many files.";
    case 5: case 9: return "Bad data error.";
    case 11: return "Division by zero.";
    case 50: return "Field overflow.";
    case 4: return "Out of data.";
    case 6: return "Number too large.";
    default: return "";
  }
}

bool IsRecoverable(int n) {
  switch (n) {
    case 24: case 25: case 27: case 57: case 64: case 68: case 70: case 71: case 76: return true;
    default: return false;
  }
}

std::string ErrorReportLine(int number, int line, const std::string& programName) {
  return "ERROR NUMBER" + NumberText(static_cast<long long>(number)) + " ON LINE" +
         NumberText(static_cast<long long>(line)) + " - " + programName + " - " +
         ErrorMessage(number);
}

namespace {

[[noreturn]] void Unrecoverable(Program& p, int number, int line) {
  // Files first, so what was written is on the disk whatever happens next.
  for (int c = 1; c < Program::kChannels; ++c) {
    try {
      p.close(c);
    } catch (...) {
      // A file that cannot be closed (a disk that stays full) must not stop the log line; it
      // is let go when the run ends.
    }
  }
  std::string report = ErrorReportLine(number, line, p.block.programName);
  try {
    auto log = platform::OpenTextFile("ERROR.LOG", true, p.files);
    log->write(p.clock.today() + " " + report + "\r\n");
    log->close();
  } catch (...) {
    // The log cannot be written; the screen still shows the line to write down.
  }
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  Locate(p, 10, 50);
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, " AN UNRECOVERABLE ERROR HAS OCCURED ");
  SetColorAttribute(p, p.block.normalColor);
  Locate(p, 12, 10);
  PrintLine(p, "PLEASE WRITE DOWN THE FOLLOWING MESSAGE ON AN ERROR REPORTING FORM.");
  NewLine(p);
  PrintLine(p, report);
  NewLine(p);
  throw ProgramExit{ProgramExit::Stopped, {}, report};
}

}  // namespace

void StopWithRuntimeError(Program& p, int number, int line) { Unrecoverable(p, number, line); }

void ReportRuntimeError(Program& p, int number, int line) {
  int row = p.screen.row();
  int col = p.screen.col();
  p.block.errorFlag = 0;
  if (!IsRecoverable(number)) Unrecoverable(p, number, line);
  std::string message = ErrorMessage(number) + std::string(9, ' ');
  p.block.errorFlag = 1;
  ShowMessage(p, message);
  SetColorAttribute(p, p.block.dataColor);
  Locate(p, 25, 54);
  Print(p, "Press a key when ready...");
  // Only a key pressed once the message stands means ready: keys typed while a printer kept
  // the program waiting are dropped.
  p.console.discardTypedKeys();
  Key key = WaitKey(p);
  if (key == platform::keys::Esc) {
    // The user gives up on a fault no key press mends: the error is logged and ends the run.
    p.block.errorFlag = 0;
    Unrecoverable(p, number, line);
  }
  ClearMessageLine(p);
  Locate(p, row, col);
}

}  // namespace lumen
