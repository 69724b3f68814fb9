#include "programs/WGSTAFF/wgstaff.h"

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "programs/WGSTAFF/reset.h"
#include "records/payroll.h"
#include "records/record.h"

namespace lumen {

namespace {

using namespace wgstaff;

bool AskYesNo(Program& p, std::string_view question) {
  return SingleKeyQuestion(p, question, "YN") == 'Y';
}

// A file written afresh under its name with exactly these records and closed. The four copies
// reach the disk together when they replace the employee files (ReplaceEmployeeFiles).
void WriteFreshFile(Program& p, int channel, const std::string& name, std::size_t recordLength,
                    const std::function<void(RecordFile&)>& write) {
  Trap(p, __LINE__, [&] { EmptyWorkFile(name, p.files); });
  RecordFile& file =
      Trap(p, __LINE__, [&]() -> RecordFile& { return p.open(channel, name, recordLength); });
  Trap(p, __LINE__, [&] { write(file); });
  Trap(p, __LINE__, [&] { p.close(channel); });
}
template <class R>
void WriteFreshFile(Program& p, int channel, const std::string& name, const std::vector<R>& records) {
  WriteFreshFile(p, channel, name, R::kLength, [&](RecordFile& file) { WriteRecords(file, records); });
}
// The same with the records one after the other as the file holds them.
void WriteFreshFile(Program& p, int channel, const std::string& name, std::size_t recordLength,
                    const std::vector<unsigned char>& packed) {
  WriteFreshFile(p, channel, name, recordLength, [&](RecordFile& file) {
    if (!packed.empty()) file.writePacked(1, packed);
  });
}

// The outstanding pay checks of the old outstanding file and of the twelve months, in that
// order, into a new outstanding file; the month files go only once it stands under its name.
void SaveOutstandingPayChecks(Program& p, const EmployeeFiles& old) {
  ShowCursor(p, true);
  NewLine(p);
  NewLine(p);
  PrintLine(p, " Saving outstanding checks.  Please wait...");
  NewLine(p);
  const std::vector<DeductionCatalogRecord> payees = ReadPayrollFile<DeductionCatalogRecord>(
      p, kCatalogChannel, kDeductionCatalogFile);
  // Each source read whole into one buffer; the checks kept go one after the other into the
  // bytes of the new file, which is written in one piece.
  std::vector<unsigned char> outstanding;
  std::vector<unsigned char> source;
  const std::vector<wgstaff::PayCheckSource> sources = wgstaff::PayCheckSources();
  for (std::size_t i = 0; i < sources.size(); ++i) {
    PrintLine(p, sources[i].shownName);
    RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
      return p.open(kSourceChannel, sources[i].fileName, sources[i].recordLength);
    });
    const auto n =
        static_cast<std::size_t>(Trap(p, __LINE__, [&] { return file.readAllPacked(source); }));
    if (i == 0) {
      wgstaff::AddOutstanding(source.data(), n, outstanding);
    } else {
      wgstaff::AddOutstanding(source.data(), n, old.employees, payees, outstanding);
    }
  }
  Trap(p, __LINE__, [&] { p.closeAll(); });
  Trap(p, __LINE__, [&] {
    WholeFileRewrite rewrite(kOutstandingPayCheckFile, OutstandingPayCheckRecord::kLength,
                             p.files, [&] { ShowWaitingForFile(p, kOutstandingPayCheckFile); });
    if (!outstanding.empty()) rewrite.copy().writePacked(1, outstanding);
    rewrite.commit();
  });
  for (std::size_t i = 1; i < sources.size(); ++i) {
    Trap(p, __LINE__, [&] { DeletePayrollFile(sources[i].fileName, p.files); });
  }
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
}

const std::vector<std::string> kLabels = {
    " Number .......... ", " Name ............ ", " Address ......... ", " City ............ ",
    " State ........... ", " Zip ............. ", " SSN ............. ", " Sex ............. ",
    " Marital status .. ", " General data .... ", " Current status .. "};

// Employee e's values on rows 4 to 14, each field blanked to its width first.
void ShowEmployee(Program& p, std::size_t e, const EmployeeRecord& employee) {
  struct Value {
    int column;
    std::size_t width;
    std::string text;
  };
  const std::vector<Value> values = {
      {19, 6, NumberText(static_cast<long long>(e + 1))},
      {20, 25, employee.employeeName()},
      {20, 20, employee.streetAddress()},
      {20, 15, employee.city()},
      {20, 2, employee.state()},
      {20, 9, employee.zipCode()},
      {20, 11, employee.socialSecurityNumber()},
      {20, 6, employee.sex() == "M" ? "MALE" : "FEMALE"},
      {20, 7, employee.maritalStatus() == "M" ? "MARRIED" : "SINGLE"},
      {20, 40, employee.generalData()},
      {20, 7, EmployeeStatusText(employee.employeeStatus())},
  };
  SetColorAttribute(p, p.block.dataColor);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int row = 4 + static_cast<int>(i);
    Locate(p, row, values[i].column);
    Print(p, std::string(values[i].width, ' '));
    Locate(p, row, values[i].column);
    Print(p, values[i].text);
  }
}

