// The user-defined report's set-up: the report menu (expenditures, revenues, quit), the choice
// of months (the working month, a range, the year to date), for expenditures one vendor or an
// account pattern, for revenues an account pattern; then the report prints and the menu comes
// back. The settings are read again at every return to the menu, so each report starts from
// the working month as stored.
#include "programs/JRPRINT/user_report.h"

#include "console/accounts.h"
#include "console/console.h"
#include "console/editor.h"
#include "console/numbers.h"
#include "console/report.h"
#include "console/frame.h"
#include "programs/JRPRINT/jrprint.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen::jrprint {

namespace {

constexpr int kMessageRow = 21;
// The message row is blanked as far as its longest message reaches (column 72).
constexpr int kMessageWidth = 72;

std::vector<std::string> FiscalMonthNames(const Program& p) {
  std::vector<std::string> names(kShortMonthNames.begin(), kShortMonthNames.end());
  RotateMonthNames(names, p.block.fiscalStartMonth);
  return names;
}

void ClearWithHeader(Program& p) {
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  ShowScreenHeader(p);
}

void Alert(Program& p, std::string_view text) {
  SetColorAttribute(p, p.block.alertColor);
  Print(p, text);
  SetColorAttribute(p, p.block.normalColor);
}

// An empty line, the notice, an empty line and the Enter pause.
void Notice(Program& p, std::string_view text) {
  NewLine(p);
  Alert(p, text);
  NewLine(p);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
}

// A number typed into a field of the given width at the cursor.
int AskNumber(Program& p, int width) {
  const double typed = ReadNumber(EditField(p, width, 0, true, false));
  return typed >= -32768 && typed <= 32767 ? static_cast<int>(typed) : -1;
}

// 'E', 'R' or 'Q'.
char ReportMenu(Program& p) {
  ClearWithHeader(p);
  Locate(p, 2, 1);
  PrintLine(p, " User-Defined Report   " + p.block.dataSetTitle);
  NewLine(p);
  PrintLine(p, "  E - From Expenditures");
  PrintLine(p, "  R - From Revenues");
  PrintLine(p, "  Q - Quit");
  NewLine(p);
  return SingleKeyQuestion(p, " Press the letter of your choice... ", "ERQ");
}

void AskMonthRange(Program& p, const std::vector<std::string>& names, UserReportChoice& c) {
  ClearWithHeader(p);
  for (int m = 1; m <= 12; ++m) {
    Locate(p, m + 1, 1);
    Print(p, FormatWithMask("####", {static_cast<double>(m)}) + " - " +
                 names[static_cast<std::size_t>(m - 1)]);
  }
  for (;;) {
    Locate(p, 16, 1);
    Print(p, " Enter the starting month number   ");
    c.firstMonth = AskNumber(p, 2);
    Locate(p, kMessageRow, 1);
    Print(p, std::string(kMessageWidth, ' '));
    if (c.firstMonth >= 1 && c.firstMonth <= 12) break;
    Locate(p, kMessageRow, 1);
    Alert(p, " INVALID MONTH NUMBER ");
  }
  for (;;) {
    Locate(p, 18, 1);
    Print(p, " Enter the ending month number     ");
    c.lastMonth = AskNumber(p, 2);
    Locate(p, kMessageRow, 1);
    Print(p, std::string(kMessageWidth, ' '));
    if (c.lastMonth <= 12 && c.lastMonth >= c.firstMonth) break;
    Locate(p, kMessageRow, 1);
    Alert(p, " INVALID MONTH NUMBER ");
    if (c.lastMonth < c.firstMonth) {
      Locate(p, kMessageRow, 25);
      Print(p, "Ending month cannot be less than starting month.");
    }
  }
}

// 'C', 'R' or 'Y', with the months set.
char ChooseMonths(Program& p, const PassInfoRecord& settings,
                  const std::vector<std::string>& names, UserReportChoice& c) {
  ClearWithHeader(p);
  Locate(p, 2, 1);
  NewLine(p);
  PrintLine(p, " Choose the type of report");
  NewLine(p);
  PrintLine(p, " C - Current Month");
  PrintLine(p, " R - Range of Months");
  PrintLine(p, " Y - Year-to-date");
  NewLine(p);
  const char period = SingleKeyQuestion(p, " Press the letter of your choice... ", "CRY");
  const int working = settings.fiscalMonth();
  if (period == 'C') {
    c.firstMonth = c.lastMonth = working;
  } else if (period == 'Y') {
    c.firstMonth = 1;
    c.lastMonth = working;
  } else {
    AskMonthRange(p, names, c);
  }
  return period;
}

// The working month's file of the kind holds no record.
bool WorkingMonthEmpty(Program& p, const PassInfoRecord& settings, ReportKind kind) {
  const std::string month = settings.monthCode();
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
    return kind == ReportKind::Expenditures ? OpenMonthExpenditureFile(p, month, kMonthChannel)
                                            : OpenMonthRevenueFile(p, month, kMonthChannel);
  });
  return Trap(p, __LINE__, [&] { return file.count(); }) == 0;
}

