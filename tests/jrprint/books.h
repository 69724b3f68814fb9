#pragma once
// Small books for the check run and the user-defined report, written through the records' own
// layouts into the test's current directory: data set "A", fiscal year 1990 from July, working
// month 3 = SEPTEMBER, the report going to a disk file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/recordfile.h"
#include "handover/records.h"
#include "records/funds.h"
#include "records/journal.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"

namespace lumen::testing::print {

inline PassInfoRecord Settings() {
  PassInfoRecord r;
  r.setRunDate("09-30-90");
  r.setFiscalYear("1990");
  r.setOrganizationName("CENTRAL SCHOOL");
  r.setMonthCode("SEP");
  r.setFiscalMonth(3);
  r.setUseOperatingUnit("N");
  r.setUseProjectCode("N");
  r.setProgramDigits(3);
  r.setFunctionDigits(4);
  r.setObjectDigits(3);
  r.setSourceDigits(4);
  r.setMonthTotalsFlags("000000000000");
  return r;
}

inline void WriteSettings(const PassInfoRecord& r = Settings()) { WriteSettingsRecord(r); }

using testing::ReadAll;
using testing::WriteAll;

inline FundRecord Fund(std::int16_t number, std::string_view name) {
  FundRecord f;
  f.setFundNumber(number);
  f.setFundName(name);
  f.setStatus("A");
  f.setFundType("B");
  return f;
}

inline CheckAddressRecord Address(std::string_view street, std::string_view city,
                                  std::string_view state, std::string_view zip) {
  CheckAddressRecord a;
  a.setStreet(street);
  a.setCity(city);
  a.setState(state);
  a.setZip(zip);
  a.setStatus("A");
  return a;
}

// An unwritten expenditure of account fund-100-1000-100 unless said otherwise.
inline ExpenditureRecord Item(std::string_view payee, std::int16_t fund, double amount,
                              double po, std::int16_t address, std::string_view invoice = "") {
  ExpenditureRecord x;
  x.setAccountCode({fund, 100, 1000, 100});
  x.setPayee(payee);
  x.setPurpose("SUPPLIES");
  x.setExpenditureDate("09-12-90");
  x.setAmount(amount);
  x.setCheckNumber(0);
  x.setPoNumber(po);
  x.setCheckStatus("1");
  x.setAddressRecord(address);
  x.setVendorInvoice(invoice);
  x.setGlDebitAccount(802);
  x.setGlCreditAccount(620);
  return x;
}

// The lines of a report file, split at each carriage return and line feed; a form feed stays
// at the start of the line it begins.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      if (at < text.size()) lines.push_back(text.substr(at));
      return lines;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
}

}  // namespace lumen::testing::print
