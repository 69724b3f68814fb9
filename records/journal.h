#pragma once
// The Budget Journal's transaction files: the encumbrances (purchase orders), the month's
// expenditures and receipts, the year's voided expenditures, refunds and reimbursements, and
// the mailing addresses of the checks still to be written. Each record type below is the one
// place its layout is written down; programs reach the fields only through these accessors.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/program.h"
#include "console/recordfile.h"
#include "records/record.h"

namespace lumen {

// Document numbers with a meaning of their own.
inline constexpr double ClosedPoNumber = -1;        // an encumbrance paid in full or removed
inline constexpr double UnwrittenCheckNumber = 0;   // an expenditure whose check is not printed yet
inline constexpr double PayrollCheckNumber = -1;    // a payroll expenditure, written outside

// CheckStatus of expenditures and refund checks.
inline constexpr std::string_view CheckEntered = "1";
inline constexpr std::string_view CheckWritten = "2";
inline constexpr std::string_view CheckReturned = "3";

// VoidYearCode: the voided check belongs to the current fiscal year or to a previous one.
inline constexpr std::string_view VoidCurrentYear = "C";
inline constexpr std::string_view VoidPreviousYear = "P";

// One purchase order or payroll encumbrance ("ENCUMB." + suffix, deleted slots reused).
struct EncumbranceRecord {
  static constexpr std::size_t kLength = 78;
  static constexpr std::size_t kStatusOffset = 72;
  Record bytes;

  EncumbranceRecord();
  explicit EncumbranceRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  std::int16_t program() const { return bytes.integer(2); }
  std::int16_t function() const { return bytes.integer(4); }
  std::int16_t object() const { return bytes.integer(6); }
  std::string orderDate() const { return bytes.text(8, 8); }
  FieldView orderDateView() const { return bytes.textView(8, 8); }
  std::string payee() const { return bytes.text(16, 20); }
  FieldView payeeView() const { return bytes.textView(16, 20); }
  std::string purpose() const { return bytes.text(36, 20); }
  FieldView purposeView() const { return bytes.textView(36, 20); }
  // Still encumbered: the ordered amount less every partial payment; may reach 0 or below.
  double amount() const { return bytes.real(56); }
  double poNumber() const { return bytes.real(64); }
  std::string status() const { return bytes.text(kStatusOffset, 1); }
  std::string operatingUnit() const { return bytes.text(73, 2); }
  FieldView operatingUnitView() const { return bytes.textView(73, 2); }
  std::string project() const { return bytes.text(75, 3); }
  FieldView projectView() const { return bytes.textView(75, 3); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setProgram(std::int16_t v) { bytes.setInteger(2, v); }
  void setFunction(std::int16_t v) { bytes.setInteger(4, v); }
  void setObject(std::int16_t v) { bytes.setInteger(6, v); }
  void setOrderDate(std::string_view v) { bytes.setText(8, 8, v); }
  void setPayee(std::string_view v) { bytes.setText(16, 20, v); }
  void setPurpose(std::string_view v) { bytes.setText(36, 20, v); }
  void setAmount(double v) { bytes.setReal(56, v); }
  void setPoNumber(double v) { bytes.setReal(64, v); }
  void setStatus(std::string_view v) { bytes.setText(kStatusOffset, 1, v); }
  void setOperatingUnit(std::string_view v) { bytes.setText(73, 2, v); }
  void setProject(std::string_view v) { bytes.setText(75, 3, v); }

  ExpenditureAccountCode accountCode() const { return {fund(), program(), function(), object()}; }
  void setAccountCode(const ExpenditureAccountCode& c);
};

// One expenditure of the month: one item of a check; the items of a check share its number.
struct ExpenditureRecord {
  static constexpr std::size_t kLength = 102;
  Record bytes;

