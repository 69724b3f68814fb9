#pragma once
// Naming an account in the entry and change programs, without the screen: which typed codes
// are refused, how short codes grow to their full number of digits, and how an account, a
// vendor or a ledger account is found. None of the master files is sorted or indexed: every
// look-up reads from record 1 and takes the first record whose key is equal, so a duplicate
// key always finds the earlier record, and no look-up tests the account's status.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/recordfile.h"
#include "records/accounts.h"
#include "records/record.h"

namespace lumen {

// The account state an entry run keeps from one screen to the next: each identification
// offers the codes the previous one left (after normalisation) as its defaults.
struct AccountEntry {
  ExpenditureAccountCode code;     // the current expenditure account code
  RevenueAccountCode revenue;      // the current revenue account code
  std::string unitText = "  ";     // operating unit as typed (records keep its first 2)
  std::string projectText = "   "; // project as typed (records keep its first 3)
  ExpenditureAccountCode keys;     // what FindExpenditureAccount compares
};

// A code part of 0 or below names no account: the multiplying by ten that follows could
// never bring such a part to its digits.
bool ExpenditureCodeRefused(const ExpenditureAccountCode& code);
// A short part is multiplied by ten until it has its digits: program and object three,
// function four (5 becomes 500, 12 becomes 120, function 7 becomes 7000). Longer parts stay as
// they are; the fund is kept as typed.
ExpenditureAccountCode NormaliseExpenditureCode(ExpenditureAccountCode code);
// A source of 0 or below names no account.
bool SourceRefused(std::int16_t source);
// A source is multiplied by ten until it has four digits.
std::int16_t NormaliseSource(std::int16_t source);
// The source an account is looked up under: cut to whole tens when the budget keeps three
// digits of the source, else the source itself. The transaction keeps the full source.
std::int16_t RevenueSearchKey(std::int16_t source, std::int16_t sourceDigits);

// The look-up keys := the current account code.
void CopyAccountKeys(AccountEntry& entry);

// A record found by a look-up, with its record number.
template <class R>
struct Found {
  std::int32_t number;
  R record;
};

// The first expenditure account whose four codes equal the keys.
std::optional<Found<ExpenditureAccountRecord>> FindExpenditureAccount(
    const RecordFile& accounts, const ExpenditureAccountCode& keys);
// The first revenue account whose fund equals the fund and whose source equals the key.
std::optional<Found<RevenueAccountRecord>> FindRevenueAccount(const RecordFile& accounts,
                                                              const RevenueAccountCode& key);

// The record number (1 to count) of the first ledger account name with that number whose
// status is not "D", or 0. count is the record count taken when the program opened the file.
std::int32_t FindUsableBalanceSheetAccount(const RecordFile& names, std::int32_t count,
                                           int number);

// Whether any of the first count records is a usable ledger account name: not "D", and a number
// the three-position account prompt can hold.
bool AnyUsableBalanceSheetAccount(const RecordFile& names, std::int32_t count);

// A payee as typed: a name, or a "." followed by a vendor number (the vendor's record number).
struct PayeeEntry {
  enum Kind { Typed, Vendor, InvalidVendorNumber };
  Kind kind = Typed;
  std::int32_t vendorNumber = 0;  // for Vendor
};
// A vendor number is what follows the "." read as a number and rounded to a whole number; it
// is valid from 1 to the count of the vendor file, and never beyond what an integer holds.
PayeeEntry ReadPayeeEntry(std::string_view typed, std::int32_t vendorCount);

// The first vendor whose name equals the payee in all 20 characters (case and blanks count).
std::optional<Found<VendorRecord>> FindVendorByName(const RecordFile& vendors,
                                                    std::string_view payee);

}  // namespace lumen
