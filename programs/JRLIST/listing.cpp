/*
 * Gives the listings their common steps, all working on one Listing passed by reference. The
 * chosen target decides what run.lines() returns, so it has to be settled before a listing takes
 * its output from there. Fund amounts collect in run.funds while records are listed and are summed
 * only when the totals block is printed. The ways out all end in FinishAndReturn, which closes the
 * files, finishes the report and starts the next program.
 */
#include "programs/JRLIST/listing.h"

#include "console/accounts.h"
#include "console/console.h"
#include "console/numbers.h"
#include "console/report.h"
#include "platform/keys.h"
#include "records/funds.h"

namespace lumen::jrlist {

int CalendarMonthOf(std::string_view monthCode) {
  for (std::size_t i = 0; i < kShortMonthNames.size(); ++i) {
    if (kShortMonthNames[i] == monthCode) return static_cast<int>(i) + 1;
  }
  // No month from 01 to 12 equals 13, so with an unknown code the current-month choice keeps no
  // record bearing a real month.
  return 13;
}

bool InPeriod(std::string_view date, char periodChoice, int calendarMonth) {
  if (periodChoice == YearToDate) return true;
  return ReadNumber(date.substr(0, 2)) == calendarMonth;
}

bool BreaksPage(int lineCount, int pageLength, std::int32_t recordCount, std::int32_t recordNumber) {
  // With a page length of 50 and 60 records, a count of 51 breaks before record 57 (three follow)
  // but not before record 58 (two follow), so the last records may run past the page length
  // instead of starting a page of their own.
  return lineCount > pageLength && recordCount - recordNumber > 2;
}

std::string ExpenditureAccountText(const PassInfoRecord& settings, const ExpenditureAccountCode& code,
                                   std::string_view unit, std::string_view project) {
  std::string text = FormatExpenditureAccount(code.fund, code.program, code.function, code.object);
  if (settings.useOperatingUnit() == "Y") text += "-" + std::string(unit);
  if (settings.useProjectCode() == "Y") text += "-" + std::string(project);
  return text;
}

std::string RevenueAccountText(const PassInfoRecord& settings, const RevenueAccountCode& code,
                               std::string_view project) {
  std::string text = FormatRevenueAccount(code.fund, code.source);
  if (settings.useProjectCode() == "Y") text += "-" + std::string(project);
  return text;
}

void PrintPlacedLine(Lines& out, const std::vector<Placed>& pieces) {
  out.place(pieces);
  out.endLine();
}

template <class Pieces>
void ReportLines::layOut(const Pieces& pieces) {
  // The buffer is a member, cleared and refilled for each line. Layout starts from the report's
  // current column, so pieces can continue a line that already has text.
  line_.clear();
  LayOutPieces(line_, out_.column(), pieces);
  out_.print(line_);
}

void ReportLines::place(const std::vector<Placed>& pieces) { layOut(pieces); }
void ReportLines::place(std::initializer_list<PlacedView> pieces) { layOut(pieces); }

void ScreenLines::at(int column) { AtColumn(p_, column); }
void ScreenLines::print(std::string_view text) { Print(p_, text); }
void ScreenLines::endLine() { NewLine(p_); }

void LoadFundTable(Listing& run) {
  Program& p = run.p;
  // The lambda states its reference return type; a deduced one would be a value, not the open file
  // itself.
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& { return OpenFundFile(p, kFundChannel); });
  run.funds = FundTable<>(Trap(p, __LINE__, [&] { return ReadAllRecords<FundRecord>(file); }));
  // Built from the records just stored, since the places are indexes into run.funds. Reloading one
  // without the other would send amounts to the wrong fund.
  run.fundPlaces = FundPlacesOf(run.funds.records());
  Trap(p, __LINE__, [&] { p.close(kFundChannel); });
}

FirstPlaces FundPlacesOf(const std::vector<FundRecord>& funds) {
  return FirstPlaces(funds, [](const FundRecord& f) { return f.fundNumber(); });
}

