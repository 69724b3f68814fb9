#pragma once
// The lines the transfer from the Budget Journal makes, without the screen or the files: the
// month's activity of each journal summed per fund and ledger account, and the encumbrance
// adjustment that brings each fund's account 803 to the total of its open orders.
//
// Each journal is read once. Its amounts go into one bucket per (fund, account) and side,
// the buckets of a fund kept in the order their accounts were first met in the journal, so
// the lines come out as a fund-by-fund pass over the journal would write them, with the same
// sums added in the same order. No table has a fixed size.
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/funds.h"
#include "records/journal.h"
#include "records/ledger.h"

namespace lumen::ldentry {

// What the transfer reads of one journal record.
struct JournalEntry {
  std::int16_t fund = 0;
  int month = 0;  // the calendar month of its date (year files only; 0 when none)
  std::int16_t debitAccount = 0;
  std::int16_t creditAccount = 0;
  double amount = 0;
};

// The calendar month of a journal date: its first two characters read as a number; blanks,
// letters or a number outside 1 to 12 give 0, which is no month.
int CalendarMonthOfDate(std::string_view date);

JournalEntry EntryOf(const ExpenditureRecord& r);
JournalEntry EntryOf(const RevenueRecord& r);
JournalEntry EntryOf(const VoidedExpenditureRecord& r);
JournalEntry EntryOf(const ReimbursementRecord& r);
JournalEntry EntryOf(const RefundRecord& r);

// The fund numbers whose journal activity is transferred, in fund-file order: every number
// once, at its first fund record that is not deleted, so that no amount is transferred twice.
std::vector<std::int16_t> TransferFunds(const std::vector<FundRecord>& funds);

// The sums of one journal: per fund, the debit accounts and the credit accounts in the order
// first met, each with the sum of its amounts.
class TransferSums {
 public:
  // Puts the entry's full amount on the debit side of its debit account and on the credit
  // side of its credit account.
  void add(const JournalEntry& entry);
  // The fund's lines: its debit lines, then its credit lines, each with the journal's code and
  // description; a side whose sum shows as 0.00 gives no line.
  void writeLines(std::int16_t fund, std::string_view journalCode, std::string_view description,
                  std::vector<JournalTransferRecord>& lines) const;

 private:
  struct Bucket {
    std::int16_t account;
    double sum;
  };
  struct FundSums {
    std::vector<Bucket> debits;
    std::vector<Bucket> credits;
  };
  // The bucket of (fund, account) on one side, made empty at the end of the fund's side when
  // the account is new to it.
  double& bucket(std::unordered_map<std::uint32_t, std::size_t>& where,
                 std::vector<Bucket> FundSums::*side, std::int16_t fund, std::int16_t account);

  std::unordered_map<std::int16_t, FundSums> funds_;
  std::unordered_map<std::uint32_t, std::size_t> debitAt_;
  std::unordered_map<std::uint32_t, std::size_t> creditAt_;
};

// One journal's lines for the funds in order. With a calendar month, only the entries of
// that month count (the year files); without one, every entry counts (the month files).
void AppendJournalLines(const std::vector<JournalEntry>& entries,
                        const std::vector<std::int16_t>& funds, std::optional<int> onlyMonth,
                        std::string_view journalCode, std::string_view description,
                        std::vector<JournalTransferRecord>& lines);

// The encumbrance adjustment: the "ENCJ" lines, and the ledger account records the ledger
// needs for it, in the order they are appended after its last record.
struct EncumbranceAdjustment {
  std::vector<JournalTransferRecord> lines;
  std::vector<LedgerAccountRecord> appended;
};

// For every fund number of the fund file once, deleted funds included: the open
// encumbrances of the fund ("A") against the balance of its first 803 record brought into
// the working fiscal month. A difference gives the pair 803 and 953 that closes it. A fund
// with open orders and no 803 record gets one appended; one with neither gets nothing. An
// empty ledger first receives the 803 and 953 records of the first fund record. An
// encumbrance whose fund no fund record carries counts for no fund.
EncumbranceAdjustment AdjustEncumbrances(const std::vector<FundRecord>& funds,
                                         const std::vector<EncumbranceRecord>& encumbrances,
                                         const std::vector<LedgerAccountRecord>& ledger,
                                         int fiscalMonth);

// The calendar month of fiscal month p of a year that starts in fiscalStartMonth.
int CalendarMonthOfPeriod(int fiscalMonth, int fiscalStartMonth);

}  // namespace lumen::ldentry
