/*
 * Asks at the console for the codes that name an account and looks the account up in the record
 * files. The answers are written into the caller's AccountEntry, whose earlier values serve as
 * defaults, so passing the same entry again offers what was typed last. The expenditure dialog
 * ends as accepted, again or quit and leaves the repeating to its caller, while the revenue dialog
 * returns the result of its search. The ledger dialog repeats by itself until each number is
 * found. Searches and number conversions run inside Trap, which is given the line they start from.
 */
#include "programs/JRADD/account_entry.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "console/numbers.h"

namespace lumen::jradd {

namespace {

// Every prompt of the account dialogs is 15 characters wide.
constexpr std::string_view kFundPrompt = "    Fund       ";
constexpr std::string_view kProgramPrompt = "    Program    ";
constexpr std::string_view kFunctionPrompt = "    Function   ";
constexpr std::string_view kObjectPrompt = "    Object     ";
constexpr std::string_view kUnitPrompt = "    Oper Unit  ";
constexpr std::string_view kProjectPrompt = "    Project    ";
constexpr std::string_view kSourcePrompt = "    Source     ";

// Stays on the current row: used after a default has been printed, to bring the cursor back to
// where the field over it begins.
void ToColumn(Program& p, int column) { Locate(p, p.screen.row(), column); }

// A whole number typed into a numeric field of the given width at the cursor.
std::int16_t EditWholeNumber(Program& p, int width) {
  const std::string typed = p.version == EditorVersion::A ? EditField(p, width, 0, true, false)
                                                          : EditField(p, width, true, false);
  // The conversion narrows to 16 bits. The fields here are 3 or 4 wide, so digits alone give at
  // most 9999, which fits.
  return Trap(p, __LINE__,
              [&] { return static_cast<std::int16_t>(RealToInteger(ReadNumber(typed))); });
}

std::string EditText(Program& p, int width) { return EditTextField(p, width, false); }

// A code part on its own row: the prompt, the current value with its digits from column 17
// as the default, and the field over it.
std::int16_t AskCodePart(Program& p, std::string_view prompt, std::int16_t current) {
  // Counts on the cursor being in column 1: the prompt then fills columns 1 to 15, and the field
  // at 17 lies over the number's digits.
  Print(p, prompt);
  PrintPlain(p, current);
  ToColumn(p, 17);
  return EditWholeNumber(p, 4);
}

// The operating unit or the project of an expenditure code: blanks as wide as the records
// keep it, unless the data set uses it; then asked on a row of its own, the blanks shown and
// a field of 4 over them from column 16.
std::string AskCodeText(Program& p, bool used, std::string_view prompt, std::size_t kept) {
  // The kept width sizes only the blanks, 2 for the unit and 3 for the project; the field below is
  // 4 wide for both.
  const std::string blanks(kept, ' ');
  if (!used) return blanks;
  NewLine(p);
  Print(p, prompt);
  Print(p, blanks);
  ToColumn(p, 16);
  return EditText(p, 4);
}

// Ends in the normal colour whatever colour was set before, so text printed after the alert is
// plain.
void Alert(Program& p, std::string_view text) {
  SetColorAttribute(p, p.block.alertColor);
  Print(p, text);
  SetColorAttribute(p, p.block.normalColor);
}

void PrintHeading(Program& p) {
  PrintLine(p, " Identify the Account");
  NewLine(p);
}

}  // namespace

// False means the four numbers were refused and the message is already on the screen. The entry
// then holds the numbers as typed, while its unit and project texts are unchanged.
bool IdentifyAccount(Program& p, const PassInfoRecord& settings, AccountEntry& entry) {
  PrintHeading(p);
  ExpenditureAccountCode& code = entry.code;
  code.fund = AskCodePart(p, kFundPrompt, code.fund);
  NewLine(p);
  code.program = AskCodePart(p, kProgramPrompt, code.program);
  NewLine(p);
  code.function = AskCodePart(p, kFunctionPrompt, code.function);
  NewLine(p);
  code.object = AskCodePart(p, kObjectPrompt, code.object);

  // Tested before the optional questions, so a refused code ends the dialog without asking for
  // unit or project.
  if (ExpenditureCodeRefused(code)) {
    NewLine(p);
    SetColorAttribute(p, p.block.alertColor);
    Print(p, " FUND, PROGRAM, FUNCTION, AND OBJECT ");
    PrintLine(p, "CANNOT BE ZERO.");
    SetColorAttribute(p, p.block.normalColor);
    NewLine(p);
    NewLine(p);
    return false;
  }

  entry.unitText = AskCodeText(p, settings.useOperatingUnit() == "Y", kUnitPrompt, 2);
  entry.projectText = AskCodeText(p, settings.useProjectCode() == "Y", kProjectPrompt, 3);
  NewLine(p);

  // Comes after the refusal test, which therefore judges the numbers as typed; the entry keeps the
  // normalised ones.
  code = NormaliseExpenditureCode(code);
  return true;
}

// A refused source returns nothing before any search is made, and leaves the entry's project text
// as it was.
std::optional<Found<RevenueAccountRecord>> IdentifyRevenueAccount(
    Program& p, const PassInfoRecord& settings, const RecordFile& revenueAccounts,
    AccountEntry& entry, bool showDefaults) {
  PrintHeading(p);
  RevenueAccountCode& code = entry.revenue;
  auto ask = [&](std::string_view prompt, std::int16_t current) {
    Print(p, prompt);
    if (showDefaults) {
      PrintPlain(p, current);
      ToColumn(p, 17);
    } else {
      ToColumn(p, 16);
    }
    std::int16_t value = EditWholeNumber(p, 4);
    NewLine(p);
    return value;
  };
  code.fund = ask(kFundPrompt, code.fund);
  code.source = ask(kSourcePrompt, code.source);
  if (SourceRefused(code.source)) return std::nullopt;

  // Cleared on each pass, so the project default is three blanks even when the other defaults are
  // shown.
  entry.projectText = "   ";
  if (settings.useProjectCode() == "Y") {
    Print(p, kProjectPrompt);
    if (showDefaults) Print(p, entry.projectText);
    ToColumn(p, 16);
    entry.projectText = EditText(p, 3);
    NewLine(p);
  }

  code.source = NormaliseSource(code.source);
  // The search form of the source, made with the digits setting, goes only into this key; the
  // entry keeps the normalised source. The project text takes no part in the search.
  const RevenueAccountCode key{code.fund, RevenueSearchKey(code.source, settings.sourceDigits())};
  return Trap(p, __LINE__, [&] { return FindRevenueAccount(revenueAccounts, key); });
}

// Zero means not found, with the error already shown, so a caller only has to ask again.
std::int32_t FindBalanceSheetAccount(Program& p, const BalanceSheetAccounts& names, int number) {
  const std::int32_t r = Trap(
      p, __LINE__, [&] { return FindUsableBalanceSheetAccount(names.file, names.count, number); });
  if (r != 0) return r;
  Alert(p, " ERROR! ");
  PrintLine(p, "  BALANCE SHEET ACCOUNT NOT FOUND.");
  NewLine(p);
  return 0;
}

LedgerAccountPair EnterLedgerAccounts(Program& p, const PassInfoRecord& settings,
                                      const BalanceSheetAccounts& names) {
  NewLine(p);
  PrintLine(p, " The following information is for the General Ledger.");
  PrintLine(p, " Press RETURN to use the default Balance Sheet Account");
  NewLine(p);

  // Books whose ledger names are all retired (or numbered past what the prompt holds) have no
  // account to offer either: the user would otherwise be held at a prompt no number can leave.
  const bool usable =
      Trap(p, __LINE__, [&] { return AnyUsableBalanceSheetAccount(names.file, names.count); });
  if (!usable) {
    Locate(p, 21, 1);
    Alert(p, " ERROR! ");
    PrintLine(p, "  NO BALANCE SHEET ACCOUNTS DEFINED.    ");
    EnterPause(p, " Press RETURN to continue ");
    // Both accounts come straight from the settings, with no search made for them.
    return {settings.expenditureAccount(), settings.warrantsPayableAccount()};
  }

  // The account is printed twice: in the brackets with its name, then after them as the default
  // under the field. Column 72 is fixed, so the two prompts have to be equally long (38
  // characters, hence the extra space after "debit").
  auto ask = [&](std::string_view prompt, std::int16_t account, const std::string& name) {
    for (;;) {
      Print(p, prompt);
      PrintPlain(p, account);
      Print(p, name);
      Print(p, ") ");
      PrintPlain(p, account);
      ToColumn(p, 72);
      std::int16_t value = EditWholeNumber(p, 3);
      NewLine(p);
      // The search result is only compared with 0; what goes back is the account number typed.
      if (FindBalanceSheetAccount(p, names, value) != 0) return value;
    }
  };
  LedgerAccountPair pair;
  pair.debit = ask(" Enter the account to debit  (Default:", settings.expenditureAccount(),
                   settings.expenditureAccountName());
  pair.credit = ask(" Enter the account to credit (Default:", settings.warrantsPayableAccount(),
                    settings.warrantsPayableAccountName());
  return pair;
}

// The refused cases print no message here, because IdentifyAccount has already done so. The two
// void cases leave the cursor's visibility alone.
char AskTryAgain(Program& p, TryAgainCase why) {
  auto noSuchAccount = [&] {
    SetColorAttribute(p, p.block.alertColor);
    PrintLine(p, " NO SUCH ACCOUNT ");
    SetColorAttribute(p, p.block.normalColor);
    NewLine(p);
  };
  switch (why) {
    case TryAgainCase::ExpenditureRefused:
      ShowCursor(p, true);
      break;
    case TryAgainCase::ExpenditureNotFound:
      noSuchAccount();
      ShowCursor(p, true);
      break;
    case TryAgainCase::RevenueNotFound:
      NewLine(p);
      noSuchAccount();
      ShowCursor(p, true);
      break;
    case TryAgainCase::VoidRefused:
      SetColorAttribute(p, p.block.normalColor);
      NewLine(p);
      break;
    case TryAgainCase::VoidNotFound:
      noSuchAccount();
      break;
  }
  return SingleKeyQuestion(p, " TRY AGAIN (Y/N)  ?", "YN");
}

// Only the account's existence is tested: the record found is not handed back, and the caller
// continues with the codes and keys in the entry.
Identified IdentifyExpenditureAccount(Program& p, const PassInfoRecord& settings,
                                      const RecordFile& expenditureAccounts, AccountEntry& entry,
                                      bool voidScreen) {
  auto again = [&](TryAgainCase why) {
    return AskTryAgain(p, why) == 'Y' ? Identified::Again : Identified::Quit;
  };
  if (!IdentifyAccount(p, settings, entry)) {
    return again(voidScreen ? TryAgainCase::VoidRefused : TryAgainCase::ExpenditureRefused);
  }
  // Must come before the search, which reads entry.keys and not the code just typed.
  CopyAccountKeys(entry);
  const bool found = Trap(p, __LINE__, [&] {
    return FindExpenditureAccount(expenditureAccounts, entry.keys).has_value();
  });
  if (!found) {
    return again(voidScreen ? TryAgainCase::VoidNotFound : TryAgainCase::ExpenditureNotFound);
  }
  return Identified::Accepted;
}

}  // namespace lumen::jradd
