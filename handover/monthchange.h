#pragma once
// The working month: the month names in fiscal order and the month change of the journal
// and ledger menus, which writes the chosen month into the data set's settings record, the
// hand-over block and the user's record.
#include <string>
#include <vector>

#include "console/program.h"

namespace lumen {

// The twelve full month names, entry p - 1 naming fiscal period p.
using MonthNames = std::vector<std::string>;
MonthNames FiscalMonthNames(int fiscalStartMonth);
// The name of fiscal period p; a period outside 1 to 12 (a month never chosen) has none.
std::string MonthName(const MonthNames& names, int period);

enum class MonthChangeForm {
  Journal,  // JRHOME: offers the given month
  Ledger,   // LDHOME: offers the settings record's month
};

// Shows the month list, asks for the month number until it lies in 1 to 12, and writes the
// month into the settings record, the block (headerMonth, userMonthCode, userFiscalMonth,
// and handOverCode becomes the menu's name) and the user's record. Returns the month.
int MonthChangeDialog(Program& p, MonthChangeForm form, const MonthNames& names, int current);

}  // namespace lumen
