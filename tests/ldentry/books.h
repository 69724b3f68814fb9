#pragma once
// Small books for the ledger transaction tests, written through the records' own layouts in
// the test's current directory: data set "A", fiscal year from July, working month 3 (SEP).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/recordfile.h"
#include "handover/records.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"
#include "records/ledger.h"
#include "tests/support/books.h"

namespace lumen::testing {

inline void WriteLedgerSettings(std::string_view monthCode = "SEP", std::int16_t fiscalMonth = 3) {
  PassInfoRecord r;
  r.setRunDate("09-30-90");
  r.setFiscalYear("1990");
  r.setOrganizationName("CENTRAL SCHOOL DISTRICT");
  r.setMonthCode(monthCode);
  r.setFiscalMonth(fiscalMonth);
  WriteSettingsRecord(r);
}

inline FundRecord Fund(std::int16_t number, std::string_view name, std::string_view status = "A") {
  FundRecord f;
  f.setFundName(name);
  f.setStatus(status);
  f.setFundType("B");
  f.setFundNumber(number);
  return f;
}

inline BalanceSheetAccountRecord LedgerName(std::int16_t number, std::string_view name,
                                            std::string_view status = "A") {
  BalanceSheetAccountRecord r;
  r.setAccountName(name);
  r.setAccountNumber(number);
  r.setStatus(status);
  return r;
}

inline ManualTransactionRecord Manual(std::int16_t fund, std::int16_t account, double amount,
                                      std::string_view side, std::string_view description,
                                      std::string_view date = "09-12-90") {
  ManualTransactionRecord r;
  r.setFund(fund);
  r.setAccount(account);
  r.setAmount(amount);
  r.setDebitCredit(side);
  r.setDescription(description);
  r.setDate(date);
  return r;
}

inline JournalTransferRecord TransferLine(std::int16_t fund, std::int16_t account,
                                          std::string_view code, double amount,
                                          std::string_view side) {
  JournalTransferRecord t;
  t.setFund(fund);
  t.setAccount(account);
  t.setJournalCode(code);
  t.setDescription("TR FR EXPEND JOUR");
  t.setAmount(amount);
  t.setDebitCredit(side);
  return t;
}

// A line of the transfer summary: the journal's name, the fund at column 24, the account at
// 32, its name at 37, the amount at 65 for a debit or at 80 for a credit.
inline std::string SummaryLine(std::string line, const std::string& fund,
                               const std::string& account, const std::string& name, bool debit,
                               const std::string& amount) {
  line.resize(23, ' ');
  line += fund;
  line.resize(31, ' ');
  line += account;
  line.resize(36, ' ');
  line += name;
  line.resize(debit ? 64 : 79, ' ');
  return line + amount;
}

}  // namespace lumen::testing
