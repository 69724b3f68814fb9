// The month's expenditures: a short listing on the screen, and on paper the warrant list, every
// check of the month with the items that make it up and the check's total, fund by fund or in
// the order of the month file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/console.h"
#include "console/numbers.h"
#include "platform/keys.h"
#include "programs/JRLIST/listing.h"
#include "records/funds.h"
#include "records/journal.h"

namespace lumen::jrlist {

namespace {

// The check column: payroll, a check still to be written, or the check's number.
std::string CheckColumn(double checkNumber) {
  if (checkNumber == PayrollCheckNumber) return "  PAYROLL";
  if (checkNumber == UnwrittenCheckNumber) return "UNWRITTEN";
  return "  " + FormatWithMask(kNumberMask, {checkNumber});
}

std::string Account(const Listing& run, const ExpenditureRecord& x) {
  return ExpenditureAccountText(run.settings, x.accountCode(), x.operatingUnit(), x.project());
}

[[noreturn]] void ScreenForm(Listing& run, const std::vector<ExpenditureRecord>& items) {
  StartScreenListing(run);
  Lines& out = run.screenLines;
  out.endLine();
  out.line(" EXPENDITURE LISTING");
  out.endLine();
  out.line("ACCOUNT                   CHECK #  P O #  TO WHOM                    AMOUNT");
  out.endLine();
  for (const ExpenditureRecord& x : items) {
    PrintPlacedLine(out, {{1, Account(run, x)},
                          {24, CheckColumn(x.checkNumber())},
                          {34, FormatWithMask(kNumberMask, {x.poNumber()})},
                          {42, x.payee()},
                          {66, FormatWithMask(kAmountMask, {x.amount()})}});
    // Each amount is counted before the key check.
    AddToFundTotal(run, x.fund(), x.amount());
    if (StopRequested(run)) EndScreenListing(run);
  }
  PrintFundTotals(run);
  EndScreenListing(run);
}

enum class WarrantOrder { ByFund, FileOrder };

WarrantOrder AskWarrantOrder(Listing& run) {
  Program& p = run.p;
  NewLine(p);
  NewLine(p);
  const char answer = SingleKeyQuestion(p, " BY FUND (1) OR POSITION IN FILE (2)  ?", "12");
  PrintLine(p, PrintedPlain(answer - '0'));
  return answer == '1' ? WarrantOrder::ByFund : WarrantOrder::FileOrder;
}

// The file order is the check order only when the month file was sorted beforehand.
bool ConfirmFileOrder(Listing& run) {
  Program& p = run.p;
  NewLine(p);
  PrintLine(p, " To be printed in order of warrant number, the current month's expenditures");
  PrintLine(p, " must have been sorted by warrant number previously.");
  NewLine(p);
  return SingleKeyQuestion(p, " CONTINUE (Y/N)  ?", "YN") == 'Y';
}

// The warrant list on the report channel. Item lines are left open, so that the total of a
// check can stand on the line of its last item: an item's line is built in one piece and kept
// back until it is known how it ends, then handed to the report in one step.
class WarrantList {
 public:
  WarrantList(Listing& run, const std::vector<ExpenditureRecord>& items);
  // The item lines of a fund that follow one another are read from all over the month file:
  // the next ones are asked of the memory this many items ahead.
  static constexpr std::size_t kReadAhead = 8;
  // Each returns false when the user stopped the list; the list is then ended on the report.
  bool printInFileOrder();
  bool printByFund(const std::vector<FundRecord>& funds);

 private:
  void start();
  void newPage();
  void heading();
  void closeCheck();
  void printItem(std::size_t index);
  void addToFundTotal(const ExpenditureRecord& x);
  bool stopRequested();

