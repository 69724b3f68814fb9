#include "programs/WGHOLDS/wgholds.h"

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "programs/WGHOLDS/deduction_lines.h"
#include "records/payroll.h"
#include "records/record.h"

namespace lumen {

namespace {

using namespace wgholds;

void ShowCount(Program& p, int row, int column, const std::string& label, std::string_view mask,
               std::size_t value) {
  Locate(p, row, column);
  Print(p, label + FormatWithMask(mask, {static_cast<double>(value)}));
}

// How many lines are still to go after line r (from 1) of n, at row 14, column 36.
void ShowRemaining(Program& p, std::size_t r, std::size_t n) {
  if (ProgressDue(p, r, n)) ShowCount(p, 14, 36, "", "####", n - r);
}

}  // namespace

void RunWgholds(Program& p) {
  ProgramPrologue(p, "WGHOLDS", EditorVersion::B);
  Trap(p, __LINE__, [&] { FinishEmployeeFileReplacement(p.files); });
  ClearScreen(p);
  ShowCursor(p, false);

  // The employee files, read once; a link that leads outside its file stops the rebuild
  // before anything has changed. The old deduction lines stay until the new ones replace them.
  const auto employees = ReadPayrollFile<EmployeeRecord>(p, kEmployeeChannel, kEmployeeFile);
  const auto payAccounts = ReadPayrollFile<PayAccountRecord>(p, kPayAccountChannel, kPayAccountFile);
  const auto deductions =
      ReadPayrollFile<EmployeeDeductionRecord>(p, kDeductionChannel, kDeductionFile);
  if (auto broken = FindBrokenLink(employees, payAccounts, deductions.size())) {
    NoticeAndReturnToMenu(p, BrokenLinkNotice(*broken), "WGSTART");
  }

  Locate(p, 9, 10);
  Print(p, "UPDATING THE EMPLOYEE DEDUCTION FILES");
  std::vector<YtdDeductionRecord> lines = wgholds::MakeDeductionLines(
      employees, payAccounts, deductions, [&](int e, int s, int d) {
        // The three counts are drawn when the terminal would show them (and for the last
        // employee), so the rebuild of a large payroll spends nothing on counts nobody sees.
        if (!ProgressDue(p, static_cast<std::size_t>(e), employees.size())) return;
        if (s == 0) {
          ShowCount(p, 12, 10, "EMPLOYEE #", "###", static_cast<std::size_t>(e));
        } else if (d == 0) {
          ShowCount(p, 13, 10, "EMPLOYEE PAY ACCOUNT #", "###", static_cast<std::size_t>(s));
        } else {
          ShowCount(p, 14, 10, "DEDUCTION #", "###", static_cast<std::size_t>(d));
        }
      });
  Trap(p, __LINE__, [&] { p.closeAll(); });

  // The sort: keys of the lines in the order they were made, then the order by key.
  const std::size_t n = lines.size();
  ClearScreen(p);
  Locate(p, 10, 26);
  Print(p, "SORTING THE YTD DEDUCTIONS");
  Locate(p, 12, 28);
  Print(p, "READING THE DATA FILE.");
  std::vector<wgholds::PackedKey> keys;
  keys.reserve(n);
  for (std::size_t r = 0; r < n; ++r) {
    ShowRemaining(p, r + 1, n);
    keys.push_back(wgholds::PackedDeductionKey(lines[r]));
  }
  ClearScreen(p);
  Locate(p, 12, 33);
  Print(p, "NOW SORTING");
  if (n > 1) ShowCount(p, 14, 36, "", "####", n - 1);
  const std::vector<std::size_t> order = wgholds::OrderOfKeys(keys);
  if (n > 1) ShowCount(p, 14, 36, "", "####", 1);

  ClearScreen(p);
  Locate(p, 12, 28);
  Print(p, "WRITING THE DATA FILE.");
  std::vector<YtdDeductionRecord> sorted;
  sorted.reserve(n);
  for (std::size_t r = 0; r < n; ++r) {
    ShowRemaining(p, r + 1, n);
    sorted.push_back(std::move(lines[order[r]]));
  }
  Trap(p, __LINE__, [&] { p.closeAll(); });
  Trap(p, __LINE__, [&] {
    ReplaceFileRecords(p, kYtdDeductionFile, YtdDeductionRecord::kLength, sorted);
  });

  ClearScreen(p);
  StartProgram(p, "WGSTART", true);
}

}  // namespace lumen
