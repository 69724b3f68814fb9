/*
 * Builds in-memory records for accounts and transactions, and the exact text lines a report over
 * them should print. The record builders fill in fixed values for what the tests seldom vary and
 * return the record by value, so a test can still change a field before writing it. Expected lines
 * are put together with the column and padding helpers and then compared with the printed ones,
 * blanks included. Nothing here keeps state between calls.
 */
#pragma once
// Small books for the totals-report tests, written through the records' own layouts into the
// test's current directory (data set "A", fiscal year 1990 from July, working month 3 =
// SEPTEMBER), and the report lines of the hand-made expected reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/recordfile.h"
#include "handover/records.h"
#include "records/accounts.h"
#include "records/descriptors.h"
#include "records/funds.h"
#include "records/journal.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"

namespace lumen::testing::sums {

// The digit counts for program and source are parameters so that a test can choose shorter codes;
// function and object stay at 4 and 3.
inline PassInfoRecord Settings(std::int16_t programDigits = 3, std::int16_t sourceDigits = 4) {
  PassInfoRecord r;
  r.setRunDate("09-30-90");
  r.setFiscalYear("1990");
  r.setOrganizationName("CENTRAL SCHOOL");
  r.setMonthCode("SEP");
  // Must agree with the month code above: with July as month 1, SEP is month 3.
  r.setFiscalMonth(3);
  r.setUseOperatingUnit("N");
  r.setUseProjectCode("N");
  r.setProgramDigits(programDigits);
  r.setFunctionDigits(4);
  r.setObjectDigits(3);
  r.setSourceDigits(sourceDigits);
  r.setMonthTotalsFlags("000000000000");
  return r;
}

inline FundRecord Fund(std::int16_t number, std::string_view name) {
  FundRecord f;
  f.setFundNumber(number);
  f.setFundName(name);
  f.setStatus("A");
  f.setFundType("B");
  return f;
}

// The status can be given so that a test can include a name that is not "A".
inline AccountDescriptorRecord Name(std::int16_t code, std::string_view text,
                                    std::string_view status = "A") {
  AccountDescriptorRecord d;
  d.setCode(code);
  d.setDescription(text);
  d.setStatus(status);
  return d;
}

// An account with its budget and the months 1 to 3 as Total Month Up left them.
inline ExpenditureAccountRecord ExpAccount(ExpenditureAccountCode c, double budget,
                                           std::initializer_list<double> months,
                                           std::string_view status = "A") {
  ExpenditureAccountRecord a;
  a.setAccountCode(c);
  a.setBudget(budget);
  // Months count from 1, so {10, 20, 30} fills July, August and September. A shorter list leaves
  // the later months as the new record has them, and the length is not checked against the year.
  int m = 1;
  for (double v : months) a.setExpendedByMonth(m++, v);
  a.setStatus(status);
  return a;
}

// Takes its months in the same way as the expenditure account, but the status is fixed at "A".
inline RevenueAccountRecord RevAccount(RevenueAccountCode c, double estimate,
                                       std::initializer_list<double> months) {
  RevenueAccountRecord a;
  a.setAccountCode(c);
  a.setEstimatedRevenue(estimate);
  int m = 1;
  for (double v : months) a.setRevenueByMonth(m++, v);
  a.setStatus("A");
  return a;
}

// Check and PO number are neighbouring doubles, and payee and purpose neighbouring texts, so the
// compiler accepts them swapped. The status is "2" even when the check number passed is 0.
inline ExpenditureRecord Spent(ExpenditureAccountCode c, std::string_view date, double check,
                               double po, std::string_view payee, std::string_view purpose,
                               double amount) {
  ExpenditureRecord x;
  x.setAccountCode(c);
  x.setExpenditureDate(date);
  x.setCheckNumber(check);
  x.setPoNumber(po);
  x.setPayee(payee);
  x.setPurpose(purpose);
  x.setAmount(amount);
  x.setCheckStatus("2");
  return x;
}

// The amount comes before the check number and the void date before the issue date, an order the
// argument types do not enforce.
inline VoidedExpenditureRecord Voided(ExpenditureAccountCode c, double amount, double check,
                                      std::string_view voidDate, std::string_view issueDate,
                                      std::string_view payee, double po,
                                      std::string_view yearCode) {
  VoidedExpenditureRecord v;
  v.setAccountCode(c);
  v.setAmount(amount);
  v.setCheckNumber(check);
  v.setVoidDate(voidDate);
  v.setIssueDate(issueDate);
  v.setPayee(payee);
  v.setPoNumber(po);
  v.setYearCode(yearCode);
  return v;
}

// Here the amount directly follows the account code, whereas the expenditure, receipt and refund
// builders take it last.
inline ReimbursementRecord Reimbursed(ExpenditureAccountCode c, double amount,
                                      std::string_view date, std::string_view payer,
                                      std::string_view purpose, double receipt) {
  ReimbursementRecord r;
  r.setAccountCode(c);
  r.setAmount(amount);
  r.setReimbursementDate(date);
  r.setPayer(payer);
  r.setPurpose(purpose);
  r.setReceiptNumber(receipt);
  return r;
}

// Every order gets PO number 1, so a test that needs to tell orders apart by number must set it on
// the returned record.
inline EncumbranceRecord Ordered(ExpenditureAccountCode c, double amount, std::string_view date,
                                 std::string_view status) {
  EncumbranceRecord e;
  e.setAccountCode(c);
  e.setAmount(amount);
  e.setOrderDate(date);
  e.setStatus(status);
  e.setPoNumber(1);
  return e;
}

inline RevenueRecord Received(RevenueAccountCode c, std::string_view date, double receipt,
                              std::string_view description, double amount) {
  RevenueRecord r;
  r.setAccountCode(c);
  r.setReceiptDate(date);
  r.setReceiptNumber(receipt);
  r.setDescription(description);
  r.setAmount(amount);
  return r;
}

// A refund is charged to a revenue account but paid by check, so it carries a revenue code
// together with a check number and status.
inline RefundRecord Refunded(RevenueAccountCode c, std::string_view date, double check,
                             std::string_view payee, std::string_view purpose, double amount) {
  RefundRecord r;
  r.setAccountCode(c);
  r.setRefundDate(date);
  r.setCheckNumber(check);
  r.setPayee(payee);
  r.setPurpose(purpose);
  r.setAmount(amount);
  r.setCheckStatus("2");
  return r;
}

// A report line laid out by hand: each text starts at its column (from 1), blanks fill the gaps.
inline std::string Cols(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string line;
  for (const auto& [column, text] : parts) {
    const auto at = static_cast<std::size_t>(column - 1);
    // An overlap marks the test as failed but does not stop it; the text is then simply appended.
    // A text may start right where the last one ended: "ABC" at column 1 allows column 4 but not
    // column 3.
    EXPECT_LE(line.size(), at) << "the expected line overlaps at column " << column << ": " << line;
    // The test also guards the subtraction, which is unsigned and would wrap to a huge count on an
    // overlapping line.
    if (line.size() < at) line.append(at - line.size(), ' ');
    line += text;
  }
  return line;
}

// A text padded with blanks to a width, as a record's text field holds it.
inline std::string Pad(std::string text, std::size_t width) {
  // A text longer than the width is cut to it, so the result has exactly that many characters.
  text.resize(width, ' ');
  return text;
}

// For lines printed as blanks: the comparison is exact, so a row of blanks is not the same as an
// empty line.
inline std::string Blanks(std::size_t n) { return std::string(n, ' '); }

using testing::ReportLines;

// Compares line by line, naming the first line that differs.
inline ::testing::AssertionResult SameLines(const std::vector<std::string>& expected,
                                            const std::vector<std::string>& actual) {
  // Only the common part is compared first, so a line missing in the middle is reported where the
  // texts first diverge, not as a difference in length.
  const std::size_t n = std::min(expected.size(), actual.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (expected[i] != actual[i]) {
      return ::testing::AssertionFailure() << "line " << i + 1 << " differs:\n  expected \""
                                           << expected[i] << "\"\n  actual   \"" << actual[i]
                                           << "\"";
    }
  }
  // Reached only when one report is the beginning of the other. Then n is the shorter length and a
  // valid index into the longer: with 10 lines expected and 12 printed, actual[10] is the first
  // extra.
  if (expected.size() != actual.size()) {
    return ::testing::AssertionFailure()
           << "expected " << expected.size() << " lines, the report has " << actual.size()
           << (actual.size() > n ? "; the first extra: \"" + actual[n] + "\""
                                 : "; the first missing: \"" + expected[n] + "\"");
  }
  return ::testing::AssertionSuccess();
}

}  // namespace lumen::testing::sums
