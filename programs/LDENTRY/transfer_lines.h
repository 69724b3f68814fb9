#pragma once
// The lines the transfer from the Budget Journal makes, without the screen or the files: the
// month's activity of each journal summed per fund and ledger account, and the encumbrance
// adjustment that brings each fund's account 803 to the total of its open orders.
//
// Each journal is read once. Its amounts go into one bucket per (fund, account) and side,
// the buckets of a fund kept in the order their accounts were first met in the journal, so
// the lines come out as a fund-by-fund pass over the journal would write them, with the same
// sums added in the same order. No table has a fixed size.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/firstindex.h"
#include "records/funds.h"
#include "records/journal.h"
#include "records/ledger.h"

namespace lumen::ldentry {

// The calendar month of a journal date: its first two characters read as a number; blanks,
// letters or a number outside 1 to 12 give 0, which is no month.
int CalendarMonthOfDate(std::string_view date);

// The calendar month of a year file's record (the date it was voided, reimbursed or refunded).
int CalendarMonthOf(const VoidedExpenditureRecord& r);
int CalendarMonthOf(const ReimbursementRecord& r);
int CalendarMonthOf(const RefundRecord& r);

// The fund numbers whose journal activity is transferred, in fund-file order: every number
// once, at its first fund record that is not deleted, so that no amount is transferred twice.
std::vector<std::int16_t> TransferFunds(const std::vector<FundRecord>& funds);

// The places 0 to n - 1 fund by fund, in ascending fund number, those of one fund in their
// own order: fundOf(i) is the fund number at place i.
template <class FundOf>
std::vector<std::uint32_t> PlacesByFund(std::size_t n, FundOf&& fundOf) {
  // The fund number, lifted to be unsigned in the same order, above the place: one sort of
  // plain numbers keeps each fund's places in their order.
  std::vector<std::uint64_t> keyed(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto lifted = static_cast<std::uint16_t>(static_cast<std::uint16_t>(fundOf(i)) ^ 0x8000u);
    keyed[i] = static_cast<std::uint64_t>(lifted) << 32 | i;
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::uint32_t> places(n);
  for (std::size_t i = 0; i < n; ++i) places[i] = static_cast<std::uint32_t>(keyed[i]);
  return places;
}

// The sums of one journal: per fund, the debit accounts and the credit accounts in the order
// first met, each with the sum of its amounts. The buckets sit in one flat table per side, so
// a journal of a hundred thousand records costs one or two memory reads a record.
class TransferSums {
 public:
  // Puts the full amount on the debit side of the debit account and on the credit side of
  // the credit account.
  void add(std::int16_t fund, std::int16_t debitAccount, std::int16_t creditAccount,
           double amount) {
    debits_.bucket(fund, debitAccount) += amount;
    credits_.bucket(fund, creditAccount) += amount;
  }
  template <class R>
  void add(const R& r) {
    add(r.fund(), r.glDebitAccount(), r.glCreditAccount(), r.amount());
  }
  // The lines of the funds in order: each fund's debit lines, then its credit lines, with the
  // journal's code and description; a side whose sum shows as 0.00 gives no line.
  void writeLines(const std::vector<std::int16_t>& funds, std::string_view journalCode,
                  std::string_view description,
                  std::vector<JournalTransferRecord>& lines) const;

 private:
  struct Bucket {
    std::int16_t fund;
    std::int16_t account;
    double sum;
  };
  // One side's buckets in the order first met, found by (fund, account).
  class Side {
   public:
    double& bucket(std::int16_t fund, std::int16_t account) {
      const std::uint32_t key = Key(fund, account);
      std::size_t at = where_.find(key);
      if (at == FirstIndex<std::uint32_t>::npos) {
        at = buckets_.size();
        where_.keepFirst(key, at);
        buckets_.push_back({fund, account, 0.0});
      }
      return buckets_[at].sum;
    }
    // The places of the buckets, fund by fund (in ascending fund number), each fund's in the
    // order first met.
    std::vector<std::uint32_t> byFund() const;
    const Bucket& operator[](std::size_t i) const { return buckets_[i]; }

   private:
    static std::uint32_t Key(std::int16_t fund, std::int16_t account) {
      return static_cast<std::uint32_t>(static_cast<std::uint16_t>(fund)) << 16 |
             static_cast<std::uint16_t>(account);
    }
    FirstIndex<std::uint32_t> where_{4096};
    std::vector<Bucket> buckets_;
  };

  Side debits_;
  Side credits_;
};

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
//
// The encumbrance file and then the ledger are handed in record by record as they are read,
// so neither is kept whole.
class EncumbranceAdjuster {
 public:
  EncumbranceAdjuster(const std::vector<FundRecord>& funds, int fiscalMonth);
  void addOrder(const EncumbranceRecord& e);
  void addLedgerAccount(const LedgerAccountRecord& r);
  EncumbranceAdjustment finish() const;

 private:
  struct FundTotals {
    std::int16_t fund;
    double orders = 0;
    std::optional<LedgerAccountRecord> reserve;  // its first 803 record
  };
  const std::vector<FundRecord>& funds_;
  int fiscalMonth_;
  bool ledgerEmpty_ = true;
  FirstIndex<std::int16_t> at_;
  std::vector<FundTotals> totals_;  // every fund number once, in fund-file order
};

// The calendar month of fiscal month p of a year that starts in fiscalStartMonth.
int CalendarMonthOfPeriod(int fiscalMonth, int fiscalStartMonth);

}  // namespace lumen::ldentry
