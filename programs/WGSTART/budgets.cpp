/*
 * Changes and builds records in memory only; reading and writing the files is left to the caller.
 * RetirePayrollEncumbrances marks the old payroll encumbrances deleted, and a FreeSlots built
 * after it hands out those slots again before it extends the file. PayrollEncumbranceModel then
 * fills a slot's record, while MakeBudgetLine works from the account alone.
 */
#include "programs/WGSTART/budgets.h"

#include <cstring>

namespace lumen::wgstart {

std::vector<std::size_t> RetirePayrollEncumbrances(std::vector<EncumbranceRecord>& encumbrances) {
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < encumbrances.size(); ++i) {
    if (encumbrances[i].purpose() != kPayrollPurpose) continue;
    encumbrances[i].setStatus(StatusDeleted);
    // The indexes let a caller rewrite just these records; record number is index plus one.
    changed.push_back(i);
  }
  return changed;
}

// The deleted slots are gathered once, so records deleted later are not offered. With 5 records,
// of which 2 and 4 are deleted, take gives 2, 4, 6, 7.
FreeSlots::FreeSlots(const std::vector<EncumbranceRecord>& encumbrances)
    : next_(static_cast<std::int32_t>(encumbrances.size()) + 1) {
  for (std::size_t i = 0; i < encumbrances.size(); ++i) {
    if (encumbrances[i].status() == StatusDeleted) {
      deleted_.push_back(static_cast<std::int32_t>(i + 1));
    }
  }
}

std::int32_t FreeSlots::take() {
  if (deleted_.empty()) return next_++;
  const std::int32_t slot = deleted_.front();
  deleted_.pop_front();
  return slot;
}

EncumbranceRecord PayrollEncumbrance(const ExpenditureAccountRecord& account,
                                     std::string_view entryDate, double amount, double poNumber) {
  EncumbranceRecord e;  // blank operating unit and project
  e.setAccountCode(account.accountCode());
  e.setOrderDate(entryDate);
  e.setPayee(kPayrollPayee);
  e.setPurpose(kPayrollPurpose);
  e.setAmount(amount);
  e.setPoNumber(poNumber);
  e.setStatus(StatusActive);
  return e;
}

void PayrollEncumbranceModel::makeInto(const ExpenditureAccountRecord& account, double amount,
                                       double poNumber, EncumbranceRecord& into) const {
  if (into.bytes.size() != EncumbranceRecord::kLength) into.bytes = Record(EncumbranceRecord::kLength);
  // The whole model is copied over the record, so nothing of a deleted encumbrance survives in a
  // reused slot, and its status is active again.
  std::memcpy(into.bytes.data(), model_.bytes.data(), EncumbranceRecord::kLength);
  into.setAccountCode(account.accountCode());
  into.setAmount(amount);
  into.setPoNumber(poNumber);
}

void MakeBudgetLine(const ExpenditureAccountRecord& account, std::string_view suffix,
                    PayrollBudgetRecord& into) {
  into.setChargeAccount(account.accountCode());
  into.setDataSetSuffix(suffix);
  double spent = 0;
  for (int m = 1; m <= 12; ++m) spent += account.expendedByMonth(m);
  into.setSpentAmount(spent);
  into.setBudgetAmountStored(account.budgetStored());
}

}  // namespace lumen::wgstart
