// Naming an account: refused codes, short codes grown to their digits, the look-ups in the
// master files and the vendor number after a ".".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/account_lookup.h"
#include "records/accounts.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using Code = ExpenditureAccountCode;

// A part gains zeros on its right until it has three digits for the program and object or four for
// the function: program 5 becomes 500, function 12 becomes 1200, function 999 becomes 9990. A part
// that already has its digits is left alone, so 100/1000/100 comes back unchanged.
TEST(RecordAccountCodes, ShortCodesGrowToTheirDigits) {
  struct Row {
    Code typed, normalised;
  };
  const std::vector<Row> rows = {
      {{10, 5, 12, 4}, {10, 500, 1200, 400}},
      {{10, 1, 7, 1}, {10, 100, 7000, 100}},
      {{10, 99, 999, 99}, {10, 990, 9990, 990}},
      {{10, 100, 1000, 100}, {10, 100, 1000, 100}},
      {{10, 1234, 9999, 3100}, {10, 1234, 9999, 3100}},  // longer parts stay as they are
      {{3, 25, 21, 31}, {3, 250, 2100, 310}},            // the fund is never grown
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.typed.program << "/" << r.typed.function << "/"
                                      << r.typed.object);
    // Both functions get the code as it was typed, so a short code such as 10/5/12/4 must pass the
    // refusal check before it has been grown.
    EXPECT_FALSE(ExpenditureCodeRefused(r.typed));
    EXPECT_EQ(NormaliseExpenditureCode(r.typed), r.normalised);
  }
}

TEST(RecordAccountCodes, ZeroOrNegativePartsAreRefused) {
  // The parts stand in the order fund, program, function, object. After the all-zero code, each
  // row spoils exactly one part, first with zero and then with a negative number, so a check that
  // forgot one of the four parts would fail on its own row.
  for (Code c : {Code{0, 0, 0, 0}, Code{10, 0, 1000, 100}, Code{10, 100, 0, 100},
                 Code{10, 100, 1000, 0}, Code{0, 100, 1000, 100}, Code{-1, 100, 1000, 100},
                 Code{10, -5, 1000, 100}, Code{10, 100, -7, 100}, Code{10, 100, 1000, -1}}) {
    SCOPED_TRACE(::testing::Message() << c.fund << "/" << c.program << "/" << c.function << "/"
                                      << c.object);
    EXPECT_TRUE(ExpenditureCodeRefused(c));
  }
}

TEST(RecordAccountCodes, SourcesGrowToFourDigitsAndAreSoughtByTensWhenTheBudgetKeepsThree) {
  struct Row {
    std::int16_t typed, stored;
    std::int16_t digits, key;
  };
  // With three digits the key is the stored source with its last digit set to zero, so 4157 is
  // sought as 4150. With four digits it is sought as it stands. The key is made from the grown
  // source, not the typed one: 12 becomes 1200 first.
  for (Row r : {Row{415, 4150, 3, 4150}, Row{4157, 4157, 3, 4150}, Row{4157, 4157, 4, 4157},
                Row{1, 1000, 4, 1000}, Row{12, 1200, 3, 1200}, Row{999, 9990, 3, 9990}}) {
    SCOPED_TRACE(r.typed);
    EXPECT_FALSE(SourceRefused(r.typed));
    EXPECT_EQ(NormaliseSource(r.typed), r.stored);
    EXPECT_EQ(RevenueSearchKey(NormaliseSource(r.typed), r.digits), r.key);
  }
  EXPECT_TRUE(SourceRefused(0));
  EXPECT_TRUE(SourceRefused(-415));
}

ExpenditureAccountRecord Account(Code c, double budget, std::string_view status) {
  ExpenditureAccountRecord a;
  a.setAccountCode(c);
  a.setBudget(budget);
  a.setStatus(status);
  return a;
}

// Records 2 and 3 hold the same code and differ only in budget, so the 2.0 read back proves that
// the earlier one was returned. Record 1 has status "D" and is still found. Record numbers count
// from 1.
TEST(RecordLookups, TheFirstEqualExpenditureAccountIsFoundWhateverItsStatus) {
  testing::TempDir dir;
  RecordFile f("EXP.ACA", ExpenditureAccountRecord::kLength);
  EXPECT_FALSE(FindExpenditureAccount(f, {10, 500, 1200, 400}));  // empty file
  AppendRecord(f, Account({20, 100, 1000, 100}, 1.0, "D"));
  AppendRecord(f, Account({10, 500, 1200, 400}, 2.0, "A"));
  AppendRecord(f, Account({10, 500, 1200, 400}, 3.0, "A"));

  auto found = FindExpenditureAccount(f, {10, 500, 1200, 400});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->number, 2);
  EXPECT_EQ(found->record.budget(), 2.0);
  found = FindExpenditureAccount(f, {20, 100, 1000, 100});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->number, 1);
  // Only the object differs here, 410 against 400: all four parts have to agree.
  EXPECT_FALSE(FindExpenditureAccount(f, {10, 500, 1200, 410}));

  AccountEntry entry;
  entry.code = {20, 100, 1000, 100};
  CopyAccountKeys(entry);
  EXPECT_EQ(entry.keys, entry.code);
}