  Listing& run_;
  Lines& out_;
  // The last item line, until it is known how it ends.
  KeptLine open_;
  const NumberMask numberMask_{kNumberMask};
  const NumberMask amountMask_{kAmountMask};
  const std::vector<ExpenditureRecord>& items_;
  int lineCount_ = 0;
  int pageNumber_ = 1;
  double checkTotal_ = 0;
  double previousCheck_ = 0;
  const bool units_;
  const bool projects_;
  // The fund whose total the last item went to, and that total's place in the fund table.
  int totalFund_ = 0;
  std::optional<std::size_t> totalAt_;
  bool totalKnown_ = false;
};

WarrantList::WarrantList(Listing& run, const std::vector<ExpenditureRecord>& items)
    : run_(run),
      out_(run.reportLines),
      open_(run.out),
      items_(items),
      units_(run.settings.useOperatingUnit() == "Y"),
      projects_(run.settings.useProjectCode() == "Y") {}

void WarrantList::start() {
  lineCount_ = 0;
  pageNumber_ = 1;
  heading();
}

void WarrantList::newPage() {
  lineCount_ = 0;
  ++pageNumber_;
  run_.out.formFeed();
  heading();
}

void WarrantList::heading() {
  out_.printAt(50, run_.settings.organizationName());
  out_.endLine();
  out_.print("WARRANT LIST");
  out_.printAt(50, run_.monthCode() + "  " + run_.workingYear);
  out_.printAt(110, "PAGE " + PrintedPlain(pageNumber_));
  out_.endLine();
  out_.endLine();
  PrintPlacedLine(out_, {{1, "ACCOUNT"},
                         {26, "CHECK #"},
                         {35, "PO #"},
                         {42, "TO WHOM"},
                         {66, "PURPOSE"},
                         {93, "AMOUNT"},
                         {104, "DATE    CK TOTAL"}});
  if (pageNumber_ > 1) out_.endLine();
}

void WarrantList::closeCheck() {
  open_.line().at(112, amountMask_, checkTotal_);
  open_.end();
}

void WarrantList::printItem(std::size_t index) {
  const ExpenditureRecord& x = items_[index];
  const double checkNumber = x.checkNumber();
  // A new check closes the last line of the one before with its total; an item of the same
  // check closes the line of the item before it.
  if (checkNumber != previousCheck_) {
    closeCheck();
    previousCheck_ = checkNumber;
    checkTotal_ = 0;
  } else {
    open_.end();
  }
  if (++lineCount_ > kPageLength) newPage();
  checkTotal_ += x.amount();
  Program& p = run_.p;
  // The progress line, when the terminal would show it.
  if (ProgressDue(p, index + 1, items_.size())) {
    Locate(p, 4, 2);
    Print(p, "PRINTING CHECK # " + PrintedPlain(checkNumber) + "  ENTRY # " +
                 PrintedPlain(static_cast<long long>(index) + 1) + "  OF " +
                 PrintedPlain(static_cast<long long>(items_.size())));
  }
  ReportLine& line = open_.line();
  line.put(ExpenditureAccountChars(x.fund(), x.program(), x.function(), x.object()).view());
  if (units_) line.put("-").put(x.operatingUnitView());
  if (projects_) line.put("-").put(x.projectView());
  // The check column: payroll, a check still to be written, or the check's number.
  line.at(24);
  if (checkNumber == PayrollCheckNumber) {
    line.put("  PAYROLL");
  } else if (checkNumber == UnwrittenCheckNumber) {
    line.put("UNWRITTEN");
  } else {
    line.put("  ").put(numberMask_, checkNumber);
  }
  line.at(34, numberMask_, x.poNumber()).at(42, x.payeeView());
  // A purpose ending in the character 255 was typed one short: it prints as 19 and a blank.
  FieldView purpose = x.purposeView();
  if (purpose.stored.size() >= 20 && static_cast<unsigned char>(purpose.stored[19]) == 255) {
    purpose.stored = purpose.stored.substr(0, 19);
  }
  line.at(66, purpose).at(90, amountMask_, x.amount()).at(102, x.expenditureDateView());
  addToFundTotal(x);
}

// The items of a check mostly share a fund: its place in the fund table is looked up once
// for the run of them.
void WarrantList::addToFundTotal(const ExpenditureRecord& x) {
  const int fund = x.fund();
  if (!totalKnown_ || fund != totalFund_) {
    totalFund_ = fund;
    totalAt_ = run_.fundPlaces.find(fund);
    totalKnown_ = true;
  }
  if (totalAt_) run_.funds.total(*totalAt_) += x.amount();
}

bool WarrantList::stopRequested() {
  if (!StopRequested(run_)) return false;
  // The open item line is ended without its check total.
  open_.end();
  out_.endLine();
  out_.line(kIncompleteListing);
  run_.out.formFeed();
  return true;
}

bool WarrantList::printInFileOrder() {
  start();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i == 0) previousCheck_ = items_[i].checkNumber();
    printItem(i);
    if (stopRequested()) return false;
  }
  closeCheck();
  checkTotal_ = 0;
  return true;
}

