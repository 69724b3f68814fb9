/*
 * Builds account, year and month texts and works out fiscal periods. Both account formats pass
 * each part through PutLast, which appends to a fixed buffer, while the caller adds the dashes.
 * FormatFiscalYear and CalendarYearOfPeriod share NextYear. No state is kept between calls.
 */
#include "console/accounts.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "console/numbers.h"

namespace lumen {
namespace {

// The last `count` characters of a text; the whole text when it is shorter.
std::string Last(const std::string& text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

std::string NextYear(std::string_view year) { return Last(NumberText(ReadNumber(year) + 1), 4); }

// Appends the number in its sign form (a blank or "-", then the digits) cut to its last
// `count` characters.
void PutLast(AccountChars& out, int value, std::size_t count) {
  char buffer[16];
  buffer[0] = ' ';
  // A non-negative number starts at the blank, a negative one at its own minus: 12 gives " 12", -5
  // gives "-5". The blank counts toward the width, so 250 cut to 3 loses it.
  char* const start = value < 0 ? buffer + 1 : buffer;
  const char* const end = std::to_chars(buffer + 1, buffer + sizeof buffer, value).ptr;
  const char* from = end - static_cast<std::ptrdiff_t>(std::min<std::size_t>(end - start, count));
  while (from != end) out.text[out.size++] = *from++;
}

}  // namespace

AccountChars ExpenditureAccountChars(int fund, int program, int function, int object) {
  // Widths 3, 3, 4 and 3 plus three dashes make 16, the full size of text, so widening a part
  // means enlarging text too.
  AccountChars a;
  PutLast(a, fund, 3);
  a.text[a.size++] = '-';
  PutLast(a, program, 3);
  a.text[a.size++] = '-';
  PutLast(a, function, 4);
  a.text[a.size++] = '-';
  PutLast(a, object, 3);
  return a;
}

std::string FormatExpenditureAccount(int fund, int program, int function, int object) {
  return std::string(ExpenditureAccountChars(fund, program, function, object).view());
}

std::string FormatRevenueAccount(int fund, int source) {
  AccountChars a;
  PutLast(a, fund, 3);
  a.text[a.size++] = '-';
  PutLast(a, source, 4);
  return std::string(a.view());
}

std::string FormatFiscalYear(std::string_view year) {
  return std::string(year) + "-" + NextYear(year);
}

void RotateMonthNames(std::vector<std::string>& table, int fiscalStartMonth) {
  if (fiscalStartMonth < 1 || fiscalStartMonth > 12 || table.size() < 12) return;
  std::rotate(table.begin(), table.begin() + (fiscalStartMonth - 1), table.begin() + 12);
}

std::string CalendarYearOfPeriod(std::string_view fiscalYear, int period, int fiscalStartMonth) {
  // With start month 7 the limit is 7: period 7 is month 13, the next January.
  if (period >= 14 - fiscalStartMonth) return NextYear(fiscalYear);
  return std::string(fiscalYear);
}

int PeriodOfDate(std::string_view date, int fiscalStartMonth) {
  const int month = RealToInteger(ReadNumber(date.substr(0, 2)));
  // Must come before the wrap, which would turn month 0 with start 7 into period 6.
  if (month == 0) return 0;
  int period = month - fiscalStartMonth + 1;
  if (period < 1) period += 12;
  return period;
}

}  // namespace lumen
