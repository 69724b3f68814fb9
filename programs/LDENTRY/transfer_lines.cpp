#include "programs/LDENTRY/transfer_lines.h"

#include <cmath>
#include <unordered_set>

#include "console/numbers.h"

namespace lumen::ldentry {

namespace {

std::uint32_t Key(std::int16_t fund, std::int16_t account) {
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(fund)) << 16 |
         static_cast<std::uint16_t>(account);
}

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

template <class R>
JournalEntry Entry(const R& r, int month) {
  return {r.fund(), month, r.glDebitAccount(), r.glCreditAccount(), r.amount()};
}

}  // namespace

int CalendarMonthOfDate(std::string_view date) {
  const double month = ReadNumber(date.substr(0, 2));
  if (month < 1 || month > 12 || month != std::floor(month)) return 0;
  return static_cast<int>(month);
}

int CalendarMonthOfPeriod(int fiscalMonth, int fiscalStartMonth) {
  const int month = fiscalStartMonth + fiscalMonth - 1;
  return month > 12 ? month - 12 : month;
}

JournalEntry EntryOf(const ExpenditureRecord& r) { return Entry(r, 0); }
JournalEntry EntryOf(const RevenueRecord& r) { return Entry(r, 0); }
JournalEntry EntryOf(const VoidedExpenditureRecord& r) {
  return Entry(r, CalendarMonthOfDate(r.voidDate()));
}
JournalEntry EntryOf(const ReimbursementRecord& r) {
  return Entry(r, CalendarMonthOfDate(r.reimbursementDate()));
}
JournalEntry EntryOf(const RefundRecord& r) {
  return Entry(r, CalendarMonthOfDate(r.refundDate()));
}

std::vector<std::int16_t> TransferFunds(const std::vector<FundRecord>& funds) {
  std::vector<std::int16_t> numbers;
  std::unordered_set<std::int16_t> seen;
  for (const FundRecord& f : funds) {
    if (f.status() == StatusDeleted) continue;
    if (seen.insert(f.fundNumber()).second) numbers.push_back(f.fundNumber());
  }
  return numbers;
}

double& TransferSums::bucket(std::unordered_map<std::uint32_t, std::size_t>& where,
                             std::vector<Bucket> FundSums::*side, std::int16_t fund,
                             std::int16_t account) {
  std::vector<Bucket>& buckets = funds_[fund].*side;
  auto [at, added] = where.try_emplace(Key(fund, account), buckets.size());
  if (added) buckets.push_back({account, 0.0});
  return buckets[at->second].sum;
}

void TransferSums::add(const JournalEntry& e) {
  bucket(debitAt_, &FundSums::debits, e.fund, e.debitAccount) += e.amount;
  bucket(creditAt_, &FundSums::credits, e.fund, e.creditAccount) += e.amount;
}

void TransferSums::writeLines(std::int16_t fund, std::string_view journalCode,
                              std::string_view description,
                              std::vector<JournalTransferRecord>& lines) const {
  auto found = funds_.find(fund);
  if (found == funds_.end()) return;
  for (const Bucket& b : found->second.debits) {
    if (!RoundsToZero(b.sum)) {
      lines.push_back(Line(fund, b.account, journalCode, description, b.sum, DebitSide));
    }
  }
  for (const Bucket& b : found->second.credits) {
    if (!RoundsToZero(b.sum)) {
      lines.push_back(Line(fund, b.account, journalCode, description, b.sum, CreditSide));
    }
  }
}

void AppendJournalLines(const std::vector<JournalEntry>& entries,
                        const std::vector<std::int16_t>& funds, std::optional<int> onlyMonth,
                        std::string_view journalCode, std::string_view description,
                        std::vector<JournalTransferRecord>& lines) {
  TransferSums sums;
  for (const JournalEntry& e : entries) {
    if (onlyMonth && e.month != *onlyMonth) continue;
    sums.add(e);
  }
  for (std::int16_t fund : funds) sums.writeLines(fund, journalCode, description, lines);
}

EncumbranceAdjustment AdjustEncumbrances(const std::vector<FundRecord>& funds,
                                         const std::vector<EncumbranceRecord>& encumbrances,
                                         const std::vector<LedgerAccountRecord>& ledger,
                                         int fiscalMonth) {
  EncumbranceAdjustment out;
  // Every fund number once, in fund-file order, deleted funds included; its open orders.
  std::vector<std::int16_t> numbers;
  std::unordered_map<std::int16_t, double> open;
  for (const FundRecord& f : funds) {
    if (open.try_emplace(f.fundNumber(), 0.0).second) numbers.push_back(f.fundNumber());
  }
  for (const EncumbranceRecord& e : encumbrances) {
    if (e.status() != StatusActive) continue;
    auto total = open.find(e.fund());
    if (total != open.end()) total->second += e.amount();
  }

  // The first 803 record of each fund; those appended now join them.
  std::unordered_map<std::int16_t, const LedgerAccountRecord*> reserve;
  for (const LedgerAccountRecord& r : ledger) {
    if (r.account() == EncumbranceAccount) reserve.try_emplace(r.fund(), &r);
  }
  std::unordered_set<std::int16_t> appended803;
  if (ledger.empty() && !funds.empty()) {
    const std::int16_t first = funds.front().fundNumber();
    out.appended.push_back(ZeroedLedgerAccount(first, EncumbranceAccount));
    out.appended.push_back(ZeroedLedgerAccount(first, EncumbranceOffsetAccount));
    appended803.insert(first);
  }

  for (std::int16_t fund : numbers) {
    const double orders = open[fund];
    double balance = 0;
    auto found = reserve.find(fund);
    if (found != reserve.end()) {
      balance = found->second->encumbranceBalance(fiscalMonth);
    } else if (appended803.count(fund) == 0) {
      // No 803 record: a fund without open orders needs none.
      if (RoundsToZero(orders)) continue;
      out.appended.push_back(ZeroedLedgerAccount(fund, EncumbranceAccount));
      appended803.insert(fund);
    }
    const double difference = (RoundsToZero(orders) ? 0.0 : orders) - balance;
    if (RoundsToZero(difference)) continue;
    const bool raise = difference > 0;
    out.lines.push_back(Line(fund, EncumbranceAccount, JournalCode::Encumbrance,
                             "TR FR ENCUMB JOUR", std::fabs(difference),
                             raise ? DebitSide : CreditSide));
    out.lines.push_back(Line(fund, EncumbranceOffsetAccount, JournalCode::Encumbrance,
                             "TR FR ENCUMB JOUR", std::fabs(difference),
                             raise ? CreditSide : DebitSide));
  }
  return out;
}

}  // namespace lumen::ldentry