// Records are appended in the order of the list, so the first pair becomes record 1. The tests
// rely on that when they expect a record number.
void WriteLedgerNames(const std::vector<std::pair<std::int16_t, std::string>>& names) {
  RecordFile f("ACCT.DAA", BalanceSheetAccountRecord::kLength);
  for (const auto& [number, status] : names) {
    BalanceSheetAccountRecord r;
    r.setAccountName("ACCOUNT " + std::to_string(number));
    r.setAccountNumber(number);
    r.setStatus(status);
    AppendRecord(f, r);
  }
}

// Unlike the expenditure look-up, this search passes over records with status "D": 620 stands in
// record 1 as "D" and in record 2 as "A", and the answer is 2. A blank status counts as usable.
// The answer 0 means that nothing was found, which is unambiguous because records count from 1.
TEST(RecordLookups, ALedgerAccountIsUsableUnlessRetired) {
  testing::TempDir dir;
  WriteLedgerNames({{620, "D"}, {620, "A"}, {802, " "}, {101, "D"}});
  RecordFile f("ACCT.DAA", BalanceSheetAccountRecord::kLength);
  EXPECT_EQ(FindUsableBalanceSheetAccount(f, 4, 620), 2);
  EXPECT_EQ(FindUsableBalanceSheetAccount(f, 4, 802), 3);
  EXPECT_EQ(FindUsableBalanceSheetAccount(f, 4, 101), 0);
  EXPECT_EQ(FindUsableBalanceSheetAccount(f, 2, 802), 0);  // past the count taken at start
  EXPECT_EQ(FindUsableBalanceSheetAccount(f, 9, 0), 0);    // nothing beyond the file's end
  EXPECT_TRUE(AnyUsableBalanceSheetAccount(f, 4));
  // A count of 1 limits the search to the first record, which is retired, though usable ones
  // follow it.
  EXPECT_FALSE(AnyUsableBalanceSheetAccount(f, 1));
}

// Both records are active, so it is the number alone that rules them out: 1500 is too large and
// -120 is negative.
TEST(RecordLookups, ALedgerAccountNoPromptCanHoldIsNotUsable) {
  testing::TempDir dir;
  WriteLedgerNames({{1500, "A"}, {-120, "A"}});
  RecordFile f("ACCT.DAA", BalanceSheetAccountRecord::kLength);
  EXPECT_FALSE(AnyUsableBalanceSheetAccount(f, 2));
}

// The dot has to be the very first character, so " .2" is an ordinary payee name, while a blank
// after the dot does no harm. Whatever is not a valid vendor leaves the number at 0.
TEST(RecordLookups, AVendorNumberFollowsADot) {
  struct Row {
    std::string typed;
    PayeeEntry::Kind kind;
    std::int32_t number;
  };
  const std::vector<Row> rows = {
      {".2", PayeeEntry::Vendor, 2},
      {".3", PayeeEntry::Vendor, 3},  // the last record
      {". 1", PayeeEntry::Vendor, 1},
      {".1e3", PayeeEntry::Vendor, 1},  // a letter ends the number: no power of ten
      {".", PayeeEntry::InvalidVendorNumber, 0},
      {".0", PayeeEntry::InvalidVendorNumber, 0},
      {".-1", PayeeEntry::InvalidVendorNumber, 0},
      {".4", PayeeEntry::InvalidVendorNumber, 0},
      {".99999999", PayeeEntry::InvalidVendorNumber, 0},  // too large for an integer
      {"ACME SUPPLY", PayeeEntry::Typed, 0},
      {" .2", PayeeEntry::Typed, 0},
      {"", PayeeEntry::Typed, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("[" + r.typed + "]");
    // The second argument is the number of vendors, and numbers from 1 up to and including it are
    // accepted: with 3, ".3" passes and ".4" does not.
    PayeeEntry e = ReadPayeeEntry(r.typed, 3);
    EXPECT_EQ(e.kind, r.kind);
    EXPECT_EQ(e.vendorNumber, r.number);
  }
  EXPECT_EQ(ReadPayeeEntry(".1", 0).kind, PayeeEntry::InvalidVendorNumber);  // no vendors
  // More vendors than an integer counts still stop at 32767.
  EXPECT_EQ(ReadPayeeEntry(".32767", 40000).kind, PayeeEntry::Vendor);
  EXPECT_EQ(ReadPayeeEntry(".32768", 40000).kind, PayeeEntry::InvalidVendorNumber);
}

// Names are compared over the padded field, so trailing blanks make no difference, but case does
// and a mere beginning such as "ACME" does not match. Of the two equal names the earlier, record
// 2, is returned.
TEST(RecordLookups, AVendorIsFoundByItsWholeName) {
  testing::TempDir dir;
  RecordFile f("VEND", VendorRecord::kLength);
  EXPECT_FALSE(FindVendorByName(f, "ACME SUPPLY"));
  for (std::string name : {"BOOK HOUSE", "ACME SUPPLY", "ACME SUPPLY"}) {
    VendorRecord v;
    v.setVendorName(name);
    AppendRecord(f, v);
  }
  auto found = FindVendorByName(f, "ACME SUPPLY");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->number, 2);
  EXPECT_TRUE(FindVendorByName(f, "ACME SUPPLY         "));  // the stored 20-character form
  EXPECT_FALSE(FindVendorByName(f, "Acme Supply"));
  EXPECT_FALSE(FindVendorByName(f, "ACME"));
}

}  // namespace
}  // namespace lumen
