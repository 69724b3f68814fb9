#pragma once
// The year-to-date deduction lines of the new year: one zeroed line for every deduction of
// every pay account of every employee (deleted employees too), in the order the payroll
// programs outside read them.
//
// That order is by a seven-character key: the employee number in its last 3 characters, the
// pay-account slot in 2 and the deduction code in 2, each number written with its sign
// position and blanks in front. A longer number keeps only its last digits, so employees 234
// and 1234, or codes 40 and 140, share a key. Lines with equal keys stand in the reverse of the
// order in which they were made, which is the order an entry-by-entry exchange of neighbours
// leaves them in.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/payroll.h"

namespace lumen::wgholds {

// The channels of the run, one file on each.
inline constexpr int kEmployeeChannel = 1;
inline constexpr int kPayAccountChannel = 2;
inline constexpr int kDeductionChannel = 3;
inline constexpr int kWorkChannel = 4;

// What tells one line from another: the rest of a line is zero.
struct DeductionLine {
  std::int16_t employee;
  std::int16_t slot;
  std::int16_t code;
};

// The lines in the order they are made: employee by employee, slot by slot, deduction slot by
// deduction slot. Every link must lie inside its file (FindBrokenLink finds none). `visit`
// hears of every employee (slot 0), for the progress shown meanwhile; when it answers true,
// it hears of that employee's pay-account slots (deduction slot 0) and deduction slots looked
// at too, each numbered from 1.
using LineVisit = std::function<bool(int employee, int slot, int deductionSlot)>;
std::vector<DeductionLine> MakeLines(const std::vector<EmployeeRecord>& employees,
                                     const std::vector<PayAccountRecord>& payAccounts,
                                     const std::vector<EmployeeDeductionRecord>& deductions,
                                     const LineVisit& visit = {});
// The same lines as records.
std::vector<YtdDeductionRecord> MakeDeductionLines(
    const std::vector<EmployeeRecord>& employees, const std::vector<PayAccountRecord>& payAccounts,
    const std::vector<EmployeeDeductionRecord>& deductions);
YtdDeductionRecord LineRecord(const DeductionLine& line);
// Lines one after the other as the file stores them, at `into` (n * kLength bytes that hold
// zero bytes wherever no line has been put yet).
void PutLines(const DeductionLine* lines, std::size_t n, unsigned char* into);

// The key of a line.
inline constexpr std::size_t kKeyLength = 7;
std::string DeductionKey(std::int16_t employee, std::int16_t slot, std::int16_t code);
std::string DeductionKey(const YtdDeductionRecord& line);

// A key as one number that orders as its text does (characters compared as unsigned bytes):
// the seven characters, the first the most significant.
using PackedKey = std::uint64_t;
PackedKey PackedDeductionKey(std::int16_t employee, std::int16_t slot, std::int16_t code);
PackedKey PackedDeductionKey(const YtdDeductionRecord& line);
inline PackedKey PackedDeductionKey(const DeductionLine& line) {
  return PackedDeductionKey(line.employee, line.slot, line.code);
}
// A key text of seven characters (a shorter one filled with blanks) as its number.
PackedKey PackKey(std::string_view key);

// Where each line goes: entry r of the result is the index (from 0) of the line that stands at
// place r, sorted by key, equal keys in the reverse of their order among the lines.
std::vector<std::size_t> OrderOfKeys(const std::vector<PackedKey>& keys);
// The same for the keys' texts.
std::vector<std::size_t> SortedOrder(const std::vector<std::string>& keys);

}  // namespace lumen::wgholds
