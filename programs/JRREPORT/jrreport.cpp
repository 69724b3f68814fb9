#include "programs/JRREPORT/jrreport.h"

#include "console/console.h"
#include "console/frame.h"
#include "console/menu.h"
#include "console/report.h"
#include "handover/handover.h"
#include "handover/menus.h"
#include "handover/records.h"

namespace lumen {

namespace {

constexpr int kSettingsChannel = 1;
constexpr int kReportChannel = 2;
constexpr int kFormChannel = 3;
constexpr int kHelpRow = 22;
constexpr int kPurchaseOrderItem = 21;

const std::vector<MenuLine> kHeadings = {
    {"OUTPUT OPTIONS   ", 2, 24}, {"LISTINGS", 4, 8},      {"TOTALS", 4, 48},
    {"ACTIONS", 8, 48},           {"GO ELSEWHERE", 13, 48},
};

// What an item does besides starting its program.
enum class Action {
  Start,         // set the hand-over code (when it has one) and start the program
  // The month's totals reports, each only while its side of the month is totalled.
  ExpenditureTotals,
  RevenueTotals,
  WriteChecks,   // right 5
  TopOfPage,     // one form feed to the printer, then the menu again
};

struct Item {
  MenuLine line;
  Action action;
  const char* code;  // the hand-over code the started program receives, or none
  const char* program;
};

using C = HandOverCode;
const std::vector<Item> kItems = {
    {{"Encumbrances", 5, 8}, Action::Start, C::Encumb, "JRLIST"},
    {{"Expenditures", 6, 8}, Action::Start, C::Exp, "JRLIST"},
    {{"Revenues", 7, 8}, Action::Start, C::Rev, "JRLIST"},
    {{"Funds", 8, 8}, Action::Start, C::Funds, "JRLIST"},
    {{"Expenditure Accounts", 9, 8}, Action::Start, C::ExpAcct, "JRLIST"},
    {{"Revenue Accounts", 10, 8}, Action::Start, C::RevAcct, "JRLIST"},
    {{"Account Descriptors", 11, 8}, Action::Start, C::AcctDescript, "JRLIST"},
    {{"Vendors", 12, 8}, Action::Start, C::Vend, "JRLIST"},
    {{"Outstanding Checks", 13, 8}, Action::Start, C::Outstand, "JRLIST"},
    {{"Voided Expenditures", 14, 8}, Action::Start, C::Voids, "JRLIST"},
    {{"Refunds/Reimbursements", 15, 8}, Action::Start, C::Reimb, "JRLIST"},
    {{"Budget line item transfers", 16, 8}, Action::Start, C::Jrreport, "JRSHIFT"},
    {{"Expenditures", 5, 48}, Action::ExpenditureTotals, C::Exp, "JRSUMS"},
    {{"Revenues", 6, 48}, Action::RevenueTotals, C::Rev, "JRSUMS"},
    {{"Write Checks", 9, 48}, Action::WriteChecks, C::Jrreport, "CHECKS"},
    {{"User-Defined Report", 10, 48}, Action::Start, C::UserDefined, "JRPRINT"},
    {{"Printer Top-of-Page", 11, 48}, Action::TopOfPage, nullptr, nullptr},
    {{"Go to the Input menu", 14, 48}, Action::Start, nullptr, "JRENTER"},
    {{"Go to the Setup menu", 15, 48}, Action::Start, nullptr, "JRPREP"},
    {{"Go to the Sort menu", 16, 48}, Action::Start, nullptr, "JRORDER"},
    {{"Go to the Purchase Order menu", 17, 48}, Action::Start, C::Jrreport, "PURCHASE"},
    {{"End Output Options", 19, 28}, Action::Start, nullptr, "JRHOME"},
};

// The totals reports wait for Total Month Up after the month's expenditures or receipts
// changed.
void TotalsNotice(Program& p) {
  ClearScreen(p);
  NewLine(p);
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, " TOTALS OPTION NOT ALLOWED ");
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  NewLine(p);
  PrintLine(p, " Totals cannot be run for this month until the month is ");
  PrintLine(p, " totaled up from the inputs menu.");
  NewLine(p);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
}

}  // namespace

void RunJrreport(Program& p) {
  ProgramPrologue(p, "JRREPORT", EditorVersion::B, /*hasDiskFileDialog=*/true);
  // Read once: a Total Month Up done meanwhile is seen at the next start of the menu.
  const PassInfoRecord settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kViewLength);
  const int month = settings.fiscalMonth();
  const bool expendituresTotalled = settings.expendituresTotalled(month);
  const bool receiptsTotalled = settings.receiptsTotalled(month);
  const bool formShown = ProbePurchaseOrderForm(p, kFormChannel);

  const OptionsMenu<Item> options =
      BuildOptionsMenu(p.block, kHeadings, kItems, formShown, kPurchaseOrderItem);

  for (;;) {
    const int c = SelectMenuChoice(p, options.menu, kHelpRow);
    Trap(p, __LINE__, [&] { p.closeAll(); });
    const Item* item = options.chosen(c);
    if (item == nullptr) continue;
    switch (item->action) {
      case Action::ExpenditureTotals:
      case Action::RevenueTotals:
        if (!(item->action == Action::ExpenditureTotals ? expendituresTotalled : receiptsTotalled)) {
          TotalsNotice(p);
          continue;
        }
        break;
      case Action::WriteChecks:
        if (!HasRight(p.block, JournalChangeRight)) {
          AccessDeniedNotice(p);
          continue;
        }
        break;
      case Action::TopOfPage:
        // No printer codes: the device gets the form feed alone.
        PrinterTopOfPage(p, kReportChannel);
        continue;
      case Action::Start:
        break;
    }
    if (item->code != nullptr) p.block.handOverCode = item->code;
    StartProgram(p, item->program, false);
  }
}

}  // namespace lumen