  ExpenditureRecord();
  explicit ExpenditureRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  std::int16_t program() const { return bytes.integer(2); }
  std::int16_t function() const { return bytes.integer(4); }
  std::int16_t object() const { return bytes.integer(6); }
  std::string payee() const { return bytes.text(8, 20); }
  FieldView payeeView() const { return bytes.textView(8, 20); }
  std::string purpose() const { return bytes.text(28, 20); }
  FieldView purposeView() const { return bytes.textView(28, 20); }
  std::string expenditureDate() const { return bytes.text(48, 8); }
  FieldView expenditureDateView() const { return bytes.textView(48, 8); }
  double amount() const { return bytes.real(56); }
  double checkNumber() const { return bytes.real(64); }
  double poNumber() const { return bytes.real(72); }
  std::string checkStatus() const { return bytes.text(80, 1); }
  // For passes over a whole month: the status compared in place.
  bool checkStatusIs(std::string_view status) const { return bytes.textEquals(80, 1, status); }
  std::int16_t addressRecord() const { return bytes.integer(81); }
  std::string vendorInvoice() const { return bytes.text(83, 10); }
  FieldView vendorInvoiceView() const { return bytes.textView(83, 10); }
  std::string operatingUnit() const { return bytes.text(93, 2); }
  FieldView operatingUnitView() const { return bytes.textView(93, 2); }
  std::string project() const { return bytes.text(95, 3); }
  FieldView projectView() const { return bytes.textView(95, 3); }
  std::int16_t glDebitAccount() const { return bytes.integer(98); }
  std::int16_t glCreditAccount() const { return bytes.integer(100); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setProgram(std::int16_t v) { bytes.setInteger(2, v); }
  void setFunction(std::int16_t v) { bytes.setInteger(4, v); }
  void setObject(std::int16_t v) { bytes.setInteger(6, v); }
  void setPayee(std::string_view v) { bytes.setText(8, 20, v); }
  void setPurpose(std::string_view v) { bytes.setText(28, 20, v); }
  void setExpenditureDate(std::string_view v) { bytes.setText(48, 8, v); }
  void setAmount(double v) { bytes.setReal(56, v); }
  void setCheckNumber(double v) { bytes.setReal(64, v); }
  void setPoNumber(double v) { bytes.setReal(72, v); }
  void setCheckStatus(std::string_view v) { bytes.setText(80, 1, v); }
  void setAddressRecord(std::int16_t v) { bytes.setInteger(81, v); }
  void setVendorInvoice(std::string_view v) { bytes.setText(83, 10, v); }
  void setOperatingUnit(std::string_view v) { bytes.setText(93, 2, v); }
  void setProject(std::string_view v) { bytes.setText(95, 3, v); }
  void setGlDebitAccount(std::int16_t v) { bytes.setInteger(98, v); }
  void setGlCreditAccount(std::int16_t v) { bytes.setInteger(100, v); }

  ExpenditureAccountCode accountCode() const { return {fund(), program(), function(), object()}; }
  void setAccountCode(const ExpenditureAccountCode& c);
};

// One receipt of the month.
struct RevenueRecord {
  static constexpr std::size_t kLength = 55;
  Record bytes;

  RevenueRecord();
  explicit RevenueRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  // Stored as typed and normalised to four digits, even when the budget keeps three.
  std::int16_t source() const { return bytes.integer(2); }
  std::string receiptDate() const { return bytes.text(4, 8); }
  FieldView receiptDateView() const { return bytes.textView(4, 8); }
  double amount() const { return bytes.real(12); }
  double receiptNumber() const { return bytes.real(20); }
  std::string description() const { return bytes.text(28, 20); }
  FieldView descriptionView() const { return bytes.textView(28, 20); }
  std::string project() const { return bytes.text(48, 3); }
  FieldView projectView() const { return bytes.textView(48, 3); }
  std::int16_t glDebitAccount() const { return bytes.integer(51); }
  std::int16_t glCreditAccount() const { return bytes.integer(53); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setSource(std::int16_t v) { bytes.setInteger(2, v); }
  void setReceiptDate(std::string_view v) { bytes.setText(4, 8, v); }
  void setAmount(double v) { bytes.setReal(12, v); }
  void setReceiptNumber(double v) { bytes.setReal(20, v); }
  void setDescription(std::string_view v) { bytes.setText(28, 20, v); }
  void setProject(std::string_view v) { bytes.setText(48, 3, v); }
  void setGlDebitAccount(std::int16_t v) { bytes.setInteger(51, v); }
  void setGlCreditAccount(std::int16_t v) { bytes.setInteger(53, v); }

  RevenueAccountCode accountCode() const { return {fund(), source()}; }
  void setAccountCode(const RevenueAccountCode& c);
};

// One voided check of an earlier month or year; not linked to the expenditure it voids. Its
// ledger pair is the voided expenditure's pair reversed, so that posting it books the opposite.
struct VoidedExpenditureRecord {
  static constexpr std::size_t kLength = 78;
  Record bytes;

