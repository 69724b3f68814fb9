// Changing a purchase order field by field, and removing one. Removing is the only way this
// program closes an order: its number becomes -1 and its status "D", so the entry program can
// reuse its slot.
#include <string>

#include "console/console.h"
#include "console/numbers.h"
#include "programs/JREDIT/change.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen::jredit {

namespace {

using E = EncumbranceRecord;

// Before the account is asked again: whose order it is, on the lines below the question.
void OrderLines(ChangeRun& run, const E& order) {
  Program& p = run.p;
  NewLine(p);
  Print(p, " PURCHASE ORDER #  ");
  SetColorAttribute(p, p.block.dataColor);
  Print(p, NumberText(order.poNumber()));
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  Print(p, " ");
  SetColorAttribute(p, p.block.dataColor);
  Print(p, order.payee());
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  NewLine(p);
}

ChangePlan<E> EncumbrancePlan() {
  ChangePlan<E> plan;
  plan.emptyNotice = " NO ENCUMBRANCES ";
  plan.searchTitle = " CHANGE AN ENCUMBRANCE";
  plan.prompt = " ENTER THE PURCHASE ORDER NUMBER   ";
  plan.promptWidth = 8;
  plan.number = &E::poNumber;
  plan.title = " CHANGE AN ENCUMBRANCE";
  plan.questionRow = 21;
  plan.questionWidth = 1;
  plan.items = {
      TextItem("  1.  To Whom                 ", 4, 31, 20, &E::payee, &E::setPayee),
      TextItem("  2.  Purpose                 ", 5, 31, 20, &E::purpose, &E::setPurpose),
      AmountItem("  3.  Amount                 ", 6, 30, 18, &E::amount, &E::setAmount),
      TextItem("  4.  Date                    ", 7, 31, 8, &E::orderDate, &E::setOrderDate),
      NumberItem("  5.  Purchase Order Number  ", 8, 30, 8, &E::poNumber, &E::setPoNumber),
      ExpenditureAccountItem<E>("  6.  Account Code", 9, 10, OrderLines),
  };
  return plan;
}

void OpenOrders(Program& p) {
  Trap(p, __LINE__, [&] {
    OpenExpenditureAccountFile(p, kAccountChannel);
    OpenEncumbranceFile(p, kRecordChannel);
  });
}

}  // namespace

void ChangeEncumbrance(ChangeRun& run) {
  OpenOrders(run.p);
  RunChangeScreen(run, EncumbrancePlan());
}

void RemoveEncumbrance(ChangeRun& run) {
  Program& p = run.p;
  OpenOrders(p);
  RecordFile& orders = p.recordFile(kRecordChannel);
  if (RecordCount(p, orders) == 0) NoticeAndReturnToMenu(p, " NO ENCUMBRANCES ", "JRENTER");
  for (;;) {
    const double sought =
        AskDocumentNumber(p, " REMOVE AN ENCUMBRANCE", " ENTER THE PURCHASE ORDER NUMBER   ", 8);
    NewLine(p);
    std::optional<Found<E>> found = FindTransactionByNumber(p, orders, &E::poNumber, sought);
    if (!found) {
      NewLine(p);
      AlertLine(p, " NO SUCH NUMBER ");
    } else {
      const E& order = found->record;
      NewLine(p);
      NewLine(p);
      SetColorAttribute(p, p.block.dataColor);
      PrintLine(p, "  " + order.payee() + "  " + order.purpose() +
                       FormatWithMask("    ###,###.##", {order.amount()}));
      SetColorAttribute(p, p.block.normalColor);
      NewLine(p);
      ShowCursor(p, true);
      Print(p, " IS THIS THE ONE TO DROP (Y/N)  ?");
      // Only Y drops the order; every other key keeps it, and only N says so.
      const Key key = WaitKey(p);
      if (key == "Y" || key == "y") {
        found->record.setPoNumber(ClosedPoNumber);
        found->record.setStatus(StatusDeleted);
        Trap(p, __LINE__, [&] { WriteRecord(orders, found->number, found->record); });
        Print(p, "Y");
        NewLine(p);
        PrintLine(p, " ENCUMBRANCE REMOVED");
        NewLine(p);
        EnterPause(p);
      } else if (key == "N" || key == "n") {
        Print(p, "N");
      }
      NewLine(p);
      NewLine(p);
    }
    if (!AskYes(p, " TRY ANOTHER (Y/N)  ?")) ExitToMenu(p);
  }
}

}  // namespace lumen::jredit
