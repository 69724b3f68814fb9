#pragma once
// Small books for the menu tests: a data set's settings record as its set-up leaves it.
#include <gtest/gtest.h>

#include <string>

#include "handover/records.h"
#include "tests/support/books.h"
#include "tests/support/screen.h"

namespace lumen::testing {

// A settings record as a data set has it after its set-up: valid accounts, month 3.
inline PassInfoRecord SetUpSettings() {
  PassInfoRecord r;
  r.setFiscalYear("1990");
  r.setOrganizationName("CENTRAL SCHOOL");
  r.setMonthCode("SEP");
  r.setFiscalMonth(3);
  r.setMonthTotalsFlags("000000000000");
  r.setExpenditureAccount(810);
  r.setWarrantsPayableAccount(630);
  r.setExpenditureAccountName("Spent");
  r.setWarrantsPayableAccountName("Owed");
  return r;
}

}  // namespace lumen::testing
