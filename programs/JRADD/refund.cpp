// Refunds and reimbursements, the two kinds of money going back: a refund is revenue the
// school pays back by a refund check, charged to a revenue account; a reimbursement is money
// a vendor pays back against an expenditure, charged to an expenditure account. Their ledger
// pairs are fixed. The user picks the kind once and then enters as many as there are.
#include <string_view>

#include "console/console.h"
#include "programs/JRADD/entry.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen::jradd {

namespace {

// What makes a refund or a reimbursement of its own kind; the dialog around it is the same.
template <class R>
struct MoneyBackKind {
  std::string_view title;     // the screen that asks whether to add one
  std::string_view question;  // asked there
  RecordFile& (*openAccounts)(Program&);
  RecordFile& (*openRecords)(Program&);
  // Names the account on the kind's own screen; false when the user gives up.
  bool (*identify)(EntryRun&, const RecordFile& accounts);
  // The record as the account and the kind's fixed ledger pair make it.
  R (*start)(const AccountEntry&);
  // The prompts that differ, and the fields they fill.
  std::string_view partyPrompt;
  void (R::*setParty)(std::string_view);
  std::string_view numberPrompt;
  void (R::*setNumber)(double);
  std::string_view datePrompt;  // the date field starts right after it
  int dateColumn;
  void (R::*setDate)(std::string_view);
};

// Asks whether to add one, names the account, asks the amount, the other party, the purpose,
// the number and the date, offered as the entry date, and appends the record; again until
// the user adds no more.
template <class R>
[[noreturn]] void EnterMoneyBack(EntryRun& run, const MoneyBackKind<R>& kind) {
  Program& p = run.p;
  for (;;) {
    EntryScreen(p, kind.title);
    if (SingleKeyQuestion(p, kind.question, "YN") == 'N') ExitToMenu(p);
    RecordFile& accounts = Trap(p, __LINE__, [&]() -> RecordFile& { return kind.openAccounts(p); });
    RecordFile& records = Trap(p, __LINE__, [&]() -> RecordFile& { return kind.openRecords(p); });
    if (!kind.identify(run, accounts)) ExitToMenu(p);

    R r = kind.start(run.account);
    Print(p, " THE AMOUNT IS   ");
    r.setAmount(EditNumberAt(p, 18, 10, 2));
    NewLine(p);
    Print(p, kind.partyPrompt);
    (r.*kind.setParty)(EditTextAt(p, 18, 20));
    NewLine(p);
    Print(p, " PURPOSE         ");
    r.setPurpose(EditTextAt(p, 18, 20));
    NewLine(p);
    Print(p, kind.numberPrompt);
    (r.*kind.setNumber)(EditNumberAt(p, 18, 10, 0));
    NewLine(p);
    Print(p, kind.datePrompt);
    Print(p, p.block.entryDate);
    (r.*kind.setDate)(EditTextAt(p, kind.dateColumn, 8));
    NewLine(p);
    Trap(p, __LINE__, [&] { AppendRecord(records, r); });
  }
}

bool IdentifyReimbursedAccount(EntryRun& run, const RecordFile& accounts) {
  Identified identified = Identified::Again;
  while (identified == Identified::Again) {
    EntryScreen(run.p, " REIMBURSING AN EXPENDITURE");
    identified = IdentifyExpenditureAccount(run.p, run.settings, accounts, run.account);
  }
  return identified == Identified::Accepted;
}

// The refund's account is asked without the last one's codes as defaults.
bool IdentifyRefundedAccount(EntryRun& run, const RecordFile& accounts) {
  for (;;) {
    EntryScreen(run.p, " REFUNDING A REVENUE");
    if (IdentifyRevenueAccount(run.p, run.settings, accounts, run.account, false)) return true;
    if (AskTryAgain(run.p, TryAgainCase::RevenueNotFound) == 'N') return false;
  }
}

ReimbursementRecord StartReimbursement(const AccountEntry& account) {
  ReimbursementRecord r;
  r.setAccountCode(account.code);
  r.setOperatingUnit(account.unitText);
  r.setProject(account.projectText);
  // Cash comes in, and the expenditures are lowered by as much.
  r.setGlDebitAccount(CashAccount);
  r.setGlCreditAccount(ExpendituresAccount);
  return r;
}

RefundRecord StartRefund(const AccountEntry& account) {
  RefundRecord r;
  r.setAccountCode(account.revenue);
  r.setProject(account.projectText);
  // The refund check is written and outstanding from the start.
  r.setCheckStatus(CheckWritten);
  r.setGlDebitAccount(RevenuesAccount);
  r.setGlCreditAccount(WarrantsPayableAccount);
  return r;
}

const MoneyBackKind<ReimbursementRecord> kReimbursement = {
    .title = " REIMBURSEMENT OF AN EXPENDITURE",
    .question = " Add a reimbursement (Y/N)  ?",
    .openAccounts = [](Program& p) -> RecordFile& {
      return OpenExpenditureAccountFile(p, kExpenditureAccountChannel);
    },
    .openRecords = [](Program& p) -> RecordFile& {
      return OpenReimbursementFile(p, kReimbursementChannel);
    },
    .identify = IdentifyReimbursedAccount,
    .start = StartReimbursement,
    .partyPrompt = " FROM WHOM       ",
    .setParty = &ReimbursementRecord::setPayer,
    .numberPrompt = " RECEIPT #       ",
    .setNumber = &ReimbursementRecord::setReceiptNumber,
    .datePrompt = " REIMBURSEMENT DATE (MM-DD-YY)   ",
    .dateColumn = 34,
    .setDate = &ReimbursementRecord::setReimbursementDate,
};

const MoneyBackKind<RefundRecord> kRefund = {
    .title = " REFUNDING A PORTION OF REVENUES",
    .question = " Add a refund (Y/N)  ?",
    .openAccounts = [](Program& p) -> RecordFile& {
      return OpenRevenueAccountFile(p, kRevenueAccountChannel);
    },
    .openRecords = [](Program& p) -> RecordFile& { return OpenRefundFile(p, kRefundChannel); },
    .identify = IdentifyRefundedAccount,
    .start = StartRefund,
    .partyPrompt = " TO WHOM         ",
    .setParty = &RefundRecord::setPayee,
    .numberPrompt = " CHECK NUMBER    ",
    .setNumber = &RefundRecord::setCheckNumber,
    .datePrompt = " REFUND DATE  (MM-DD-YY)   ",
    .dateColumn = 28,
    .setDate = &RefundRecord::setRefundDate,
};

[[noreturn]] void EnterReimbursement(EntryRun& run) { EnterMoneyBack(run, kReimbursement); }

[[noreturn]] void EnterRefund(EntryRun& run) { EnterMoneyBack(run, kRefund); }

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
