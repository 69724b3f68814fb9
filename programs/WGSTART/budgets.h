#pragma once
// What "Get budgets" does to a data set's books, apart from its questions: the payroll
// encumbrances of the last run retired, the free encumbrance slots the new ones take, the
// payroll encumbrance itself and the payroll budget line of an account.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "records/accounts.h"
#include "records/journal.h"
#include "records/payroll.h"

namespace lumen::wgstart {

// The channels of the run, one file on each.
inline constexpr int kQuarterTotalsChannel = 1;
inline constexpr int kBudgetChannel = 2;
inline constexpr int kAccountChannel = 3;
inline constexpr int kEncumbranceChannel = 4;
inline constexpr int kEmployeeChannel = 5;
inline constexpr int kPayAccountChannel = 6;
inline constexpr int kFlagsChannel = 7;

// The purpose that marks a payroll encumbrance, as stored (twenty characters).
inline constexpr std::string_view kPayrollPurpose = "PAYROLL ENCUMBRANCE ";
inline constexpr std::string_view kPayrollPayee = "PAYROLL";

// The numbers of the first payroll encumbrance of a run in each data set: the first data set
// counts from 20000001, every other from 10000001, afresh in every run.
inline constexpr double kFirstSetCounter = 20000000;
inline constexpr double kOtherSetCounter = 10000000;

// Marks every payroll encumbrance deleted, whatever its status or payee, and nothing else in
// it; returns the indexes (from 0) of the records changed.
std::vector<std::size_t> RetirePayrollEncumbrances(std::vector<EncumbranceRecord>& encumbrances);

// The record numbers new encumbrances take, kept as they are handed out: the deleted records
// in file order, then new records after the last. Each number is handed out once.
class FreeSlots {
 public:
  explicit FreeSlots(const std::vector<EncumbranceRecord>& encumbrances);
  std::int32_t take();

 private:
  std::deque<std::int32_t> deleted_;
  std::int32_t next_;
};

// The payroll encumbrance of an account: its four codes as stored, the entry date, payee
// "PAYROLL", the payroll purpose, the amount, the number, status "A" and blank unit and project.
EncumbranceRecord PayrollEncumbrance(const ExpenditureAccountRecord& account,
                                     std::string_view entryDate, double amount, double poNumber);

// The payroll encumbrances of one data set's run, each made in place from one made once: they
// differ only in their account, amount and number.
class PayrollEncumbranceModel {
 public:
  explicit PayrollEncumbranceModel(std::string_view entryDate)
      : model_(PayrollEncumbrance(ExpenditureAccountRecord(), entryDate, 0, 0)) {}
  // `into` (a record of the encumbrance file) becomes PayrollEncumbrance(account, entryDate,
  // amount, poNumber).
  void makeInto(const ExpenditureAccountRecord& account, double amount, double poNumber,
                EncumbranceRecord& into) const;

 private:
  EncumbranceRecord model_;
};

// The budget line of an account of a data set: its four codes as stored, the suffix, what it
// spent in the twelve months and its budget's bytes as they stand.
// It is written over `into`, every byte of which it sets.
void MakeBudgetLine(const ExpenditureAccountRecord& account, std::string_view suffix,
                    PayrollBudgetRecord& into);

}  // namespace lumen::wgstart
