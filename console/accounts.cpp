#include "console/accounts.h"

#include <algorithm>
#include <cstddef>

#include "console/numbers.h"

namespace lumen {
namespace {

// The last `count` characters of a text; the whole text when it is shorter.
std::string Last(const std::string& text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

std::string NextYear(std::string_view year) { return Last(NumberText(ReadNumber(year) + 1), 4); }

}  // namespace

std::string FormatExpenditureAccount(int fund, int program, int function, int object) {
  return Last(NumberText(fund), 3) + "-" + Last(NumberText(program), 3) + "-" +
         Last(NumberText(function), 4) + "-" + Last(NumberText(object), 3);
}

std::string FormatRevenueAccount(int fund, int source) {
  return Last(NumberText(fund), 3) + "-" + Last(NumberText(source), 4);
}

std::string FormatFiscalYear(std::string_view year) {
  return std::string(year) + "-" + NextYear(year);
}

void RotateMonthNames(std::vector<std::string>& table, int fiscalStartMonth) {
  if (fiscalStartMonth < 1 || fiscalStartMonth > 12 || table.size() < 12) return;
  std::rotate(table.begin(), table.begin() + (fiscalStartMonth - 1), table.begin() + 12);
}

std::string CalendarYearOfPeriod(std::string_view fiscalYear, int period, int fiscalStartMonth) {
  if (period >= 14 - fiscalStartMonth) return NextYear(fiscalYear);
  return std::string(fiscalYear);
}

int PeriodOfDate(std::string_view date, int fiscalStartMonth) {
  const int month = RealToInteger(ReadNumber(date.substr(0, 2)));
  if (month == 0) return 0;
  int period = month - fiscalStartMonth + 1;
  if (period < 1) period += 12;
  return period;
}

}  // namespace lumen
