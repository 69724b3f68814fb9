// The month's expenditures: a short listing on the screen, and on paper the warrant list, every
// check of the month with the items that make it up and the check's total, fund by fund or in
// the order of the month file.
#include <cstdint>
#include <string>
#include <unordered_map>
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

std::string WarrantPurpose(const std::string& purpose) {
  // A purpose ending in the character 255 was typed one short: it prints as 19 and a blank.
  if (purpose.size() >= 20 && static_cast<unsigned char>(purpose[19]) == 255) {
    return purpose.substr(0, 19) + " ";
  }
  return purpose;
}

std::string Account(const Listing& run, const ExpenditureRecord& x) {
  return ExpenditureAccountText(run.settings, x.accountCode(), x.operatingUnit(), x.project());
}

// The account texts of the warrant list: the four codes are written once per account, the unit
// and project added for each item.
class AccountTexts {
 public:
  explicit AccountTexts(const PassInfoRecord& settings)
      : units_(settings.useOperatingUnit() == "Y"), projects_(settings.useProjectCode() == "Y") {}
  std::string of(const ExpenditureRecord& x) {
    const ExpenditureAccountCode c = x.accountCode();
    const std::uint64_t key = static_cast<std::uint16_t>(c.fund) |
                              static_cast<std::uint64_t>(static_cast<std::uint16_t>(c.program)) << 16 |
                              static_cast<std::uint64_t>(static_cast<std::uint16_t>(c.function)) << 32 |
                              static_cast<std::uint64_t>(static_cast<std::uint16_t>(c.object)) << 48;
    auto it = codes_.find(key);
    if (it == codes_.end()) {
      it = codes_.emplace(key, FormatExpenditureAccount(c.fund, c.program, c.function, c.object)).first;
    }
    std::string text = it->second;
    if (units_) text += "-" + x.operatingUnit();
    if (projects_) text += "-" + x.project();
    return text;
  }

 private:
  bool units_;
  bool projects_;
  std::unordered_map<std::uint64_t, std::string> codes_;
};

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
// check can stand on the line of its last item.
class WarrantList {
 public:
  WarrantList(Listing& run, const std::vector<ExpenditureRecord>& items);
  // Each returns false when the user stopped the list; the list is then ended on the report.
  bool printInFileOrder();
  bool printByFund(const std::vector<FundRecord>& funds);

 private:
  void start();
  void newPage();
  void heading();
  void closeCheck();
  void printItem(std::size_t index);
  bool stopRequested();

  Listing& run_;
  Lines& out_;
  const std::vector<ExpenditureRecord>& items_;
  int lineCount_ = 0;
  int pageNumber_ = 1;
  double checkTotal_ = 0;
  double previousCheck_ = 0;
  AccountTexts accounts_;
};

WarrantList::WarrantList(Listing& run, const std::vector<ExpenditureRecord>& items)
    : run_(run), out_(run.reportLines), items_(items), accounts_(run.settings) {}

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
  out_.place({{112, FormatWithMask(kAmountMask, {checkTotal_})}});
  out_.endLine();
}

void WarrantList::printItem(std::size_t index) {
  const ExpenditureRecord& x = items_[index];
  // A new check closes the last line of the one before with its total; an item of the same
  // check closes the line of the item before it.
  if (x.checkNumber() != previousCheck_) {
    closeCheck();
    previousCheck_ = x.checkNumber();
    checkTotal_ = 0;
  } else {
    out_.endLine();
  }
  if (++lineCount_ > kPageLength) newPage();
  checkTotal_ += x.amount();
  Program& p = run_.p;
  // The progress line, when the terminal would show it.
  if (ProgressDue(p, index + 1, items_.size())) {
    Locate(p, 4, 2);
    Print(p, "PRINTING CHECK # " + PrintedPlain(x.checkNumber()) + "  ENTRY # " +
                 PrintedPlain(static_cast<long long>(index) + 1) + "  OF " +
                 PrintedPlain(static_cast<long long>(items_.size())));
  }
  out_.place({{1, accounts_.of(x)},
              {24, CheckColumn(x.checkNumber())},
              {34, FormatWithMask(kNumberMask, {x.poNumber()})},
              {42, x.payee()},
              {66, WarrantPurpose(x.purpose())},
              {90, FormatWithMask(kAmountMask, {x.amount()})},
              {102, x.expenditureDate()}});
  AddToFundTotal(run_, x.fund(), x.amount());
  previousCheck_ = x.checkNumber();
}

bool WarrantList::stopRequested() {
  if (!StopRequested(run_)) return false;
  // The open item line is ended without its check total.
  out_.endLine();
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
  // The items of each fund number, in file order, gathered in one pass.
  std::unordered_map<int, std::vector<std::size_t>> itemsOfFund;
  for (std::size_t i = 0; i < items_.size(); ++i) itemsOfFund[items_[i].fund()].push_back(i);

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
    auto it = itemsOfFund.find(funds[f].fundNumber());
    if (it == itemsOfFund.end()) continue;
    bool first = true;
    for (std::size_t i : it->second) {
      if (first) previousCheck_ = items_[i].checkNumber();
      first = false;
      printItem(i);
      if (stopRequested()) return false;
    }
    if (checkTotal_ != 0) {
      closeCheck();
      checkTotal_ = 0;
      ++lineCount_;
    }
  }
  return true;
}

}  // namespace

void ListExpenditures(Listing& run) {
  Program& p = run.p;
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenMonthExpenditureFile(p, run.monthCode(), kListedChannel);
  });
  const auto items = Trap(p, __LINE__, [&] { return ReadAllRecords<ExpenditureRecord>(file); });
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
