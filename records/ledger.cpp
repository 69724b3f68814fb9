/*
 * Computes balances from a ledger account's opening balance and its month columns, builds blank or
 * zeroed ledger records, and names and opens the ledger files. Month access goes through one
 * bounds-checked offset, on which the balance sums rest. A new account is zeroed in memory and
 * then written one past the file's current count. File names take their suffix from the program's
 * block, so the files one program opens belong to the same data set.
 */
#include "records/ledger.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "records/journal.h"

namespace lumen {

namespace {

constexpr std::size_t kDebitsOffset = 12;
constexpr std::size_t kCreditsOffset = 108;

// Months are eight-byte reals side by side: debits of month 3 start at 12 + 8 * 2 = 28. Without
// the range check, debits of month 13 would land on credits of month 1 at 108.
std::size_t MonthOffset(std::size_t first, int m) {
  if (m < 1 || m > 12) platform::Raise(platform::err::SubscriptOutOfRange);
  return first + 8 * static_cast<std::size_t>(m - 1);
}

}  // namespace

// The bound is strict: 0.004 and -0.004 count as none, 0.005 does not.
bool RoundsToZero(double amount) { return std::fabs(amount) < 0.005; }

// A fresh record holds blanks in its texts; its numbers are zero bytes, which read as 0.

LedgerAccountRecord::LedgerAccountRecord() : bytes(kLength) { setStatus(""); }

double LedgerAccountRecord::debitsByMonth(int m) const {
  return bytes.real(MonthOffset(kDebitsOffset, m));
}

double LedgerAccountRecord::creditsByMonth(int m) const {
  return bytes.real(MonthOffset(kCreditsOffset, m));
}

void LedgerAccountRecord::setDebitsByMonth(int m, double v) {
  bytes.setReal(MonthOffset(kDebitsOffset, m), v);
}

void LedgerAccountRecord::setCreditsByMonth(int m, double v) {
  bytes.setReal(MonthOffset(kCreditsOffset, m), v);
}

double LedgerAccountRecord::netBeforeMonth(int p) const {
  double net = 0;
  // Capping p at 13 keeps m within 1 to 12, so a late p cannot raise the subscript error; p = 4
  // sums months 1 to 3.
  for (int m = 1; m < std::min(p, 13); ++m) net += debitsByMonth(m) - creditsByMonth(m);
  return net;
}

double LedgerAccountRecord::incomingBalance(int p) const {
  if (account() < CreditNormalThreshold) return openingBalance() + netBeforeMonth(p);
  // The credit-positive opening is subtracted to give a debit-positive result: an opening of 500
  // with earlier debits of 200 and credits of 50 gives 150 - 500 = -350.
  return netBeforeMonth(p) - openingBalance();
}

LedgerAccountRecord ZeroedLedgerAccount(std::int16_t fund, std::int16_t account) {
  LedgerAccountRecord r;
  r.setFund(fund);
  r.setAccount(account);
  r.setOpeningBalance(0);
  for (int m = 1; m <= 12; ++m) {
    r.setDebitsByMonth(m, 0);
    r.setCreditsByMonth(m, 0);
  }
  r.setStatus(StatusActive);
  return r;
}

std::int32_t AppendLedgerAccount(RecordFile& file, std::int16_t fund, std::int16_t account) {
  // Records count from 1, so an empty file gets record 1.
  const std::int32_t n = file.count() + 1;
  WriteRecord(file, n, ZeroedLedgerAccount(fund, account));
  return n;
}

JournalTransferRecord::JournalTransferRecord() : bytes(kLength) {
  setJournalCode("");
  setDescription("");
  setDebitCredit("");
}

// Until an amount is set, a fresh record reads as deleted.
ManualTransactionRecord::ManualTransactionRecord() : bytes(kLength) {
  setDate("");
  setDescription("");
  setDebitCredit("");
}

std::string LedgerAccountFileName(std::string_view suffix) {
  return "GLACCT.DA" + std::string(suffix);
}

std::string TransferFileName(std::string_view suffix) { return "GLBL.DA" + std::string(suffix); }

std::string ManualTransactionFileName(std::string_view monthCode, std::string_view suffix) {
  if (!IsMonthCode(monthCode)) platform::Raise(platform::err::IllegalCall);
  return "GL" + std::string(monthCode) + ".DA" + std::string(suffix);
}

RecordFile& OpenLedgerAccountFile(Program& p, int channel) {
  return p.open(channel, LedgerAccountFileName(p.block.dataSetSuffix),
                LedgerAccountRecord::kLength);
}

RecordFile& OpenTransferFile(Program& p, int channel) {
  return p.open(channel, TransferFileName(p.block.dataSetSuffix), JournalTransferRecord::kLength);
}

RecordFile& OpenManualTransactionFile(Program& p, std::string_view monthCode, int channel) {
  std::string name = ManualTransactionFileName(monthCode, p.block.dataSetSuffix);
  return p.open(channel, name, ManualTransactionRecord::kLength);
}

}  // namespace lumen
