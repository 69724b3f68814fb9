#pragma once
// The payroll's files, as the year start and the roll-over see them. The payroll programs
// outside the system create these files and do the year's payroll work in them; at the turn of
// the year our programs zero the quarterly totals, rebuild the payroll budget, keep or drop the
// employees with their pay accounts and deductions, gather the pay checks still outstanding
// and rebuild the year-to-date deduction lines.
//
// Most of every record belongs to the payroll programs outside and means nothing to us: those
// bytes have no accessor here and are carried exactly as they were read, so a record copied
// into the new year differs from the old one only in the fields the year start sets. All the
// payroll files lie in the year's folder and carry no data-set suffix.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/frame.h"
#include "console/program.h"
#include "console/recordfile.h"
#include "records/record.h"

namespace lumen {

// An employee owns up to ten pay accounts, a pay account up to fifteen deductions. The links
// are record numbers; 0 marks an empty slot, and a slot's position means something (the slot
// number of a pay account names its encumbrance flag and its deduction lines), so empty slots
// may stand between used ones and a copy keeps every link in its slot.
inline constexpr int kPayAccountSlots = 10;
inline constexpr int kDeductionSlots = 15;
inline constexpr std::int16_t kEmptySlot = 0;

// EmployeeStatus: "A" active, "D" deleted (the StatusActive and StatusDeleted of every file).
// Shown as "ACTIVE" for "A" and "DELETED" for anything else.
std::string EmployeeStatusText(std::string_view status);

// One employee ("EMPLOYEE.DAT"); the record number is the employee number.
struct EmployeeRecord {
  static constexpr std::size_t kLength = 179;
  static constexpr std::size_t kStatusOffset = 25;
  Record bytes;

  EmployeeRecord();
  explicit EmployeeRecord(Record read) : bytes(std::move(read)) {}

  std::string employeeName() const { return bytes.text(0, 25); }
  std::string employeeStatus() const { return bytes.text(25, 1); }
  std::string streetAddress() const { return bytes.text(28, 20); }
  std::string city() const { return bytes.text(48, 15); }
  std::string state() const { return bytes.text(63, 2); }
  std::string zipCode() const { return bytes.text(65, 9); }
  std::string socialSecurityNumber() const { return bytes.text(74, 11); }
  // "M" male, anything else female; "M" married, anything else single.
  std::string sex() const { return bytes.text(85, 1); }
  std::string maritalStatus() const { return bytes.text(86, 1); }
  std::int16_t ytdCount() const { return bytes.integer(88); }
  std::int16_t age() const { return bytes.integer(90); }
  std::string generalData() const { return bytes.text(92, 40); }
  // Slot s (1 to 10): the record number of the employee's pay account s, 0 when empty. A slot
  // outside 1 to 10 is run-time error 9.
  std::int16_t payAccountLink(int s) const;

  void setEmployeeName(std::string_view v) { bytes.setText(0, 25, v); }
  void setEmployeeStatus(std::string_view v) { bytes.setText(25, 1, v); }
  void setStreetAddress(std::string_view v) { bytes.setText(28, 20, v); }
  void setCity(std::string_view v) { bytes.setText(48, 15, v); }
  void setState(std::string_view v) { bytes.setText(63, 2, v); }
  void setZipCode(std::string_view v) { bytes.setText(65, 9, v); }
  void setSocialSecurityNumber(std::string_view v) { bytes.setText(74, 11, v); }
  void setSex(std::string_view v) { bytes.setText(85, 1, v); }
  void setMaritalStatus(std::string_view v) { bytes.setText(86, 1, v); }
  void setYtdCount(std::int16_t v) { bytes.setInteger(88, v); }
  void setAge(std::int16_t v) { bytes.setInteger(90, v); }
  void setGeneralData(std::string_view v) { bytes.setText(92, 40, v); }
  void setPayAccountLink(int s, std::int16_t v);
};

// One pay account of an employee ("EMPLOYEE.ACT"), reached only through payAccountLink.
struct PayAccountRecord {
  static constexpr std::size_t kLength = 152;
  Record bytes;

  PayAccountRecord() : bytes(kLength) {}
  explicit PayAccountRecord(Record read) : bytes(std::move(read)) {}