// The vendor's name, or nothing when the vendor file is empty (after its notice).
std::optional<std::string> SelectVendor(Program& p) {
  ClearScreen(p);
  RecordFile& vendors =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenVendorFile(p, kVendorChannel); });
  const std::int32_t count = Trap(p, __LINE__, [&] { return vendors.count(); });
  if (count == 0) {
    Notice(p, " NO VENDORS ");
    return std::nullopt;
  }
  for (;;) {
    Locate(p, 5, 5);
    Print(p, "ENTER THE VENDOR NUMBER   ");
    const int n = AskNumber(p, 3);
    if (n >= 1 && n <= count) {
      const VendorRecord vendor =
          Trap(p, __LINE__, [&] { return ReadRecord<VendorRecord>(vendors, n); });
      Trap(p, __LINE__, [&] { p.close(kVendorChannel); });
      return vendor.vendorName();
    }
    NewLine(p);
    NewLine(p);
    Alert(p, " INVALID VENDOR NUMBER ");
  }
}

// The set-up of one report after the menu; false when it goes back to the menu unprinted.
bool SetUpReport(Program& p, const PassInfoRecord& settings,
                 const std::vector<std::string>& names, UserReportChoice& c) {
  const char period = ChooseMonths(p, settings, names, c);
  if (c.kind == ReportKind::Expenditures) {
    ClearWithHeader(p);
    Locate(p, 5, 5);
    const bool vendorWanted =
        SingleKeyQuestion(p, "Do you want a report for a specific vendor (Y or N) ? ", "YN") == 'Y';
    ClearWithHeader(p);
    if (WorkingMonthEmpty(p, settings, c.kind) && period == 'C') {
      Locate(p, 2, 1);
      Alert(p, " NO EXPENDITURES THIS MONTH ");
      NewLine(p);
      NewLine(p);
      EnterPause(p, " PRESS RETURN TO CONTINUE ");
      return false;
    }
    if (vendorWanted) {
      c.vendorName = SelectVendor(p);
      c.pattern = AllPositionsMatch();
      return c.vendorName.has_value();
    }
  } else {
    ClearScreen(p);
    if (WorkingMonthEmpty(p, settings, c.kind) && period == 'C') {
      Notice(p, " NO REVENUES THIS MONTH ");
      return false;
    }
  }
  return EditAccountPattern(p, c.kind, c.pattern) == PatternChoice::Print;
}

}  // namespace

void RunUserDefinedReport(Program& p) {
  for (;;) {
    const std::vector<std::string> names = FiscalMonthNames(p);
    PassInfoRecord settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kViewLength);
    for (int channel = kMonthChannel; channel <= kVendorChannel; ++channel) {
      Trap(p, __LINE__, [&] { p.close(channel); });
    }
    const char choice = ReportMenu(p);
    if (choice == 'Q') {
      ClearScreen(p);
      Trap(p, __LINE__, [&] { p.closeAll(); });
      FinishReportOutput(p, kReportChannel);
      StartProgram(p, "JRREPORT");
    }
    UserReportChoice c;
    c.kind = choice == 'E' ? ReportKind::Expenditures : ReportKind::Revenues;
    if (SetUpReport(p, settings, names, c)) PrintUserDefinedReport(p, settings, names, c);
  }
}

}  // namespace lumen::jrprint