// Every employee shown and kept or skipped; the kept ones make the new employee files, which
// take the old ones' places together.
void SelectEmployeesToKeep(Program& p, const EmployeeFiles& old) {
  NewLine(p);
  PrintLine(p, " Selecting Employees To Keep ");
  NewLine(p);
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    Locate(p, 4 + static_cast<int>(i), 1);
    Print(p, kLabels[i]);
  }
  Locate(p, 17, 1);
  Print(p, " Do you want to keep this employee (Y or N) ? ");

  // An employee's screen is drawn when the user can see it: while the answers come typed
  // ahead and the terminal shows no new picture, it is drawn only if the run is about to wait
  // for a key. Every employee draws over the same cells, each value blanked to its width
  // first, so the screen the user waits at is the one drawing every employee gives.
  EmployeeFiles kept;
  kept.deductions.reserve(old.deductions.size());
  std::size_t e = 0;
  bool shown = false;
  auto show = [&] {
    if (shown) return;
    ShowEmployee(p, e, old.employees[e]);
    SetColorAttribute(p, p.block.normalColor);
    Locate(p, 17, 47);
    Print(p, std::string(6, ' '));
    Locate(p, 17, 47);
    SetColorAttribute(p, p.block.dataColor);
    shown = true;
  };
  p.beforeWaiting = show;
  for (; e < old.employees.size(); ++e) {
    shown = false;
    if (!p.console.keyTypedAhead() || p.console.frameDue()) show();
    const bool keep = AskYesNo(p, "");
    if (shown) Print(p, keep ? " KEEP " : " SKIP ");
    if (keep) wgstaff::KeepEmployee(old, e, kept);
  }
  p.beforeWaiting = nullptr;

  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  Locate(p, 12, 16);
  ShowCursor(p, true);
  Print(p, " Saving the employee information.  Please wait...");
  Trap(p, __LINE__, [&] { p.closeAll(); });
  // All four copies are written and on the disk before the first of them takes its name.
  Trap(p, __LINE__, [&] { RemoveEmployeeFileCopies(p.files); });
  WriteFreshFile(p, kNewEmployeeChannel, NewCopyFileName(kEmployeeFile), kept.employees);
  WriteFreshFile(p, kNewPayAccountChannel, NewCopyFileName(kPayAccountFile), kept.payAccounts);
  WriteFreshFile(p, kNewDeductionChannel, NewCopyFileName(kDeductionFile),
                 EmployeeDeductionRecord::kLength, kept.deductions);
  WriteFreshFile(p, kNewFlagsChannel, NewCopyFileName(kPayEncumbranceFlagsFile),
                 kept.flags);
  Trap(p, __LINE__, [&] { ReplaceEmployeeFiles(p.files); });
}

}  // namespace

void RunWgstaff(Program& p) {
  ProgramPrologue(p, "WGSTAFF", EditorVersion::B);
  Trap(p, __LINE__, [&] { FinishEmployeeFileReplacement(p.files); });
  Locate(p, 10, 11);
  Print(p, " This procedure will reset employee data for a new year.");
  Locate(p, 12, 13);
  if (!AskYesNo(p, " Are you sure that you want to continue (Y or N) ? ")) {
    StartProgram(p, "WGSTART", true);
  }
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);

  // Every file the reset reads, read once; a link that leads outside its file stops the reset
  // before anything has changed.
  EmployeeFiles old;
  old.employees = ReadPayrollFile<EmployeeRecord>(p, kEmployeeChannel, kEmployeeFile);
  old.payAccounts = ReadPayrollFile<PayAccountRecord>(p, kPayAccountChannel, kPayAccountFile);
  RecordFile& deductionFile = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenPayrollFile<EmployeeDeductionRecord>(p, kDeductionChannel, kDeductionFile);
  });
  Trap(p, __LINE__, [&] { deductionFile.readAllPacked(old.deductions); });
  old.flags = ReadPayrollFile<PayEncumbranceFlagsRecord>(p, kFlagsChannel,
                                                         kPayEncumbranceFlagsFile);
  if (auto broken = FindBrokenLink(old.employees, old.payAccounts, old.deductionCount())) {
    NoticeAndReturnToMenu(p, BrokenLinkNotice(*broken), "WGSTART");
  }

  Trap(p, __LINE__, [&] { DeletePayrollFile(kQuarterFicaFile, p.files); });
  if (old.employees.empty()) {
    NewLine(p);
    SetColorAttribute(p, p.block.alertColor);
    PrintLine(p, " NO EMPLOYEES ");
    SetColorAttribute(p, p.block.normalColor);
    EnterPause(p, " Press RETURN to continue...");
    StartProgram(p, "WGSTART", true);
  }
  const std::vector<SchoolRecord> school =
      ReadPayrollFile<SchoolRecord>(p, kSchoolChannel, kSchoolFile);
  if (!school.empty() && school.front().writesChecks()) SaveOutstandingPayChecks(p, old);
  Trap(p, __LINE__, [&] { p.closeAll(); });

  SelectEmployeesToKeep(p, old);
  StartProgram(p, "WGHOLDS", true);
}

}  // namespace lumen