  // The expenditure account the pay is charged to: fund, program, function and object as
  // stored (no operating unit, no project).
  ExpenditureAccountCode chargeAccount() const;
  // Slot d (1 to 15): the record number of the deduction in "EMPLOYEE.DED", 0 when empty.
  std::int16_t deductionLink(int d) const;
  double ytdAmount() const { return bytes.real(48); }
  // Month i (1 to 12).
  double monthAmount(int i) const;

  void setChargeAccount(const ExpenditureAccountCode& c);
  void setDeductionLink(int d, std::int16_t v);
  void setYtdAmount(double v) { bytes.setReal(48, v); }
  void setMonthAmount(int i, double v);
};

// One deduction of a pay account ("EMPLOYEE.DED"), reached only through deductionLink.
struct EmployeeDeductionRecord {
  static constexpr std::size_t kLength = 40;
  Record bytes;

  EmployeeDeductionRecord() : bytes(kLength) {}
  explicit EmployeeDeductionRecord(Record read) : bytes(std::move(read)) {}

  static constexpr std::size_t kYtdAmountOffset = 10;
  std::int16_t deductionCode() const { return bytes.integer(0); }
  double ytdAmount() const { return bytes.real(kYtdAmountOffset); }

  void setDeductionCode(std::int16_t v) { bytes.setInteger(0, v); }
  void setYtdAmount(double v) { bytes.setReal(kYtdAmountOffset, v); }
};

// One payee of deduction checks ("DEDCONT.CAT"): a union, an insurer, a tax office.
struct DeductionCatalogRecord {
  static constexpr std::size_t kLength = 102;
  Record bytes;

  DeductionCatalogRecord();
  explicit DeductionCatalogRecord(Record read) : bytes(std::move(read)) {}

  std::string deductionName() const { return bytes.text(0, 20); }
  void setDeductionName(std::string_view v) { bytes.setText(0, 20, v); }
};

// One year-to-date deduction line ("DEDUCT.YTD"): an employee's deduction under one of the
// employee's pay-account slots, with two sets of twelve amounts the payroll fills in the year.
struct YtdDeductionRecord {
  static constexpr std::size_t kLength = 198;
  // The three numbers that tell one line from another, each 16 bits.
  static constexpr std::size_t kEmployeeNumberOffset = 192;
  static constexpr std::size_t kDeductionCodeOffset = 194;
  static constexpr std::size_t kPayAccountSlotOffset = 196;
  Record bytes;

  YtdDeductionRecord() : bytes(kLength) {}
  explicit YtdDeductionRecord(Record read) : bytes(std::move(read)) {}

  // Month i (1 to 12) of either set.
  double amountA(int i) const;
  double amountB(int i) const;
  std::int16_t employeeNumber() const { return bytes.integer(kEmployeeNumberOffset); }
  std::int16_t deductionCode() const { return bytes.integer(kDeductionCodeOffset); }
  std::int16_t payAccountSlot() const { return bytes.integer(kPayAccountSlotOffset); }

  void setAmountA(int i, double v);
  void setAmountB(int i, double v);
  void setEmployeeNumber(std::int16_t v) { bytes.setInteger(kEmployeeNumberOffset, v); }
  void setDeductionCode(std::int16_t v) { bytes.setInteger(kDeductionCodeOffset, v); }
  void setPayAccountSlot(std::int16_t v) { bytes.setInteger(kPayAccountSlotOffset, v); }
};

// encumberFlags: "Y" the pay of the slot is encumbered, "N" it is not.
inline constexpr char kEncumbered = 'Y';
inline constexpr char kNotEncumbered = 'N';
inline constexpr std::string_view kNothingEncumbered = "NNNNNNNNNN";

// Which pay accounts of an employee have their pay encumbered ("ENCUMB.PAY"); the record
// number is the employee number. The file may be shorter or longer than the employee file.
struct PayEncumbranceFlagsRecord {
  static constexpr std::size_t kLength = 10;
  Record bytes;

  // Nothing encumbered.
  PayEncumbranceFlagsRecord();
  explicit PayEncumbranceFlagsRecord(Record read) : bytes(std::move(read)) {}

