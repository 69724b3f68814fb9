#include "programs/WGSTAFF/reset.h"

#include "console/accounts.h"

namespace lumen::wgstaff {

namespace {

// Record n (from 1) of a file read whole, or nothing when n lies outside it.
template <class R>
const R* RecordAt(const std::vector<R>& records, std::int16_t n) {
  if (n < 1 || static_cast<std::size_t>(n) > records.size()) return nullptr;
  return &records[static_cast<std::size_t>(n - 1)];
}

}  // namespace

std::vector<PayCheckSource> PayCheckSources() {
  std::vector<PayCheckSource> sources = {
      {"OUTSTAND", kOutstandingPayCheckFile, OutstandingPayCheckRecord::kLength}};
  for (int m = 1; m <= 12; ++m) {
    sources.push_back({std::string(kFullMonthNames[static_cast<std::size_t>(m - 1)]),
                       MonthPayCheckFileName(m), MonthPayCheckRecord::kLength});
  }
  return sources;
}

std::string PayeeName(const MonthPayCheckRecord& check, const std::vector<EmployeeRecord>& employees,
                      const std::vector<DeductionCatalogRecord>& payees) {
  if (check.isEmployeeCheck()) {
    const EmployeeRecord* e = RecordAt(employees, check.payeeRecord());
    return e != nullptr ? e->employeeName() : std::string(25, ' ');
  }
  const DeductionCatalogRecord* c = RecordAt(payees, check.payeeRecord());
  return (c != nullptr ? c->deductionName() : std::string(20, ' ')) + std::string(5, ' ');
}

void AddOutstanding(const std::vector<OutstandingPayCheckRecord>& source,
                    std::vector<OutstandingPayCheckRecord>& into) {
  for (const OutstandingPayCheckRecord& c : source) {
    if (!IsOutstandingPayCheck(c.checkStatus())) continue;
    OutstandingPayCheckRecord kept;
    kept.setPayeeName(c.payeeName());
    kept.setDetail(c.detail());
    into.push_back(std::move(kept));
  }
}

void AddOutstanding(const std::vector<MonthPayCheckRecord>& source,
                    const std::vector<EmployeeRecord>& employees,
                    const std::vector<DeductionCatalogRecord>& payees,
                    std::vector<OutstandingPayCheckRecord>& into) {
  for (const MonthPayCheckRecord& c : source) {
    if (!IsOutstandingPayCheck(c.checkStatus())) continue;
    OutstandingPayCheckRecord kept;
    kept.setPayeeName(PayeeName(c, employees, payees));
    kept.setDetail(c.detail());
    into.push_back(std::move(kept));
  }
}

void KeepEmployee(const EmployeeFiles& old, std::size_t e, EmployeeFiles& into) {
  const EmployeeRecord& employee = old.employees.at(e);
  std::array<std::int16_t, kPayAccountSlots> accountLinks{};
  for (int s = 1; s <= kPayAccountSlots; ++s) {
    const std::int16_t link = employee.payAccountLink(s);
    if (link == kEmptySlot) continue;
    const PayAccountRecord& account = old.payAccounts.at(static_cast<std::size_t>(link - 1));
    std::array<std::int16_t, kDeductionSlots> deductionLinks{};
    for (int d = 1; d <= kDeductionSlots; ++d) {
      const std::int16_t deduction = account.deductionLink(d);
      if (deduction == kEmptySlot) continue;
      into.deductions.push_back(
          NewYearDeduction(old.deductions.at(static_cast<std::size_t>(deduction - 1))));
      deductionLinks[static_cast<std::size_t>(d - 1)] =
          static_cast<std::int16_t>(into.deductions.size());
    }
    into.payAccounts.push_back(NewYearPayAccount(account, deductionLinks));
    accountLinks[static_cast<std::size_t>(s - 1)] = static_cast<std::int16_t>(into.payAccounts.size());
  }
  into.employees.push_back(NewYearEmployee(employee, accountLinks));
  into.flags.push_back(e < old.flags.size() ? old.flags[e] : PayEncumbranceFlagsRecord());
}

}  // namespace lumen::wgstaff
