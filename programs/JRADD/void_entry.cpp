// Entering a voided check of an earlier month or year. The voided expenditure itself is not
// looked up or changed; the void is its own record, with the expenditure's ledger pair stored
// the other way round, so that posting the void books the opposite of the expenditure.
#include "console/console.h"
#include "programs/JRADD/entry.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen::jradd {

void EnterVoid(EntryRun& run) {
  Program& p = run.p;
  for (;;) {
    EntryScreen(p, " VOIDING AN EXPENDITURE");
    PrintLine(p, "    This option is meant for voiding expenditures from");
    PrintLine(p, "    previous months.  For expenditures from the current month,");
    PrintLine(p, "    or for correction of minor mistakes in previous months,");
    PrintLine(p, "    the change-transaction feature should be used.");
    NewLine(p);
    if (SingleKeyQuestion(p, " CONTINUE WITH THE VOIDING PROCESS (Y/N)  ?", "YN") == 'N') {
      ExitToMenu(p);
    }
    RecordFile& accounts = Trap(p, __LINE__, [&]() -> RecordFile& {
      return OpenExpenditureAccountFile(p, kExpenditureAccountChannel);
    });
    RecordFile& voids =
        Trap(p, __LINE__, [&]() -> RecordFile& { return OpenVoidFile(p, kVoidChannel); });

    Identified identified = Identified::Again;
    while (identified == Identified::Again) {
      EntryScreen(p, " VOIDING AN EXPENDITURE");
      identified = IdentifyExpenditureAccount(p, run.settings, accounts, run.account, true);
    }
    if (identified == Identified::Quit) ExitToMenu(p);

    const char year = SingleKeyQuestion(
        p, std::string(" FROM THE CURRENT FISCAL YEAR OR A PREVIOUS YEAR ") + "(C,P)  ?", "CP");
    NewLine(p);

    VoidedExpenditureRecord voided;
    voided.setYearCode(year == 'C' ? VoidCurrentYear : VoidPreviousYear);
    voided.setAccountCode(run.account.code);
    voided.setOperatingUnit(run.account.unitText);
    voided.setProject(run.account.projectText);

    Print(p, " THE AMOUNT IS                            ");
    voided.setAmount(EditNumberAt(p, 43, 10, 2));
    NewLine(p);
    Print(p, " THE ORIGINAL CHECK NUMBER WAS            ");
    voided.setCheckNumber(EditNumberAt(p, 43, 10, 0));
    NewLine(p);
    Print(p, " THE ORIGINAL PURCHASE ORDER NUMBER WAS   ");
    voided.setPoNumber(EditNumberAt(p, 43, 8, 0));
    NewLine(p);
    Print(p, " THE ORIGINAL ISSUE DATE WAS  (MM-DD-YY)  ");
    voided.setIssueDate(EditTextAt(p, 43, 8));
    NewLine(p);
    Print(p, " TO WHOM                                  ");
    voided.setPayee(EditTextAt(p, 43, 20));
    NewLine(p);

    // The user gives the accounts as the voided expenditure had them.
    const LedgerAccountPair pair = EnterLedgerAccounts(p, run.settings, run.names());
    voided.setReversedLedgerPair(pair.debit, pair.credit);
    voided.setVoidDate(run.settings.runDate());
    Trap(p, __LINE__, [&] { AppendRecord(voids, voided); });
  }
}

}  // namespace lumen::jradd