  std::string encumberFlags() const { return bytes.text(0, 10); }
  void setEncumberFlags(std::string_view v) { bytes.setText(0, 10, v); }
  // Flag of slot s (1 to 10).
  char flag(int s) const;
  void setFlag(int s, char v);
};

// The 46 bytes a pay check carries from the month file into the outstanding file: the check's
// amounts, dates and numbers, which the payroll programs outside read, and its CheckStatus.
struct PayCheckDetailBlock {
  static constexpr std::size_t kLength = 46;
  static constexpr std::size_t kCheckStatusOffset = 32;
  std::string stored = std::string(kLength, '\0');  // the bytes as read

  std::string checkStatus() const { return stored.substr(kCheckStatusOffset, 1); }
};

// A pay check is outstanding while its status sorts below "3" ("1" unwritten, "2" written,
// and "0" or anything lower); "3" returned and everything above is not.
bool IsOutstandingPayCheck(std::string_view checkStatus);

// A pay check still outstanding from an earlier month or year ("OUTSTAND.PAY").
struct OutstandingPayCheckRecord {
  static constexpr std::size_t kLength = 71;
  static constexpr std::size_t kDetailOffset = 25;
  Record bytes;

  OutstandingPayCheckRecord();
  explicit OutstandingPayCheckRecord(Record read) : bytes(std::move(read)) {}

  std::string payeeName() const { return bytes.text(0, 25); }
  PayCheckDetailBlock detail() const;
  std::string checkStatus() const;

  void setPayeeName(std::string_view v) { bytes.setText(0, 25, v); }
  void setDetail(const PayCheckDetailBlock& d);
};

// PayCheckKind: "S" a pay check to an employee; anything else ("s" and blank too) a deduction
// check to a payee of the catalogue.
inline constexpr std::string_view kEmployeeCheck = "S";

// A pay check of one month ("JAN.PAY" to "DEC.PAY").
struct MonthPayCheckRecord {
  static constexpr std::size_t kLength = 49;
  static constexpr std::size_t kPayeeRecordOffset = 1;
  static constexpr std::size_t kDetailOffset = 3;
  Record bytes;

  MonthPayCheckRecord();
  explicit MonthPayCheckRecord(Record read) : bytes(std::move(read)) {}

  std::string checkKind() const { return bytes.text(0, 1); }
  bool isEmployeeCheck() const { return checkKind() == kEmployeeCheck; }
  // A record number in "EMPLOYEE.DAT" for an employee check, else in "DEDCONT.CAT".
  std::int16_t payeeRecord() const { return bytes.integer(kPayeeRecordOffset); }
  PayCheckDetailBlock detail() const;
  std::string checkStatus() const;

  void setCheckKind(std::string_view v) { bytes.setText(0, 1, v); }
  void setPayeeRecord(std::int16_t v) { bytes.setInteger(kPayeeRecordOffset, v); }
  void setDetail(const PayCheckDetailBlock& d);
};

// The quarterly deduction totals ("QTRTOT"); the year start zeroes records 1 to 18.
struct QuarterTotalsRecord {
  static constexpr std::size_t kLength = 32;
  static constexpr int kRecordsZeroed = 18;
  Record bytes;

  QuarterTotalsRecord() : bytes(kLength) {}
  explicit QuarterTotalsRecord(Record read) : bytes(std::move(read)) {}

  // Quarter q (1 to 4).
  double quarterAmount(int q) const;
  void setQuarterAmount(int q, double v);
};

// "QTRFICA": a payroll file whose records we never read; the year start deletes it.
inline constexpr std::size_t kQuarterFicaLength = 64;

// One payroll budget line ("BUDGET"): an expenditure account of one data set with what it had
// spent and its budget when the line was made.
struct PayrollBudgetRecord {
  static constexpr std::size_t kLength = 25;
  Record bytes;

  PayrollBudgetRecord();
  explicit PayrollBudgetRecord(Record read) : bytes(std::move(read)) {}

