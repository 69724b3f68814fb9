#pragma once
// What the new-year reset computes, apart from its screens: the pay checks still outstanding
// gathered from the outstanding file and the twelve month files, and the new employee files
// holding only the kept employees, renumbered from 1.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/payroll.h"

namespace lumen::wgstaff {

// The channels of the run, one file on each.
inline constexpr int kEmployeeChannel = 1;
inline constexpr int kPayAccountChannel = 2;
inline constexpr int kDeductionChannel = 3;
inline constexpr int kFlagsChannel = 4;
inline constexpr int kCatalogChannel = 5;
inline constexpr int kSchoolChannel = 6;
inline constexpr int kSourceChannel = 7;
inline constexpr int kWorkChannel = 8;
inline constexpr int kNewEmployeeChannel = 9;
inline constexpr int kNewPayAccountChannel = 10;
inline constexpr int kNewDeductionChannel = 11;
inline constexpr int kNewFlagsChannel = 12;

// The pay-check sources in the order they are read, each with the name shown while it is read:
// the outstanding file, then "JAN.PAY" to "DEC.PAY".
struct PayCheckSource {
  std::string shownName;  // "OUTSTAND", "JANUARY", ... "DECEMBER"
  std::string fileName;
  std::size_t recordLength;
};
std::vector<PayCheckSource> PayCheckSources();

// The payee's name of a month's pay check, its 25 characters at out: the employee's name for an
// employee check, the catalogue's 20-character name followed by five blanks for any other. A
// payee record outside its file gives a blank name. `check` holds the check's record.
void PutPayeeName(const unsigned char* check, const std::vector<EmployeeRecord>& employees,
                  const std::vector<DeductionCatalogRecord>& payees, char* out);

// Adds to `into` the checks still outstanding of one source, `n` records one after the other
// at `records`, in record order: each as a record of the outstanding file, one after the
// other, with its payee's name and its detail unchanged (the name of an outstanding check as
// it reads, a zero byte as a blank).
void AddOutstanding(const unsigned char* records, std::size_t n, std::vector<unsigned char>& into);
void AddOutstanding(const unsigned char* records, std::size_t n,
                    const std::vector<EmployeeRecord>& employees,
                    const std::vector<DeductionCatalogRecord>& payees,
                    std::vector<unsigned char>& into);

// The employee files as they are read, and the new ones as they grow.
struct EmployeeFiles {
  std::vector<EmployeeRecord> employees;
  std::vector<PayAccountRecord> payAccounts;
  // The deductions as the file holds them, one record after the other: there are many of
  // them and each is copied with one field changed.
  std::vector<unsigned char> deductions;
  std::size_t deductionCount() const { return deductions.size() / EmployeeDeductionRecord::kLength; }
  std::vector<PayEncumbranceFlagsRecord> flags;
};

// Copies employee e (from 1) of `old` into the new files: its linked deductions and pay
// accounts appended slot by slot (deductions before the pay account that links them), then the
// employee under its new number, then its flags record (nothing encumbered when the old flags
// file ends before it). Every slot keeps its position; only the record numbers change. The
// links must lie inside their files (FindBrokenLink finds none).
void KeepEmployee(const EmployeeFiles& old, std::size_t e, EmployeeFiles& into);

}  // namespace lumen::wgstaff
