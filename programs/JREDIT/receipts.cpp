// Changing the receipts and refunds, whose accounts are revenue accounts typed on the screen's
// own lines, and the voids and reimbursements, whose accounts are asked by the expenditure
// account dialog; a refund or a reimbursement is chosen first.
#include <string>

#include "console/console.h"
#include "programs/JREDIT/change.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen::jredit {

namespace {

// Gives the account dialog of voids and reimbursements an empty screen. The lambdas that call it
// drop the record, because unlike the purchase orders these two show nothing of it beside the
// dialog.
void ClearForAccount(ChangeRun& run) { ClearScreen(run.p); }

// Refunds carry revenue accounts, so the revenue account file must be the one on kAccountChannel:
// RevenueAccountEdit searches whatever is open there. The refunds go on kRecordChannel, and the
// plan names no other channel.
[[noreturn]] void ChangeRefund(ChangeRun& run) {
  using F = RefundRecord;
  Program& p = run.p;
  Trap(p, __LINE__, [&] {
    OpenRevenueAccountFile(p, kAccountChannel);
    OpenRefundFile(p, kRecordChannel);
  });
  ChangePlan<F> plan;
  plan.emptyNotice = " NO REFUNDS ";
  plan.searchTitle = " CHANGE A REFUND";
  plan.prompt = " THE CHECK NUMBER IS   ";
  plan.promptWidth = 10;
  // Refunds are found by check number, which item 3 can change; once that is written, the refund
  // answers only to the new number.
  plan.number = &F::checkNumber;
  plan.notFound = " NO SUCH NUMBER STORED AS A " "REFUNDED REVENUE ";
  plan.title = " CHANGE A REFUNDED REVENUE";
  plan.questionRow = 18;
  plan.another = " TRY AGAIN (Y/N)  ?";
  // Every value starts in column 45, a text after the blank where a number keeps its sign.
  // The project is edited where it stands, so what the screen offers is kept whole.
  const RevenueLines account{"        Fund                          " "      ",
                             "        Source                        " "      ",
                             "        Project       " "                      ",
                             13, 14, 15, 45, 45, 18, 2};
  // The item numbers are plain text inside the labels, so adding or moving an item means
  // renumbering the labels by hand. With nine items, one digit is enough to choose any of them.
  plan.items = {
      TextItem("  1.  To Whom                                ", 4, 46, 20, &F::payee,
               &F::setPayee),
      TextItem("  2.  Purpose                         " "       ", 5, 46, 20, &F::purpose,
               &F::setPurpose),
      NumberItem("  3.  Check Number                    " "      ", 6, 45, 10, &F::checkNumber,
                 &F::setCheckNumber),
      AmountItem("  4.  Amount                          " "      ", 7, 45, 20, &F::amount,
                 &F::setAmount),
      TextItem("  5.  Refund Date                     " "       ", 8, 46, 8, &F::refundDate,
               &F::setRefundDate),
      // A refund check is written or returned; "1" is never offered.
      ChoiceItem("  6.  Check Status (2=Written, 3=" "Returned)   ", 9, 46, &F::checkStatus,
                 &F::setCheckStatus, {CheckWritten, CheckReturned}, Then::Redraw),
      WholeNumberItem("  7.  GL Debit Account                " "      ", 10, 45, 4,
                      &F::glDebitAccount, &F::setGlDebitAccount),
      WholeNumberItem("  8.  GL Credit Account               " "      ", 11, 45, 4,
                      &F::glCreditAccount, &F::setGlCreditAccount),
      RevenueAccountItem<F>("  9.  Account", 12, account),
  };
  // The [[noreturn]] promise of this function rests on this call, which must end by leaving the
  // program.
  RunChangeScreen(run, plan);
}

// Works like ChangeRefund but with expenditure accounts: ExpenditureAccountEdit searches
// kAccountChannel, so the expenditure account file has to be open there. The account is therefore
// one item that starts a dialog, with no fund, source and project lines of its own.
[[noreturn]] void ChangeReimbursement(ChangeRun& run) {
  using B = ReimbursementRecord;
  Program& p = run.p;
  Trap(p, __LINE__, [&] {
    OpenExpenditureAccountFile(p, kAccountChannel);
    OpenReimbursementFile(p, kRecordChannel);
  });
  ChangePlan<B> plan;
  plan.emptyNotice = " NO " "REIMBURSEMENTS ";
  plan.searchTitle = " CHANGE A REIMBURSEMENT";
  plan.prompt = " THE RECEIPT NUMBER WAS   ";
  plan.promptWidth = 10;
  // The search goes by receipt number here, not by check number as for refunds, and item 3 edits
  // that same number.
  plan.number = &B::receiptNumber;
  plan.notFound = " NO SUCH NUMBER STORED AS A " "REIMBURSED ITEM ";
  plan.title = " CHANGE A REIMBURSEMENT";
  plan.questionRow = 21;
  plan.another = " TRY AGAIN (Y/N)  ?";
  // Named once because most items below pass it on; the amount and account items are called
  // without it.
  const Then redraw = Then::Redraw;
  plan.items = {
      TextItem("  1. From Whom                ", 4, 31, 20, &B::payer, &B::setPayer, redraw),
      TextItem("  2. Purpose                  ", 5, 31, 20, &B::purpose, &B::setPurpose, redraw),
      NumberItem("  3. Receipt Number          ", 6, 30, 10, &B::receiptNumber,
                 &B::setReceiptNumber, redraw),
      AmountItem("  4. Amount                  ", 7, 30, 18, &B::amount, &B::setAmount),
      TextItem("  5. Reimbursement Date       ", 8, 31, 8, &B::reimbursementDate,
               &B::setReimbursementDate, redraw),
      WholeNumberItem("  6. GL Debit Account        ", 9, 30, 4, &B::glDebitAccount,
                      &B::setGlDebitAccount, redraw),
      WholeNumberItem("  7. GL Credit Account       ", 10, 30, 4, &B::glCreditAccount,
                      &B::setGlCreditAccount, redraw),
      ExpenditureAccountItem<B>("  8. Account", 11, 12,
                                [](ChangeRun& r, const B&) { ClearForAccount(r); }),
  };
  RunChangeScreen(run, plan);
}

}  // namespace

