/*
 * Each builder fills one record with enough fields for a tally run and returns it by value; the
 * tests write lists of them to disk, run the program and read the totals back. The account and
 * sub-account builders put 7 in month 2 beside the caller's figure for month 3, so a test can tell
 * the recomputed column from one that must stay. Records are matched by their codes, unit and
 * project, so a test has to give a posting and its sub-account the same values.
 */
#pragma once
// Small books for the tally tests, written and read back through the records' own layouts in
// the test's current directory (data set "A", fiscal year from July, working month 3 = SEP).
#include <filesystem>
#include <string>
#include <vector>

#include "console/recordfile.h"
#include "handover/records.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"
#include "tests/support/books.h"

namespace lumen::testing {

// Month 1 starts as totalled ('0') and the other eleven as changed ('1'), so a run on month 3 has
// a flag to move and neighbours that must stay.
inline PassInfoRecord TallySettings(std::int16_t option, std::int16_t sourceDigits = 4) {
  PassInfoRecord r;
  r.setFiscalYear("1990");
  r.setInputOption(option);
  r.setMonthCode("SEP");
  r.setFiscalMonth(3);
  r.setSourceDigits(sourceDigits);
  r.setMonthTotalsFlags("011111111111");
  r.setReserved66("X");
  return r;
}

// A nonzero month3 stands for a stale total, which the run must replace and not add to.
inline ExpenditureAccountRecord ExpAccount(ExpenditureAccountCode c, double month3 = 0) {
  ExpenditureAccountRecord a;
  a.setAccountCode(c);
  a.setBudget(1000);
  a.setExpendedByMonth(2, 7);  // an earlier month, never touched
  a.setExpendedByMonth(3, month3);
  a.setStatus("A");
  return a;
}

inline RevenueAccountRecord RevAccount(RevenueAccountCode c, double month3 = 0) {
  RevenueAccountRecord a;
  a.setAccountCode(c);
  a.setEstimatedRevenue(500);
  a.setRevenueByMonth(2, 7);
  a.setRevenueByMonth(3, month3);
  a.setStatus("A");
  return a;
}

// The blank unit and project match the sub-account built with blanks. Status and check number vary
// only to show that they don't keep an amount out of the total.
inline ExpenditureRecord Expenditure(ExpenditureAccountCode c, double amount, double poNumber,
                                     std::string_view unit = "  ", std::string_view project = "   ",
                                     std::string_view status = "2", double check = 100) {
  ExpenditureRecord x;
  x.setAccountCode(c);
  x.setAmount(amount);
  x.setPoNumber(poNumber);
  x.setOperatingUnit(unit);
  x.setProject(project);
  x.setCheckStatus(status);
  x.setCheckNumber(check);
  return x;
}

inline RevenueRecord Receipt(RevenueAccountCode c, double amount, double receiptNumber,
                             std::string_view project = "   ") {
  RevenueRecord r;
  r.setAccountCode(c);
  r.setAmount(amount);
  r.setReceiptNumber(receiptNumber);
  r.setProject(project);
  return r;
}

// The reserved code is there to be found again after the file is rewritten.
inline SubAccountRecord ExpSub(ExpenditureAccountCode c, std::string_view unit,
                               std::string_view project, double month3) {
  SubAccountRecord s;
  s.setExpenditureKey(c);
  s.setOperatingUnit(unit);
  s.setProject(project);
  s.setReservedCode1("R");
  s.setMonthTotal(2, 7);
  s.setMonthTotal(3, month3);
  return s;
}

// Setting the revenue key, not the expenditure key, puts the record in the revenue half of the
// shared sub-account file.
inline SubAccountRecord RevSub(RevenueAccountCode c, std::string_view project, double month3) {
  SubAccountRecord s;
  s.setRevenueKey(c);
  s.setProject(project);
  s.setMonthTotal(2, 7);
  s.setMonthTotal(3, month3);
  return s;
}

inline FundRecord Fund(std::int16_t number, std::string_view name, std::string_view status = "A") {
  FundRecord f;
  f.setFundNumber(number);
  f.setFundName(name);
  f.setStatus(status);
  f.setFundType("B");
  return f;
}

}  // namespace lumen::testing