void AddToFundTotal(Listing& run, int fund, double amount) {
  // An amount with an unknown fund number is left out of the grand total too, which is added up
  // from the fund totals.
  if (const auto at = run.fundPlaces.find(fund)) run.funds.total(*at) += amount;
}

void PrintFundTotals(Listing& run) {
  Program& p = run.p;
  const bool screen = run.target == OutputTarget::Screen;
  // The pause comes before the clearing, so the user can still read the last listed lines. When
  // printing, the message goes to the screen and the block itself to the report.
  if (screen) {
    NewLine(p);
    EnterPause(p, " PRESS RETURN TO CONTINUE ");
    ClearScreen(p);
  } else {
    Locate(p, 6, 2);
    Print(p, "NOW PRINTING FUND TOTALS...");
  }
  Lines& out = run.lines();
  out.line(screen ? "          FUND TOTALS" : "        FUND TOTALS");
  out.endLine();
  for (std::size_t k = 0; k < run.funds.size(); ++k) {
    const FundRecord& f = run.funds.record(k);
    // Skipped before the addition below, so a record numbered -1 counts neither as a line nor in
    // the total.
    if (f.fundNumber() == -1) continue;
    const double total = run.funds.total(k);
    out.line(PrintedPlain(f.fundNumber()) + "  " + f.fundName() + FormatWithMask(kFundTotalMask, {total}));
    // Adds to a field of the run that is not reset here, so calling this twice would double the
    // grand total.
    run.grandTotal += total;
  }
  out.endLine();
  out.print("  TOTAL");
  out.printAt(28, FormatWithMask(kFundTotalMask, {run.grandTotal}));
  out.endLine();
  if (!screen) run.out.formFeed();
}

void ChooseScreenOrPrinter(Listing& run) {
  const char answer = SingleKeyQuestion(run.p, " Output to Screen or Printer (S/P) ? ", "SP");
  run.target = answer == 'S' ? OutputTarget::Screen : OutputTarget::Printer;
  PrintLine(run.p, std::string(1, answer));
}

void AskCurrentMonthOrYear(Listing& run) {
  NewLine(run.p);
  run.periodChoice = SingleKeyQuestion(
      run.p, " C=Current month, Y=Year to date.  Your choice (C or Y) ? ", "CY");
}

void ShowNotice(Listing& run, std::string_view notice) {
  SetColorAttribute(run.p, run.p.block.alertColor);
  PrintLine(run.p, notice);
}

void StartPrinting(Listing& run) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.normalColor);
  ShowPrintingScreen(p, run.hintRow, run.hintColumn);
  OpenReportOutput(p, kReportChannel, ReportCodes::InitAndCompress);
  run.reportOpened = true;
}

void StartScreenListing(Listing& run) {
  SetColorAttribute(run.p, run.p.block.normalColor);
  ClearScreen(run.p);
  ShowPauseHint(run.p, run.hintRow, run.hintColumn);
}

bool StopRequested(Listing& run) { return CheckPauseKey(run.p) == platform::keys::Esc; }

void MarkIncomplete(Listing& run) {
  Lines& out = run.lines();
  out.endLine();
  out.line(kIncompleteListing);
}

void ExitToOutputMenu(Listing& run) {
  SetColorAttribute(run.p, run.p.block.normalColor);
  ClearScreen(run.p);
  FinishAndReturn(run);
}

void FinishAndReturn(Listing& run) {
  Program& p = run.p;
  Trap(p, __LINE__, [&] { p.closeAll(); });
  // A run that opened no report sends nothing to the disk file of an earlier run; a printer
  // still gets its reset codes.
  if (run.reportOpened || p.block.printerDevice != "DISK FILE") {
    FinishReportOutput(p, kReportChannel);
  }
  StartProgram(p, "JRREPORT");
}

void EndScreenListing(Listing& run) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
  ExitToOutputMenu(run);
}

void EndPrintedListing(Listing& run) {
  // Ends the listing's last page, so the fund totals start on a fresh one; PrintFundTotals then
  // ejects that page itself.
  run.out.formFeed();
  PrintFundTotals(run);
  ExitToOutputMenu(run);
}

}  // namespace lumen::jrlist