  ExpenditureAccountCode chargeAccount() const;
  std::string dataSetSuffix() const { return bytes.text(8, 1); }
  double spentAmount() const { return bytes.real(9); }
  double budgetAmount() const { return bytes.real(17); }
  // The budget's 8 bytes as they stand in the account file.
  std::string budgetAmountStored() const { return bytes.raw(17, 8); }

  void setChargeAccount(const ExpenditureAccountCode& c);
  void setDataSetSuffix(std::string_view v) { bytes.setText(8, 1, v); }
  void setSpentAmount(double v) { bytes.setReal(9, v); }
  void setBudgetAmount(double v) { bytes.setReal(17, v); }
  void setBudgetAmountStored(std::string_view stored) { bytes.setRaw(17, stored.substr(0, 8)); }
};

// checkWritingFlag: the payroll writes its own checks, so the month and outstanding pay-check
// files are in use.
inline constexpr std::string_view kCheckWritingInUse = "Y";

// The school's payroll settings ("SCHOOL.DAT", record 1).
struct SchoolRecord {
  static constexpr std::size_t kLength = 95;
  Record bytes;

  SchoolRecord();
  explicit SchoolRecord(Record read) : bytes(std::move(read)) {}

  std::string checkWritingFlag() const { return bytes.text(94, 1); }
  bool writesChecks() const { return checkWritingFlag() == kCheckWritingInUse; }
  void setCheckWritingFlag(std::string_view v) { bytes.setText(94, 1, v); }
};

// The new year's copies. Each changes only what the reset sets and carries every other byte:
// the employee comes back active with no year-to-date count, a year older, under its new
// pay-account links; a pay account and a deduction lose their year-to-date amounts (and the
// pay account its month amounts) and take their new links.
EmployeeRecord NewYearEmployee(const EmployeeRecord& old,
                               const std::array<std::int16_t, kPayAccountSlots>& links);
PayAccountRecord NewYearPayAccount(const PayAccountRecord& old,
                                   const std::array<std::int16_t, kDeductionSlots>& links);
EmployeeDeductionRecord NewYearDeduction(const EmployeeDeductionRecord& old);
// The same in place, on a deduction's record as its file holds it.
void NewYearDeduction(unsigned char* deduction);

// A link that points outside its file: below 0, or past the file's last record. The employee
// and the slot of its pay account, and the deduction slot when the pay account's deduction
// link is the one (0 when the employee's pay-account link is).
struct BrokenLink {
  int employee = 0;
  int payAccountSlot = 0;
  int deductionSlot = 0;
  bool operator==(const BrokenLink&) const = default;
};

// The first broken link of the employee files, employee by employee and slot by slot, or
// nothing when every link is 0 or a record of its file. Only the pay accounts an employee
// links are looked into.
std::optional<BrokenLink> FindBrokenLink(const std::vector<EmployeeRecord>& employees,
                                         const std::vector<PayAccountRecord>& payAccounts,
                                         std::size_t deductionCount);

// The notice that stops a program at a broken link; nothing has been written when it shows.
std::string BrokenLinkNotice(const BrokenLink& link);

// File names, in the year's folder.
inline constexpr const char* kEmployeeFile = "EMPLOYEE.DAT";
inline constexpr const char* kPayAccountFile = "EMPLOYEE.ACT";
inline constexpr const char* kDeductionFile = "EMPLOYEE.DED";
inline constexpr const char* kDeductionCatalogFile = "DEDCONT.CAT";
inline constexpr const char* kYtdDeductionFile = "DEDUCT.YTD";
inline constexpr const char* kPayEncumbranceFlagsFile = "ENCUMB.PAY";
inline constexpr const char* kOutstandingPayCheckFile = "OUTSTAND.PAY";
inline constexpr const char* kQuarterTotalsFile = "QTRTOT";
inline constexpr const char* kQuarterFicaFile = "QTRFICA";
inline constexpr const char* kPayrollBudgetFile = "BUDGET";
inline constexpr const char* kSchoolFile = "SCHOOL.DAT";
// The work file a whole-file rebuild writes before it takes the old file's name.
inline constexpr const char* kPayrollWorkFile = "TEMP.$$$";
// Calendar month m (1 to 12): "JAN.PAY" to "DEC.PAY"; any other month is run-time error 9.
std::string MonthPayCheckFileName(int m);
// The new copy of a rewritten file: its name with the last character replaced by "$"
// ("EMPLOYEE.DAT" gives "EMPLOYEE.DA$").
std::string NewCopyFileName(std::string_view name);

// The payroll files the new-year roll-over copies record for record, in its order, with their
// record lengths. The first 17 are always copied; the pay-check files after them only while
// the payroll writes its own checks. Files the payroll programs outside keep for themselves
// (the tax tables, the zero-deduction list, the W-2 file, the cash file) are copied by length
// only. The encumbrance flags follow the table on their own.
struct PayrollTransferRow {
  const char* name;
  std::size_t recordLength;
  bool byLengthOnly = false;  // a file whose records nothing of ours reads
};
inline constexpr std::size_t kAlwaysTransferred = 17;
inline constexpr std::array<PayrollTransferRow, 31> kPayrollTransferTable = {{
    {kPayrollBudgetFile, 25},          {kDeductionCatalogFile, 102},
    {kPayAccountFile, 152},            {kEmployeeFile, 179},
    {kDeductionFile, 40},              {"FEDTAX", 20, true},
    {"FEDTAX.W", 20, true},            {"FEDTAX.B", 20, true},
    {"FEDTAX.S", 20, true},            {kSchoolFile, 95},
    {"STATETAX", 24, true},            {"STATETAX.W", 24, true},
    {"STATETAX.B", 24, true},          {"STATETAX.S", 24, true},
    {"ZERO.DED", 18, true},            {"W2.DAT", 50, true},
    {kYtdDeductionFile, 198},          {kOutstandingPayCheckFile, 71},
    {"JAN.PAY", 49},                   {"FEB.PAY", 49},
    {"MAR.PAY", 49},                   {"APR.PAY", 49},
    {"MAY.PAY", 49},                   {"JUN.PAY", 49},
    {"JUL.PAY", 49},                   {"AUG.PAY", 49},
    {"SEP.PAY", 49},                   {"OCT.PAY", 49},
    {"NOV.PAY", 49},                   {"DEC.PAY", 49},
    {"CASH.PAY", 77, true},
}};

// The four employee files, which link into one another and so are replaced together, in the
// order their new copies take their names.
inline constexpr std::array<const char*, 4> kEmployeeFileSet = {
    kEmployeeFile, kPayAccountFile, kDeductionFile, kPayEncumbranceFlagsFile};

// Removes new copies of the employee files left by a run that stopped before it replaced
// anything: the copy of the employee file last, so that no moment of the removal looks like a
// replacement under way.
void RemoveEmployeeFileCopies(platform::FileSystem& files);

// Puts the four new copies, written and closed, in place of the employee files: every copy is
// flushed to the disk first, then the four take their names back to back, and the directory
// is flushed after them. Until the first rename the old set is whole; after the last the new
// one is.
void ReplaceEmployeeFiles(platform::FileSystem& files);

// A run stopped between the renames leaves the copy of the employee file gone and some of the
// other copies still there, each written and flushed before the first rename: their renames
// are finished here, so the set is the new one whole. Any other state is left alone. Every
// program of the year start calls this first. True when something was finished.
bool FinishEmployeeFileReplacement(platform::FileSystem& files);

// Deletes a payroll file, which is gone afterwards whether or not it existed. The blocks it
// held are given back once the program has handed over (platform::File::closeReplaced), not
// while the user waits: the year start deletes files of many megabytes.
void DeletePayrollFile(const std::string& name, platform::FileSystem& files);

// Opening a payroll file of the record type R on a channel: the channel is closed first if it
// is open, and a missing file is created empty.
template <class R>
RecordFile& OpenPayrollFile(Program& p, int channel, const std::string& name) {
  return p.open(channel, name, R::kLength);
}

// Every record of a payroll file, opened on the channel and read in one piece under the error
// trap; the file stays open on the channel.
template <class R>
std::vector<R> ReadPayrollFile(Program& p, int channel, const std::string& name) {
  RecordFile& file =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenPayrollFile<R>(p, channel, name); });
  return Trap(p, __LINE__, [&] { return ReadAllRecords<R>(file); });
}

}  // namespace lumen