// Receipts are kept by month, so the month code from the settings decides which file is searched
// and changed. A receipt of another month is not found until the working month is changed.
void ChangeRevenue(ChangeRun& run) {
  using V = RevenueRecord;
  Program& p = run.p;
  const std::string month = run.settings.monthCode();
  // A working month that names no month stops the program before any file is opened.
  Trap(p, __LINE__, [&] { OpenMonthRevenueFile(p, month, kRecordChannel); });
  // The month's file comes first and in a Trap of its own, so a bad month is met before the
  // account file is touched. RevenueAccountEdit later searches this channel for the fund and
  // source typed.
  Trap(p, __LINE__, [&] { OpenRevenueAccountFile(p, kAccountChannel); });
  ChangePlan<V> plan;
  plan.emptyNotice = " NO RECEIPTS ";
  plan.searchTitle = " CHANGE A REVENUE";
  plan.prompt = " ENTER RECEIPT NUMBER  ";
  plan.promptWidth = 10;
  plan.number = &V::receiptNumber;
  plan.retry = " TRY ANOTHER (Y/N)  ?";
  plan.title = " CHANGE A REVENUE";
  plan.questionRow = 15;
  plan.emptyLinesAfterWrite = 3;
  plan.another = " TRY ANOTHER (Y/N)  ?";
  // Fund and source are numbers and start in column 36, where the sign goes; the project is text
  // and starts in column 37, in line with their first digits. Messages are placed from row 18, and
  // RevenueNotice moves down one line first, so a notice appears on row 19, clear of the question
  // on row 15.
  const RevenueLines account{"       Fund                        ",
                             "       Source                      ",
                             "       Project                      ",
                             11, 12, 13, 36, 37, 18, 1};
  plan.items = {
      NumberItem("  1. Receipt Number                ", 4, 36, 10, &V::receiptNumber,
                 &V::setReceiptNumber),
      TextItem("  2. Description                    ", 5, 37, 20, &V::description,
               &V::setDescription),
      TextItem("  3. Date                           ", 6, 37, 8, &V::receiptDate,
               &V::setReceiptDate),
      AmountItem("  4. Amount                        ", 7, 36, 18, &V::amount, &V::setAmount),
      WholeNumberItem("  5. General Ledger Debit Account  ", 8, 36, 4, &V::glDebitAccount,
                      &V::setGlDebitAccount),
      WholeNumberItem("  6. General Ledger Credit Account ", 9, 36, 4, &V::glCreditAccount,
                      &V::setGlCreditAccount),
      RevenueAccountItem<V>("  7. Account", 10, account),
  };
  RunChangeScreen(run, plan);
}

