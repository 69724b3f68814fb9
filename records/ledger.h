#pragma once
// The General Ledger's three files of a data set: the ledger accounts with their opening
// balances and monthly debits and credits ("GLACCT.DA"), the month's transfer lines from the
// Budget Journal ("GLBL.DA") and the manual transactions of one calendar month ("GL" +
// monthCode + ".DA"). Each layout below is the one place it is written down.
//
// Ledger accounts are keyed by (fund, account) and found from record 1, the first equal key
// winning; nothing keeps the keys unique. Ordinary accounts and every opening balance come
// from the ledger's set-up outside the system; the system itself only ever appends zeroed
// records (AppendLedgerAccount). The transfer lines are rebuilt whole by each transfer. A
// manual transaction is never removed: deleting it sets its amount to 0, so record numbers
// stay stable within a month, and every reader skips a transaction of amount 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/program.h"
#include "console/recordfile.h"
#include "records/record.h"

namespace lumen {

// Ledger account numbers with a fixed role in the ledger (the journal's own are in
// records/accounts.h).
inline constexpr std::int16_t EncumbranceAccount = 803;
inline constexpr std::int16_t EncumbranceOffsetAccount = 953;
inline constexpr std::int16_t FundBalanceAccount = 970;
// Accounts from here on are credit-normal: their opening balances are kept credit-positive.
inline constexpr std::int16_t CreditNormalThreshold = 600;
// The trial balance shows the accounts below this number only.
inline constexpr std::int16_t AccountNumberLimit = 1000;

// The source journal of a transfer line. The void journal's code is three letters and a
// blank, and compares equal only with that four-character text.
struct JournalCode {
  static constexpr std::string_view Expenditure = "EXPJ";
  static constexpr std::string_view Revenue = "REVJ";
  static constexpr std::string_view Void = "VDJ ";
  static constexpr std::string_view Reimbursement = "RMBJ";
  static constexpr std::string_view Refund = "REFJ";
  static constexpr std::string_view Encumbrance = "ENCJ";
};

// DebitCredit of the ledger's lines. Every reader counts a side other than "D" as a credit.
inline constexpr std::string_view DebitSide = "D";
inline constexpr std::string_view CreditSide = "C";
inline bool IsDebit(std::string_view side) { return side == DebitSide; }

// An amount that shows as 0.00 counts as none: a sum of cents carried in binary reals can
// miss 0 by a trace, and such a trace is never booked nor tested as a balance.
bool RoundsToZero(double amount);

// One ledger account of one fund ("GLACCT.DA" + suffix). Month m counts from the first month
// of the fiscal year; a month outside 1 to 12 is run-time error 9.
struct LedgerAccountRecord {
  static constexpr std::size_t kLength = 205;
  static constexpr std::size_t kStatusOffset = 204;
  Record bytes;

  LedgerAccountRecord();
  explicit LedgerAccountRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  std::int16_t account() const { return bytes.integer(2); }
  // The balance at the start of the fiscal year: debit-positive below 600, credit-positive
  // from 600 (the encumbrance account 803 is read debit-positive as well).
  double openingBalance() const { return bytes.real(4); }
  double debitsByMonth(int m) const;
  double creditsByMonth(int m) const;
  // "A" in every record the system writes; no reader tests it.
  std::string status() const { return bytes.text(kStatusOffset, 1); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setAccount(std::int16_t v) { bytes.setInteger(2, v); }
  void setOpeningBalance(double v) { bytes.setReal(4, v); }
  void setDebitsByMonth(int m, double v);
  void setCreditsByMonth(int m, double v);
  void setStatus(std::string_view v) { bytes.setText(kStatusOffset, 1, v); }

  // Debits less credits of the fiscal months before month p (none for p of 1 or less; a p
  // past the year counts the whole year).
  double netBeforeMonth(int p) const;
  // The balance brought into fiscal month p, debit-positive: the opening balance read by the
  // account's side of the ledger, plus the months before.
  double incomingBalance(int p) const;
  // The balance of the encumbrance account brought into month p: its opening balance read
  // debit-positive, plus the months before.
  double encumbranceBalance(int p) const { return openingBalance() + netBeforeMonth(p); }
};

// A ledger account as the system adds one: the key, a zero opening balance, all 24 month
// amounts 0 and status "A".
LedgerAccountRecord ZeroedLedgerAccount(std::int16_t fund, std::int16_t account);
// Appends that record after the last one, the count taken from the file's length now;
// returns its record number.
std::int32_t AppendLedgerAccount(RecordFile& file, std::int16_t fund, std::int16_t account);

// One transfer line of the month's Budget Journal activity ("GLBL.DA" + suffix).
struct JournalTransferRecord {
  static constexpr std::size_t kLength = 37;
  Record bytes;

