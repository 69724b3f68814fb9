// The expenditure account of the record being changed: shown part by part below the items,
// and asked again when the user picks the account item. The codes start from the record's
// own, and so do the unit and the project, so that only what is typed over changes; a code
// of 0 or below names no account and the whole dialog starts again with what was typed.
#include <string>

#include "console/console.h"
#include "console/numbers.h"
#include "programs/JREDIT/change.h"
#include "records/account_lookup.h"

namespace lumen::jredit {

namespace {

void ShownLine(Program& p, std::string_view label, const std::string& value) {
  Print(p, label);
  SetColorAttribute(p, p.block.dataColor);
  Print(p, value);
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
}

// A code on its line: the label, the code in its sign form, the field over its digits.
std::int16_t AskCode(Program& p, std::string_view label, std::int16_t current) {
  Print(p, label);
  Print(p, NumberText(current));
  const std::int16_t typed = WholeNumber(EditAt(p, p.screen.row(), 29, 4, true));
  NewLine(p);
  return typed;
}

std::string AskText(Program& p, std::string_view label, const std::string& current, int width) {
  Print(p, label);
  Print(p, current);
  std::string typed = EditAt(p, p.screen.row(), 28, width, false);
  NewLine(p);
  return typed;
}

}  // namespace

void ShowAccountCode(ChangeRun& run, const AccountEntry& account) {
  Program& p = run.p;
  ShownLine(p, "        Fund                 ", NumberText(account.code.fund));
  ShownLine(p, "        Program              ", NumberText(account.code.program));
  ShownLine(p, "        Function             ", NumberText(account.code.function));
  ShownLine(p, "        Object               ", NumberText(account.code.object));
  if (run.usesUnits()) ShownLine(p, "        Operating Unit        ", account.unitText);
  if (run.usesProjects()) ShownLine(p, "        Project               ", account.projectText);
}

void IdentifyAccount(ChangeRun& run, AccountEntry& account) {
  Program& p = run.p;
  ExpenditureAccountCode& code = account.code;
  for (;;) {
    NewLine(p);
    PrintLine(p, " Identify the Account");
    NewLine(p);
    code.fund = AskCode(p, "  Fund                     ", code.fund);
    code.program = AskCode(p, "  Program                  ", code.program);
    code.function = AskCode(p, "  Function                 ", code.function);
    code.object = AskCode(p, "  Object                   ", code.object);
    if (!ExpenditureCodeRefused(code)) break;
    NewLine(p);
    AlertLine(p, " FUND, PROGRAM, FUNCTION, OR OBJECT CANNOT BE ZERO.  TRY AGAIN. ");
    NewLine(p);
    EnterPause(p);
  }
  if (run.usesUnits()) {
    account.unitText = AskText(p, "  Operating Unit           ", account.unitText, 2);
  }
  if (run.usesProjects()) {
    account.projectText = AskText(p, "  Project Reporting Code   ", account.projectText, 3);
  }
  NewLine(p);
  code = NormaliseExpenditureCode(code);
}

}  // namespace lumen::jredit
