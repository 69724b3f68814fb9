/*
 * Sets up one Run for the whole session and serves a menu whose items all work on it until End
 * starts LDHOME. StartUp has to come before the loop, because the items look up funds and account
 * names in the tables it fills and reach the month's manual file through the channel it opens.
 * LedgerNames keeps one list of records with two indexes over it, one for showing a name and one
 * for deciding whether an account can be booked. The screen helpers leave the cursor and colour as
 * the items expect them.
 */
#include "programs/LDENTRY/ldentry.h"

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "console/menu.h"
#include "console/numbers.h"
#include "console/report.h"
#include "handover/handover.h"
#include "handover/menus.h"
#include "programs/LDENTRY/run.h"
#include "records/ledger.h"

namespace lumen {

namespace ldentry {

// Both indexes hold positions in records_, which is declared before them and so is already filled
// when they take its size. With account 100 inactive at position 0 and active at position 1,
// first_ gives 0 and firstActive_ gives 1.
LedgerNames::LedgerNames(std::vector<BalanceSheetAccountRecord> records)
    : records_(std::move(records)), first_(records_.size()), firstActive_(records_.size()) {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const int number = records_[i].accountNumber();
    first_.keepFirst(number, i);
    if (records_[i].status() == StatusActive) firstActive_.keepFirst(number, i);
  }
}

std::optional<std::string> LedgerNames::bookable(int number) const {
  const std::size_t at = firstActive_.find(number);
  if (at == FirstIndex<int>::npos) return std::nullopt;
  return records_[at].accountName();
}

std::optional<std::string> LedgerNames::nameOf(int number) const {
  const BalanceSheetAccountRecord* r = firstOf(number);
  if (r == nullptr) return std::nullopt;
  return r->accountName();
}

// The pointer leads into records_, so it holds good until this object is assigned or destroyed.
const BalanceSheetAccountRecord* LedgerNames::firstOf(int number) const {
  const std::size_t at = first_.find(number);
  return at == FirstIndex<int>::npos ? nullptr : &records_[at];
}

void ItemScreen(Program& p, std::string_view title) {
  ClearScreen(p);
  NewLine(p);
  PrintLine(p, title);
  NewLine(p);
}

void AlertLine(Program& p, std::string_view notice) {
  NewLine(p);
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, notice);
  SetColorAttribute(p, p.block.normalColor);
}

// The normal colour is set here as well because a caller may arrive with the alert colour still
// on, as RefuseAtRow14 does.
void ReturnPause(Program& p) {
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
}

void EmptyNotice(Program& p, std::string_view notice) {
  AlertLine(p, notice);
  ReturnPause(p);
}

std::int16_t EditWholeNumber(Program& p, int width) {
  const std::string typed = EditField(p, width, 0, true, false);
  return static_cast<std::int16_t>(
      Trap(p, __LINE__, [&] { return RealToInteger(ReadNumber(typed)); }));
}

std::int16_t AskNumber(Program& p, std::string_view promptEndingInZero, int width) {
  Print(p, promptEndingInZero);
  // Printing leaves the cursor just past the prompt, so one column back is its final "0". A prompt
  // without that "0" would have its last character typed over.
  Locate(p, p.screen.row(), p.screen.col() - 1);
  return EditWholeNumber(p, width);
}

}  // namespace ldentry

namespace {

using namespace ldentry;

constexpr int kHelpRow = 15;

const std::vector<MenuLine> kHeadings = {{"GENERAL LEDGER TRANSACTIONS   ", 2, 18}};

// The values count from 1 in the order of kItems, so an item added or moved must change place in
// both.
enum Item { Add = 1, Change, Delete, List, GetTransactions, PrintSummary, End };

const std::vector<MenuLine> kItems = {
    {"Add a transaction", 4, 15},
    {"Change a transaction", 5, 15},
    {"Delete a transaction", 6, 15},
    {"List the transactions", 7, 15},
    {"Get transactions from the Budget Journal", 8, 15},
    {"Print a summary of Budget Journal activity", 9, 15},
    {"End transaction options", 11, 15},
};

// Listing and leaving need no right; every other item changes the ledger's books or reads
// what the transfer made of the journal.
bool NeedsChangeRight(int item) { return item != List && item != End; }

void StartUp(Run& run) {
  Program& p = run.p;
  // The clock gives "MM-DD-YYYY".
  const std::string date = p.clock.today();
  // The first six characters and the last two drop the century: "03-15-2024" becomes "03-15-24".
  run.today = date.substr(0, 6) + (date.size() >= 2 ? date.substr(date.size() - 2) : "");

  run.settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kViewLength);
  // The month's manual file is named by the working month; a month code that names none
  // stops the run before anything is opened for it.
  const std::string month = run.settings.monthCode();
  // The returned file is not kept, since the items fetch it again by its channel number.
  Trap(p, __LINE__, [&] { OpenManualTransactionFile(p, month, kManualChannel); });
  RecordFile& names = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenBalanceSheetAccountFile(p, kLedgerNameChannel);
  });
  RecordFile& funds =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenFundFile(p, kFundChannel); });
  run.names = LedgerNames(
      Trap(p, __LINE__, [&] { return ReadAllRecords<BalanceSheetAccountRecord>(names); }));
  run.funds = FundTable<>(Trap(p, __LINE__, [&] { return ReadAllRecords<FundRecord>(funds); }));

  // The report output stays open for the whole run; its compress codes go with the summary.
  OpenReportOutput(p, kReportChannel, ReportCodes::InitOnly);
}

}  // namespace

void RunLdentry(Program& p) {
  ProgramPrologue(p, "LDENTRY", EditorVersion::A, true);
  // The fund and account last typed in Add live here and are offered again when Add is next
  // chosen.
  Run run(p);
  StartUp(run);
  const Menu menu = BuildTitledMenu(p.block, kHeadings, kItems);

  for (;;) {
    const int c = SelectMenuChoice(p, menu, kHelpRow);
    if (NeedsChangeRight(c) && !HasRight(p.block, LedgerChangeRight)) {
      AccessDeniedNotice(p);
      continue;
    }
    switch (c) {
      case Add: AddManualTransaction(run); break;
      case Change: ChangeManualTransaction(run); break;
      case Delete: DeleteManualTransaction(run); break;
      case List: ListManualTransactions(run); break;
      case GetTransactions: TransferFromBudgetJournal(run); break;
      case PrintSummary: TransferSummaryReport(run); break;
      // No break follows: if StartProgram came back, control would drop into default and the menu
      // would show again.
      case End: StartProgram(p, "LDHOME");
      default: break;
    }
  }
}

}  // namespace lumen
