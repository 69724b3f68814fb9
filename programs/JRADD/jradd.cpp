/*
 * Runs one entry dialog from start to exit and supplies the screen frame, fields and questions the
 * dialogs share. The settings are read first, because they hold the input option that selects the
 * dialog; an EntryRun then carries them, the current account and the last purpose from entry to
 * entry. Fields are edited on the cursor's row, so a default has to be printed at the field's
 * column before the edit starts.
 */
#include "programs/JRADD/jradd.h"

#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "handover/handover.h"
#include "handover/records.h"
#include "platform/errors.h"
#include "programs/JRADD/entry.h"
#include "records/account_lookup.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen {

namespace jradd {

// Homing the cursor and stepping down one line puts the title on row 2; the empty line after it
// leaves the dialog starting on row 4.
void EntryScreen(Program& p, std::string_view title) {
  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, 1, 1);
  NewLine(p);
  PrintLine(p, title);
  NewLine(p);
}

// Callers write nothing after this to stop themselves: if it came back, an entry loop would carry
// on with the entry the user had just declined.
void ExitToMenu(Program& p) { StartProgram(p, "JRENTER", true); }

void AlertLine(Program& p, std::string_view notice) {
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, notice);
  SetColorAttribute(p, p.block.normalColor);
}

std::string EditTextAt(Program& p, int column, int width, bool upperCase) {
  Locate(p, p.screen.row(), column);
  return EditField(p, width, 0, false, upperCase);
}

double EditNumberAt(Program& p, int column, int width, int decimals) {
  Locate(p, p.screen.row(), column);
  return ReadNumber(EditField(p, width, decimals, true, false));
}

std::int16_t EditWholeNumberAt(Program& p, int column, int width) {
  double typed = EditNumberAt(p, column, width, 0);
  return Trap(p, __LINE__, [&] { return static_cast<std::int16_t>(RealToInteger(typed)); });
}

// The prompt must end just before the column, or the default misses the field: the 17 characters
// of " THE PURPOSE IS  " put it at column 18. The result refers to run.purpose itself, so the next
// call changes it.
const std::string& AskPurpose(EntryRun& run, std::string_view prompt, int column) {
  Print(run.p, prompt);
  Print(run.p, run.purpose);
  run.purpose = EditTextAt(run.p, column, 20);
  return run.purpose;
}

void RequireWorkingMonth(EntryRun& run) {
  const std::string month = run.settings.monthCode();
  Trap(run.p, __LINE__, [&] {
    if (!IsMonthCode(month)) platform::Raise(platform::err::IllegalCall);
  });
}

Payee AskPayee(Program& p, const RecordFile& vendors, std::string_view prompt, int column,
               int emptyLinesAfterRefusal) {
  for (;;) {
    if (p.screen.col() != 1) NewLine(p);
    Print(p, prompt);
    const std::string typed = EditTextAt(p, column, 20);
    NewLine(p);
    // The vendors are counted again on each attempt, and the number is checked against that count
    // before any record is read.
    const PayeeEntry entry =
        ReadPayeeEntry(typed, Trap(p, __LINE__, [&] { return vendors.count(); }));
    if (entry.kind == PayeeEntry::Typed) return {typed, std::nullopt};
    if (entry.kind == PayeeEntry::Vendor) {
      auto vendor =
          Trap(p, __LINE__, [&] { return ReadRecord<VendorRecord>(vendors, entry.vendorNumber); });
      return {vendor.vendorName(), vendor};
    }
    SetColorAttribute(p, p.block.alertColor);
    Print(p, " INVALID ");
    PrintLine(p, "NUMBER ");
    SetColorAttribute(p, p.block.normalColor);
    for (int i = 0; i < emptyLinesAfterRefusal; ++i) NewLine(p);
  }
}

}  // namespace jradd

void RunJradd(Program& p) {
  using namespace jradd;
  ProgramPrologue(p, "JRADD", EditorVersion::A);
  EntryRun run(p);
  run.settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kLength);
  Trap(p, __LINE__, [&] { p.close(kSettingsChannel); });

  // The ledger account names stay open for the whole run, counted once now.
  run.ledgerNames = &Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenBalanceSheetAccountFile(p, kBalanceSheetAccountChannel);
  });
  run.ledgerNameCount = Trap(p, __LINE__, [&] { return run.ledgerNames->count(); });

  // No case needs a break because each dialog is declared noreturn; one that returned would run
  // straight into the next dialog.
  switch (static_cast<InputOption>(run.settings.inputOption())) {
    case InputOption::PayEncumbrance:
      PayEncumbrance(run);
    case InputOption::PayWithoutEncumbrance:
      PayWithoutEncumbrance(run);
    case InputOption::EnterRevenue:
      EnterRevenue(run);
    case InputOption::EnterVoid:
      EnterVoid(run);
    case InputOption::EnterRefundOrReimbursement:
      EnterRefundOrReimbursement(run);
    default:
      // Encumbrance entry, and whatever option the menu did not mean for this program.
      EnterEncumbrance(run);
  }
}

}  // namespace lumen
