/*
 * Supplies the arithmetic, page rules, shared pages and endings of the totals reports.
 * PercentRemaining signals "no percentage" by a negative value, which the two percent texts turn
 * into stars. DetailPage carries its line number from block to block, so its calls must keep step
 * with the lines printed. The ways out meet in ExitToOutputMenu: an abandoned report passes
 * through EndReport first, a notice goes there directly, and none of them returns to the caller.
 */
#include "programs/JRSUMS/totals.h"

#include <cmath>

#include "console/console.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "console/report.h"
#include "platform/keys.h"
#include "records/funds.h"

namespace lumen::jrsums {

int CutToBudgetLevel(int code, int divisor) {
  if (divisor <= 1) return code;
  int quotient = code / divisor;
  // Division cuts towards zero, so a negative code with a rest needs one step down: -1234 by 10
  // gives -123, then -124, and so -1240.
  if (code % divisor != 0 && code < 0) --quotient;
  return quotient * divisor;
}

namespace {

// An amount that prints as 0.00 is nothing: the sums of amounts in cents leave tiny rests in
// binary, which must not turn a balanced account into "no percentage".
double AtCents(double amount) { return std::fabs(amount) < 0.005 ? 0.0 : amount; }

}  // namespace

double PercentRemaining(double remainder, double base) {
  remainder = AtCents(remainder);
  base = AtCents(base);
  // Nothing left of nothing is 0 percent; any other remainder against nothing has no percentage.
  if (base == 0) return remainder == 0 ? 0 : -99;
  if (remainder < 0) return -99;
  // The default rounding of the machine takes an exact half to the even neighbour.
  return std::nearbyint(remainder / base * 100);
}

std::string ExpenditurePercentText(double percent) {
  if (percent < 0) return "  ***";
  std::string text = " ";
  kPercentMask.appendTo(text, percent);
  return text += '%';
}

std::string RevenuePercentText(double percent) {
  if (percent < 0) return "***";
  std::string text;
  kPercentMask.appendTo(text, percent);
  return text += '%';
}

KeyText::KeyText(int key) {
  chars_[kEnd] = ' ';
  // Widened before the sign is turned, because the lowest int has no positive counterpart in int.
  auto size = static_cast<unsigned long long>(key < 0 ? -static_cast<long long>(key) : key);
  // Fills the buffer from the back; the loop runs at least once, so 0 still gets its digit.
  do {
    chars_[--start_] = static_cast<char>('0' + size % 10);
    size /= 10;
  } while (size > 0);
  chars_[--start_] = key < 0 ? '-' : ' ';
}


bool DetailPage::keepTogether(int n) {
  if (n + lineNumber + 6 <= kLimit) return false;
  lineNumber = 1;
  return true;
}

bool DetailPage::beforeDetailLine(int n, int k) {
  ++lineNumber;
  if (lineNumber <= kLimit || n - k <= 2) return false;
  lineNumber = 1;
  return true;
}

void PrintCoverPage(Run& run, ReportKind kind) {
  const bool expenditure = kind == ReportKind::Expenditure;
  ReportWriter& out = run.out;
  for (int line = 1; line <= 25; ++line) out.endLine();
  out.printAt(expenditure ? 12 : 16, run.settings.organizationName());
  out.endLine();
  out.endLine();
  out.printAt(expenditure ? 12 : 16, std::string(expenditure ? "EXPENDITURES FOR " : "REVENUES FOR ") +
                                         run.workingMonthName + "  " + run.workingYear);
  out.endLine();
  out.endLine();
  out.printAt(expenditure ? 24 : 32, "CURRENT DATE: " + run.settings.runDate());
  out.endLine();
  out.formFeed();
}

void PrintTotalsPageTitle(Run& run, std::string_view title, int monthColumn, int pageColumn,
                          int pageNumber) {
  ReportWriter& out = run.out;
  ReportLine& line = out.startLine();
  line.at(1, title)
      .at(monthColumn, run.workingMonthName)
      .put("  ")
      .put(run.workingYear)
      .at(pageColumn, "PAGE ")
      .put(PrintedPlain(pageNumber));
  out.endLine(line);
  out.endLine();
}

void ShowPrinting(Run& run) { ShowPrintingScreen(run.p, run.hintRow, run.hintColumn); }

void AbortCheck(Run& run) {
  if (ReportAbortCheck(run.p, kReportChannel)) EndReport(run);
}

void ExitToOutputMenu(Run& run) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  // The report channel must still be open here, so this comes before the next program starts.
  FinishOnOpenChannel(p, kReportChannel);
  StartProgram(p, "JRREPORT");
}

void EndReport(Run& run) {
  run.out.formFeed();
  ExitToOutputMenu(run);
}

namespace {

[[noreturn]] void Notice(Run& run, std::string_view notice) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, notice);
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
  ExitToOutputMenu(run);
}

}  // namespace

void NoAccountsNotice(Run& run) { Notice(run, " NO ACCOUNTS "); }

void NoActiveAccountsNotice(Run& run) { Notice(run, " ABORT - NO ACTIVE ACCOUNTS "); }

}  // namespace lumen::jrsums
