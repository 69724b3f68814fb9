#pragma once
// The master files that the journal's transactions refer to: the expenditure accounts with
// their budgets, the revenue accounts with their estimates, the vendors, the names of the
// General Ledger's balance-sheet accounts and the budget line-item transfers. Programs outside
// the system keep them; each layout below is the one place it is written down.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/program.h"
#include "console/recordfile.h"
#include "records/record.h"

namespace lumen {

// Ledger account numbers with a fixed meaning in the books.
inline constexpr std::int16_t CashAccount = 101;
inline constexpr std::int16_t RevenuesAccount = 402;
inline constexpr std::int16_t WarrantsPayableAccount = 620;
inline constexpr std::int16_t ExpendituresAccount = 802;

// One line of the expenditure budget. Month m counts from the first month of the fiscal year;
// a month outside 1 to 12 is run-time error 9.
struct ExpenditureAccountRecord {
  static constexpr std::size_t kLength = 113;
  static constexpr std::size_t kStatusOffset = 112;
  Record bytes;

  ExpenditureAccountRecord();
  explicit ExpenditureAccountRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  std::int16_t program() const { return bytes.integer(2); }
  std::int16_t function() const { return bytes.integer(4); }
  std::int16_t object() const { return bytes.integer(6); }
  double budget() const { return bytes.real(8); }
  // The budget's 8 bytes as they stand, for copies that must carry them unchanged.
  std::string budgetStored() const { return bytes.raw(8, 8); }
  double expendedByMonth(int m) const;
  std::string status() const { return bytes.text(kStatusOffset, 1); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setProgram(std::int16_t v) { bytes.setInteger(2, v); }
  void setFunction(std::int16_t v) { bytes.setInteger(4, v); }
  void setObject(std::int16_t v) { bytes.setInteger(6, v); }
  void setBudget(double v) { bytes.setReal(8, v); }
  void setExpendedByMonth(int m, double v);
  void setStatus(std::string_view v) { bytes.setText(kStatusOffset, 1, v); }

  ExpenditureAccountCode accountCode() const { return {fund(), program(), function(), object()}; }
  void setAccountCode(const ExpenditureAccountCode& c);
};

// One line of the revenue estimate.
struct RevenueAccountRecord {
  static constexpr std::size_t kLength = 109;
  static constexpr std::size_t kStatusOffset = 108;
  Record bytes;

  RevenueAccountRecord();
  explicit RevenueAccountRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  std::int16_t source() const { return bytes.integer(2); }
  double estimatedRevenue() const { return bytes.real(4); }
  double revenueByMonth(int m) const;
  std::string status() const { return bytes.text(kStatusOffset, 1); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setSource(std::int16_t v) { bytes.setInteger(2, v); }
  void setEstimatedRevenue(double v) { bytes.setReal(4, v); }
  void setRevenueByMonth(int m, double v);
  void setStatus(std::string_view v) { bytes.setText(kStatusOffset, 1, v); }

  RevenueAccountCode accountCode() const { return {fund(), source()}; }
  void setAccountCode(const RevenueAccountCode& c);
};

// One vendor. The vendor number users type after a "." is the record number; every record
// from 1 to the count is a vendor (there is no status).
struct VendorRecord {
  static constexpr std::size_t kLength = 66;
  Record bytes;

  VendorRecord();
  explicit VendorRecord(Record read) : bytes(std::move(read)) {}

  std::string vendorName() const { return bytes.text(0, 20); }
  std::string street() const { return bytes.text(20, 20); }
  std::string city() const { return bytes.text(40, 15); }
  std::string state() const { return bytes.text(55, 2); }
  // Same form as the check address: five digits, then the extension or four blanks.
  std::string zip() const { return bytes.text(57, 9); }

  void setVendorName(std::string_view v) { bytes.setText(0, 20, v); }
  void setStreet(std::string_view v) { bytes.setText(20, 20, v); }
  void setCity(std::string_view v) { bytes.setText(40, 15, v); }
  void setState(std::string_view v) { bytes.setText(55, 2, v); }
  void setZip(std::string_view v) { bytes.setText(57, 9, v); }
};

// The name of one General Ledger account; one list per data set, shared by all funds.
struct BalanceSheetAccountRecord {
  static constexpr std::size_t kLength = 28;
  static constexpr std::size_t kStatusOffset = 27;
  Record bytes;

  BalanceSheetAccountRecord();
  explicit BalanceSheetAccountRecord(Record read) : bytes(std::move(read)) {}

  std::string accountName() const { return bytes.text(0, 25); }
  FieldView accountNameView() const { return bytes.textView(0, 25); }
  std::int16_t accountNumber() const { return bytes.integer(25); }
  std::string status() const { return bytes.text(kStatusOffset, 1); }

  void setAccountName(std::string_view v) { bytes.setText(0, 25, v); }
  void setAccountNumber(std::int16_t v) { bytes.setInteger(25, v); }
  void setStatus(std::string_view v) { bytes.setText(kStatusOffset, 1, v); }
};

// A budget line-item transfer, written by the transfer program outside the system. No program
// of the system reads or writes it; its seven fields are known only by their places, and are
// reached as stored bytes (field 1 to 7; any other number reaches nothing).
struct LineItemTransferRecord {
  static constexpr std::size_t kLength = 50;
  static constexpr int kFields = 7;
  Record bytes;

  LineItemTransferRecord() : bytes(kLength) {}
  explicit LineItemTransferRecord(Record read) : bytes(std::move(read)) {}

  std::string field(int n) const;
  void setField(int n, std::string_view stored);
};

// File names: "EXP.AC", "REC.AC", "ACCT.DA" and "TRANSFER." + suffix; one "VEND" for all sets.
std::string ExpenditureAccountFileName(std::string_view suffix);
std::string RevenueAccountFileName(std::string_view suffix);
std::string VendorFileName();
std::string BalanceSheetAccountFileName(std::string_view suffix);
std::string LineItemTransferFileName(std::string_view suffix);

// Opening a master file on the channel the program's own channel plan gives it: the channel is
// closed first if it is open, then the file is opened
// for reading and writing by record number, created empty when missing (so a missing master
// file behaves as an empty one).
RecordFile& OpenExpenditureAccountFile(Program& p, int channel);
RecordFile& OpenRevenueAccountFile(Program& p, int channel);
RecordFile& OpenVendorFile(Program& p, int channel);
RecordFile& OpenBalanceSheetAccountFile(Program& p, int channel);

}  // namespace lumen
