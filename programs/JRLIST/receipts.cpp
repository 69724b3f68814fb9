// The receipts listing: every receipt of the working month in file order, on the screen or on
// paper, with the fund totals of the receipts.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/numbers.h"
#include "programs/JRLIST/listing.h"
#include "records/journal.h"

namespace lumen::jrlist {

namespace {

// The heads are placed apart from the values: AMOUNT stands at 28 and DATE at 64, while
// ReceiptLine starts those values at 25 and 62. A column moved here has to be moved there too, and
// in the single heading text of ScreenForm.
const std::vector<Placed> kPrintedHeads = {
    {1, "ACCOUNT"}, {15, "RECEIPT #"}, {28, "AMOUNT"}, {38, "DESCRIPTION"}, {64, "DATE"}};

// The same columns on the screen and on paper.
void ReceiptLine(Listing& run, Lines& out, const RevenueRecord& r) {
  PrintPlacedLine(out, {{1, RevenueAccountText(run.settings, r.accountCode(), r.project())},
                        {15, FormatWithMask(kNumberMask, {r.receiptNumber()})},
                        {25, FormatWithMask(kAmountMask, {r.amount()})},
                        {38, r.description()},
                        {62, r.receiptDate()}});
}

[[noreturn]] void ScreenForm(Listing& run, const std::vector<RevenueRecord>& receipts) {
  StartScreenListing(run);
  Lines& out = run.screenLines;
  out.endLine();
  out.line(" REVENUE LISTING");
  out.endLine();
  out.line("ACCOUNT        RECEIPT #    AMOUNT    DESCRIPTION               DATE");
  out.endLine();
  for (const RevenueRecord& r : receipts) {
    ReceiptLine(run, out, r);
    AddToFundTotal(run, r.fund(), r.amount());
    // Esc ends the listing at once, so PrintFundTotals below is not reached, although the receipt
    // just shown has already been added.
    if (StopRequested(run)) EndScreenListing(run);
  }
  PrintFundTotals(run);
  EndScreenListing(run);
}

void PageHeading(Listing& run, int pageNumber) {
  Lines& out = run.reportLines;
  // The first page spreads its titles over three lines, later pages put them on one; both then
  // share the blank line and the column heads.
  if (pageNumber == 1) {
    out.printAt(35, run.settings.organizationName());
    out.endLine();
    out.printAt(35, "REVENUE LISTING");
    out.endLine();
    out.printAt(35, run.monthCode() + "  " + run.workingYear);
    out.printAt(110, "PAGE  1");
  } else {
    out.printAt(1, "REVENUE LISTING");
    out.printAt(50, run.settings.organizationName());
    out.printAt(110, "PAGE " + PrintedPlain(pageNumber));
  }
  out.endLine();
  out.endLine();
  PrintPlacedLine(out, kPrintedHeads);
  out.endLine();
}

[[noreturn]] void PrintedForm(Listing& run, const std::vector<RevenueRecord>& receipts) {
  StartPrinting(run);
  int lineCount = 4;
  int pageNumber = 1;
  PageHeading(run, pageNumber);
  const auto recordCount = static_cast<std::int32_t>(receipts.size());
  for (std::int32_t i = 1; i <= recordCount; ++i) {
    const RevenueRecord& r = receipts[static_cast<std::size_t>(i - 1)];
    ++lineCount;
    if (BreaksPage(lineCount, kPageLength, recordCount, i)) {
      ++pageNumber;
      lineCount = 1;
      run.out.formFeed();
      PageHeading(run, pageNumber);
    }
    ReceiptLine(run, run.reportLines, r);
    // The amount of the line printed last is counted before Esc is seen.
    AddToFundTotal(run, r.fund(), r.amount());
    // Unlike on the screen, a stop only leaves the loop: the report is marked incomplete and still
    // goes through EndPrintedListing.
    if (StopRequested(run)) {
      MarkIncomplete(run);
      break;
    }
  }
  EndPrintedListing(run);
}

}  // namespace

void ListReceipts(Listing& run) {
  Program& p = run.p;
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenMonthRevenueFile(p, run.monthCode(), kListedChannel);
  });
  const auto receipts = Trap(p, __LINE__, [&] { return ReadAllRecords<RevenueRecord>(file); });
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  if (receipts.empty()) {
    ShowNotice(run, " NO RECEIPTS THIS MONTH ");
    EndScreenListing(run);
  }
  PrintLine(p, " REVENUE LISTING");
  NewLine(p);
  ChooseScreenOrPrinter(run);
  // ScreenForm does not return, so the printed form below is reached only when the screen was not
  // chosen.
  if (run.target == OutputTarget::Screen) ScreenForm(run, receipts);
  PrintedForm(run, receipts);
}

}  // namespace lumen::jrlist
