#include "programs/JRENTER/jrenter.h"

#include <optional>

#include "console/frame.h"
#include "console/menu.h"
#include "handover/handover.h"
#include "handover/menus.h"
#include "handover/records.h"

namespace lumen {

namespace {

constexpr int kChannel = 1;
constexpr int kHelpRow = 21;
constexpr int kPurchaseOrderItem = 19;

const std::vector<MenuLine> kHeadings = {
    {"INPUT OPTIONS   ", 2, 26},
    {"ENTER TRANSACTIONS", 4, 8},
    {"CHANGE TRANSACTIONS", 4, 48},
    {"OTHER ACTIONS", 13, 33},
};

// Every item with what it does: an input option for the entry, change or tally program, or a
// program started directly (with the menu's own name as hand-over code where it is set).
struct Item {
  MenuLine line;
  std::optional<InputOption> option;
  const char* program;
  bool setsCode;
};

using O = InputOption;
const std::vector<Item> kItems = {
    {{"Encumbrance", 5, 8}, O::EnterEncumbrance, "JRADD", false},
    {{"Pay Encumbrance", 6, 8}, O::PayEncumbrance, "JRADD", false},
    {{"Pay w/out Encumbering", 7, 8}, O::PayWithoutEncumbrance, "JRADD", false},
    {{"Revenue", 8, 8}, O::EnterRevenue, "JRADD", false},
    {{"Voided Expenditure", 9, 8}, O::EnterVoid, "JRADD", false},
    {{"Refund/Reimbursement", 10, 8}, O::EnterRefundOrReimbursement, "JRADD", false},
    {{"Budget line item transfers", 11, 8}, std::nullopt, "JRSHIFT", true},
    {{"Encumbrance", 5, 48}, O::ChangeEncumbrance, "JREDIT", false},
    {{"Expenditure", 6, 48}, O::ChangeExpenditure, "JREDIT", false},
    {{"Remove Encumbrance", 7, 48}, O::RemoveEncumbrance, "JREDIT", false},
    {{"Revenue", 8, 48}, O::ChangeRevenue, "JREDIT", false},
    {{"Voided Expenditure", 9, 48}, O::ChangeVoid, "JREDIT", false},
    {{"Refund/Reimbursement", 10, 48}, O::ChangeRefundOrReimbursement, "JREDIT", false},
    {{"Enter Returned Checks", 14, 8}, O::EnterReturnedChecks, "JRTALLY", false},
    {{"Total Month Up", 15, 8}, O::TotalMonthUp, "JRTALLY", false},
    {{"Go to the Output menu", 14, 48}, std::nullopt, "JRREPORT", false},
    {{"Go to the Setup menu", 15, 48}, std::nullopt, "JRPREP", false},
    {{"Go to the Sort menu", 16, 48}, std::nullopt, "JRORDER", false},
    {{"Go to the Purchase Order menu", 17, 48}, std::nullopt, "PURCHASE", true},
    {{"End Inputs Option", 19, 29}, std::nullopt, "JRHOME", false},
};

// Writes the option for the program about to start; an option that changes the month's
// expenditures or receipts marks the working month as changed. Only the view of the settings
// record is written, so the ledger accounts behind it stay as they are.
void WriteInputOption(Program& p, InputOption option) {
  PassInfoRecord settings = ReadPassInfo(p, kChannel, PassInfoRecord::kViewLength);
  settings.setInputOption(static_cast<std::int16_t>(option));
  if (ChangesMonthTotals(option)) settings.setMonthTotalsFlag(settings.fiscalMonth(), MonthChanged);
  WritePassInfo(p, kChannel, settings);
}

}  // namespace

void RunJrenter(Program& p) {
  ProgramPrologue(p, "JRENTER", EditorVersion::B);
  const bool formShown = ProbePurchaseOrderForm(p, kChannel);

  const OptionsMenu<Item> options =
      BuildOptionsMenu(p.block, kHeadings, kItems, formShown, kPurchaseOrderItem);

  for (;;) {
    const int c = SelectMenuChoice(p, options.menu, kHelpRow);
    const Item* item = options.chosen(c);
    if (item == nullptr) continue;
    const bool gated = c < 15 || (formShown && c == kPurchaseOrderItem);
    if (gated && !HasRight(p.block, JournalChangeRight)) {
      AccessDeniedNotice(p);
      continue;
    }
    if (item->setsCode) p.block.handOverCode = HandOverCode::Jrenter;
    if (item->option) WriteInputOption(p, *item->option);
    StartProgram(p, item->program, false);
  }
}

}  // namespace lumen