  VoidedExpenditureRecord();
  explicit VoidedExpenditureRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  std::int16_t program() const { return bytes.integer(2); }
  std::int16_t function() const { return bytes.integer(4); }
  std::int16_t object() const { return bytes.integer(6); }
  double amount() const { return bytes.real(8); }
  double checkNumber() const { return bytes.real(16); }
  std::string voidDate() const { return bytes.text(24, 8); }
  FieldView voidDateView() const { return bytes.textView(24, 8); }
  std::string issueDate() const { return bytes.text(32, 8); }
  FieldView issueDateView() const { return bytes.textView(32, 8); }
  std::string payee() const { return bytes.text(40, 20); }
  FieldView payeeView() const { return bytes.textView(40, 20); }
  double poNumber() const { return bytes.real(60); }
  std::string yearCode() const { return bytes.text(68, 1); }
  std::string operatingUnit() const { return bytes.text(69, 2); }
  FieldView operatingUnitView() const { return bytes.textView(69, 2); }
  std::string project() const { return bytes.text(71, 3); }
  FieldView projectView() const { return bytes.textView(71, 3); }
  std::int16_t glDebitAccount() const { return bytes.integer(74); }
  std::int16_t glCreditAccount() const { return bytes.integer(76); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setProgram(std::int16_t v) { bytes.setInteger(2, v); }
  void setFunction(std::int16_t v) { bytes.setInteger(4, v); }
  void setObject(std::int16_t v) { bytes.setInteger(6, v); }
  void setAmount(double v) { bytes.setReal(8, v); }
  void setCheckNumber(double v) { bytes.setReal(16, v); }
  void setVoidDate(std::string_view v) { bytes.setText(24, 8, v); }
  void setIssueDate(std::string_view v) { bytes.setText(32, 8, v); }
  void setPayee(std::string_view v) { bytes.setText(40, 20, v); }
  void setPoNumber(double v) { bytes.setReal(60, v); }
  void setYearCode(std::string_view v) { bytes.setText(68, 1, v); }
  void setOperatingUnit(std::string_view v) { bytes.setText(69, 2, v); }
  void setProject(std::string_view v) { bytes.setText(71, 3, v); }
  void setGlDebitAccount(std::int16_t v) { bytes.setInteger(74, v); }
  void setGlCreditAccount(std::int16_t v) { bytes.setInteger(76, v); }

  // The voided expenditure's own pair as entered (debited, credited), stored reversed.
  void setReversedLedgerPair(std::int16_t expenditureDebit, std::int16_t expenditureCredit) {
    setGlDebitAccount(expenditureCredit);
    setGlCreditAccount(expenditureDebit);
  }

  ExpenditureAccountCode accountCode() const { return {fund(), program(), function(), object()}; }
  void setAccountCode(const ExpenditureAccountCode& c);
};

// Revenue paid back by a refund check.
struct RefundRecord {
  static constexpr std::size_t kLength = 76;
  Record bytes;

