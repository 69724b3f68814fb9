#pragma once
// Small books for the menu tests: a data set's settings record and the users' file, written
// and read back through the records' own layouts, in the test's current directory.
#include <gtest/gtest.h>

#include <string>

#include "console/program.h"
#include "console/recordfile.h"
#include "handover/records.h"

namespace lumen::testing {

inline void WriteSettingsRecord(const PassInfoRecord& r, const std::string& suffix = "A") {
  RecordFile f("PASSINFO." + suffix, r.size());
  f.write(1, r.record());
  f.close();
}

inline PassInfoRecord ReadSettingsRecord(const std::string& suffix = "A") {
  RecordFile f("PASSINFO." + suffix, PassInfoRecord::kLength);
  return PassInfoRecord(f.read(1));
}

inline void WriteUser(int number, const UserRecord& r) {
  RecordFile f("USERS.DAT", UserRecord::kLength);
  f.write(number, r.record());
  f.close();
}

inline UserRecord ReadUser(int number) {
  RecordFile f("USERS.DAT", UserRecord::kLength);
  return UserRecord(f.read(number));
}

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

// The characters of a screen row from column `column` (from 1).
inline std::string ScreenText(const Program& p, int row, int column, std::size_t length) {
  return p.screen.rowText(row).substr(static_cast<std::size_t>(column - 1), length);
}

// Whether the screen shows the text at row and column (from 1).
inline ::testing::AssertionResult Shows(const Program& p, int row, int column,
                                        const std::string& text) {
  std::string shown = ScreenText(p, row, column, text.size());
  if (shown == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << ", column " << column << " shows \""
                                       << shown << "\", not \"" << text << "\"";
}

}  // namespace lumen::testing
