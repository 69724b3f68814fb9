// The user-defined report on paper: one to five heading lines typed by the operator at the top
// of every 50-line page, then the matching expenditures (or receipts) of the chosen months in
// file order, a check total after the last item of each check, and the grand total. Each month
// file is read once; the keyboard is asked after every record, so Esc stops a long report at
// once and any other key pauses it.
#include <array>
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/console.h"
#include "console/numbers.h"
#include "console/report.h"
#include "console/frame.h"
#include "programs/JRPRINT/jrprint.h"
#include "programs/JRPRINT/user_report.h"
#include "records/journal.h"
#include "records/record.h"

namespace lumen::jrprint {

namespace {

constexpr int kPageLength = 50;

struct Printing {
  Printing(Program& program, PassInfoRecord& s, const UserReportChoice& c)
      : p(program),
        settings(s),
        choice(c),
        everyRecord(MatchesEveryRecord(c.pattern)),
        out(program, kReportChannel),
        units(s.useOperatingUnit() == "Y"),
        projects(s.useProjectCode() == "Y"),
        amountMask("###,###.##"),
        numberMask("######") {}
  Program& p;
  PassInfoRecord& settings;
  const UserReportChoice& choice;
  // A pattern of X alone lists every record, so no record's code need be looked at.
  const bool everyRecord;
  ReportWriter out;
  std::vector<std::string> heading;
  ReportPage page;
  double grandTotal = 0;
  double currentCheckTotal = 0;
  double lastCheckNumber = 0;
  // Whether the account texts carry the operating unit and the project.
  const bool units;
  const bool projects;
  // The masks of the amounts and of the check, order and receipt numbers, parsed once.
  const NumberMask amountMask;
  const NumberMask numberMask;
  // The line of the last expenditure printed, kept open for the check total until the next
  // matching item (or the end) tells whether its check is done; none when no line is open.
  ReportLine* openLine = nullptr;
  // The month being printed, read whole into one buffer that each month of the report reuses.
  std::vector<unsigned char> monthBytes;

