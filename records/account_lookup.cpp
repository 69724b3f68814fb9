#include "records/account_lookup.h"

#include <algorithm>
#include <cmath>

#include "console/numbers.h"

namespace lumen {

namespace {

std::int16_t Grow(std::int16_t part, std::int16_t below) {
  // Only a positive part can reach its digits; the values that come here are below 10,000,
  // so the grown part still fits.
  while (part > 0 && part < below) part = static_cast<std::int16_t>(part * 10);
  return part;
}

}  // namespace

bool ExpenditureCodeRefused(const ExpenditureAccountCode& code) {
  return code.fund <= 0 || code.program <= 0 || code.function <= 0 || code.object <= 0;
}

ExpenditureAccountCode NormaliseExpenditureCode(ExpenditureAccountCode code) {
  code.program = Grow(code.program, 100);
  code.function = Grow(code.function, 1000);
  code.object = Grow(code.object, 100);
  return code;
}

bool SourceRefused(std::int16_t source) { return source <= 0; }

std::int16_t NormaliseSource(std::int16_t source) { return Grow(source, 1000); }

std::int16_t RevenueSearchKey(std::int16_t source, std::int16_t sourceDigits) {
  if (sourceDigits == 3) return static_cast<std::int16_t>(source / 10 * 10);
  return source;
}

void CopyAccountKeys(AccountEntry& entry) { entry.keys = entry.code; }

std::optional<Found<ExpenditureAccountRecord>> FindExpenditureAccount(
    const RecordFile& accounts, const ExpenditureAccountCode& keys) {
  std::int32_t n = 0;
  for (Record& bytes : accounts.readAll()) {
    ++n;
    ExpenditureAccountRecord account(std::move(bytes));
    if (account.accountCode() == keys) return Found<ExpenditureAccountRecord>{n, account};
  }
  return std::nullopt;
}

std::optional<Found<RevenueAccountRecord>> FindRevenueAccount(const RecordFile& accounts,
                                                              const RevenueAccountCode& key) {
  std::int32_t n = 0;
  for (Record& bytes : accounts.readAll()) {
    ++n;
    RevenueAccountRecord account(std::move(bytes));
    if (account.accountCode() == key) return Found<RevenueAccountRecord>{n, account};
  }
  return std::nullopt;
}

std::int32_t FindUsableBalanceSheetAccount(const RecordFile& names, std::int32_t count,
                                           int number) {
  // Never past the records the file really holds: bytes beyond its end are no account.
  std::int32_t last = std::min(count, names.count());
  for (std::int32_t r = 1; r <= last; ++r) {
    auto name = ReadRecord<BalanceSheetAccountRecord>(names, r);
    if (name.status() != StatusDeleted && name.accountNumber() == number) return r;
  }
  return 0;
}

bool AnyUsableBalanceSheetAccount(const RecordFile& names, std::int32_t count) {
  std::int32_t last = std::min(count, names.count());
  for (std::int32_t r = 1; r <= last; ++r) {
    auto name = ReadRecord<BalanceSheetAccountRecord>(names, r);
    // The account prompt is three positions wide: a number it cannot hold can never be chosen.
    int number = name.accountNumber();
    if (name.status() != StatusDeleted && number >= -99 && number <= 999) return true;
  }
  return false;
}

PayeeEntry ReadPayeeEntry(std::string_view typed, std::int32_t vendorCount) {
  if (typed.empty() || typed.front() != '.') return {PayeeEntry::Typed, 0};
  double value = std::nearbyint(ReadNumber(typed.substr(1)));
  // An integer holds up to 32767; NaN fails every comparison and is refused with the rest.
  if (!(value >= 1 && value <= 32767 && value <= vendorCount)) {
    return {PayeeEntry::InvalidVendorNumber, 0};
  }
  return {PayeeEntry::Vendor, static_cast<std::int32_t>(value)};
}

std::optional<Found<VendorRecord>> FindVendorByName(const RecordFile& vendors,
                                                    std::string_view payee) {
  VendorRecord wanted;
  wanted.setVendorName(payee);  // the payee in its 20-character field form
  std::string name = wanted.vendorName();
  std::int32_t n = 0;
  for (Record& bytes : vendors.readAll()) {
    ++n;
    VendorRecord vendor(std::move(bytes));
    if (vendor.vendorName() == name) return Found<VendorRecord>{n, vendor};
  }
  return std::nullopt;
}

}  // namespace lumen
