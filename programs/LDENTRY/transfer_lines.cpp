/*
 * Turns journal amounts and open orders into transfer lines, working only on values handed in. For
 * a journal, TransferSums gathers the amounts in one hash table per side, and writeLines then
 * walks the funds in the caller's order and writes their buckets. For encumbrances, the orders and
 * ledger accounts must all be added before finish, which compares the totals and returns both the
 * lines and the ledger records to append. Amounts are tested with RoundsToZero, so rounding
 * residue makes no line.
 */
#include "programs/LDENTRY/transfer_lines.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "console/numbers.h"

namespace lumen::ldentry {

namespace {

JournalTransferRecord Line(std::int16_t fund, std::int16_t account, std::string_view code,
                           std::string_view description, double amount, std::string_view side) {
  JournalTransferRecord t;
  t.setFund(fund);
  t.setAccount(account);
  t.setJournalCode(code);
  t.setDescription(description);
  t.setAmount(amount);
  t.setDebitCredit(side);
  return t;
}

}  // namespace

int CalendarMonthOfDate(std::string_view date) {
  const double month = ReadNumber(date.substr(0, 2));
  // The result 0 never equals a working month of 1 to 12, so SumJournal leaves such a record out
  // of a year file's sums.
  if (month < 1 || month > 12 || month != std::floor(month)) return 0;
  return static_cast<int>(month);
}

int CalendarMonthOfPeriod(int fiscalMonth, int fiscalStartMonth) {
  // With a start month of 7, fiscal month 8 gives 7 + 8 - 1 = 14, which wraps to 2. One
  // subtraction is enough while both arguments lie in 1 to 12, as the sum is then at most 23.
  const int month = fiscalStartMonth + fiscalMonth - 1;
  return month > 12 ? month - 12 : month;
}

int CalendarMonthOf(const VoidedExpenditureRecord& r) { return CalendarMonthOfDate(r.voidDate()); }
int CalendarMonthOf(const ReimbursementRecord& r) {
  return CalendarMonthOfDate(r.reimbursementDate());
}
int CalendarMonthOf(const RefundRecord& r) { return CalendarMonthOfDate(r.refundDate()); }

std::vector<std::int16_t> TransferFunds(const std::vector<FundRecord>& funds) {
  std::vector<std::int16_t> numbers;
  std::unordered_set<std::int16_t> seen;
  for (const FundRecord& f : funds) {
    // Skipped before the number is marked as seen, so a later record of the same number that is
    // not deleted still counts.
    if (f.status() == StatusDeleted) continue;
    if (seen.insert(f.fundNumber()).second) numbers.push_back(f.fundNumber());
  }
  return numbers;
}

std::vector<TransferSums::Bucket> TransferSums::Side::buckets() const {
  std::vector<Bucket> out(count_);
  for (const Slot& s : slots_) {
    if (s.place == kEmpty) continue;
    // Places run from 0 to count_ - 1 without gaps, so every element of out is filled exactly
    // once.
    out[s.place] = {static_cast<std::int16_t>(s.key >> 16),
                    static_cast<std::int16_t>(s.key & 0xffffu), s.sum};
  }
  return out;
}

void TransferSums::Side::grow() {
  std::vector<Slot> old = std::move(slots_);
  // Doubling keeps the size a power of two, which the masks in Home and probe need. The slots
  // move, so add has to probe again afterwards.
  slots_.assign(old.size() * 2, Slot{});
  for (const Slot& s : old) {
    // The old keys are distinct, so probe stops at an empty slot; copying the whole slot keeps its
    // place and so the first-met order.
    if (s.place != kEmpty) *probe(s.key) = s;
  }
}

void TransferSums::writeLines(const std::vector<std::int16_t>& funds,
                              std::string_view journalCode, std::string_view description,
                              std::vector<JournalTransferRecord>& lines) const {
  struct SideLines {
    std::vector<Bucket> buckets;  // in the order first met
    std::vector<std::uint32_t> byFund;
    std::string_view code;
  };
  const auto sideOf = [](const Side& side, std::string_view code) {
    SideLines s{side.buckets(), {}, code};
    s.byFund = PlacesByFund(s.buckets.size(), [&](std::size_t i) { return s.buckets[i].fund; });
    return s;
  };
  const SideLines sides[] = {sideOf(debits_, DebitSide), sideOf(credits_, CreditSide)};
  for (const std::int16_t fund : funds) {
    for (const SideLines& side : sides) {
      // The fund's buckets of the side, in the order first met.
      auto at = std::partition_point(side.byFund.begin(), side.byFund.end(),
                                     [&](std::uint32_t i) { return side.buckets[i].fund < fund; });
      for (; at != side.byFund.end() && side.buckets[*at].fund == fund; ++at) {
        const Bucket& b = side.buckets[*at];
        if (!RoundsToZero(b.sum))
          lines.push_back(Line(fund, b.account, journalCode, description, b.sum, side.code));
      }
    }
  }
}

EncumbranceAdjuster::EncumbranceAdjuster(const std::vector<FundRecord>& funds, int fiscalMonth)
    : funds_(funds), fiscalMonth_(fiscalMonth), at_(funds.size()) {
  for (const FundRecord& f : funds) {
    if (at_.keepFirst(f.fundNumber(), totals_.size())) totals_.push_back({f.fundNumber()});
  }
}

void EncumbranceAdjuster::addOrder(const EncumbranceRecord& e) {
  if (!e.bytes.textEquals(EncumbranceRecord::kStatusOffset, 1, StatusActive)) return;
  const std::size_t at = at_.find(e.fund());
  if (at != FirstIndex<std::int16_t>::npos) totals_[at].orders += e.amount();
}

void EncumbranceAdjuster::addLedgerAccount(const LedgerAccountRecord& r) {
  // Cleared before the account test, since a record of any account means the ledger is not empty.
  ledgerEmpty_ = false;
  if (r.account() != EncumbranceAccount) return;
  const std::size_t at = at_.find(r.fund());
  if (at == FirstIndex<std::int16_t>::npos || totals_[at].reserve) return;
  totals_[at].reserve = LedgerAccountRecord(Record(r.bytes));
}

EncumbranceAdjustment EncumbranceAdjuster::finish() const {
  EncumbranceAdjustment out;
  std::optional<std::int16_t> appendedFirst;
  if (ledgerEmpty_ && !funds_.empty()) {
    const std::int16_t first = funds_.front().fundNumber();
    out.appended.push_back(ZeroedLedgerAccount(first, EncumbranceAccount));
    out.appended.push_back(ZeroedLedgerAccount(first, EncumbranceOffsetAccount));
    appendedFirst = first;
  }

  for (const FundTotals& t : totals_) {
    double balance = 0;
    if (t.reserve) {
      balance = t.reserve->encumbranceBalance(fiscalMonth_);
    } else if (appendedFirst != t.fund) {
      // No 803 record: a fund without open orders needs none.
      if (RoundsToZero(t.orders)) continue;
      out.appended.push_back(ZeroedLedgerAccount(t.fund, EncumbranceAccount));
    }
    // Orders of 500.00 against a balance of 620.00 give -120.00: account 803 is credited and 953
    // debited with 120.00. With a balance of 300.00 the sides swap, for 200.00.
    const double difference = (RoundsToZero(t.orders) ? 0.0 : t.orders) - balance;
    if (RoundsToZero(difference)) continue;
    const bool raise = difference > 0;
    out.lines.push_back(Line(t.fund, EncumbranceAccount, JournalCode::Encumbrance,
                             "TR FR ENCUMB JOUR", std::fabs(difference),
                             raise ? DebitSide : CreditSide));
    out.lines.push_back(Line(t.fund, EncumbranceOffsetAccount, JournalCode::Encumbrance,
                             "TR FR ENCUMB JOUR", std::fabs(difference),
                             raise ? CreditSide : DebitSide));
  }
  return out;
}

}  // namespace lumen::ldentry