  bool expenditures() const { return choice.kind == ReportKind::Expenditures; }
};

// The heading screen: how many lines, then each line typed whole.
std::vector<std::string> AskReportHeading(Program& p) {
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, 2, 1);
  PrintLine(p, " User-Defined Report   " + p.block.dataSetSuffix);
  NewLine(p);
  const char count = SingleKeyQuestion(p, " How many lines for the heading (1-5)  ?", "12345");
  PrintLine(p, NumberText(count - '0'));
  PrintLine(p, " Enter the heading as prompted");
  NewLine(p);
  std::vector<std::string> lines;
  for (int i = 1; i <= count - '0'; ++i) {
    Print(p, " " + PrintedPlain(i) + " ");
    lines.push_back(ReadTypedLine(p));
  }
  return lines;
}

// One page header: the heading lines, the page number, the column line and an empty line.
void PrintUserReportHeader(Printing& run, int pageNumber) {
  ReportWriter& out = run.out;
  for (const std::string& line : run.heading) out.line(line);
  out.printAt(120, "Page " + PrintedPlain(pageNumber));
  out.endLine();
  if (run.expenditures()) {
    out.printAt(1, "ACCOUNT");
    out.printAt(26, "CHECK #");
    out.printAt(35, "PO #");
    out.printAt(42, "TO WHOM");
    out.printAt(66, "PURPOSE");
    out.printAt(90, "DATE");
    out.printAt(104, "AMOUNT");
    out.printAt(118, "CK TOTAL");
  } else {
    out.printAt(1, "ACCOUNT");
    out.printAt(15, "RECEIPT #");
    out.printAt(28, "AMOUNT");
    out.printAt(38, "DESCRIPTION");
    out.printAt(64, "DATE");
  }
  out.endLine();
  out.endLine();
}

// Counts the line about to be printed; past the page, a form feed and the next header, after
// which the count starts from the header's lines again (the line then printed is not counted,
// so a later page holds one detail line more than the first).
void CountLine(Printing& run) {
  run.out.newPage(run.page, [&](int pageNumber) { PrintUserReportHeader(run, pageNumber); });
}

// Ends the open line of the last item, with the check total when the check is done.
void EndItemLine(Printing& run, bool withTotal) {
  ReportLine& line = run.openLine != nullptr ? *run.openLine : run.out.startLine();
  run.openLine = nullptr;
  if (withTotal) line.at(116, run.amountMask, run.currentCheckTotal);
  run.out.endLine(line);
}

// The keyboard after every record: any key pauses the report, and Esc ends it there, the open
// line ended without a total and the report marked incomplete.
bool StopAsked(Printing& run) {
  if (CheckPauseKey(run.p) != platform::keys::Esc) return false;
  EndItemLine(run, false);
  run.out.line(kIncompleteReport);
  return true;
}

void PrintExpenditure(Printing& run, const ExpenditureRecord& x) {
  if (run.choice.vendorName) {
    if (x.payee() != *run.choice.vendorName) return;
  } else if (!run.everyRecord && !MatchesPattern(run.choice.pattern, x)) {
    return;
  }
  if (x.checkNumber() != run.lastCheckNumber) {
    EndItemLine(run, run.currentCheckTotal != 0);
    run.lastCheckNumber = x.checkNumber();
    run.currentCheckTotal = 0;
  } else {
    EndItemLine(run, false);
  }
  CountLine(run);
  run.currentCheckTotal += x.amount();
  ReportLine& line = run.out.startLine();
  line.put(ExpenditureAccountChars(x.fund(), x.program(), x.function(), x.object()).view());
  if (run.units) line.put("-").put(x.operatingUnitView());
  if (run.projects) line.put("-").put(x.projectView());
  line.at(26, run.numberMask, x.checkNumber());
  line.at(34, run.numberMask, x.poNumber());
  line.at(42, x.payeeView());
  // A purpose carrying the mark in its last place prints without it.
  const FieldView purpose = x.purposeView();
  if (purpose.stored.size() == 20 && static_cast<unsigned char>(purpose.stored[19]) == 255) {
    std::array<char, 20> unmarked{};
    purpose.copyTo(unmarked.data());
    unmarked[19] = ' ';
    line.at(66, std::string_view(unmarked.data(), unmarked.size()));
  } else {
    line.at(66, purpose);
  }
  line.at(90, x.expenditureDateView());
  line.at(102, run.amountMask, x.amount());
  run.openLine = &line;
  run.grandTotal += x.amount();
}

void PrintRevenue(Printing& run, const RevenueRecord& r) {
  if (!run.everyRecord && !MatchesPattern(run.choice.pattern, r)) return;
  CountLine(run);
  ReportLine& line = run.out.startLine();
  line.put(FormatRevenueAccount(r.fund(), r.source()));
  if (run.projects) line.put("-").put(r.projectView());
  line.at(15, run.numberMask, r.receiptNumber());
  line.at(25, run.amountMask, r.amount());
  line.at(38, r.descriptionView());
  line.at(62, r.receiptDateView());
  run.out.endLine(line);
  run.grandTotal += r.amount();
}

// The records of one month; false when the operator stopped the report.
template <class R>
bool PrintMonth(Printing& run, const std::string& fileName, void (*print)(Printing&, const R&)) {
  Program& p = run.p;
  Trap(p, __LINE__, [&] { p.close(kMonthChannel); });
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
    return p.open(kMonthChannel, fileName, R::kLength);
  });
  const auto n = static_cast<std::size_t>(
      Trap(p, __LINE__, [&] { return file.readAllPacked(run.monthBytes); }));
  std::vector<R> records;
  BorrowRecords(records, run.monthBytes.data(), n, R::kLength);
  for (const R& record : records) {
    print(run, record);
    if (StopAsked(run)) return false;
  }
  return true;
}

}  // namespace

void PrintUserDefinedReport(Program& p, PassInfoRecord& settings,
                            const std::vector<std::string>& monthNames,
                            const UserReportChoice& choice) {
  OpenReportOutput(p, kReportChannel, ReportCodes::InitAndCompress);
  Printing run(p, settings, choice);
  run.heading = AskReportHeading(p);
  const int headerLines = static_cast<int>(run.heading.size()) + 3;
  run.page = ReportPage{headerLines, 1, kPageLength, headerLines};
  PrintUserReportHeader(run, 1);
  int hintRow = 0;
  int hintColumn = 0;
  ShowPrintingScreen(p, hintRow, hintColumn);

  bool finished = true;
  for (int m = choice.firstMonth; m <= choice.lastMonth && finished; ++m) {
    const std::string& month = monthNames[static_cast<std::size_t>(m - 1)];
    settings.setMonthCode(month);
    if (run.expenditures()) {
      finished = PrintMonth<ExpenditureRecord>(
          run, MonthExpenditureFileName(month, p.block.dataSetSuffix), PrintExpenditure);
    } else {
      finished = PrintMonth<RevenueRecord>(
          run, MonthRevenueFileName(month, p.block.dataSetSuffix), PrintRevenue);
    }
  }
  if (finished) {
    if (run.expenditures()) EndItemLine(run, true);
    run.out.endLine();
    ReportLine& line = run.out.startLine();
    line.put("TOTAL:  ").put(run.amountMask, run.grandTotal);
    run.out.endLine(line);
  }
  run.out.formFeed();
  Trap(p, __LINE__, [&] { p.close(kMonthChannel); });
}

}  // namespace lumen::jrprint
