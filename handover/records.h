#pragma once
// The two records that carry the working month and a data set's settings from program to
// program: the settings record of each data set ("PASSINFO." + suffix, record 1) and the
// user's own record in "USERS.DAT". Their layouts live here and nowhere else; every program
// reads and writes their fields through these accessors.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/program.h"
#include "console/recordfile.h"

namespace lumen {

// The month-totals flag of a fiscal period.
inline constexpr char MonthTotalled = '0';  // Total Month Up has run since the last change
inline constexpr char MonthChanged = '1';   // an option that changes the month was chosen
// A change may touch either side of the month, so one half totalled alone does not make the
// month totalled: it leaves the mark of the side that is done until the other side follows.
// The month counts as totalled only with "0"; the totals report of a marked side may run.
inline constexpr char MonthExpendituresTotalled = 'E';
inline constexpr char MonthReceiptsTotalled = 'R';

// Record 1 of "PASSINFO." + dataSetSuffix. The full record is 121 bytes; most programs open
// the file with the 67-byte view, which reads and writes only the first 67 bytes and leaves
// the default ledger accounts behind them untouched. A field that lies past the end of the
// view reads as blanks (or 0) and is not written.
class PassInfoRecord {
 public:
  static constexpr std::size_t kLength = 121;     // JRHOME, LDHOME, JRADD
  static constexpr std::size_t kViewLength = 67;  // every other program

  PassInfoRecord() : record_(kLength) {}
  explicit PassInfoRecord(Record record) : record_(std::move(record)) {}

  const Record& record() const { return record_; }
  std::size_t size() const { return record_.size(); }

  // Today's date "MM-DD-YY", stamped by the journal menu at every start.
  std::string runDate() const { return record_.text(0, 8); }
  void setRunDate(std::string_view v) { record_.setText(0, 8, v); }
  // The calendar year in which the fiscal year starts, four characters.
  std::string fiscalYear() const { return record_.text(8, 4); }
  void setFiscalYear(std::string_view v) { record_.setText(8, 4, v); }
  std::string organizationName() const { return record_.text(12, 25); }
  void setOrganizationName(std::string_view v) { record_.setText(12, 25, v); }
  std::int16_t inputOption() const { return record_.integer(37); }
  void setInputOption(std::int16_t v) { record_.setInteger(37, v); }
  // The data set's working month: three letters (the stem of the month files) and the
  // fiscal period 1 to 12.
  std::string monthCode() const { return record_.text(39, 3); }
  void setMonthCode(std::string_view v) { record_.setText(39, 3, v); }
  std::int16_t fiscalMonth() const { return record_.integer(42); }
  void setFiscalMonth(std::int16_t v) { record_.setInteger(42, v); }
  std::string useOperatingUnit() const { return record_.text(44, 1); }
  void setUseOperatingUnit(std::string_view v) { record_.setText(44, 1, v); }
  std::string useProjectCode() const { return record_.text(45, 1); }
  void setUseProjectCode(std::string_view v) { record_.setText(45, 1, v); }
  std::int16_t programDigits() const { return record_.integer(46); }
  void setProgramDigits(std::int16_t v) { record_.setInteger(46, v); }
  std::int16_t functionDigits() const { return record_.integer(48); }
  void setFunctionDigits(std::int16_t v) { record_.setInteger(48, v); }
  std::int16_t objectDigits() const { return record_.integer(50); }
  void setObjectDigits(std::int16_t v) { record_.setInteger(50, v); }
  std::int16_t sourceDigits() const { return record_.integer(52); }
  void setSourceDigits(std::int16_t v) { record_.setInteger(52, v); }
  // One character per fiscal period, period p at character p.
  std::string monthTotalsFlags() const { return record_.text(54, 12); }
  void setMonthTotalsFlags(std::string_view v) { record_.setText(54, 12, v); }
  // The flag of one period; a period outside 1 to 12 has none (a blank) and is never written.
  char monthTotalsFlag(int period) const;
  void setMonthTotalsFlag(int period, char flag);
  // Only "0" means totalled: any other character counts as not totalled.
  bool monthTotalled(int period) const { return monthTotalsFlag(period) == MonthTotalled; }
  // One side of the month totalled since its last change: in a totalled month, or with the
  // mark of that side.
  bool expendituresTotalled(int period) const {
    return monthTotalled(period) || monthTotalsFlag(period) == MonthExpendituresTotalled;
  }
  bool receiptsTotalled(int period) const {
    return monthTotalled(period) || monthTotalsFlag(period) == MonthReceiptsTotalled;
  }
  // Byte 66 belongs to the payroll side outside the system.
  std::string reserved66() const { return record_.text(66, 1); }
  void setReserved66(std::string_view v) { record_.setText(66, 1, v); }
  // The ledger accounts that expenditures debit and credit, with their names.
  std::int16_t expenditureAccount() const { return record_.integer(67); }
  void setExpenditureAccount(std::int16_t v) { record_.setInteger(67, v); }
  std::int16_t warrantsPayableAccount() const { return record_.integer(69); }
  void setWarrantsPayableAccount(std::int16_t v) { record_.setInteger(69, v); }
  std::string expenditureAccountName() const { return record_.text(71, 25); }
  void setExpenditureAccountName(std::string_view v) { record_.setText(71, 25, v); }
  std::string warrantsPayableAccountName() const { return record_.text(96, 25); }
  void setWarrantsPayableAccountName(std::string_view v) { record_.setText(96, 25, v); }

 private:
  Record record_;
};

// The ledger accounts and names every data set starts with.
inline constexpr std::int16_t kDefaultExpenditureAccount = 802;
inline constexpr std::int16_t kDefaultWarrantsPayableAccount = 620;
inline constexpr const char* kDefaultExpenditureAccountName = "Expenditures";
inline constexpr const char* kDefaultWarrantsPayableAccountName = "Warrants Payable";

// "PASSINFO." + dataSetSuffix, in the current directory.
std::string PassInfoFileName(const HandOverBlock& block);
// Opens the data set's settings file on the channel with the given record length (the full
// record or the view) and reads record 1; the channel stays open.
PassInfoRecord ReadPassInfo(Program& p, int channel, std::size_t length);
// Writes record 1 back on the channel that ReadPassInfo opened.
void WritePassInfo(Program& p, int channel, const PassInfoRecord& record);

// Record userNumber of usersDir + "USERS.DAT", 114 bytes. The system uses only the user's
// working month; the other bytes belong to programs outside it and are written back as read.
class UserRecord {
 public:
  static constexpr std::size_t kLength = 114;

  UserRecord() : record_(kLength) {}
  explicit UserRecord(Record record) : record_(std::move(record)) {}

  const Record& record() const { return record_; }

  std::string monthCode() const { return record_.text(48, 3); }
  void setMonthCode(std::string_view v) { record_.setText(48, 3, v); }
  std::int16_t fiscalMonth() const { return record_.integer(51); }
  void setFiscalMonth(std::int16_t v) { record_.setInteger(51, v); }

 private:
  Record record_;
};

// usersDir + "USERS.DAT".
std::string UsersFileName(const HandOverBlock& block);
// Opens the users' file on the channel and reads the record of userNumber; the channel stays
// open.
UserRecord ReadUserRecord(Program& p, int channel);
// Writes the user's record back on the channel that ReadUserRecord opened.
void WriteUserRecord(Program& p, int channel, const UserRecord& record);

}  // namespace lumen
