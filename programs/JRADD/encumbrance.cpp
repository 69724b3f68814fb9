// Entering encumbrances (purchase orders): the account, the order date, to whom, the purpose,
// the purchase-order number and the amount; each goes into the first free slot of the
// encumbrance file, in one write at the end of its screen.
#include "console/console.h"
#include "console/frame.h"
#include "programs/JRADD/entry.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen::jradd {

void EnterEncumbrance(EntryRun& run) {
  Program& p = run.p;
  RecordFile& accounts = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenExpenditureAccountFile(p, kExpenditureAccountChannel);
  });
  RecordFile& encumbrances = Trap(
      p, __LINE__, [&]() -> RecordFile& { return OpenEncumbranceFile(p, kEncumbranceChannel); });
  RecordFile& vendors =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenVendorFile(p, kVendorChannel); });

  for (;;) {
    EntryScreen(p, " ENCUMBERING");
    const std::int32_t slot =
        Trap(p, __LINE__, [&] { return FindFreeEncumbranceSlot(encumbrances); });

    const Identified identified =
        IdentifyExpenditureAccount(p, run.settings, accounts, run.account);
    if (identified == Identified::Again) continue;
    if (identified == Identified::Quit) ExitToMenu(p);

    EncumbranceRecord order;
    order.setAccountCode(run.account.code);
    order.setOperatingUnit(run.account.unitText);  // its first two characters
    order.setProject(run.account.projectText);     // its first three

    // The order date offered is always the entry date, whatever the last order had.
    Print(p, " THE ORDER DATE IS (MM-DD-YY)   ");
    Print(p, p.block.entryDate);
    order.setOrderDate(EditTextAt(p, 33, 8));

    const Payee payee =
        AskPayee(p, vendors, " TO WHOM (Precede Vendor # with a .)   ", 40, 2);
    order.setPayee(payee.name);

    NewLine(p);
    order.setPurpose(AskPurpose(run, " THE PURPOSE IS                ", 32));
    NewLine(p);

    Print(p, " THE PURCHASE ORDER NUMBER IS  ");
    order.setPoNumber(EditNumberAt(p, 32, 6, 0));
    NewLine(p);

    Print(p, " THE AMOUNT IS                 ");
    order.setAmount(EditNumberAt(p, 32, 10, 2));

    order.setStatus(StatusActive);
    Trap(p, __LINE__, [&] { WriteRecord(encumbrances, slot, order); });

    NewLine(p);
    NewLine(p);
    if (SingleKeyQuestion(p, " ANY MORE (Y or N)  ?", "YN") == 'N') ExitToMenu(p);
  }
}

}  // namespace lumen::jradd
