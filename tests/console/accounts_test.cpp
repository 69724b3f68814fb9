/*
 * Pins down the text and calendar rules of the accounts: how account codes are cut to fixed
 * widths, and how a fiscal year that starts in any month maps to month names, calendar years and
 * period numbers. The cases lean on the edges: the wrap from December to January, the turn of the
 * century, and damaged months. Each test calls plain functions on its own values, so no order
 * among them matters.
 */
#include "console/accounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumen {
namespace {

TEST(AccountTexts, PartsInTheirSignFormCutToTheirWidths) {
  // A positive number carries a blank in the place of its sign, and each part keeps only its last
  // characters: 3, 3, 4 and 3 of them. So 5 gives " 5", while " 100" loses its blank.
  EXPECT_EQ(FormatExpenditureAccount(5, 100, 1000, 100), " 5-100-1000-100");
  EXPECT_EQ(FormatExpenditureAccount(123, 250, 2100, 310), "123-250-2100-310");
  EXPECT_EQ(FormatExpenditureAccount(1234, 100, 1000, 100), "234-100-1000-100");
  EXPECT_EQ(FormatExpenditureAccount(-5, 100, 12345, 7), "-5-100-2345- 7");
  EXPECT_EQ(FormatRevenueAccount(12, 1100), " 12-1100");
  // The cut can take the sign as well: the last four characters of "-32768" are "2768".
  EXPECT_EQ(FormatRevenueAccount(5, -32768), " 5-2768");
}

TEST(FiscalYear, IsTheYearAndTheNextAsASpan) {
  EXPECT_EQ(FormatFiscalYear("1990"), "1990-1991");
  EXPECT_EQ(FormatFiscalYear("1999"), "1999-2000");
}

std::vector<std::string> FullNames() {
  return {kFullMonthNames.begin(), kFullMonthNames.end()};
}

TEST(MonthNames, RotateIntoFiscalOrder) {
  std::vector<std::string> table = FullNames();
  RotateMonthNames(table, 7);
  EXPECT_EQ(table, (std::vector<std::string>{"JULY", "AUGUST", "SEPTEMBER", "OCTOBER",
                                             "NOVEMBER", "DECEMBER", "JANUARY", "FEBRUARY",
                                             "MARCH", "APRIL", "MAY", "JUNE"}));

  std::vector<std::string> shortNames(kShortMonthNames.begin(), kShortMonthNames.end());
  // Starting at the last month moves a single name to the front, and the other eleven follow in
  // order.
  RotateMonthNames(shortNames, 12);
  EXPECT_EQ(shortNames.front(), "DEC");
  EXPECT_EQ(shortNames[1], "JAN");
  EXPECT_EQ(shortNames.back(), "NOV");

  std::vector<std::string> unchanged = FullNames();
  RotateMonthNames(unchanged, 1);
  EXPECT_EQ(unchanged, FullNames());
}

TEST(MonthNames, EntriesAfterTheTwelveStayWhereTheyAre) {
  std::vector<std::string> table = FullNames();
  table.push_back("EXTRA ONE");
  table.push_back("EXTRA TWO");
  RotateMonthNames(table, 7);
  EXPECT_EQ(table[0], "JULY");
  EXPECT_EQ(table[11], "JUNE");
  EXPECT_EQ(table[12], "EXTRA ONE");
  EXPECT_EQ(table[13], "EXTRA TWO");
}

TEST(MonthNames, DamagedStartMonthOrShortTableLeavesTheTable) {
  // Just outside 1 to 12 on both sides, and far outside: the table must come back unrotated, not
  // partly moved.
  for (int damaged : {0, 13, -1, 99}) {
    std::vector<std::string> table = FullNames();
    RotateMonthNames(table, damaged);
    EXPECT_EQ(table, FullNames()) << damaged;
  }
  std::vector<std::string> shortTable = {"JANUARY", "FEBRUARY"};
  RotateMonthNames(shortTable, 7);
  EXPECT_EQ(shortTable, (std::vector<std::string>{"JANUARY", "FEBRUARY"}));
}

TEST(CalendarYearOfPeriod, MovesToTheNextYearAfterDecember) {
  // Period 6 of a year starting in July is month 7 + 6 - 1 = 12, still in the first year; period 7
  // gives 13, which is January of the next.
  EXPECT_EQ(CalendarYearOfPeriod("1990", 6, 7), "1990");  // December
  EXPECT_EQ(CalendarYearOfPeriod("1990", 7, 7), "1991");  // January
  EXPECT_EQ(CalendarYearOfPeriod("1990", 12, 7), "1991");
  EXPECT_EQ(CalendarYearOfPeriod("1999", 7, 7), "2000");
  // A fiscal year that starts in January never passes December, so all twelve periods stay in its
  // own year.
  for (int period = 1; period <= 12; ++period) {
    EXPECT_EQ(CalendarYearOfPeriod("1990", period, 1), "1990") << period;
  }
  EXPECT_EQ(CalendarYearOfPeriod("1990", 1, 12), "1990");
  EXPECT_EQ(CalendarYearOfPeriod("1990", 2, 12), "1991");
}

TEST(PeriodOfDate, CountsTheCalendarMonthFromTheStartOfTheFiscalYear) {
  // 9 - 7 + 1 = 3. A month before the start wraps by twelve: June gives 6 - 7 + 1 = 0, so period
  // 12.
  EXPECT_EQ(PeriodOfDate("09-15-90", 7), 3);
  EXPECT_EQ(PeriodOfDate("07-01-90", 7), 1);
  EXPECT_EQ(PeriodOfDate("06-30-91", 7), 12);
  EXPECT_EQ(PeriodOfDate("01-15-91", 1), 1);
  EXPECT_EQ(PeriodOfDate("  -15-90", 7), 0);  // no month: the record has no period
  EXPECT_EQ(PeriodOfDate("AB-15-90", 7), 0);
  EXPECT_EQ(PeriodOfDate("9-15-90 ", 7), 3);  // "9-" reads as 9
  // 13 - 7 + 1 = 7, a period that looks valid although the month is not.
  EXPECT_EQ(PeriodOfDate("13-01-90", 7), 7);  // no other check on the month
}

}  // namespace
}  // namespace lumen
