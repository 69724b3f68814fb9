// The listings of the year files: voided expenditures, refunded revenues and reimbursed
// expenditures, for the whole year or the working month, on the screen or on paper, never
// paged. The three differ only in their file, their fields and their columns, which the tables
// below hold; one routine lists them all.
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/console.h"
#include "console/numbers.h"
#include "programs/JRLIST/listing.h"
#include "records/journal.h"

namespace lumen::jrlist {

namespace {

// What a listing line can show of a year-file record.
enum class Field { Account, Number, Order, Name, Purpose, Amount, Date, SecondDate };

// One record of any of the three year files, in a common shape. The builders below fill it by
// position, so the order of the fields matters: two neighbours of the same type, such as number
// and order, could be swapped without a compile error. Fields a file does not have are given 0 or
// an empty text, and its layout leaves them out.
struct YearEntry {
  int fund = 0;
  std::string account;
  double number = 0;  // the check or receipt number
  double order = 0;   // the purchase-order number of a voided check
  std::string name;   // to whom, or from whom
  std::string purpose;
  double amount = 0;
  std::string date;  // the date the period test reads
  std::string secondDate;
};

// A field and the column its text starts in. PrintEntryLine prints a list of these in list order,
// so the lists run from left to right.
struct FieldAt {
  Field field;
  int column;
};

// Everything in which one year-file listing differs from another once its records are YearEntry
// values. The tables below name the members in designated initializers, which must follow the
// order of declaration here.
struct YearFileLayout {
  std::string_view title;
  std::string_view notice;
  // Paper: one line of heads and one line per record.
  std::vector<Placed> printedHeads;
  // Kept apart from the heads because a value need not start under the first letter of its head:
  // in the voids, ORIG ISSUE DATE stands at 95 and its dates at 98.
  std::vector<FieldAt> printedLine;
  // Screen: the fiscal year's column, two lines of heads and two lines per record.
  int screenYearColumn;
  std::vector<Placed> screenHeads1;
  std::vector<Placed> screenHeads2;
  std::vector<FieldAt> screenLine1;
  std::vector<FieldAt> screenLine2;
};

// The one layout that shows Order and SecondDate. On the screen the two dates, at 83 and 98 on
// paper, move to the second line at 3 and 18; the five columns before them keep their places.
const YearFileLayout kVoids = {
    .title = "VOIDED EXPENDITURES",
    .notice = " NO VOIDS THIS YEAR ",
    .printedHeads = {{1, "ACCOUNT"}, {26, "CHECK #"}, {35, "PURCH ORD"}, {46, "TO WHOM"},
                     {73, "AMOUNT"}, {83, "VOID DATE"}, {95, "ORIG ISSUE DATE"}},
    .printedLine = {{Field::Account, 1}, {Field::Number, 26}, {Field::Order, 36}, {Field::Name, 46},
                    {Field::Amount, 70}, {Field::Date, 83}, {Field::SecondDate, 98}},
    .screenYearColumn = 60,
    .screenHeads1 = {{1, "ACCOUNT"}, {26, "CHECK #"}, {35, "PURCH ORD"}, {46, "TO WHOM"},
                     {73, "AMOUNT"}},
    .screenHeads2 = {{1, "  VOID DATE"}, {15, "ORIG ISSUE DATE"}},
    .screenLine1 = {{Field::Account, 1}, {Field::Number, 26}, {Field::Order, 36}, {Field::Name, 46},
                    {Field::Amount, 70}},
    .screenLine2 = {{Field::Date, 3}, {Field::SecondDate, 18}},
};

// Number is a receipt number here. The amount and the date, at 87 and 99 on paper, go to the
// second screen line at 2 and 20.
const YearFileLayout kReimbursements = {
    .title = "REIMBURSED EXPENDITURES",
    .notice = " NO REIMBURSEMENTS THIS YEAR ",
    .printedHeads = {{1, "ACCOUNT"}, {24, "RECEIPT #"}, {35, "FROM WHOM"}, {60, "PURPOSE"},
                     {89, "AMOUNT"}, {101, "DATE"}},
    .printedLine = {{Field::Account, 1}, {Field::Number, 26}, {Field::Name, 35}, {Field::Purpose, 60},
                    {Field::Amount, 87}, {Field::Date, 99}},
    .screenYearColumn = 40,
    .screenHeads1 = {{1, "ACCOUNT"}, {24, "RECEIPT #"}, {35, "FROM WHOM"}, {60, "PURPOSE"}},
    .screenHeads2 = {{1, "   AMOUNT"}, {20, "DATE"}},
    .screenLine1 = {{Field::Account, 1}, {Field::Number, 26}, {Field::Name, 35}, {Field::Purpose, 60}},
    .screenLine2 = {{Field::Amount, 2}, {Field::Date, 20}},
};

// Number is a check number here. The amount and the date, at 75 and 93 on paper, go to the second
// screen line at 2 and 17.
const YearFileLayout kRefunds = {
    .title = "REFUNDED REVENUES",
    .notice = " NO REFUNDS THIS YEAR ",
    .printedHeads = {{1, "ACCOUNT"}, {18, "CHECK #"}, {30, "TO WHOM"}, {53, "PURPOSE"},
                     {77, "AMOUNT"}, {91, "REFUND DATE"}},
    .printedLine = {{Field::Account, 1}, {Field::Number, 19}, {Field::Name, 30}, {Field::Purpose, 53},
                    {Field::Amount, 75}, {Field::Date, 93}},
    .screenYearColumn = 40,
    .screenHeads1 = {{1, "ACCOUNT"}, {18, "CHECK #"}, {30, "TO WHOM"}, {53, "PURPOSE"}},
    .screenHeads2 = {{1, "   AMOUNT"}, {14, "REFUND DATE"}},
    .screenLine1 = {{Field::Account, 1}, {Field::Number, 19}, {Field::Name, 30}, {Field::Purpose, 53}},
    .screenLine2 = {{Field::Amount, 2}, {Field::Date, 17}},
};

// The switch has no default, so a compiler can warn when a new Field lacks its case. The empty
// text after it serves only a value outside the enumeration.
std::string FieldText(const YearEntry& e, Field f) {
  switch (f) {
    case Field::Account: return e.account;
    case Field::Number: return FormatWithMask(kNumberMask, {e.number});
    case Field::Order: return FormatWithMask(kNumberMask, {e.order});
    case Field::Name: return e.name;
    case Field::Purpose: return e.purpose;
    case Field::Amount: return FormatWithMask(kAmountMask, {e.amount});
    case Field::Date: return e.date;
    case Field::SecondDate: return e.secondDate;
  }
  return {};
}

void PrintEntryLine(Lines& out, const YearEntry& e, const std::vector<FieldAt>& layout) {
  for (const FieldAt& f : layout) out.printAt(f.column, FieldText(e, f.field));
  out.endLine();
}

// The void date goes into the date that the period test reads, and the issue date is only shown. A
// check issued in one month and voided in a later one therefore counts in the month of the void.
std::vector<YearEntry> VoidEntries(const Listing& run, const std::vector<VoidedExpenditureRecord>& voids) {
  std::vector<YearEntry> out;
  out.reserve(voids.size());
  for (const VoidedExpenditureRecord& v : voids) {
    out.push_back({v.fund(),
                   ExpenditureAccountText(run.settings, v.accountCode(), v.operatingUnit(), v.project()),
                   v.checkNumber(), v.poNumber(), v.payee(), "", v.amount(), v.voidDate(), v.issueDate()});
  }
  return out;
}

// The payer takes the place of the name, and the receipt number that of the check number. The 0
// and the empty text fill the purchase order and the second date, which keeps the values after
// them in position.
std::vector<YearEntry> ReimbursementEntries(const Listing& run,
                                            const std::vector<ReimbursementRecord>& reimbursements) {
  std::vector<YearEntry> out;
  out.reserve(reimbursements.size());
  for (const ReimbursementRecord& r : reimbursements) {
    out.push_back({r.fund(),
                   ExpenditureAccountText(run.settings, r.accountCode(), r.operatingUnit(), r.project()),
                   r.receiptNumber(), 0, r.payer(), r.purpose(), r.amount(), r.reimbursementDate(), ""});
  }
  return out;
}

// Refunds are booked against revenue accounts, so the account text is built without the operating
// unit that the other two builders pass.
std::vector<YearEntry> RefundEntries(const Listing& run, const std::vector<RefundRecord>& refunds) {
  std::vector<YearEntry> out;
  out.reserve(refunds.size());
  for (const RefundRecord& r : refunds) {
    out.push_back({r.fund(), RevenueAccountText(run.settings, r.accountCode(), r.project()),
                   r.checkNumber(), 0, r.payee(), r.purpose(), r.amount(), r.refundDate(), ""});
  }
  return out;
}

// "YEAR TO DATE", or the working month's code.
std::string PeriodText(const Listing& run) {
  return run.periodChoice == YearToDate ? "YEAR TO DATE" : run.p.block.headerMonth;
}

[[noreturn]] void PrintedForm(Listing& run, const YearFileLayout& layout,
                              const std::vector<YearEntry>& entries) {
  StartPrinting(run);
  Lines& out = run.reportLines;
  out.printAt(30, layout.title);
  out.printAt(60, FormatFiscalYear(run.settings.fiscalYear()));
  out.printAt(80, PeriodText(run));
  out.endLine();
  out.endLine();
  PrintPlacedLine(out, layout.printedHeads);
  out.endLine();
  for (const YearEntry& e : entries) {
    // Records outside the period are passed over before anything is printed or added, and Esc is
    // not looked for on them. The callers have only ruled out an empty file, so when no record
    // falls in the period the heads are still printed, with no lines under them.
    if (!InPeriod(e.date, run.periodChoice, run.calendarMonth)) continue;
    PrintEntryLine(out, e, layout.printedLine);
    // Esc leaves the amount of the line just printed out of the totals.
    if (StopRequested(run)) {
      MarkIncomplete(run);
      break;
    }
    AddToFundTotal(run, e.fund, e.amount);
  }
  EndPrintedListing(run);
}

// Shows each record as two lines and a blank one, then leaves for JRREPORT by itself instead of
// through EndScreenListing. A stopped listing takes the same way out, pause included.
[[noreturn]] void ScreenForm(Listing& run, const YearFileLayout& layout,
                             const std::vector<YearEntry>& entries) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  Lines& out = run.screenLines;
  out.printAt(20, layout.title);
  out.printAt(layout.screenYearColumn, FormatFiscalYear(run.settings.fiscalYear()));
  // The period has no room at the right edge of the screen: it stands under the fiscal year.
  out.endLine();
  out.printAt(layout.screenYearColumn, PeriodText(run));
  out.endLine();
  out.endLine();
  PrintPlacedLine(out, layout.screenHeads1);
  PrintPlacedLine(out, layout.screenHeads2);
  out.endLine();
  bool stopped = false;
  for (const YearEntry& e : entries) {
    if (!InPeriod(e.date, run.periodChoice, run.calendarMonth)) continue;
    PrintEntryLine(out, e, layout.screenLine1);
    PrintEntryLine(out, e, layout.screenLine2);
    out.endLine();
    if (StopRequested(run)) {
      MarkIncomplete(run);
      stopped = true;
      break;
    }
    // Added only after the key check, as in the printed form, so the record at which the user
    // stops is not in the totals.
    AddToFundTotal(run, e.fund, e.amount);
  }
  // After a stop the totals would cover only part of the records, so they are not shown.
  if (!stopped) PrintFundTotals(run);
  out.endLine();
  // The screen is cleared right after this, so without the pause the last lines and the totals
  // would vanish before they could be read.
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  // The files are closed before control passes to the next program, since nothing after
  // StartProgram runs here.
  Trap(p, __LINE__, [&] { p.closeAll(); });
  StartProgram(p, "JRREPORT");
}

// Both forms end the program's work themselves, so the second call needs no else. The entries are
// only referred to, and stay alive because the caller's statement never finishes.
[[noreturn]] void ListYearFile(Listing& run, const YearFileLayout& layout,
                               const std::vector<YearEntry>& entries) {
  if (run.target == OutputTarget::Screen) ScreenForm(run, layout, entries);
  PrintedForm(run, layout, entries);
}

}  // namespace