// Voids use the expenditure account file and are found by the purchase order number stored in the
// void record itself; the purchase order file is not opened.
void ChangeVoid(ChangeRun& run) {
  using O = VoidedExpenditureRecord;
  Program& p = run.p;
  Trap(p, __LINE__, [&] {
    OpenExpenditureAccountFile(p, kAccountChannel);
    OpenVoidFile(p, kRecordChannel);
  });
  ChangePlan<O> plan;
  plan.emptyNotice = " NO VOIDS ";
  plan.searchTitle = " CHANGE A VOIDED EXPENDITURE";
  plan.prompt = " THE PURCHASE ORDER NUMBER WAS   ";
  plan.promptWidth = 8;
  plan.number = &O::poNumber;
  plan.title = " CHANGE A VOIDED EXPENDITURE";
  // AskWhichNumber opens its field over the last 0 of this text, so the closing 0 must stay the
  // last one, with room after it for a second digit.
  plan.question = " WHICH NUMBER TO CHANGE (0=Okay)   0 ";
  plan.questionRow = 21;
  // There are ten items, and a field of one position could not take the number 10.
  plan.questionWidth = 2;
  plan.another = " TRY AGAIN (Y/N)  ?";
  // The item is completed before the list below takes it in, since a later change to this variable
  // would not reach the plan.
  Item<O> yearCode =
      ChoiceItem("  7. Current/Previous Year    ", 10, 31, &O::yearCode, &O::setYearCode,
                 {VoidCurrentYear, VoidPreviousYear}, Then::Redraw, true);
  // Row 21 is also the plan's questionRow, so the notice is written over the start of the question
  // line; if one row moves, the other must follow. The normal colour is put back so that later
  // output does not appear in the alert colour.
  yearCode.refused = [](Program& q) {
    Locate(q, 21, 1);
    SetColorAttribute(q, q.block.alertColor);
    Print(q, " C or P ");
    SetColorAttribute(q, q.block.normalColor);
  };
  const Then redraw = Then::Redraw;
  plan.items = {
      TextItem("  1. To Whom                  ", 4, 31, 20, &O::payee, &O::setPayee, redraw),
      NumberItem("  2. Purchase Order #        ", 5, 30, 8, &O::poNumber, &O::setPoNumber,
                 redraw),
      NumberItem("  3. Check #                 ", 6, 30, 10, &O::checkNumber,
                 &O::setCheckNumber, redraw),
      AmountItem("  4. Amount                 ", 7, 29, 22, &O::amount, &O::setAmount),
      TextItem("  5. Issue Date               ", 8, 31, 8, &O::issueDate, &O::setIssueDate,
               redraw),
      TextItem("  6. Void Date                ", 9, 31, 8, &O::voidDate, &O::setVoidDate, redraw),
      yearCode,
      WholeNumberItem("  8. GL Debit Account        ", 11, 30, 4, &O::glDebitAccount,
                      &O::setGlDebitAccount, redraw),
      WholeNumberItem("  9. GL Credit Account       ", 12, 30, 4, &O::glCreditAccount,
                      &O::setGlCreditAccount, redraw),
      ExpenditureAccountItem<O>(" 10. Account", 13, 14,
                                [](ChangeRun& r, const O&) { ClearForAccount(r); }),
  };
  RunChangeScreen(run, plan);
}

// No file is opened until the choice is made, because both branches use the same two channels for
// different files: revenue accounts with refunds, or expenditure accounts with reimbursements.
void ChangeRefundOrReimbursement(ChangeRun& run) {
  Program& p = run.p;
  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, 2, 1);
  PrintLine(p, " CHANGING A REFUND OR REIMBURSEMENT");
  NewLine(p);
  // Only "1" leads to the refunds. No else is needed, as ChangeRefund never returns and so the
  // reimbursement call is reached only with the other answer.
  if (SingleKeyQuestion(p, " CHANGE A REFUND (1) OR A REIMBURSEMENT (2)  ?", "12") == '1') {
    ChangeRefund(run);
  }
  ChangeReimbursement(run);
}

}  // namespace lumen::jredit
