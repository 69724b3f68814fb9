#pragma once
// Small books for the entry program's tests, written and read back through the records' own
// layouts in the test's current directory, and a fixture that runs JRADD on them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/program.h"
#include "console/recordfile.h"
#include "handover/handover.h"
#include "handover/records.h"
#include "programs/JRADD/jradd.h"
#include "records/accounts.h"
#include "records/journal.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"
#include "tests/support/screen.h"

namespace lumen::testing::jradd {

// The data set's settings as the set-up leaves them: working month September, the ledger
// accounts of expenditures under numbers of the data set's own.
inline PassInfoRecord Settings(InputOption option) {
  PassInfoRecord r;
  r.setRunDate("03-16-91");
  r.setFiscalYear("1990");
  r.setOrganizationName("CENTRAL SCHOOL");
  r.setInputOption(static_cast<std::int16_t>(option));
  r.setMonthCode("SEP");
  r.setFiscalMonth(3);
  r.setUseOperatingUnit("N");
  r.setUseProjectCode("N");
  r.setProgramDigits(3);
  r.setFunctionDigits(4);
  r.setObjectDigits(3);
  r.setSourceDigits(4);
  r.setMonthTotalsFlags("001000000000");
  r.setExpenditureAccount(810);
  r.setWarrantsPayableAccount(630);
  r.setExpenditureAccountName("Spent");
  r.setWarrantsPayableAccountName("Owed");
  return r;
}

inline ExpenditureAccountRecord ExpenditureAccount(ExpenditureAccountCode code,
                                                   std::string_view status = "A") {
  ExpenditureAccountRecord a;
  a.setAccountCode(code);
  a.setBudget(5000);
  a.setStatus(status);
  return a;
}

inline RevenueAccountRecord RevenueAccount(RevenueAccountCode code) {
  RevenueAccountRecord a;
  a.setAccountCode(code);
  a.setEstimatedRevenue(9000);
  a.setStatus("A");
  return a;
}

inline VendorRecord Vendor(std::string_view name, std::string_view street, std::string_view city,
                           std::string_view state, std::string_view zip) {
  VendorRecord v;
  v.setVendorName(name);
  v.setStreet(street);
  v.setCity(city);
  v.setState(state);
  v.setZip(zip);
  return v;
}

inline BalanceSheetAccountRecord LedgerName(std::int16_t number, std::string_view name,
                                            std::string_view status = "A") {
  BalanceSheetAccountRecord r;
  r.setAccountName(name);
  r.setAccountNumber(number);
  r.setStatus(status);
  return r;
}

inline EncumbranceRecord Encumbrance(ExpenditureAccountCode code, std::string_view payee,
                                     double amount, double poNumber,
                                     std::string_view status = "A") {
  EncumbranceRecord e;
  e.setAccountCode(code);
  e.setOrderDate("02-01-91");
  e.setPayee(payee);
  e.setPurpose("SCIENCE KITS");
  e.setAmount(amount);
  e.setPoNumber(poNumber);
  e.setStatus(status);
  e.setOperatingUnit("");
  e.setProject("");
  return e;
}

inline CheckAddressRecord Address(std::string_view street, std::string_view status) {
  CheckAddressRecord a;
  a.setStreet(street);
  a.setCity("OLDTOWN");
  a.setState("OH");
  a.setZip("44101");
  a.setStatus(status);
  return a;
}

inline const ExpenditureAccountCode kScience{10, 500, 1200, 400};
inline const ExpenditureAccountCode kOffice{20, 100, 1000, 100};

// The master files most tests share: two expenditure accounts, two vendors, the ledger names
// of cash, revenues and the data set's own expenditure pair.
inline void WriteMasterFiles() {
  WriteAll<ExpenditureAccountRecord>(
      "EXP.ACA", {ExpenditureAccount(kOffice), ExpenditureAccount(kScience)});
  WriteAll<VendorRecord>(
      "VEND", {Vendor("ACME SUPPLY", "100 INDUSTRIAL WAY", "SPRINGFIELD", "IL", "627011234"),
               Vendor("BOOK HOUSE", "PO BOX 9", "CAPITAL CITY", "OH", "43215")});
  WriteAll<BalanceSheetAccountRecord>(
      "ACCT.DAA", {LedgerName(101, "Cash"), LedgerName(402, "Revenues"),
                   LedgerName(630, "Owed"), LedgerName(810, "Spent")});
}

// Runs JRADD in a fresh temporary folder; the program is kept for its last screen.
class JraddTest : public ::testing::Test {
 protected:
  Outcome run(const std::string& keys) {
    bench.keys.type(keys);
    program = bench.program();
    return bench.run(*program, [](Program& p) { RunJradd(p); });
  }

  // The program ended as every dialog ends: the input menu started, every key used.
  void expectBackInTheMenu(const Outcome& out) {
    EXPECT_EQ(out.kind, Outcome::Started) << out.message << out.screen;
    EXPECT_EQ(out.next, "JRENTER");
    EXPECT_TRUE(bench.keys.exhausted()) << bench.keys.pending() << " keys left";
  }

  TempDir dir;
  Bench bench;
  std::unique_ptr<Program> program;
};

}  // namespace lumen::testing::jradd