void ListVoids(Listing& run) {
  Program& p = run.p;
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& { return OpenVoidFile(p, kListedChannel); });
  NewLine(p);
  const auto voids = Trap(p, __LINE__, [&] { return ReadAllRecords<VoidedExpenditureRecord>(file); });
  // Tested on the whole file before the questions, so the user is not asked for an output or a
  // period when there is nothing to list.
  if (voids.empty()) {
    ShowNotice(run, kVoids.notice);
    EndScreenListing(run);
  }
  NewLine(p);
  PrintLine(p, " LIST VOIDED EXPENDITURES");
  NewLine(p);
  // Both answers must be in run before ListYearFile: the target picks the form, and the period
  // choice is read by the heading and by the record test.
  ChooseScreenOrPrinter(run);
  AskCurrentMonthOrYear(run);
  ListYearFile(run, kVoids, VoidEntries(run, voids));
}

void ListRefundsOrReimbursements(Listing& run) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " REFUND AND REIMBURSEMENT LISTINGS");
  NewLine(p);
  const char choice = SingleKeyQuestion(p, " DO YOU WANT REFUNDS (1) OR REIMBURSEMENTS (2)  ?", "12");
  // The question offers only 1 and 2, so whatever is not 1 is taken as reimbursements. This one
  // flag picks both the file read and the layout further down, which keeps the two in step.
  const bool refunds = choice == '1';
  PrintLine(p, refunds ? "1 - REFUNDS" : "2 - REIMBURSEMENTS");
  std::vector<YearEntry> entries;
  if (refunds) {
    RecordFile& file =
        Trap(p, __LINE__, [&]() -> RecordFile& { return OpenRefundFile(p, kListedChannel); });
    NewLine(p);
    // The records are turned into entries inside the branch because the two files have different
    // record types; from here on both kinds are handled alike.
    entries = RefundEntries(run, Trap(p, __LINE__, [&] { return ReadAllRecords<RefundRecord>(file); }));
  } else {
    RecordFile& file =
        Trap(p, __LINE__, [&]() -> RecordFile& { return OpenReimbursementFile(p, kListedChannel); });
    NewLine(p);
    entries = ReimbursementEntries(
        run, Trap(p, __LINE__, [&] { return ReadAllRecords<ReimbursementRecord>(file); }));
  }
  const YearFileLayout& layout = refunds ? kRefunds : kReimbursements;
  // The entries are not yet filtered by period, so the notice appears only when the chosen file
  // holds no record at all.
  if (entries.empty()) {
    ShowNotice(run, layout.notice);
    EndScreenListing(run);
  }
  ChooseScreenOrPrinter(run);
  AskCurrentMonthOrYear(run);
  ListYearFile(run, layout, entries);
}

}  // namespace lumen::jrlist
