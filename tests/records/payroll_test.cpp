// The payroll records: every field at its place, the bytes the year start does not set carried
// exactly as read through the new year's copies, the outstanding-check rule, the code texts and
// the file names.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "records/payroll.h"
#include "records/rollover.h"
#include "tests/records/golden.h"

namespace lumen {
namespace {

using namespace golden;

using EM = EmployeeRecord;
using PA = PayAccountRecord;
using DE = EmployeeDeductionRecord;
using CA = DeductionCatalogRecord;
using YT = YtdDeductionRecord;
using FL = PayEncumbranceFlagsRecord;
using OP = OutstandingPayCheckRecord;
using MP = MonthPayCheckRecord;
using QT = QuarterTotalsRecord;
using BU = PayrollBudgetRecord;
using SC = SchoolRecord;

// 1234 is stored D2 04, -1 FF FF.
const std::string k1234 = Bytes({0xD2, 0x04});
const std::string kMinus1 = Bytes({0xFF, 0xFF});

// An integer in slot i of a table of integers.
template <class R>
FieldRow Slot(std::string name, std::size_t offset, int i, void (R::*set)(int, std::int16_t),
              std::int16_t (R::*get)(int) const) {
  // The slot is bound here because FieldRow's function takes only the bytes, while the setter and
  // getter of a table also need a slot number. The expected bytes are low byte first: 0x04D2 is
  // 1234.
  return {name, R::kLength, offset, k1234, R::kLength, [=](Record& bytes) {
            R r(bytes);
            (r.*set)(i, 1234);
            // What the setter stored is in r's own bytes. The row's function gets its argument by
            // reference, so this assignment is what hands the changed record back to the caller.
            bytes = r.bytes;
            return (r.*get)(i) == 1234;
          }};
}

// Fund, program, function and object as 1, 2, 3 and 4.
template <class R>
FieldRow Code(std::string name, std::size_t offset,
              void (R::*set)(const ExpenditureAccountCode&),
              ExpenditureAccountCode (R::*get)() const) {
  const ExpenditureAccountCode code{1, 2, 3, 4};
  // Four 16-bit integers side by side, low byte first, eight bytes in all. Four different values
  // make two swapped parts show in the stored bytes as well as in the comparison of the codes.
  return {name, R::kLength, offset, Bytes({1, 0, 2, 0, 3, 0, 4, 0}), R::kLength,
          [=](Record& bytes) {
            R r(bytes);
            (r.*set)(code);
            bytes = r.bytes;
            return (r.*get)() == code;
          }};
}

// The 40 characters of the employee's general data, and one more that must not land.
FieldRow GeneralData() {
  const std::string value = kLetters + "0123456789ABCDE";
  // The value is 41 characters long, so the cut drops its final "E". The getter has to give back
  // these 40, and the bytes from offset 132 on have to stay as they were.
  const std::string stored = value.substr(0, 40);
  return {"employee general data", EM::kLength, 92, stored, EM::kLength, [=](Record& bytes) {
            EM r(bytes);
            r.setGeneralData(value);
            bytes = r.bytes;
            return r.generalData() == stored;
          }};
}

// A pay check's detail block: 46 distinct bytes, the status "2" among them at 32.
PayCheckDetailBlock Detail() {
  PayCheckDetailBlock d;
  // The values run from 0x40 to 0x6D. The status "2" put in below is 0x32, outside that run, so
  // the 46 bytes stay distinct and a block stored one byte off cannot compare equal.
  for (std::size_t i = 0; i < d.stored.size(); ++i) d.stored[i] = static_cast<char>(0x40 + i);
  d.stored[32] = '2';
  return d;
}

template <class R>
FieldRow DetailRow(std::string name, std::size_t offset) {
  // Works for a record type that has setDetail, detail and checkStatus. The block is compared as
  // one run of bytes, and the status is also read through the record, which ties checkStatus to
  // byte 32 of the block: byte 57 of an outstanding check, where the block starts at 25, and byte
  // 35 of a month's check, where it starts at 3.
  return {name, R::kLength, offset, Detail().stored, R::kLength, [=](Record& bytes) {
            R r(bytes);
            r.setDetail(Detail());
            bytes = r.bytes;
            return r.detail().stored == Detail().stored && r.checkStatus() == "2";
          }};
}

// For most tables both the first and the last slot or month are given, which fixes where the table
// starts and how wide an entry is. Pay-account slot 1 at 159 and slot 10 at 177 are nine steps of
// two bytes apart; month 1 at 56 and month 12 at 144 are eleven steps of eight.
std::vector<FieldRow> Layouts() {
  return {
      Text<EM>("employee name", 179, 0, 25, &EM::setEmployeeName, &EM::employeeName),
      Text<EM>("employee status", 179, 25, 1, &EM::setEmployeeStatus, &EM::employeeStatus),
      Text<EM>("employee street", 179, 28, 20, &EM::setStreetAddress, &EM::streetAddress),
      Text<EM>("employee city", 179, 48, 15, &EM::setCity, &EM::city),
      Text<EM>("employee state", 179, 63, 2, &EM::setState, &EM::state),
      Text<EM>("employee zip", 179, 65, 9, &EM::setZipCode, &EM::zipCode),
      Text<EM>("employee ssn", 179, 74, 11, &EM::setSocialSecurityNumber,
               &EM::socialSecurityNumber),
      Text<EM>("employee sex", 179, 85, 1, &EM::setSex, &EM::sex),
      Text<EM>("employee marital status", 179, 86, 1, &EM::setMaritalStatus, &EM::maritalStatus),
      Int<EM>("employee ytd count", 179, 88, 1234, k1234, &EM::setYtdCount, &EM::ytdCount),
      Int<EM>("employee age", 179, 90, -1, kMinus1, &EM::setAge, &EM::age),
      GeneralData(),
      Slot<EM>("employee pay account slot 1", 159, 1, &EM::setPayAccountLink, &EM::payAccountLink),
      Slot<EM>("employee pay account slot 7", 171, 7, &EM::setPayAccountLink, &EM::payAccountLink),
      Slot<EM>("employee pay account slot 10", 177, 10, &EM::setPayAccountLink,
               &EM::payAccountLink),

      Code<PA>("pay account charge account", 4, &PA::setChargeAccount, &PA::chargeAccount),
      Slot<PA>("pay account deduction slot 1", 18, 1, &PA::setDeductionLink, &PA::deductionLink),
      Slot<PA>("pay account deduction slot 15", 46, 15, &PA::setDeductionLink, &PA::deductionLink),
      Real<PA>("pay account ytd", 152, 48, &PA::setYtdAmount, &PA::ytdAmount),
      Month<PA>("pay account month 1", 152, 56, 1, &PA::setMonthAmount, &PA::monthAmount),
      Month<PA>("pay account month 12", 152, 144, 12, &PA::setMonthAmount, &PA::monthAmount),

      Int<DE>("deduction code", 40, 0, 1234, k1234, &DE::setDeductionCode, &DE::deductionCode),
      Real<DE>("deduction ytd", 40, 10, &DE::setYtdAmount, &DE::ytdAmount),

      Text<CA>("catalogue name", 102, 0, 20, &CA::setDeductionName, &CA::deductionName),

      Month<YT>("ytd set A month 1", 198, 0, 1, &YT::setAmountA, &YT::amountA),
      Month<YT>("ytd set A month 12", 198, 88, 12, &YT::setAmountA, &YT::amountA),
      Month<YT>("ytd set B month 1", 198, 96, 1, &YT::setAmountB, &YT::amountB),
      Month<YT>("ytd set B month 12", 198, 184, 12, &YT::setAmountB, &YT::amountB),
      Int<YT>("ytd employee", 198, 192, 1234, k1234, &YT::setEmployeeNumber, &YT::employeeNumber),
      Int<YT>("ytd deduction code", 198, 194, -1, kMinus1, &YT::setDeductionCode,
              &YT::deductionCode),
      Int<YT>("ytd pay account slot", 198, 196, 1234, k1234, &YT::setPayAccountSlot,
              &YT::payAccountSlot),

      Text<FL>("encumbrance flags", 10, 0, 10, &FL::setEncumberFlags, &FL::encumberFlags),

      Text<OP>("outstanding payee", 71, 0, 25, &OP::setPayeeName, &OP::payeeName),
      DetailRow<OP>("outstanding detail", 25),

      Text<MP>("month check kind", 49, 0, 1, &MP::setCheckKind, &MP::checkKind),
      Int<MP>("month check payee", 49, 1, 1234, k1234, &MP::setPayeeRecord, &MP::payeeRecord),
      DetailRow<MP>("month check detail", 3),

      Month<QT>("quarter 1", 32, 0, 1, &QT::setQuarterAmount, &QT::quarterAmount),
      Month<QT>("quarter 4", 32, 24, 4, &QT::setQuarterAmount, &QT::quarterAmount),

      Code<BU>("budget account", 0, &BU::setChargeAccount, &BU::chargeAccount),
      Text<BU>("budget suffix", 25, 8, 1, &BU::setDataSetSuffix, &BU::dataSetSuffix),
      Real<BU>("budget spent", 25, 9, &BU::setSpentAmount, &BU::spentAmount),
      Real<BU>("budget amount", 25, 17, &BU::setBudgetAmount, &BU::budgetAmount),

      Text<SC>("school check writing", 95, 94, 1, &SC::setCheckWritingFlag, &SC::checkWritingFlag),
  };
}

TEST(PayrollLayouts, EveryFieldAtItsPlaceAndNothingElseChanges) {
  // Lengths come first, and a mismatch ends the test here, before any offset is tried on a record
  // of the wrong size. Rows built by Slot, Code, GeneralData and DetailRow take both lengths from
  // R::kLength; the lengths written as numbers are in the other rows.
  for (const FieldRow& row : Layouts()) ASSERT_EQ(row.declared, row.length) << row.name;
  ExpectEveryFieldAtItsPlace(Layouts());
  EXPECT_EQ(kQuarterFicaLength, 64u);
  EXPECT_EQ(PayCheckDetailBlock::kLength, 46u);
}

TEST(PayrollLayouts, ASlotOutsideItsTableIsRefused) {
  EmployeeRecord e;
  PayAccountRecord a;
  PayEncumbranceFlagsRecord f;
  // Slots count from 1 and both tables have ten entries, so these are the values just below,
  // further below and just above the range.
  for (int s : {0, -1, 11}) {
    SCOPED_TRACE(s);
    EXPECT_THROW(e.payAccountLink(s), platform::RuntimeError);
    EXPECT_THROW(f.setFlag(s, 'Y'), platform::RuntimeError);
  }
  EXPECT_THROW(a.deductionLink(16), platform::RuntimeError);
  // Month 1 is at offset 56 and each amount takes eight bytes, so a month 13 would start at 152,
  // just past the record's last byte.
  EXPECT_THROW(a.setMonthAmount(13, 1.0), platform::RuntimeError);
  EXPECT_EQ(a.ytdAmount(), 0.0);  // nothing reached the year-to-date amount before month 1
}

// Every byte of a record as read differs from its neighbours, so that a byte moved, lost or set
// shows.
Record Numbered(std::size_t length) {
  std::vector<unsigned char> b(length);
  // The cast keeps the low eight bits, so the values wrap: byte 18 is 0xFE and byte 19 is 0x05. As
  // 7 is odd, no value comes back within 256 bytes, which is more than the longest record used
  // here, 179.
  for (std::size_t i = 0; i < length; ++i) b[i] = static_cast<unsigned char>(0x80 + i * 7);
  return Record(std::move(b));
}

// The bytes of `old` with the given ranges replaced.
struct Change {
  std::size_t offset;
  std::string stored;
};
// Each range is replaced by as many bytes as it had, so the length stays the same and the offsets
// of later changes still hold. Bytes that no change names are expected exactly as in the old
// record.
std::string Expected(const Record& old, const std::vector<Change>& changes) {
  std::string s = old.raw(0, old.size());
  for (const Change& c : changes) s.replace(c.offset, c.stored.size(), c.stored);
  return s;
}

// Built from a count, because a literal of zero bytes passed as a C string would end at its first
// one.
std::string Zeros(std::size_t n) { return std::string(n, '\0'); }

TEST(PayrollNewYear, TheCopiesChangeOnlyWhatTheResetSets) {
  // The employee: status "A", count 0, age + 1, links 5 and 9 in slots 2 and 7; every carried
  // byte (27, 88, 133 to 158) as read.
  EmployeeRecord e(Numbered(EmployeeRecord::kLength));
  // The array counts from 0 and the record's slots from 1: links[1] is slot 2 and links[6] is slot
  // 7. Slot n is stored 2 * (n - 1) bytes into the table, hence bytes 2 and 12 of newLinks below.
  std::array<std::int16_t, kPayAccountSlots> links{};
  links[1] = 5;
  links[6] = 9;
  const std::int16_t age = e.age();
  std::string newLinks = Zeros(20);
  newLinks[2] = 5;
  newLinks[12] = 9;
  // The numbered bytes at 90 and 91 are F6 FD, an age of -522. One more is -521, stored F7 FD. Any
  // age serves here, since only the step of one and its byte order are compared.
  const std::int16_t older = static_cast<std::int16_t>(age + 1);
  EXPECT_EQ(NewYearEmployee(e, links).bytes.raw(0, EmployeeRecord::kLength),
            Expected(e.bytes, {{25, "A"},
                               {88, Zeros(2)},
                               {90, Bytes({older & 0xFF, (older >> 8) & 0xFF})},
                               {159, newLinks}}));

  // The pay account: new deduction links, its year-to-date and month amounts 0.
  PayAccountRecord a(Numbered(PayAccountRecord::kLength));
  std::array<std::int16_t, kDeductionSlots> dlinks{};
  // Slot 3, at bytes 4 and 5 of the table. A link above 255 is used so that its high byte must be
  // carried too.
  dlinks[2] = 300;  // 2C 01
  std::string newDeductionLinks = Zeros(30);
  newDeductionLinks[4] = 0x2C;
  newDeductionLinks[5] = 0x01;
  // The year-to-date amount at 48 and the twelve months from 56 adjoin, so one run of 104 zero
  // bytes covers them up to the end of the record at 152.
  EXPECT_EQ(NewYearPayAccount(a, dlinks).bytes.raw(0, PayAccountRecord::kLength),
            Expected(a.bytes, {{18, newDeductionLinks}, {48, Zeros(8 + 96)}}));

  // The deduction: its year-to-date amount 0, its code and the rest as read.
  EmployeeDeductionRecord d(Numbered(EmployeeDeductionRecord::kLength));
  EXPECT_EQ(NewYearDeduction(d).bytes.raw(0, EmployeeDeductionRecord::kLength),
            Expected(d.bytes, {{10, Zeros(8)}}));
}

TEST(PayrollNewYear, ADeletedEmployeeComesBackActiveAndAnAgeTurnsOverRatherThanStop) {
  EmployeeRecord e;
  e.setEmployeeStatus("D");
  // The largest 16-bit value: one more does not fit and is expected to wrap to -32768 without an
  // exception. The empty braces in the call below give a table of links that are all 0.
  e.setAge(32767);
  EmployeeRecord n = NewYearEmployee(e, {});
  EXPECT_EQ(n.employeeStatus(), "A");
  EXPECT_EQ(n.age(), -32768);
}

TEST(PayrollCodes, OutstandingChecksAreThoseBelowReturnedInCharacterOrder) {
  struct Row {
    std::string status;
    bool outstanding;
  };
  // The order is that of the character codes. A blank, 0x20, sorts before "0" and so counts as
  // outstanding. 0xB0 has to compare as an unsigned byte: as a signed char it would be negative
  // and fall below "3".
  for (const Row& r : std::vector<Row>{{"0", true},
                                       {"1", true},
                                       {"2", true},
                                       {" ", true},
                                       {"3", false},
                                       {"4", false},
                                       {"9", false},
                                       {"A", false},
                                       {"\xB0", false}}) {
    SCOPED_TRACE("[" + r.status + "]");
    EXPECT_EQ(IsOutstandingPayCheck(r.status), r.outstanding);
  }
}

TEST(PayrollCodes, KindsStatusesAndFlags) {
  MonthPayCheckRecord m;
  for (auto [kind, employee] : std::vector<std::pair<std::string, bool>>{
           {"S", true}, {"s", false}, {" ", false}, {"D", false}}) {
    m.setCheckKind(kind);
    EXPECT_EQ(m.isEmployeeCheck(), employee) << "[" << kind << "]";
  }
  EXPECT_EQ(EmployeeStatusText("A"), "ACTIVE");
  EXPECT_EQ(EmployeeStatusText("D"), "DELETED");
  // Only "A" reads as active; an unknown code or a blank gets the same text as "D".
  EXPECT_EQ(EmployeeStatusText("X"), "DELETED");
  EXPECT_EQ(EmployeeStatusText(" "), "DELETED");

  PayEncumbranceFlagsRecord f;
  // A new flags record starts with "N" in all ten places, not with zero bytes or blanks. Flags
  // count from 1, so flag 2 is byte 1 and flag 10 is byte 9.
  EXPECT_EQ(f.bytes.raw(0, 10), "NNNNNNNNNN");
  f.setFlag(2, 'Y');
  f.setFlag(10, 'Y');
  EXPECT_EQ(f.bytes.raw(0, 10), "NYNNNNNNNY");
  EXPECT_EQ(f.flag(2), 'Y');
  EXPECT_EQ(f.flag(3), 'N');

  SchoolRecord s;
  EXPECT_FALSE(s.writesChecks());
  // The flag is matched by exact case: a small "y" leaves check writing off, as the unset flag of
  // a new record does.
  s.setCheckWritingFlag("y");
  EXPECT_FALSE(s.writesChecks());
  s.setCheckWritingFlag("Y");
  EXPECT_TRUE(s.writesChecks());
}

TEST(PayrollLayouts, TheBudgetKeepsTheAccountsBudgetBytesAsStored) {
  // A budget whose bytes are not a number a computation would give back unchanged.
  const std::string stored = Bytes({1, 2, 3, 4, 5, 6, 0xF8, 0x7F});
  PayrollBudgetRecord b;
  b.setBudgetAmountStored(stored);
  EXPECT_EQ(b.bytes.raw(17, 8), stored);
  EXPECT_EQ(b.budgetAmountStored(), stored);
}

TEST(PayrollLinks, TheFirstLinkOutsideItsFileIsNamed) {
  // Two employees, three pay accounts, four deductions; each row breaks one link.
  struct Row {
    std::string what;
    int employee, slot;  // the link set: employee's pay-account slot ...
    int account, deductionSlot;  // ... or a pay account's deduction slot (account from 1)
    std::int16_t link;
    // BrokenLink holds the employee, the pay-account slot and the deduction slot, counted from 1.
    // A deduction slot of 0 means that the pay-account link itself is the broken one.
    std::optional<BrokenLink> found;
  };
  // A broken deduction is reported by the way that leads to it. Pay account 3 is linked from
  // employee 2's slot 4, so its deduction slot 2 gives {2, 4, 2}. Pay account 2 has no employee
  // linking to it, so its link of 99 is not reached and nothing is found.
  const std::vector<Row> rows = {
      {"all inside", 0, 0, 0, 0, 0, std::nullopt},
      {"pay account past the end", 2, 9, 0, 0, 4, BrokenLink{2, 9, 0}},
      {"pay account below 0", 1, 10, 0, 0, -1, BrokenLink{1, 10, 0}},
      {"the last pay account", 2, 9, 0, 0, 3, std::nullopt},
      {"deduction past the end", 0, 0, 1, 15, 5, BrokenLink{1, 1, 15}},
      {"deduction below 0", 0, 0, 3, 2, -32768, BrokenLink{2, 4, 2}},
      {"the last deduction", 0, 0, 3, 2, 4, std::nullopt},
      {"a pay account no employee links", 0, 0, 2, 1, 99, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Rebuilt for every row, so that one row's broken link does not carry over to the next. The
    // slots left at 0 count as no link, as the "all inside" row shows.
    std::vector<EmployeeRecord> employees(2);
    employees[0].setPayAccountLink(1, 1);
    employees[1].setPayAccountLink(4, 3);
    std::vector<PayAccountRecord> accounts(3);
    accounts[0].setDeductionLink(1, 1);
    accounts[2].setDeductionLink(1, 2);
    // An employee or account of 0 in the row means that this kind of link is left as set up above.
    if (r.employee > 0) employees[r.employee - 1].setPayAccountLink(r.slot, r.link);
    if (r.account > 0) accounts[r.account - 1].setDeductionLink(r.deductionSlot, r.link);
    EXPECT_EQ(FindBrokenLink(employees, accounts, 4), r.found);
  }
}

TEST(RollOverRecords, StatusesAtTheirPlacesAndTheCarriedTable) {
  using IV = InvestmentRecord;
  using AS = AssetAccountRecord;
  ExpectEveryFieldAtItsPlace({Text<IV>("investment status", 23, 22, 1, &IV::setStatus, &IV::status),
                              Text<AS>("asset account status", 3, 2, 1, &AS::setStatus, &AS::status)});
  EXPECT_EQ(InvestmentFileName("A"), "INVEST.DAA");
  EXPECT_EQ(AssetAccountFileName("B"), "ASSETACT.DAB");
  // The table's lengths of the files whose records are ours are the records' own.
  struct Ours {
    const char* name;
    std::size_t length;
  };
  for (const Ours& o : {Ours{kPayrollBudgetFile, PayrollBudgetRecord::kLength},
                        Ours{kDeductionCatalogFile, DeductionCatalogRecord::kLength},
                        Ours{kPayAccountFile, PayAccountRecord::kLength},
                        Ours{kEmployeeFile, EmployeeRecord::kLength},
                        Ours{kDeductionFile, EmployeeDeductionRecord::kLength},
                        Ours{kSchoolFile, SchoolRecord::kLength},
                        Ours{kYtdDeductionFile, YtdDeductionRecord::kLength},
                        Ours{kOutstandingPayCheckFile, OutstandingPayCheckRecord::kLength},
                        Ours{"DEC.PAY", MonthPayCheckRecord::kLength}}) {
    // The checks inside the loop run only for a row whose name matches. Without this flag a file
    // missing from the table would go by with nothing compared.
    bool found = false;
    for (const PayrollTransferRow& row : kPayrollTransferTable) {
      if (std::string(row.name) != o.name) continue;
      found = true;
      EXPECT_EQ(row.recordLength, o.length) << o.name;
      EXPECT_FALSE(row.byLengthOnly) << o.name;
    }
    EXPECT_TRUE(found) << o.name;
  }
  // Row 16 is the seventeenth. The WGROLL tests rely on this place: without check writing they
  // expect the rows below 17 in the new year and none of the rows from 17 on.
  EXPECT_EQ(std::string(kPayrollTransferTable[16].name), "DEDUCT.YTD");  // the last always copied
  EXPECT_EQ(std::string(kPayrollTransferTable[30].name), "CASH.PAY");
}

TEST(PayrollFiles, Names) {
  const std::vector<std::string> months = {"JAN.PAY", "FEB.PAY", "MAR.PAY", "APR.PAY",
                                           "MAY.PAY", "JUN.PAY", "JUL.PAY", "AUG.PAY",
                                           "SEP.PAY", "OCT.PAY", "NOV.PAY", "DEC.PAY"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthPayCheckFileName(m), months[m - 1]);
  EXPECT_THROW(MonthPayCheckFileName(0), platform::RuntimeError);
  EXPECT_THROW(MonthPayCheckFileName(13), platform::RuntimeError);
  // The expected names keep the first two letters of the extension and end in "$". Three of the
  // files share the name EMPLOYEE, so those two letters are what keeps their new copies apart.
  EXPECT_EQ(NewCopyFileName(kEmployeeFile), "EMPLOYEE.DA$");
  EXPECT_EQ(NewCopyFileName(kPayAccountFile), "EMPLOYEE.AC$");
  EXPECT_EQ(NewCopyFileName(kDeductionFile), "EMPLOYEE.DE$");
  EXPECT_EQ(NewCopyFileName(kPayEncumbranceFlagsFile), "ENCUMB.PA$");
}

}  // namespace
}  // namespace lumen
