#include "programs/WGHOLDS/wgholds.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "console/recordfile.h"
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

// The sorted lines in place of the old ones, as one whole-file rewrite: the new file is written
// a piece at a time from one buffer and takes the old file's name once all of it is on the
// disk.
void WriteLines(Program& p, const std::vector<wgholds::DeductionLine>& lines) {
  constexpr std::size_t kLength = YtdDeductionRecord::kLength;
  constexpr std::size_t kPerPiece = (std::size_t{1} << 20) / kLength;
  WholeFileRewrite rewrite(kYtdDeductionFile, kLength, p.files,
                           [&] { ShowWaitingForFile(p, kYtdDeductionFile); });
  RecordFile& copy = rewrite.copy();
  // Only the three numbers of a line are not zero, and they stand at the same places in every
  // piece: the buffer is cleared once.
  std::vector<unsigned char> piece(std::min(kPerPiece, lines.size()) * kLength, 0);
  for (std::size_t i = 0; i < lines.size(); i += kPerPiece) {
    const std::size_t count = std::min(kPerPiece, lines.size() - i);
    wgholds::PutLines(lines.data() + i, count, piece.data());
    copy.writePacked(static_cast<std::int64_t>(i) + 1, piece.data(), count * kLength);
  }
  rewrite.commit();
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
  std::vector<wgholds::DeductionLine> lines = wgholds::MakeLines(
      employees, payAccounts, deductions, [&](int e, int s, int d) {
        // The three counts are drawn when the terminal would show them (and for the last
        // employee), so the rebuild of a large payroll spends nothing on counts nobody sees.
        if (s == 0) {
          if (!ProgressDue(p, static_cast<std::size_t>(e), employees.size())) return false;
          ShowCount(p, 12, 10, "EMPLOYEE #", "###", static_cast<std::size_t>(e));
        } else if (d == 0) {
          ShowCount(p, 13, 10, "EMPLOYEE PAY ACCOUNT #", "###", static_cast<std::size_t>(s));
        } else {
          ShowCount(p, 14, 10, "DEDUCTION #", "###", static_cast<std::size_t>(d));
        }
        return true;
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
  std::vector<wgholds::DeductionLine> sorted;
  sorted.reserve(n);
  for (std::size_t r = 0; r < n; ++r) {
    ShowRemaining(p, r + 1, n);
    sorted.push_back(lines[order[r]]);
  }
  Trap(p, __LINE__, [&] { p.closeAll(); });
  Trap(p, __LINE__, [&] { WriteLines(p, sorted); });

  ClearScreen(p);
  StartProgram(p, "WGSTART", true);
}

}  // namespace lumen