bool WarrantList::printByFund(const std::vector<FundRecord>& funds) {
  // The items in order of fund number, each fund's in file order: counted by fund in one
  // pass and placed in a second.
  constexpr int kFunds = 1 << 16;
  auto slot = [](int fund) { return static_cast<std::size_t>(fund + (kFunds / 2)); };
  std::vector<std::uint32_t> begins(kFunds + 1, 0);
  for (const ExpenditureRecord& x : items_) ++begins[slot(x.fund()) + 1];
  for (std::size_t k = 1; k <= kFunds; ++k) begins[k] += begins[k - 1];
  // Beside each item's number, where its bytes are: the print loop below can then ask for
  // the items ahead of it without first waiting for their places in the table.
  std::vector<std::uint32_t> order(items_.size());
  std::vector<const unsigned char*> bytesOf(items_.size());
  {
    std::vector<std::uint32_t> next(begins.begin(), begins.end() - 1);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const std::uint32_t k = next[slot(items_[i].fund())]++;
      order[k] = static_cast<std::uint32_t>(i);
      bytesOf[k] = items_[i].bytes.data();
    }
  }

  checkTotal_ = 0;
  previousCheck_ = -1;
  start();
  Program& p = run_.p;
  const std::string fundCount = PrintedPlain(static_cast<long long>(funds.size()));
  for (std::size_t f = 0; f < funds.size(); ++f) {
    if (ProgressDue(p, f + 1, funds.size())) {
      Locate(p, 4, 2);
      Print(p, std::string(75, ' '));
      Locate(p, 2, 2);
      Print(p, "PRINTING FUND # " + PrintedPlain(static_cast<long long>(f) + 1) + "  OF " + fundCount);
    }
    if (stopRequested()) return false;
    if (funds[f].status() != StatusActive) continue;
    const std::size_t s = slot(funds[f].fundNumber());
    const std::uint32_t* const first = order.data() + begins[s];
    const std::uint32_t* const last = order.data() + begins[s + 1];
    for (const std::uint32_t* at = first; at != last; ++at) {
      if (last - at > static_cast<std::ptrdiff_t>(kReadAhead)) {
        const std::size_t k = static_cast<std::size_t>(at - order.data()) + kReadAhead;
        __builtin_prefetch(&items_[order[k]]);
        __builtin_prefetch(bytesOf[k]);
        __builtin_prefetch(bytesOf[k] + ExpenditureRecord::kLength - 1);
      }
      if (at == first) previousCheck_ = items_[*at].checkNumber();
      printItem(*at);
      if (stopRequested()) return false;
    }
    if (checkTotal_ != 0) {
      closeCheck();
      checkTotal_ = 0;
      ++lineCount_;
    }
  }
  // A last check of no total leaves its line open.
  open_.handOver();
  return true;
}

}  // namespace

void ListExpenditures(Listing& run) {
  Program& p = run.p;
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenMonthExpenditureFile(p, run.monthCode(), kListedChannel);
  });
  const auto month = Trap(p, __LINE__, [&] { return RecordsOfFile<ExpenditureRecord>(file); });
  const std::vector<ExpenditureRecord>& items = month.records();
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  if (items.empty()) {
    ShowNotice(run, " NO EXPENDITURES THIS MONTH ");
    EndScreenListing(run);
  }
  PrintLine(p, " LIST EXPENDITURES");
  NewLine(p);
  ChooseScreenOrPrinter(run);
  if (run.target == OutputTarget::Screen) ScreenForm(run, items);

  const WarrantOrder order = AskWarrantOrder(run);
  if (order == WarrantOrder::FileOrder && !ConfirmFileOrder(run)) ExitToOutputMenu(run);
  StartPrinting(run);
  for (std::size_t k = 0; k < run.funds.size(); ++k) run.funds.total(k) = 0;
  WarrantList list(run, items);
  bool complete = false;
  if (order == WarrantOrder::FileOrder) {
    complete = list.printInFileOrder();
  } else {
    // The fund table holds every fund record in file order, with its status.
    complete = list.printByFund(run.funds.records());
  }
  // An interrupted warrant list ends without fund totals.
  if (complete) EndPrintedListing(run);
  ExitToOutputMenu(run);
}

}  // namespace lumen::jrlist
