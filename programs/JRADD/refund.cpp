// Refunds and reimbursements, the two kinds of money going back: a refund is revenue the
// school pays back by a refund check, charged to a revenue account; a reimbursement is money
// a vendor pays back against an expenditure, charged to an expenditure account. Their ledger
// pairs are fixed. The user picks the kind once and then enters as many as there are.
#include "console/console.h"
#include "programs/JRADD/entry.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen::jradd {

namespace {

[[noreturn]] void EnterReimbursement(EntryRun& run) {
  Program& p = run.p;
  for (;;) {
    EntryScreen(p, " REIMBURSEMENT OF AN EXPENDITURE");
    if (SingleKeyQuestion(p, " Add a reimbursement (Y/N)  ?", "YN") == 'N') ExitToMenu(p);
    RecordFile& accounts =
        OpenFile(p, __LINE__, [&]() -> RecordFile& { return OpenExpenditureAccountFile(p); });
    RecordFile& reimbursements =
        OpenFile(p, __LINE__, [&]() -> RecordFile& { return OpenReimbursementFile(p); });

    Identified identified = Identified::Again;
    while (identified == Identified::Again) {
      EntryScreen(p, " REIMBURSING AN EXPENDITURE");
      identified = IdentifyExpenditureAccount(p, run.settings, accounts, run.account);
    }
    if (identified == Identified::Quit) ExitToMenu(p);

    ReimbursementRecord r;
    r.setAccountCode(run.account.code);
    r.setOperatingUnit(run.account.unitText);
    r.setProject(run.account.projectText);
    Print(p, " THE AMOUNT IS   ");
    r.setAmount(EditNumberAt(p, 18, 10, 2));
    NewLine(p);
    Print(p, " FROM WHOM       ");
    r.setPayer(EditTextAt(p, 18, 20));
    NewLine(p);
    Print(p, " PURPOSE         ");
    r.setPurpose(EditTextAt(p, 18, 20));
    NewLine(p);
    Print(p, " RECEIPT #       ");
    r.setReceiptNumber(EditNumberAt(p, 18, 10, 0));
    NewLine(p);
    Print(p, " REIMBURSEMENT DATE (MM-DD-YY)   ");
    Print(p, p.block.entryDate);
    r.setReimbursementDate(EditTextAt(p, 34, 8));
    NewLine(p);
    // Cash comes in, and the expenditures are lowered by as much.
    r.setGlDebitAccount(CashAccount);
    r.setGlCreditAccount(ExpendituresAccount);
    AppendTo(p, __LINE__, reimbursements, r);
  }
}

[[noreturn]] void EnterRefund(EntryRun& run) {
  Program& p = run.p;
  for (;;) {
    EntryScreen(p, " REFUNDING A PORTION OF REVENUES");
    if (SingleKeyQuestion(p, " Add a refund (Y/N)  ?", "YN") == 'N') ExitToMenu(p);
    RecordFile& accounts =
        OpenFile(p, __LINE__, [&]() -> RecordFile& { return OpenRevenueAccountFile(p); });
    RecordFile& refunds =
        OpenFile(p, __LINE__, [&]() -> RecordFile& { return OpenRefundFile(p); });

    // The refund's account is asked without the last one's codes as defaults.
    bool found = false;
    while (!found) {
      EntryScreen(p, " REFUNDING A REVENUE");
      found = IdentifyRevenueAccount(p, run.settings, accounts, run.account, false).has_value();
      if (!found && AskTryAgain(p, TryAgainCase::RevenueNotFound) == 'N') ExitToMenu(p);
    }

    RefundRecord r;
    r.setAccountCode(run.account.revenue);
    r.setProject(run.account.projectText);
    Print(p, " THE AMOUNT IS   ");
    r.setAmount(EditNumberAt(p, 18, 10, 2));
    NewLine(p);
    Print(p, " TO WHOM         ");
    r.setPayee(EditTextAt(p, 18, 20));
    NewLine(p);
    Print(p, " PURPOSE         ");
    r.setPurpose(EditTextAt(p, 18, 20));
    NewLine(p);
    Print(p, " CHECK NUMBER    ");
    r.setCheckNumber(EditNumberAt(p, 18, 10, 0));
    NewLine(p);
    Print(p, " REFUND DATE  (MM-DD-YY)   ");
    Print(p, p.block.entryDate);
    r.setRefundDate(EditTextAt(p, 28, 8));
    NewLine(p);
    // The refund check is written and outstanding from the start.
    r.setGlDebitAccount(RevenuesAccount);
    r.setGlCreditAccount(WarrantsPayableAccount);
    r.setCheckStatus(CheckWritten);
    AppendTo(p, __LINE__, refunds, r);
  }
}

}  // namespace

void EnterRefundOrReimbursement(EntryRun& run) {
  Program& p = run.p;
  EntryScreen(p, " REFUND OR REIMBURSEMENT");
  PrintLine(p, " A refund occurs when the school must return a portion of");
  PrintLine(p, " its revenues (for example, a taxpayer has overpaid his taxes and the");
  PrintLine(p, " amount of overpayment must be returned to him).");
  NewLine(p);
  PrintLine(p, " A reimbursement occurs when the school has paid a vendor");
  PrintLine(p, " more than the actual price for a good or service, and the");
  PrintLine(p, " vendor has sent a check for the amount of overpayment.");
  NewLine(p);
  if (SingleKeyQuestion(p, " IS THIS A REFUND (1) OR A REIMBURSEMENT (2)  ?", "12") == '1') {
    EnterRefund(run);
  }
  EnterReimbursement(run);
}

}  // namespace lumen::jradd
