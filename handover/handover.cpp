/*
 * Answers questions the menus put to the hand-over block and the disk: which options alter month
 * totals, what the user may do, and whether a purchase-order form exists. The notice and the probe
 * work through the running program's screen and channels.
 */
#include "handover/handover.h"

#include "console/console.h"
#include "console/frame.h"
#include "platform/errors.h"

namespace lumen {

bool ChangesMonthTotals(InputOption option) {
  switch (option) {
    case InputOption::PayEncumbrance:
    case InputOption::PayWithoutEncumbrance:
    case InputOption::EnterRevenue:
    case InputOption::ChangeExpenditure:
    case InputOption::ChangeRevenue:
      return true;
    default:
      return false;
  }
}

// Positions count from 1: with rights "YN", position 1 is granted, position 2 refused, and
// position 3 fails the length test before the string is indexed.
bool HasRight(const HandOverBlock& block, int position) {
  if (position < 1 || static_cast<std::size_t>(position) > block.userRights.size()) return false;
  return block.userRights[static_cast<std::size_t>(position - 1)] == 'Y';
}

void AccessDeniedNotice(Program& p) {
  Locate(p, 8, 6);
  PrintLine(p, " You are not authorized to use that part of the accounting system. ");
  Locate(p, 10, 30);
  SetColorAttribute(p, p.block.alertColor);
  Print(p, " ACCESS DENIED! ");
  SetColorAttribute(p, p.block.normalColor);
  Locate(p, 12, 24);
  ShowCursor(p, true);
  Print(p, " Press a key to continue...");
  WaitKey(p);
}

std::string PurchaseOrderFormFileName(const HandOverBlock& block) {
  return block.programDir + "PO-FORM." + block.dataSetSuffix;
}

bool ProbePurchaseOrderForm(Program& p, int channel) {
  const std::string name = PurchaseOrderFormFileName(p.block);
  // The inner catch handles a failed open before Trap sees it, so the fallback can ask for the
  // length by name without a channel.
  return Trap(p, __LINE__, [&] {
    try {
      const bool shown = p.open(channel, name, 2).fileLength() > 0;
      p.close(channel);
      return shown;
    } catch (const platform::RuntimeError&) {
      // The programs' folder may be read-only: a form that cannot be opened for writing
      // still counts by its length, and one that cannot be created is no form at all.
      p.close(channel);
      return p.files.fileLength(name).value_or(0) > 0;
    }
  });
}

}  // namespace lumen
