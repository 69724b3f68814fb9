// The encumbrance listing: every open purchase order of the data set (freed slots left out),
// on the screen or on paper, with the fund totals of what was listed.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/numbers.h"
#include "programs/JRLIST/listing.h"
#include "records/journal.h"

namespace lumen::jrlist {

namespace {

// These heads belong to the columns of PrintedForm and have to move with them. Some are offset
// from their fields: the order number starts at 27 under a head at 24, the amount at 97 under a
// head at 100.
const std::vector<Placed> kPrintedHeads = {{1, "ACCOUNT"},  {24, "PURCH ORDER"}, {39, "TO WHOM"},
                                           {61, "PURPOSE"}, {87, "DATE"},        {100, "AMOUNT"}};

std::string Account(const Listing& run, const EncumbranceRecord& e) {
  return ExpenditureAccountText(run.settings, e.accountCode(), e.operatingUnit(), e.project());
}

// Every way out goes through EndScreenListing, which does not return; ListEncumbrances relies on
// that.
[[noreturn]] void ScreenForm(Listing& run, const std::vector<EncumbranceRecord>& orders) {
  StartScreenListing(run);
  Lines& out = run.screenLines;
  out.endLine();
  out.line(" ENCUMBRANCE LISTING");
  out.endLine();
  out.line("ACCOUNT                PURCH ORDER    TO WHOM                    AMOUNT");
  out.endLine();
  for (const EncumbranceRecord& e : orders) {
    if (e.status() == StatusDeleted) continue;
    PrintPlacedLine(out, {{1, Account(run, e)},
                          {26, FormatWithMask(kOrderNumberMask, {e.poNumber()})},
                          {38, e.payee()},
                          {62, FormatWithMask(kAmountMask, {e.amount()})}});
    // Esc ends the listing at once, so the fund totals are not shown.
    if (StopRequested(run)) EndScreenListing(run);
    AddToFundTotal(run, e.fund(), e.amount());
  }
  PrintFundTotals(run);
  EndScreenListing(run);
}

// Page one carries the run date beside the title and its number on the next line. Later pages put
// the number beside the title, which makes their heading one line shorter.
void PageHeading(Listing& run, int pageNumber) {
  Lines& out = run.reportLines;
  out.printAt(50, "ENCUMBRANCE LISTING");
  if (pageNumber == 1) {
    out.printAt(110, run.settings.runDate());
    out.endLine();
    out.printAt(110, "PAGE  1");
  } else {
    out.printAt(110, "PAGE " + PrintedPlain(pageNumber));
  }
  out.endLine();
  out.endLine();
  PrintPlacedLine(out, kPrintedHeads);
  out.endLine();
}

[[noreturn]] void PrintedForm(Listing& run, const std::vector<EncumbranceRecord>& orders) {
  StartPrinting(run);
  int lineCount = 2;
  int pageNumber = 1;
  PageHeading(run, pageNumber);
  const auto recordCount = static_cast<std::int32_t>(orders.size());
  for (std::int32_t i = 1; i <= recordCount; ++i) {
    const EncumbranceRecord& e = orders[static_cast<std::size_t>(i - 1)];
    if (e.status() == StatusDeleted) continue;
    ++lineCount;
    if (BreaksPage(lineCount, kPageLength, recordCount, i)) {
      ++pageNumber;
      lineCount = 1;
      run.out.formFeed();
      PageHeading(run, pageNumber);
    }
    PrintPlacedLine(run.reportLines, {{1, Account(run, e)},
                                      {27, FormatWithMask(kOrderNumberMask, {e.poNumber()})},
                                      {39, e.payee()},
                                      {61, e.purpose()},
                                      {85, e.orderDate()},
                                      {97, FormatWithMask(kAmountMask, {e.amount()})}});
    // Esc leaves the amount of the line just printed out of the totals.
    if (StopRequested(run)) {
      MarkIncomplete(run);
      break;
    }
    AddToFundTotal(run, e.fund(), e.amount());
  }
  // A stopped listing ends here too, after being marked incomplete.
  EndPrintedListing(run);
}

}  // namespace

// Reads all orders before asking for the target, then hands them to one of two forms, neither of
// which returns.
void ListEncumbrances(Listing& run) {
  Program& p = run.p;
  RecordFile& file =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenEncumbranceFile(p, kListedChannel); });
  const auto orders = Trap(p, __LINE__, [&] { return ReadAllRecords<EncumbranceRecord>(file); });
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  // Freed slots count as records here, so a file of nothing else still gets the heads.
  if (orders.empty()) {
    ShowNotice(run, " NO ENCUMBRANCES ");
    EndScreenListing(run);
  }
  PrintLine(p, " LIST ENCUMBRANCES");
  NewLine(p);
  ChooseScreenOrPrinter(run);
  // No else is needed: ScreenForm never comes back, so PrintedForm runs only for the printer.
  if (run.target == OutputTarget::Screen) ScreenForm(run, orders);
  PrintedForm(run, orders);
}

}  // namespace lumen::jrlist
