#include "programs/WGROLL/wgroll.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "handover/rollover.h"
#include "records/payroll.h"
#include "records/record.h"

namespace lumen {

namespace {

using namespace wgroll;

RecordFile& OpenIn(Program& p, int channel, const std::string& folder, const std::string& name,
                   std::size_t length) {
  return Trap(p, __LINE__, [&]() -> RecordFile& { return p.open(channel, folder + name, length); });
}

// Old record r becomes new record r, for every record of the old file; records of the new
// file past the old file's count stay as they are. The file is copied in one piece, from file
// to file, so the count at column 25 of the line is the whole file's at once.
void CopyRecordForRecord(Program& p, const std::string& name, std::size_t length) {
  Print(p, " " + name);
  RecordFile& old = OpenIn(p, kOldChannel, p.block.oldYearDir, name, length);
  RecordFile& copy = OpenIn(p, kNewChannel, p.block.newYearDir, name, length);
  const std::int32_t n = Trap(p, __LINE__, [&] { return old.count(); });
  if (n > 0) {
    ShowCursor(p, true);
    Locate(p, p.screen.row(), 25);
    Print(p, NumberText(static_cast<long long>(n)));
    Trap(p, __LINE__, [&] { copy.copyRecords(old, n); });
  }
  Trap(p, __LINE__, [&] {
    p.close(kOldChannel);
    p.close(kNewChannel);
  });
  NewLine(p);
}

// The flags go along as they are; an old year without any gets "nothing encumbered" for every
// employee, in both years.
void CarryEncumbranceFlags(Program& p) {
  const std::string name = kPayEncumbranceFlagsFile;
  RecordFile& old = OpenIn(p, kOldChannel, p.block.oldYearDir, name, PayEncumbranceFlagsRecord::kLength);
  RecordFile& copy = OpenIn(p, kNewChannel, p.block.newYearDir, name, PayEncumbranceFlagsRecord::kLength);
  std::vector<Record> flags = Trap(p, __LINE__, [&] { return ReadAllRecords<Record>(old); });
  if (flags.empty()) {
    RecordFile& employees =
        OpenIn(p, kEmployeeChannel, p.block.oldYearDir, kEmployeeFile, EmployeeRecord::kLength);
    const std::int32_t count = Trap(p, __LINE__, [&] { return employees.count(); });
    const std::vector<PayEncumbranceFlagsRecord> none(static_cast<std::size_t>(count));
    Trap(p, __LINE__, [&] { WriteRecords(old, none); });
    Trap(p, __LINE__, [&] { WriteRecords(copy, none); });
  } else {
    Trap(p, __LINE__, [&] { WriteRecords(copy, flags); });
  }
  Trap(p, __LINE__, [&] { p.closeAll(); });
}

}  // namespace

void RunWgroll(Program& p) {
  ProgramPrologue(p, "WGROLL", EditorVersion::A);
  CheckRollOverFolders(p);
  const std::vector<SchoolRecord> school =
      ReadPayrollFile<SchoolRecord>(p, kOldChannel, kSchoolFile);
  const std::size_t rows = !school.empty() && school.front().writesChecks()
                               ? kPayrollTransferTable.size()
                               : kAlwaysTransferred;
  Trap(p, __LINE__, [&] { p.close(kOldChannel); });

  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " TRANSFERRING PAYROLL FILES TO THE NEW YEAR ");
  PrintLine(p, " FILE NAME    RECORDS TRANSFERRED");
  for (std::size_t i = 0; i < rows; ++i) {
    CopyRecordForRecord(p, kPayrollTransferTable[i].name, kPayrollTransferTable[i].recordLength);
  }
  CarryEncumbranceFlags(p);

  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " ALL OF THE DATA FILES HAVE BEEN TRANSFERRED.");
  NewLine(p);
  PrintLine(p, std::string(" To set the system up to use the new year, you have to ") +
                   "choose the paths");
  PrintLine(p, std::string(" option from the configuration menu.  You ") +
                   "can switch back and forth");
  PrintLine(p, std::string(" between different years as many times as needed.  Just be sure of ") +
                   "what year");
  PrintLine(p, " you are working with when entering transactions.");
  NewLine(p);
  EnterPause(p, " Press the return key to go to the configuration menu... ");
  StartProgram(p, "CONFIG", true);
}

}  // namespace lumen
