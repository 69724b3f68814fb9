/*
 * Reads and writes the payroll's fixed-layout records by byte offset, makes the new-year copies of
 * employees, pay accounts and deductions, checks the links between them, and replaces or removes
 * files on the disk. Numbered fields such as link slots and month amounts find their bytes through
 * one range-checked calculation. The new-year functions work on copies in memory and take the new
 * link numbers from their caller. For the employee files, which "$" copies exist is the record of
 * how far a replacement has come, so removal, replacement and finishing rely on one shared file
 * order.
 */
#include "records/payroll.h"

#include <memory>
#include <vector>

#include "console/accounts.h"
#include "console/numbers.h"
#include "console/recordfile.h"
#include "platform/errors.h"

namespace lumen {

namespace {

// The place of entry i (1 to count) of a table of fields of one width.
std::size_t Entry(std::size_t first, std::size_t width, int i, int count) {
  // The check comes before the subtraction, so 0 or a negative number never turns into a huge
  // unsigned offset. For month 12 of a pay account, Entry(56, 8, 12, 12) gives 56 + 88 = 144, the
  // last 8 of its 152 bytes.
  if (i < 1 || i > count) platform::Raise(platform::err::SubscriptOutOfRange);
  return first + width * static_cast<std::size_t>(i - 1);
}

// The code is four 16-bit integers in a row, 8 bytes in the order fund, program, function, object.
// SetCodeAt must keep the same order; pay accounts hold the code at byte 4 and budget lines at
// byte 0.
ExpenditureAccountCode CodeAt(const Record& r, std::size_t offset) {
  return {r.integer(offset), r.integer(offset + 2), r.integer(offset + 4), r.integer(offset + 6)};
}

void SetCodeAt(Record& r, std::size_t offset, const ExpenditureAccountCode& c) {
  r.setInteger(offset, c.fund);
  r.setInteger(offset + 2, c.program);
  r.setInteger(offset + 4, c.function);
  r.setInteger(offset + 6, c.object);
}

PayCheckDetailBlock DetailAt(const Record& r, std::size_t offset) {
  return {r.raw(offset, PayCheckDetailBlock::kLength)};
}

}  // namespace

std::string EmployeeStatusText(std::string_view status) {
  return status == StatusActive ? "ACTIVE" : "DELETED";
}

// A fresh record holds blanks in its texts; its numbers are zero bytes, which read as 0.

EmployeeRecord::EmployeeRecord() : bytes(kLength) {
  setEmployeeName("");
  setEmployeeStatus("");
  setStreetAddress("");
  setCity("");
  setState("");
  setZipCode("");
  setSocialSecurityNumber("");
  setSex("");
  setMaritalStatus("");
  setGeneralData("");
}

// The ten links fill the record's last 20 bytes: slot 10 lies at 159 + 18 = 177 and ends at 179,
// the record length.
std::int16_t EmployeeRecord::payAccountLink(int s) const {
  return bytes.integer(Entry(159, 2, s, kPayAccountSlots));
}

void EmployeeRecord::setPayAccountLink(int s, std::int16_t v) {
  bytes.setInteger(Entry(159, 2, s, kPayAccountSlots), v);
}

ExpenditureAccountCode PayAccountRecord::chargeAccount() const { return CodeAt(bytes, 4); }

void PayAccountRecord::setChargeAccount(const ExpenditureAccountCode& c) { SetCodeAt(bytes, 4, c); }

// Slot 15 lies at 18 + 28 = 46, so the links end just where the year-to-date amount begins, at
// byte 48.
std::int16_t PayAccountRecord::deductionLink(int d) const {
  return bytes.integer(Entry(18, 2, d, kDeductionSlots));
}

void PayAccountRecord::setDeductionLink(int d, std::int16_t v) {
  bytes.setInteger(Entry(18, 2, d, kDeductionSlots), v);
}

double PayAccountRecord::monthAmount(int i) const { return bytes.real(Entry(56, 8, i, 12)); }

void PayAccountRecord::setMonthAmount(int i, double v) { bytes.setReal(Entry(56, 8, i, 12), v); }

DeductionCatalogRecord::DeductionCatalogRecord() : bytes(kLength) { setDeductionName(""); }

// The two sets stand one after the other, not month by month: set A fills bytes 0 to 95 and set B
// bytes 96 to 191, just before the employee number at 192.
double YtdDeductionRecord::amountA(int i) const { return bytes.real(Entry(0, 8, i, 12)); }
double YtdDeductionRecord::amountB(int i) const { return bytes.real(Entry(96, 8, i, 12)); }
void YtdDeductionRecord::setAmountA(int i, double v) { bytes.setReal(Entry(0, 8, i, 12), v); }
void YtdDeductionRecord::setAmountB(int i, double v) { bytes.setReal(Entry(96, 8, i, 12), v); }

PayEncumbranceFlagsRecord::PayEncumbranceFlagsRecord() : bytes(kLength) {
  setEncumberFlags(kNothingEncumbered);
}

char PayEncumbranceFlagsRecord::flag(int s) const {
  return encumberFlags()[Entry(0, 1, s, kPayAccountSlots)];
}

// Writes the one byte of slot s and leaves the flags of the other nine slots as they are.
void PayEncumbranceFlagsRecord::setFlag(int s, char v) {
  bytes.setText(Entry(0, 1, s, kPayAccountSlots), 1, std::string(1, v));
}

bool IsOutstandingPayCheck(std::string_view checkStatus) {
  // The machine's character order: a byte compared as unsigned, blank below the digits.
  unsigned char c = checkStatus.empty() ? ' ' : static_cast<unsigned char>(checkStatus[0]);
  // Only the first character counts. An empty status is taken as a blank (32), which is below "3"
  // (51), so the check is outstanding; a byte such as 233 is above it and is not, though as a
  // signed char it would be negative and pass.
  return c < static_cast<unsigned char>('3');
}

OutstandingPayCheckRecord::OutstandingPayCheckRecord() : bytes(kLength) { setPayeeName(""); }

PayCheckDetailBlock OutstandingPayCheckRecord::detail() const {
  return DetailAt(bytes, kDetailOffset);
}

// Reads the status straight from the record, at 25 + 32 = 57, without copying the whole detail
// block out.
std::string OutstandingPayCheckRecord::checkStatus() const {
  return bytes.text(kDetailOffset + PayCheckDetailBlock::kCheckStatusOffset, 1);
}

void OutstandingPayCheckRecord::setDetail(const PayCheckDetailBlock& d) {
  // The block's text is a plain string that may have any length; cutting it to 46 bytes keeps a
  // longer one from running past the record's end at 25 + 46 = 71.
  bytes.setRaw(kDetailOffset, d.stored.substr(0, PayCheckDetailBlock::kLength));
}

MonthPayCheckRecord::MonthPayCheckRecord() : bytes(kLength) { setCheckKind(""); }

PayCheckDetailBlock MonthPayCheckRecord::detail() const { return DetailAt(bytes, kDetailOffset); }

std::string MonthPayCheckRecord::checkStatus() const {
  return bytes.text(kDetailOffset + PayCheckDetailBlock::kCheckStatusOffset, 1);
}

void MonthPayCheckRecord::setDetail(const PayCheckDetailBlock& d) {
  bytes.setRaw(kDetailOffset, d.stored.substr(0, PayCheckDetailBlock::kLength));
}

double QuarterTotalsRecord::quarterAmount(int q) const { return bytes.real(Entry(0, 8, q, 4)); }

void QuarterTotalsRecord::setQuarterAmount(int q, double v) { bytes.setReal(Entry(0, 8, q, 4), v); }

PayrollBudgetRecord::PayrollBudgetRecord() : bytes(kLength) { setDataSetSuffix(""); }

ExpenditureAccountCode PayrollBudgetRecord::chargeAccount() const { return CodeAt(bytes, 0); }

void PayrollBudgetRecord::setChargeAccount(const ExpenditureAccountCode& c) {
  SetCodeAt(bytes, 0, c);
}

SchoolRecord::SchoolRecord() : bytes(kLength) { setCheckWritingFlag(""); }

EmployeeRecord NewYearEmployee(const EmployeeRecord& old,
                               const std::array<std::int16_t, kPayAccountSlots>& links) {
  // The whole record is copied first, so bytes without an accessor come along; the lines after it
  // overwrite single fields. The old status is not looked at: a deleted employee passed in comes
  // back active, so the choice of whom to keep belongs to the caller.
  EmployeeRecord e = old;
  e.setEmployeeStatus(StatusActive);
  e.setYtdCount(0);
  // A damaged age at the top of its range turns over rather than stopping the reset.
  e.setAge(static_cast<std::int16_t>(static_cast<std::uint16_t>(old.age()) + 1u));
  for (int s = 1; s <= kPayAccountSlots; ++s) e.setPayAccountLink(s, links[s - 1]);
  return e;
}

PayAccountRecord NewYearPayAccount(const PayAccountRecord& old,
                                   const std::array<std::int16_t, kDeductionSlots>& links) {
  PayAccountRecord a = old;
  // Slots count from 1 and the array from 0. Each slot is written, including those given 0, so no
  // link of the old year survives in the copy.
  for (int d = 1; d <= kDeductionSlots; ++d) a.setDeductionLink(d, links[d - 1]);
  a.setYtdAmount(0);
  for (int i = 1; i <= 12; ++i) a.setMonthAmount(i, 0);
  return a;
}

EmployeeDeductionRecord NewYearDeduction(const EmployeeDeductionRecord& old) {
  EmployeeDeductionRecord d = old;
  d.setYtdAmount(0);
  return d;
}

// The pointer must stand at the first byte of a deduction record, since the amount's offset of 10
// is added to it.
void NewYearDeduction(unsigned char* deduction) {
  EncodeReal(0, deduction + EmployeeDeductionRecord::kYtdAmountOffset);
}

std::optional<BrokenLink> FindBrokenLink(const std::vector<EmployeeRecord>& employees,
                                         const std::vector<PayAccountRecord>& payAccounts,
                                         std::size_t deductionCount) {
  // Record numbers start at 1, so the count itself is the last good link: with 5 records, 5 passes
  // and 6 does not. 0 passes too, which lets empty deduction slots through without a test of their
  // own.
  auto outside = [](std::int16_t link, std::size_t count) {
    return link < 0 || static_cast<std::size_t>(link) > count;
  };
  for (std::size_t e = 0; e < employees.size(); ++e) {
    const int employee = static_cast<int>(e + 1);
    for (int s = 1; s <= kPayAccountSlots; ++s) {
      const std::int16_t link = employees[e].payAccountLink(s);
      // An empty slot has to be skipped here: 0 would pass the range test below, and link - 1
      // would then index far outside the pay accounts.
      if (link == kEmptySlot) continue;
      if (outside(link, payAccounts.size())) return BrokenLink{employee, s, 0};
      const PayAccountRecord& a = payAccounts[static_cast<std::size_t>(link - 1)];
      for (int d = 1; d <= kDeductionSlots; ++d) {
        if (outside(a.deductionLink(d), deductionCount)) return BrokenLink{employee, s, d};
      }
    }
  }
  return std::nullopt;
}

std::string BrokenLinkNotice(const BrokenLink& link) {
  std::string text = " EMPLOYEE #" + NumberText(link.employee) + ", PAY ACCOUNT" +
                     NumberText(link.payAccountSlot);
  if (link.deductionSlot == 0) return text + ", LINKS NO RECORD OF " + kPayAccountFile + " ";
  return text + ", DEDUCTION" + NumberText(link.deductionSlot) + ", LINKS NO RECORD OF " +
         kDeductionFile + " ";
}

void RemoveEmployeeFileCopies(platform::FileSystem& files) {
  // The index is unsigned, so it is tested before it is lowered: it runs 3, 2, 1, 0 and stops
  // without wrapping. This is the reverse of the renaming order. Were the employee copy removed
  // first and the run stopped there, FinishEmployeeFileReplacement would rename the leftover
  // copies into place.
  for (std::size_t i = kEmployeeFileSet.size(); i-- > 0;) {
    DeleteIfPresent(NewCopyFileName(kEmployeeFileSet[i]), files);
  }
}

void ReplaceEmployeeFiles(platform::FileSystem& files) {
  // The four copies go to the disk together: each one's writing is started first, then each
  // is waited for.
  std::vector<std::unique_ptr<platform::File>> copies;
  for (const char* name : kEmployeeFileSet) {
    copies.push_back(files.open(NewCopyFileName(name), platform::OpenMode::ReadOnly));
    copies.back()->startSync();
  }
  // Every copy must be flushed and closed before the first rename, because finishing a stopped
  // replacement takes any remaining copy as complete without looking inside it.
  for (auto& copy : copies) {
    copy->sync();
    copy->close();
  }
  // The employee file comes first in the set, so the absence of its copy shows that the renames
  // have begun.
  for (const char* name : kEmployeeFileSet) files.rename(NewCopyFileName(name), name);
  // The renames are done either way; a directory that cannot be flushed is no reason to try
  // them again.
  try {
    files.syncDirectory(platform::DirectoryOf(kEmployeeFile));
  } catch (const platform::RuntimeError&) {
  }
}

void DeletePayrollFile(const std::string& name, platform::FileSystem& files) {
  if (!files.exists(name)) return;
  // Held open while its name goes, the file is freed at the last close, which the keeper of
  // replaced files makes.
  const std::unique_ptr<platform::File> held = files.open(name, platform::OpenMode::ReadOnly);
  DeleteIfPresent(name, files);
  held->closeReplaced();
}

bool FinishEmployeeFileReplacement(platform::FileSystem& files) {
  // While this copy exists the first rename has not happened and the old set is still in use, so
  // the other copies must not be moved.
  if (files.exists(NewCopyFileName(kEmployeeFile))) return false;
  bool finished = false;
  for (std::size_t i = 1; i < kEmployeeFileSet.size(); ++i) {
    const std::string copy = NewCopyFileName(kEmployeeFileSet[i]);
    // A missing copy has already taken its name. After a stop following two renames, only
    // "EMPLOYEE.DE$" and "ENCUMB.PA$" are left to move; a stop in this loop can be finished the
    // same way by the next call.
    if (!files.exists(copy)) continue;
    files.rename(copy, kEmployeeFileSet[i]);
    finished = true;
  }
  if (finished) {
    try {
      files.syncDirectory(platform::DirectoryOf(kEmployeeFile));
    } catch (const platform::RuntimeError&) {
    }
  }
  return finished;
}

std::string MonthPayCheckFileName(int m) {
  if (m < 1 || m > 12) platform::Raise(platform::err::SubscriptOutOfRange);
  return std::string(kShortMonthNames[static_cast<std::size_t>(m - 1)]) + ".PAY";
}

// An empty name comes back empty, as it has no last character to replace. The four employee files
// differ before their last character, so their copies get four different names.
std::string NewCopyFileName(std::string_view name) {
  std::string copy(name);
  if (!copy.empty()) copy.back() = '$';
  return copy;
}

}  // namespace lumen
