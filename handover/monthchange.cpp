/*
 * Runs the month change in a fixed order: ask for a period, store it in the settings record, copy
 * it to the hand-over block, then copy the block's values to the user's record. The ledger form
 * reads the settings before asking, the journal form after; both use the same write path.
 */
#include "handover/monthchange.h"

#include "console/accounts.h"
#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "handover/handover.h"
#include "handover/records.h"

namespace lumen {

namespace {
constexpr int kSettingsChannel = 1;
constexpr int kUsersChannel = 2;
}  // namespace

MonthNames FiscalMonthNames(int fiscalStartMonth) {
  MonthNames names(kFullMonthNames.begin(), kFullMonthNames.end());
  RotateMonthNames(names, fiscalStartMonth);
  return names;
}

std::string MonthName(const MonthNames& names, int period) {
  // The size test also covers a list with fewer than twelve names, which gives an empty name
  // instead of an index past its end.
  if (period < 1 || period > 12 || static_cast<std::size_t>(period) > names.size()) return {};
  return names[static_cast<std::size_t>(period - 1)];
}

int MonthChangeDialog(Program& p, MonthChangeForm form, const MonthNames& names, int current) {
  const bool ledger = form == MonthChangeForm::Ledger;
  PassInfoRecord settings;
  double offered = current;
  if (ledger) {
    // The ledger offers the data set's own month, and keeps the record open meanwhile.
    settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kLength);
    offered = settings.fiscalMonth();
  }

  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, 2, 1);
  PrintLine(p, ledger ? " MONTH CHANGE OPTION  -  GENERAL LEDGER "
                      : " MONTH CHANGE OPTION  -  BUDGET JOURNAL ");
  NewLine(p);
  for (int period = 1; period <= 12; ++period) {
    PrintLine(p, FormatWithMask("  ###  ", {static_cast<double>(period)}) +
                     MonthName(names, period));
  }

  int month = 0;
  for (;;) {
    Locate(p, 17, 2);
    Print(p, " ENTER NUMBER OF MONTH  ");
    PrintLine(p, PrintedPlain(offered));
    Locate(p, 17, 27);
    double typed = ReadNumber(EditField(p, 2, 0, true, false));
    // The ledger converts to an integer before the range test, so the test judges the converted
    // value; the journal tests the number as typed.
    if (ledger) typed = Trap(p, __LINE__, [&] { return RealToInteger(typed); });
    if (typed >= 1 && typed <= 12) {
      // A journal fraction is cut off here: 3.7 gives month 3, while 12.5 has already failed the
      // range test.
      month = static_cast<int>(typed);
      break;
    }
    NewLine(p);
    NewLine(p);
    SetColorAttribute(p, p.block.alertColor);
    PrintLine(p, " INVALID ENTRY.  TRY AGAIN... ");
    SetColorAttribute(p, p.block.normalColor);
    // The rejected number becomes the one displayed at the next prompt.
    offered = typed;
  }

  const std::string name = MonthName(names, month);
  if (!ledger) settings = ReadPassInfo(p, kSettingsChannel, PassInfoRecord::kLength);
  settings.setMonthCode(name);
  settings.setFiscalMonth(static_cast<std::int16_t>(month));
  WritePassInfo(p, kSettingsChannel, settings);
  // This closes the channels the caller had open too, not just the settings file, so nothing may
  // rely on them after the dialog.
  Trap(p, __LINE__, [&] { p.closeAll(); });

  p.block.headerMonth = name.substr(0, 3);
  p.block.handOverCode = ledger ? HandOverCode::Ldhome : HandOverCode::Jrhome;
  // The user's record is filled from these block fields below, so they must be set first.
  p.block.userMonthCode = p.block.headerMonth;
  p.block.userFiscalMonth = static_cast<std::int16_t>(month);

  UserRecord user = ReadUserRecord(p, kUsersChannel);
  user.setMonthCode(p.block.userMonthCode);
  user.setFiscalMonth(p.block.userFiscalMonth);
  WriteUserRecord(p, kUsersChannel, user);
  Trap(p, __LINE__, [&] { p.close(kUsersChannel); });
  return month;
}

}  // namespace lumen
