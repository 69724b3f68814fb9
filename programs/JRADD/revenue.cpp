// Entering the month's receipts: the revenue account, date, amount, description and receipt
// number, and the ledger pair (cash debited, revenues credited unless the user says
// otherwise; a receipt's ledger accounts are taken as typed). Each is appended to the
// month's receipt file.
#include "console/console.h"
#include "programs/JRADD/entry.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen::jradd {

void EnterRevenue(EntryRun& run) {
  Program& p = run.p;
  RequireWorkingMonth(run);
  RecordFile& accounts = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenRevenueAccountFile(p, kRevenueAccountChannel);
  });
  if (Trap(p, __LINE__, [&] { return accounts.count(); }) == 0) {
    NewLine(p);
    AlertLine(p, " NO ACCOUNTS ");
    NewLine(p);
    EnterPause(p, " PRESS ENTER TO CONTINUE ");
    ExitToMenu(p);
  }
  const std::string month = run.settings.monthCode();
  RecordFile& receipts = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenMonthRevenueFile(p, month, kMonthRevenueChannel);
  });
  // The date offered: the entry date at first, then the date typed for the last receipt.
  std::string dateOffered = p.block.entryDate;

  for (;;) {
    EntryScreen(p, " ENTERING REVENUES");
    if (!IdentifyRevenueAccount(p, run.settings, accounts, run.account, true)) {
      if (AskTryAgain(p, TryAgainCase::RevenueNotFound) == 'Y') continue;
      ExitToMenu(p);
    }
    RevenueRecord receipt;
    receipt.setAccountCode(run.account.revenue);  // the source as typed, not its search key
    receipt.setProject(run.account.projectText);

    Print(p, " THE RECEIPT DATE IS (MM-DD-YY)   ");
    Print(p, dateOffered);
    dateOffered = EditTextAt(p, 35, 8);
    receipt.setReceiptDate(dateOffered);
    NewLine(p);
    Print(p, " THE AMOUNT IS                    ");
    receipt.setAmount(EditNumberAt(p, 35, 10, 2));
    NewLine(p);
    Print(p, " DESCRIPTION                      ");
    receipt.setDescription(EditTextAt(p, 35, 20));
    NewLine(p);
    Print(p, " THE RECEIPT NUMBER IS            ");
    receipt.setReceiptNumber(EditNumberAt(p, 35, 10, 0));
    NewLine(p);
    NewLine(p);

    PrintLine(p, " THE FOLLOWING INFORMATION IS FOR THE GENERAL LEDGER.");
    PrintLine(p, " PRESS <ENTER> TO USE THE  DEFAULT ACCOUNT");
    NewLine(p);
    PrintLine(p, " The account to credit is  402 Revenues");
    Print(p, " Enter the account to debit (Default: 101 Cash)        101");
    receipt.setGlDebitAccount(EditWholeNumberAt(p, 56, 4));
    NewLine(p);
    Print(p, " Enter the account to credit (Default: 402 Revenues)   402");
    receipt.setGlCreditAccount(EditWholeNumberAt(p, 56, 4));

    Trap(p, __LINE__, [&] { AppendRecord(receipts, receipt); });

    EntryScreen(p, " ENTERING REVENUES");
    if (SingleKeyQuestion(p, " ANY MORE (Y/N)  ?", "YN") == 'N') ExitToMenu(p);
  }
}

}  // namespace lumen::jradd
