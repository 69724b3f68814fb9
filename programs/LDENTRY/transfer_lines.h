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
    debits_.add(Key(fund, debitAccount), amount);
    credits_.add(Key(fund, creditAccount), amount);
  }
  template <class R>
  void add(const R& r) {
    add(r.fund(), r.glDebitAccount(), r.glCreditAccount(), r.amount());
  }
  // The journal records of a piece of a file, n records of `length` bytes at `bytes`, as the
  // record type R; a record for which take(r) is false counts for nothing. The keys of the
  // records a few ahead are fetched from memory while one is added, so a journal of a hundred
  // thousand records hardly waits for memory.
  template <class R, class Take>
  void addPiece(const unsigned char* bytes, std::size_t n, std::size_t length, Take&& take) {
    entries_.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const R r(Record(RecordBytes::Borrowed(const_cast<unsigned char*>(bytes) + i * length,
                                             length)));
      if (!take(r)) continue;
      entries_.push_back(
          {Key(r.fund(), r.glDebitAccount()), Key(r.fund(), r.glCreditAccount()), r.amount()});
    }
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (i + kAhead < entries_.size()) {
        debits_.prefetch(entries_[i + kAhead].debit);
        credits_.prefetch(entries_[i + kAhead].credit);
      }
      debits_.add(entries_[i].debit, entries_[i].amount);
      credits_.add(entries_[i].credit, entries_[i].amount);
    }
  }
  // The lines of the funds in order: each fund's debit lines, then its credit lines, with the
  // journal's code and description; a side whose sum shows as 0.00 gives no line.
  void writeLines(const std::vector<std::int16_t>& funds, std::string_view journalCode,
                  std::string_view description,
                  std::vector<JournalTransferRecord>& lines) const;

 private:
  static std::uint32_t Key(std::int16_t fund, std::int16_t account) {
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(fund)) << 16 |
           static_cast<std::uint16_t>(account);
  }
  struct Bucket {
    std::int16_t fund;
    std::int16_t account;
    double sum;
  };
  struct Entry {
    std::uint32_t debit;
    std::uint32_t credit;
    double amount;
  };
  // One side's sums, found by their (fund, account) key in one flat table (open addressing,
  // linear probing, at most half full) whose slot holds the sum itself, so that adding an
  // amount reads one place of memory. Each sum knows the order its key was first met in.
  class Side {
   public:
    Side() : slots_(kFirstRoom) {}
    void add(std::uint32_t key, double amount) {
      Slot* slot = probe(key);
      if (slot->place == kEmpty) {
        if ((count_ + 1) * 2 > slots_.size()) {
          grow();
          slot = probe(key);
        }
        slot->key = key;
        slot->place = count_++;
      }
      slot->sum += amount;
    }
    void prefetch(std::uint32_t key) const { __builtin_prefetch(&slots_[Home(key)]); }
    // The sums in the order their keys were first met.
    std::vector<Bucket> buckets() const;

   private:
    static constexpr std::uint32_t kEmpty = 0xffffffffu;
    static constexpr std::size_t kFirstRoom = 4096;
    struct Slot {
      std::uint32_t key = 0;
      std::uint32_t place = kEmpty;
      double sum = 0;
    };
    // A fund number above an account number: both halves are mixed in.
    std::size_t Home(std::uint32_t key) const {
      return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & (slots_.size() - 1);
    }
    Slot* probe(std::uint32_t key) {
      const std::size_t mask = slots_.size() - 1;
      for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.place == kEmpty || s.key == key) return &s;
      }
    }
    void grow();
    std::vector<Slot> slots_;
    std::uint32_t count_ = 0;
  };

  Side debits_;
  Side credits_;
  std::vector<Entry> entries_;  // a piece's records, reused from piece to piece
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