  JournalTransferRecord();
  explicit JournalTransferRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  std::int16_t account() const { return bytes.integer(2); }
  std::string journalCode() const { return bytes.text(4, 4); }
  std::string description() const { return bytes.text(8, 20); }
  // The two text fields as they stand in the record's bytes, for report lines.
  FieldView journalCodeView() const { return bytes.textView(4, 4); }
  FieldView descriptionView() const { return bytes.textView(8, 20); }
  // The sum of one journal's amounts for the fund and account, with its sign, or an
  // encumbrance adjustment (always positive).
  double amount() const { return bytes.real(28); }
  std::string debitCredit() const { return bytes.text(36, 1); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setAccount(std::int16_t v) { bytes.setInteger(2, v); }
  void setJournalCode(std::string_view v) { bytes.setText(4, 4, v); }
  void setDescription(std::string_view v) { bytes.setText(8, 20, v); }
  void setAmount(double v) { bytes.setReal(28, v); }
  void setDebitCredit(std::string_view v) { bytes.setText(36, 1, v); }

  bool isDebit() const { return bytes.textEquals(36, 1, DebitSide); }
  // Whether the journal code reads as the code (four characters, the void journal's with its
  // blank).
  bool hasJournalCode(std::string_view code) const { return bytes.textEquals(4, 4, code); }
};

// One manual ledger transaction of a month ("GL" + monthCode + ".DA" + suffix). Its fields
// stand in an order of their own: amount and date before the description, the account last.
struct ManualTransactionRecord {
  static constexpr std::size_t kLength = 41;
  Record bytes;

  ManualTransactionRecord();
  explicit ManualTransactionRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  // 0 marks a deleted transaction.
  double amount() const { return bytes.real(2); }
  // "MM-DD-YY" as typed; never checked.
  std::string date() const { return bytes.text(10, 8); }
  std::string description() const { return bytes.text(18, 20); }
  // The description as it stands in the record's bytes, for report lines.
  FieldView descriptionView() const { return bytes.textView(18, 20); }
  std::int16_t account() const { return bytes.integer(38); }
  std::string debitCredit() const { return bytes.text(40, 1); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setAmount(double v) { bytes.setReal(2, v); }
  void setDate(std::string_view v) { bytes.setText(10, 8, v); }
  void setDescription(std::string_view v) { bytes.setText(18, 20, v); }
  void setAccount(std::int16_t v) { bytes.setInteger(38, v); }
  void setDebitCredit(std::string_view v) { bytes.setText(40, 1, v); }

  bool isDebit() const { return IsDebit(debitCredit()); }
  // Deleted, or changed to 0, which is the same.
  bool isDeleted() const { return amount() == 0; }
};

// One account of a fund's trial balance as the account summary needs it: the balance
// brought into the month as printed (debit-positive, 0 when none was printed) and the month's
// debits and credits of its transfer lines and manual transactions. 26 bytes.
struct TrialBalanceWorkRecord {
  static constexpr std::size_t kLength = 26;
  Record bytes;

  TrialBalanceWorkRecord() : bytes(kLength) {}
  explicit TrialBalanceWorkRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t account() const { return bytes.integer(0); }
  double incomingBalance() const { return bytes.real(2); }
  double periodDebits() const { return bytes.real(10); }
  double periodCredits() const { return bytes.real(18); }

  void setAccount(std::int16_t v) { bytes.setInteger(0, v); }
  void setIncomingBalance(double v) { bytes.setReal(2, v); }
  void setPeriodDebits(double v) { bytes.setReal(10, v); }
  void setPeriodCredits(double v) { bytes.setReal(18, v); }
};

// File names: "GLACCT.DA" and "GLBL.DA" + suffix; "GL" + monthCode + ".DA" + suffix, where a
// monthCode other than "JAN" to "DEC" names no month and building the name is run-time
// error 5.
std::string LedgerAccountFileName(std::string_view suffix);
std::string TransferFileName(std::string_view suffix);
std::string ManualTransactionFileName(std::string_view monthCode, std::string_view suffix);

// Opening a ledger file on a channel: the channel is closed first if it is open, then the
// file of the program's data set is opened by record number, created empty when missing.
RecordFile& OpenLedgerAccountFile(Program& p, int channel);
RecordFile& OpenTransferFile(Program& p, int channel);
// The name is built before anything is opened, so a month code that names no month opens
// nothing.
RecordFile& OpenManualTransactionFile(Program& p, std::string_view monthCode, int channel);

}  // namespace lumen
