/*
 * Shows the ledger menu and starts the program chosen from it. RunLdhome loops: it runs the month
 * dialog while the hand-over code asks for it, takes a choice, checks the user's right where one
 * is needed, and then starts a program or shows the menu again. The hand-over code in p.block
 * decides whether the dialog comes first.
 */
#include "programs/LDHOME/ldhome.h"

#include "console/frame.h"
#include "console/menu.h"
#include "handover/handover.h"
#include "handover/menus.h"
#include "handover/monthchange.h"

namespace lumen {

namespace {

constexpr int kHelpRow = 19;

const std::vector<MenuLine> kHeadings = {{"GENERAL LEDGER OPTIONS   ", 2, 24}};

// The values count from 1 in the order of kItems, so a line added or moved there needs the same
// change here.
enum Item {
  EnterTransactions = 1,
  EditList,
  TrialBalances,
  BalanceSheet,
  Investments,
  TreasurersBalances,
  SetUpAccounts,
  PostTotals,
  ChangeMonths,
  Backup,
  ReturnToMaster,
};

const std::vector<MenuLine> kItems = {
    {"Enter/Change Transactions", 4, 26},  {"Print an Edit List", 5, 26},
    {"Print Trial Balances", 6, 26},       {"Print a Balance Sheet", 7, 26},
    {"Enter/Change Investments", 8, 26},   {"Enter Treasurer's Balances", 9, 26},
    {"Set Up Accounts", 10, 26},           {"Post Totals for the Month", 11, 26},
    {"Change months", 12, 26},             {"Backup/Restore Options", 14, 26},
    {"Return to Master Menu", 17, 26},
};

}  // namespace

void RunLdhome(Program& p) {
  ProgramPrologue(p, "LDHOME", EditorVersion::A);
  const MonthNames names = FiscalMonthNames(p.block.fiscalStartMonth);
  const Menu menu = BuildTitledMenu(p.block, kHeadings, kItems);

  for (;;) {
    // Straight from the master menu the month is chosen first; the dialog sets the code to
    // "LDHOME", so a return from a ledger program shows the menu directly.
    while (p.block.handOverCode == HandOverCode::Heading) {
      MonthChangeDialog(p, MonthChangeForm::Ledger, names, 0);
    }
    const int c = SelectMenuChoice(p, menu, kHelpRow);
    if ((c == EnterTransactions || c == PostTotals) && !HasRight(p.block, LedgerMenuRight)) {
      AccessDeniedNotice(p);
      continue;
    }
    switch (c) {
      // The cases that start a program have no break and rely on StartProgram not returning;
      // otherwise control would run on into the next case.
      case EnterTransactions: StartProgram(p, "LDENTRY", false);
      case EditList: StartProgram(p, "LDREVIEW", false);
      case TrialBalances: StartProgram(p, "LDPROOF", false);
      case BalanceSheet: StartProgram(p, "LDSTATE", false);
      case Investments: StartProgram(p, "LDHOLD", false);
      case TreasurersBalances: StartProgram(p, "LDCASH", false);
      case SetUpAccounts: StartProgram(p, "LDCHART", false);
      case PostTotals: StartProgram(p, "LDCLOSE", false);
      case ChangeMonths:
        MonthChangeDialog(p, MonthChangeForm::Ledger, names, 0);
        break;
      case Backup:
        // Set before the start, because nothing after StartProgram is expected to run.
        p.block.handOverCode = HandOverCode::Ldhome;
        StartProgram(p, "BACKUPS", false);
      case ReturnToMaster: StartProgram(p, "HEADING", false);
      default: break;
    }
  }
}

}  // namespace lumen
