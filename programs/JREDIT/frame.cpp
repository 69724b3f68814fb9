// The start of JREDIT and the pieces of the change frame that every screen shares: the search,
// the change question, the amount typed anew and the two account items.
#include <cmath>
#include <string>

#include "console/console.h"
#include "console/editor.h"
#include "console/numbers.h"
#include "handover/handover.h"
#include "handover/records.h"
#include "programs/JREDIT/change.h"
#include "programs/JREDIT/jredit.h"
#include "records/account_lookup.h"
#include "records/accounts.h"

namespace lumen {

namespace jredit {

void ExitToMenu(Program& p) { StartProgram(p, "JRENTER", true); }

void AlertLine(Program& p, std::string_view notice) {
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, notice);
  SetColorAttribute(p, p.block.normalColor);
}

std::string EditAt(Program& p, int row, int column, int width, bool numeric, bool upperCase) {
  Locate(p, row, column);
  return EditField(p, width, numeric, upperCase);
}

std::string EditNumberAsTyped(Program& p, int row, int column, int width) {
  Locate(p, row, column);
  return EditNumberFieldAsTyped(p, width);
}

// A caller with a wider field needs another conversion, since the result holds at most 32767.
std::int16_t WholeNumber(const std::string& typed) {
  // Four positions hold no number an integer field cannot take.
  return static_cast<std::int16_t>(RealToInteger(ReadNumber(typed)));
}

std::int32_t RecordCount(Program& p, const RecordFile& file) {
  return Trap(p, __LINE__, [&] { return file.count(); });
}

double AskDocumentNumber(Program& p, std::string_view title, std::string_view prompt, int width) {
  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, 2, 1);
  PrintLine(p, title);
  NewLine(p);
  Print(p, prompt);
  // The field opens where the cursor stands after the prompt, so the blanks that end the prompt
  // text set its column.
  return ReadNumber(EditAt(p, p.screen.row(), p.screen.col(), width, true));
}

bool RetryAfterNotFound(Program& p, std::string_view notice, std::string_view question) {
  NewLine(p);
  AlertLine(p, notice);
  NewLine(p);
  return AskYes(p, question);
}

int AskWhichNumber(Program& p, std::string_view question, int row, int width) {
  Locate(p, row, 1);
  Print(p, question);
  // The field opens over the last 0 of the question, which stands for the default answer, so the
  // text must contain one. Searching from the right passes over the 0 in "(0=Okay)": in the
  // question of ChangeVoid the last 0 has index 35, and columns count from 1, which gives column
  // 36.
  const int zero = static_cast<int>(question.rfind('0')) + 1;
  return WholeNumber(EditAt(p, row, zero, width, true));
}

std::string EditAmount(Program& p, int row, double current) {
  Locate(p, row, 1);
  Print(p, std::string(70, ' '));
  Locate(p, row, 1);
  Print(p, "     ENTER THE NEW AMOUNT");
  Print(p, "   ");
  // The prompt and its blanks take 28 columns, so the amount printed here starts in column 29,
  // where the field opens; the two must move together. An amount within a millionth of zero is
  // shown as 0.00.
  Print(p, std::fabs(current) < 0.000001 ? std::string("0.00") : NumberText(current));
  return EditAt(p, row, 29, 11, true);
}

bool AskYes(Program& p, std::string_view question) {
  return SingleKeyQuestion(p, question, "YN") == 'Y';
}

// The search reads account.keys, so the keys are copied after the dialog and before the lookup.
// Nothing is put back when the account is not found, so a caller may use the entry only after
// true.
bool ExpenditureAccountEdit(ChangeRun& run, AccountEntry& account) {
  Program& p = run.p;
  IdentifyAccount(run, account);
  CopyAccountKeys(account);
  const bool found = Trap(p, __LINE__, [&] {
    return FindExpenditureAccount(p.recordFile(kAccountChannel), account.keys).has_value();
  });
  if (!found) {
    NewLine(p);
    AlertLine(p, " NO SUCH ACCOUNT ");
    NewLine(p);
    EnterPause(p);
  }
  return found;
}

// Text left as offered is returned untouched, so a stored "007" survives, while 007 typed over
// something else becomes "7  ". Zero means no project and gives three blanks; other numbers lose
// the sign blank and are padded or cut to three characters.
std::string RevenueProject(const std::string& typedText, const std::string& offered) {
  if (typedText == offered) return offered;
  const double typed = ReadNumber(typedText);
  if (typed == 0) return "   ";
  std::string digits = NumberText(typed);
  if (digits[0] == ' ') digits.erase(0, 1);
  digits.resize(3, ' ');
  return digits;
}

namespace {

void RevenueNotice(Program& p, const RevenueLines& lines, std::string_view notice, int emptyLines) {
  Locate(p, lines.messageRow, 1);
  NewLine(p);
  AlertLine(p, notice);
  for (int i = 0; i < emptyLines; ++i) NewLine(p);
  EnterPause(p);
}

}  // namespace

// Asks fund, source and project in turn and returns them only if the account exists; an empty
// result means the user has already seen the reason. The current account serves only to recognise
// an untouched project.
std::optional<RevenueAccountTyped> RevenueAccountEdit(ChangeRun& run, const RevenueLines& lines,
                                                      const RevenueAccountTyped& current) {
  Program& p = run.p;
  RevenueAccountTyped typed;
  typed.code.fund = WholeNumber(EditAt(p, lines.fundRow, lines.column, 4, true));
  typed.code.source = WholeNumber(EditAt(p, lines.sourceRow, lines.column, 4, true));
  if (SourceRefused(typed.code.source)) {
    RevenueNotice(p, lines, " SOURCE CANNOT BE ZERO ", lines.emptyLinesAfterZeroSource);
    return std::nullopt;
  }
  typed.project = "   ";
  if (run.usesProjects()) {
    typed.project = RevenueProject(EditNumberAsTyped(p, lines.projectRow, lines.projectColumn, 3),
                                   current.project);
  }
  typed.code.source = NormaliseSource(typed.code.source);
  // The search key is built apart from the result: the caller gets the normalised source, not the
  // shortened search form. The project takes no part in the search.
  const RevenueAccountCode key{typed.code.fund,
                               RevenueSearchKey(typed.code.source, run.settings.sourceDigits())};
  const bool found = Trap(p, __LINE__, [&] {
    return FindRevenueAccount(p.recordFile(kAccountChannel), key).has_value();
  });
  if (!found) {
    RevenueNotice(p, lines, " NO SUCH ACCOUNT ", 1);
    return std::nullopt;
  }
  return typed;
}

}  // namespace jredit

void RunJredit(Program& p) {
  using namespace jredit;
  ProgramPrologue(p, "JREDIT", EditorVersion::B);
  ChangeRun run(p);
  run.settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kViewLength);
  Trap(p, __LINE__, [&] { p.close(kSettingsChannel); });

  // No case needs a break because control does not come back from these calls: each ends by
  // leaving the program. A new handler that returned would run on into the next case.
  switch (static_cast<InputOption>(run.settings.inputOption())) {
    case InputOption::ChangeExpenditure:
      ChangeExpenditure(run);
    case InputOption::RemoveEncumbrance:
      RemoveEncumbrance(run);
    case InputOption::ChangeRevenue:
      ChangeRevenue(run);
    case InputOption::ChangeVoid:
      ChangeVoid(run);
    case InputOption::ChangeRefundOrReimbursement:
      ChangeRefundOrReimbursement(run);
    default:
      // The encumbrance change, and whatever option the menu did not mean for this program.
      ChangeEncumbrance(run);
  }
}

}  // namespace lumen
