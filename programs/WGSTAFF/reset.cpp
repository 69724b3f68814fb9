/*
 * Works on records already read into memory and appends its results to buffers the caller owns; it
 * opens and writes no file itself. PayCheckSources gives the reading order, and the two
 * AddOutstanding overloads filter each source into one growing buffer of outstanding-file records.
 * KeepEmployee is called once for each employee kept, and the growing sizes of the new vectors
 * supply the new record numbers, so the order of calls sets the new numbering.
 */
#include "programs/WGSTAFF/reset.h"

#include <cstring>
#include <string_view>

#include "console/accounts.h"
#include "platform/errors.h"

namespace lumen::wgstaff {

namespace {

// Record n (from 1) of a file read whole, or nothing when n lies outside it.
template <class R>
const R* RecordAt(const std::vector<R>& records, std::int16_t n) {
  // The sign is tested before the cast, since a negative number would turn into a huge unsigned
  // one. Record 1 stands at index 0.
  if (n < 1 || static_cast<std::size_t>(n) > records.size()) return nullptr;
  return &records[static_cast<std::size_t>(n - 1)];
}

}  // namespace

std::vector<PayCheckSource> PayCheckSources() {
  std::vector<PayCheckSource> sources = {
      {"OUTSTAND", kOutstandingPayCheckFile, OutstandingPayCheckRecord::kLength}};
  // The outstanding file must stay first: SaveOutstandingPayChecks reads index 0 in the
  // outstanding layout and deletes the files from index 1 on.
  for (int m = 1; m <= 12; ++m) {
    sources.push_back({std::string(kFullMonthNames[static_cast<std::size_t>(m - 1)]),
                       MonthPayCheckFileName(m), MonthPayCheckRecord::kLength});
  }
  return sources;
}

void PutPayeeName(const unsigned char* check, const std::vector<EmployeeRecord>& employees,
                  const std::vector<DeductionCatalogRecord>& payees, char* out) {
  // Blanks go in first, so a 20-character catalogue name or a payee without a record leaves no old
  // bytes behind.
  std::memset(out, ' ', 25);
  // The payee number is stored low byte first: bytes 44 and 1 give 44 + 256 = 300.
  const std::int16_t payee =
      static_cast<std::int16_t>(check[MonthPayCheckRecord::kPayeeRecordOffset] |
                                (check[MonthPayCheckRecord::kPayeeRecordOffset + 1] << 8));
  if (check[0] == static_cast<unsigned char>(kEmployeeCheck[0])) {
    if (const EmployeeRecord* e = RecordAt(employees, payee)) e->bytes.textView(0, 25).copyTo(out);
    return;
  }
  if (const DeductionCatalogRecord* c = RecordAt(payees, payee)) c->bytes.textView(0, 20).copyTo(out);
}

namespace {

constexpr std::size_t kOutLength = OutstandingPayCheckRecord::kLength;
constexpr std::size_t kDetailLength = PayCheckDetailBlock::kLength;

// Whether the check whose detail stands at `detail` is still outstanding.
bool Outstanding(const unsigned char* detail) {
  const unsigned char status = detail[PayCheckDetailBlock::kCheckStatusOffset];
  const char shown = status == 0 ? ' ' : static_cast<char>(status);  // as its text reads
  return IsOutstandingPayCheck(std::string_view(&shown, 1));
}

// Room for one more record of the new outstanding file at the end of `into`.
unsigned char* NewOutstanding(std::vector<unsigned char>& into) {
  // Growing the vector may move its bytes, so the pointer returned holds only until the next call.
  into.resize(into.size() + kOutLength);
  return into.data() + into.size() - kOutLength;
}

}  // namespace

void AddOutstanding(const unsigned char* records, std::size_t n, std::vector<unsigned char>& into) {
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char* c = records + i * kOutLength;
    const unsigned char* detail = c + OutstandingPayCheckRecord::kDetailOffset;
    if (!Outstanding(detail)) continue;
    unsigned char* kept = NewOutstanding(into);
    for (std::size_t k = 0; k < 25; ++k) kept[k] = c[k] == 0 ? ' ' : c[k];
    std::memcpy(kept + OutstandingPayCheckRecord::kDetailOffset, detail, kDetailLength);
  }
}

// Month records carry a payee number instead of a name, so this overload looks the name up; the
// detail block has the same length in both layouts and is copied whole.
void AddOutstanding(const unsigned char* records, std::size_t n,
                    const std::vector<EmployeeRecord>& employees,
                    const std::vector<DeductionCatalogRecord>& payees,
                    std::vector<unsigned char>& into) {
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char* c = records + i * MonthPayCheckRecord::kLength;
    const unsigned char* detail = c + MonthPayCheckRecord::kDetailOffset;
    if (!Outstanding(detail)) continue;
    unsigned char* kept = NewOutstanding(into);
    PutPayeeName(c, employees, payees, reinterpret_cast<char*>(kept));
    std::memcpy(kept + OutstandingPayCheckRecord::kDetailOffset, detail, kDetailLength);
  }
}

// Here e is an index from 0, so e = 0 copies the first employee. The old files are only read, and
// the new year's changes are made on the copies.
void KeepEmployee(const EmployeeFiles& old, std::size_t e, EmployeeFiles& into) {
  const EmployeeRecord& employee = old.employees.at(e);
  std::array<std::int16_t, kPayAccountSlots> accountLinks{};
  for (int s = 1; s <= kPayAccountSlots; ++s) {
    const std::int16_t link = employee.payAccountLink(s);
    // An empty slot is passed over without closing the gap, so an account in slot 3 stays in slot
    // 3.
    if (link == kEmptySlot) continue;
    const PayAccountRecord& account = old.payAccounts.at(static_cast<std::size_t>(link - 1));
    std::array<std::int16_t, kDeductionSlots> deductionLinks{};
    for (int d = 1; d <= kDeductionSlots; ++d) {
      const std::int16_t deduction = account.deductionLink(d);
      if (deduction == kEmptySlot) continue;
      constexpr std::size_t kLength = EmployeeDeductionRecord::kLength;
      const std::size_t from = static_cast<std::size_t>(deduction - 1) * kLength;
      // A negative link wraps to a huge offset and is stopped here too, before any bytes are
      // copied.
      if (from >= old.deductions.size()) platform::Raise(platform::err::SubscriptOutOfRange);
      into.deductions.insert(into.deductions.end(), old.deductions.begin() + from,
                             old.deductions.begin() + from + kLength);
      NewYearDeduction(into.deductions.data() + into.deductions.size() - kLength);
      // The count after the append is the new record's number: with 7 deductions already kept,
      // this one becomes record 8.
      deductionLinks[static_cast<std::size_t>(d - 1)] =
          static_cast<std::int16_t>(into.deductionCount());
    }
    into.payAccounts.push_back(NewYearPayAccount(account, deductionLinks));
    accountLinks[static_cast<std::size_t>(s - 1)] = static_cast<std::int16_t>(into.payAccounts.size());
  }
  into.employees.push_back(NewYearEmployee(employee, accountLinks));
  // One flags record is added for each employee kept, even when the old file has none, so both
  // files keep the same record numbers.
  into.flags.push_back(e < old.flags.size() ? old.flags[e] : PayEncumbranceFlagsRecord());
}

}  // namespace lumen::wgstaff