  RefundRecord();
  explicit RefundRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  std::int16_t source() const { return bytes.integer(2); }
  std::string project() const { return bytes.text(4, 3); }
  FieldView projectView() const { return bytes.textView(4, 3); }
  std::string payee() const { return bytes.text(7, 20); }
  FieldView payeeView() const { return bytes.textView(7, 20); }
  std::string purpose() const { return bytes.text(27, 20); }
  FieldView purposeView() const { return bytes.textView(27, 20); }
  double amount() const { return bytes.real(47); }
  std::string refundDate() const { return bytes.text(55, 8); }
  FieldView refundDateView() const { return bytes.textView(55, 8); }
  double checkNumber() const { return bytes.real(63); }
  std::int16_t glDebitAccount() const { return bytes.integer(71); }
  std::int16_t glCreditAccount() const { return bytes.integer(73); }
  std::string checkStatus() const { return bytes.text(75, 1); }
  bool checkStatusIs(std::string_view status) const { return bytes.textEquals(75, 1, status); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setSource(std::int16_t v) { bytes.setInteger(2, v); }
  void setProject(std::string_view v) { bytes.setText(4, 3, v); }
  void setPayee(std::string_view v) { bytes.setText(7, 20, v); }
  void setPurpose(std::string_view v) { bytes.setText(27, 20, v); }
  void setAmount(double v) { bytes.setReal(47, v); }
  void setRefundDate(std::string_view v) { bytes.setText(55, 8, v); }
  void setCheckNumber(double v) { bytes.setReal(63, v); }
  void setGlDebitAccount(std::int16_t v) { bytes.setInteger(71, v); }
  void setGlCreditAccount(std::int16_t v) { bytes.setInteger(73, v); }
  void setCheckStatus(std::string_view v) { bytes.setText(75, 1, v); }

  RevenueAccountCode accountCode() const { return {fund(), source()}; }
  void setAccountCode(const RevenueAccountCode& c);
};

// Money paid back to the school against an expenditure.
struct ReimbursementRecord {
  static constexpr std::size_t kLength = 81;
  Record bytes;

  ReimbursementRecord();
  explicit ReimbursementRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  std::int16_t program() const { return bytes.integer(2); }
  std::int16_t function() const { return bytes.integer(4); }
  std::int16_t object() const { return bytes.integer(6); }
  std::string operatingUnit() const { return bytes.text(8, 2); }
  FieldView operatingUnitView() const { return bytes.textView(8, 2); }
  std::string project() const { return bytes.text(10, 3); }
  FieldView projectView() const { return bytes.textView(10, 3); }
  std::string payer() const { return bytes.text(13, 20); }
  FieldView payerView() const { return bytes.textView(13, 20); }
  std::string purpose() const { return bytes.text(33, 20); }
  FieldView purposeView() const { return bytes.textView(33, 20); }
  double amount() const { return bytes.real(53); }
  std::string reimbursementDate() const { return bytes.text(61, 8); }
  FieldView reimbursementDateView() const { return bytes.textView(61, 8); }
  double receiptNumber() const { return bytes.real(69); }
  std::int16_t glDebitAccount() const { return bytes.integer(77); }
  std::int16_t glCreditAccount() const { return bytes.integer(79); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setProgram(std::int16_t v) { bytes.setInteger(2, v); }
  void setFunction(std::int16_t v) { bytes.setInteger(4, v); }
  void setObject(std::int16_t v) { bytes.setInteger(6, v); }
  void setOperatingUnit(std::string_view v) { bytes.setText(8, 2, v); }
  void setProject(std::string_view v) { bytes.setText(10, 3, v); }
  void setPayer(std::string_view v) { bytes.setText(13, 20, v); }
  void setPurpose(std::string_view v) { bytes.setText(33, 20, v); }
  void setAmount(double v) { bytes.setReal(53, v); }
  void setReimbursementDate(std::string_view v) { bytes.setText(61, 8, v); }
  void setReceiptNumber(double v) { bytes.setReal(69, v); }
  void setGlDebitAccount(std::int16_t v) { bytes.setInteger(77, v); }
  void setGlCreditAccount(std::int16_t v) { bytes.setInteger(79, v); }

  ExpenditureAccountCode accountCode() const { return {fund(), program(), function(), object()}; }
  void setAccountCode(const ExpenditureAccountCode& c);
};

// The mailing address of the check of one expenditure ("ADRS." + suffix, freed slots reused);
// its record number is the expenditure's addressRecord.
struct CheckAddressRecord {
  static constexpr std::size_t kLength = 47;
  static constexpr std::size_t kStatusOffset = 46;
  Record bytes;

