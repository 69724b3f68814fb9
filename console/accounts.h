#pragma once
// Account texts, the fiscal-year span and month names in fiscal order. Account codes are kept
// as separate integer parts and printed as one text on every report and many screens; the
// fiscal year is kept as the four-character calendar year in which it starts and printed as a
// span; months are named by fiscal period, which depends on the month the fiscal year starts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lumen {

// Month-name tables in calendar order, entry 0 naming January.
inline constexpr std::array<std::string_view, 12> kFullMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
inline constexpr std::array<std::string_view, 12> kShortMonthNames = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Fund, program, function and object, each in its sign form cut to its last 3, 3, 4 and 3
// characters, joined by "-": " 5-100-1000-100", "123-250-2100-310". Parts are not padded with
// zeros and a part longer than its width loses its leading digits. The operating unit and the
// project are appended by the programs that show them.
std::string FormatExpenditureAccount(int fund, int program, int function, int object);

// The same text in a buffer of its own, for listings that write it for every record.
struct AccountChars {
  char text[16];
  std::size_t size = 0;
  std::string_view view() const { return {text, size}; }
};
AccountChars ExpenditureAccountChars(int fund, int program, int function, int object);

// Fund and source, in their sign forms cut to the last 3 and 4 characters: " 12-1100".
std::string FormatRevenueAccount(int fund, int source);

// The fiscal year as a span: "1990" gives "1990-1991".
std::string FormatFiscalYear(std::string_view year);

// Turns a calendar-order table into fiscal order: afterwards entry p - 1 names fiscal period p.
// Only the first twelve entries take part; entries a program adds after them stay where they
// are. A start month outside 1 to 12 (only a damaged setting holds one) leaves the table as it
// is, and so does a table of fewer than twelve entries.
void RotateMonthNames(std::vector<std::string>& table, int fiscalStartMonth);

// The calendar year in which fiscal period p falls: the fiscal year itself, or the year after
// when the period's calendar month (fiscalStartMonth + p - 1) is past December.
std::string CalendarYearOfPeriod(std::string_view fiscalYear, int period, int fiscalStartMonth);

// The fiscal period of a dated journal record ("MM-DD-YY"): the calendar month read from the
// date's first two characters, counted from the start month of the fiscal year; 0 when the
// date gives no month (two blanks, two letters). A month past 12 is not checked.
int PeriodOfDate(std::string_view date, int fiscalStartMonth);

}  // namespace lumen