  CheckAddressRecord();
  explicit CheckAddressRecord(Record read) : bytes(std::move(read)) {}

  std::string street() const { return bytes.text(0, 20); }
  FieldView streetView() const { return bytes.textView(0, 20); }
  std::string city() const { return bytes.text(20, 15); }
  FieldView cityView() const { return bytes.textView(20, 15); }
  std::string state() const { return bytes.text(35, 2); }
  FieldView stateView() const { return bytes.textView(35, 2); }
  // Five-digit ZIP code and the four-digit extension without a dash; the last four are blanks
  // when there is no extension.
  std::string zip() const { return bytes.text(37, 9); }
  FieldView zipView() const { return bytes.textView(37, 9); }
  std::string status() const { return bytes.text(kStatusOffset, 1); }

  void setStreet(std::string_view v) { bytes.setText(0, 20, v); }
  void setCity(std::string_view v) { bytes.setText(20, 15, v); }
  void setState(std::string_view v) { bytes.setText(35, 2, v); }
  void setZip(std::string_view v) { bytes.setText(37, 9, v); }
  void setStatus(std::string_view v) { bytes.setText(kStatusOffset, 1, v); }
};

// The ZIP code as the ten-character field of an address gives it: five digits, a dash, four
// digits. The dash is dropped and no extension leaves four blanks; digits typed straight over
// the dash are all kept, so a nine-digit code typed without its dash is not cut. Both the entry
// and the change program store a typed ZIP code this way.
std::string ZipFromField(std::string_view typed);

// The address record numbers that an expenditure's 16-bit addressRecord can hold.
inline constexpr std::int32_t kLastAddressRecord = 32767;

// File names. monthCode names a month file only when it is one of "JAN" to "DEC"; any other
// text cannot name the month's books, and building the name is run-time error 5.
bool IsMonthCode(std::string_view monthCode);
std::string EncumbranceFileName(std::string_view suffix);
std::string MonthExpenditureFileName(std::string_view monthCode, std::string_view suffix);
std::string MonthRevenueFileName(std::string_view monthCode, std::string_view suffix);
std::string VoidFileName(std::string_view suffix);
std::string RefundFileName(std::string_view suffix);
std::string ReimbursementFileName(std::string_view suffix);
std::string CheckAddressFileName(std::string_view suffix);

// Opening a journal file on the channel the program's own channel plan gives it: the channel
// is closed first if it is open (whatever it held is dropped), then the file of the program's
// data set is opened for reading and writing by record number with its record length, created
// empty when missing.
RecordFile& OpenEncumbranceFile(Program& p, int channel);
RecordFile& OpenMonthExpenditureFile(Program& p, std::string_view monthCode, int channel);
RecordFile& OpenMonthRevenueFile(Program& p, std::string_view monthCode, int channel);
RecordFile& OpenVoidFile(Program& p, int channel);
RecordFile& OpenRefundFile(Program& p, int channel);
RecordFile& OpenReimbursementFile(Program& p, int channel);
RecordFile& OpenCheckAddressFile(Program& p, int channel);

// The record number at which a new encumbrance or address goes: the first record whose status
// is "D", or count + 1 (1 in an empty file), so a freed slot is reused before the file grows.
std::int32_t FindFreeEncumbranceSlot(const RecordFile& encumbrances);
std::int32_t FindFreeAddressSlot(const RecordFile& addresses);

// Puts a month's expenditure file into check-number order, keeping the file order of equal
// numbers, as a whole-file rewrite (console/recordfile.h): a stop at any moment leaves the
// old file or the sorted one whole under the real name, and two runs sorting one file take
// turns (waiting is called before a run waits for the other). The file must not be open on
// a channel. Returns the number of records sorted.
std::int32_t SortExpenditureFileByCheckNumber(const std::string& fileName,
                                              platform::FileSystem& files = platform::LocalFiles(),
                                              const std::function<void()>& waiting = {});

}  // namespace lumen
