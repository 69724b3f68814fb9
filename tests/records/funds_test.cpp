// The fund, prior-year check and sub-account records: every field at its place, the bytes a
// program does not set left as they were read, the file names and a fresh record's bytes.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "records/funds.h"
#include "tests/records/golden.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using namespace golden;

// 1234 is stored D2 04; -1 FF FF.
const std::string k1234 = Bytes({0xD2, 0x04});
// Its two bytes are equal, so this value cannot show a swapped byte order; 1234 can, being 4 * 256
// + 210 with the low byte D2 first. What -1 shows is that the sign survives.
const std::string kMinus1 = Bytes({0xFF, 0xFF});

using F = FundRecord;
using C = PriorYearCheckRecord;
using S = SubAccountRecord;
using W = OutstandingCheckWorkRecord;

// Each row gives the record's length and the field's offset, then a width for a text or a value
// with its stored bytes for an integer. Reals take eight bytes and integers two, so the rows of a
// record join without a gap: the fund's last real starts at 80 and ends at 88. Month m of a
// sub-account starts at 10 + 8 * (m - 1), which puts month 7 at 58 and month 12 at 98; the months
// between are not listed.
std::vector<FieldRow> Layouts() {
  return {
      Text<F>("fund name", 88, 0, 20, &F::setFundName, &F::fundName),
      Real<F>("fund beginning cash", 88, 20, &F::setBeginningCashBalance,
              &F::beginningCashBalance),
      Text<F>("fund status", 88, 28, 1, &F::setStatus, &F::status),
      Text<F>("fund type", 88, 29, 1, &F::setFundType, &F::fundType),
      Int<F>("fund number", 88, 30, 1234, k1234, &F::setFundNumber, &F::fundNumber),
      Real<F>("fund other 1", 88, 32, &F::setOtherAmount1, &F::otherAmount1),
      Real<F>("fund other 2", 88, 40, &F::setOtherAmount2, &F::otherAmount2),
      Real<F>("fund other 3", 88, 48, &F::setOtherAmount3, &F::otherAmount3),
      Real<F>("fund other 4", 88, 56, &F::setOtherAmount4, &F::otherAmount4),
      Real<F>("fund other 5", 88, 64, &F::setOtherAmount5, &F::otherAmount5),
      Real<F>("fund outstanding checks", 88, 72, &F::setOutstandingChecks,
              &F::outstandingChecks),
      Real<F>("fund other 6", 88, 80, &F::setOtherAmount6, &F::otherAmount6),

      Text<C>("prior check issueDate", 47, 0, 8, &C::setIssueDate, &C::issueDate),
      Real<C>("prior check amount", 47, 8, &C::setAmount, &C::amount),
      Text<C>("prior check payee", 47, 16, 20, &C::setPayee, &C::payee),
      Real<C>("prior check number", 47, 36, &C::setCheckNumber, &C::checkNumber),
      Text<C>("prior check status", 47, 44, 1, &C::setCheckStatus, &C::checkStatus),
      Int<C>("prior check fund", 47, 45, -1, kMinus1, &C::setFund, &C::fund),

      Text<S>("sub-account reserved 1", 119, 0, 1, &S::setReservedCode1, &S::reservedCode1),
      Text<S>("sub-account reserved 2", 119, 1, 1, &S::setReservedCode2, &S::reservedCode2),
      Real<S>("sub-account reserved amount", 119, 2, &S::setReservedAmount, &S::reservedAmount),
      Month<S>("sub-account month 1", 119, 10, 1, &S::setMonthTotal, &S::monthTotal),
      Month<S>("sub-account month 7", 119, 58, 7, &S::setMonthTotal, &S::monthTotal),
      Month<S>("sub-account month 12", 119, 98, 12, &S::setMonthTotal, &S::monthTotal),
      Int<S>("sub-account fund", 119, 106, 1234, k1234, &S::setFund, &S::fund),
      Int<S>("sub-account program or source", 119, 108, -1, kMinus1, &S::setProgramOrSource,
             &S::programOrSource),
      Int<S>("sub-account function", 119, 110, 1234, k1234, &S::setFunction, &S::function),
      Int<S>("sub-account object", 119, 112, -1, kMinus1, &S::setObject, &S::object),
      Text<S>("sub-account operatingUnit", 119, 114, 2, &S::setOperatingUnit, &S::operatingUnit),
      Text<S>("sub-account project", 119, 116, 3, &S::setProject, &S::project),

      Int<W>("outstanding check fund", 46, 0, 1234, k1234, &W::setFund, &W::fund),
      Real<W>("outstanding check number", 46, 2, &W::setCheckNumber, &W::checkNumber),
      Real<W>("outstanding check amount", 46, 10, &W::setAmount, &W::amount),
      Text<W>("outstanding check payee", 46, 18, 20, &W::setPayee, &W::payee),
      Text<W>("outstanding check issueDate", 46, 38, 8, &W::setIssueDate, &W::issueDate),
  };
}

// The table writes the lengths as plain numbers, so these checks tie them to each class's kLength.
// A field added to a record has to change both.
TEST(FundRecordLayouts, EveryFieldAtItsPlaceAndNothingElseChanges) {
  EXPECT_EQ(FundRecord::kLength, 88u);
  EXPECT_EQ(PriorYearCheckRecord::kLength, 47u);
  EXPECT_EQ(SubAccountRecord::kLength, 119u);
  EXPECT_EQ(OutstandingCheckWorkRecord::kLength, 46u);
  ExpectEveryFieldAtItsPlace(Layouts());
}

// Each source of an outstanding check has its fields at its own places; the work record holds
// them as stored, in its own order: fund, check number, amount, payee, date.
TEST(FundRecordLayouts, AnOutstandingCheckCopiesItsSourcesFieldsAsStored) {
  // Stored bytes no conversion of a real would give back: the real fields hold bytes as read
  // from a file of another program, one of them not a number at all.
  const std::string number = Bytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xF8, 0x7F});
  // Every byte differs from those of the check number, so exchanging the two reals, or turning the
  // bytes of one around, cannot go unnoticed.
  const std::string amount = Bytes({0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x40});
  const std::string payee = "VARSITY SPORTS CO   ";
  const std::string date = "08-09-90";
  // The parts come to 2 + 8 + 8 + 20 + 8 = 46 bytes, the whole work record, so a single comparison
  // covers every byte of it.
  const std::string expected = k1234 + number + amount + payee + date;

  // The five numbers are the offsets of the fields in the source record. The copy function wraps
  // the raw record in the source's own class, which selects the matching OutstandingCheckOf
  // overload.
  struct Source {
    const char* name;
    std::size_t length;
    std::size_t fund, checkNumber, amount, payee, date;
    std::function<OutstandingCheckWorkRecord(Record)> copy;
  };
  const Source sources[] = {
      {"prior-year check", 47, 45, 36, 8, 16, 0,
       [](Record r) { return OutstandingCheckOf(PriorYearCheckRecord(std::move(r))); }},
      {"expenditure", 102, 0, 64, 56, 8, 48,
       [](Record r) { return OutstandingCheckOf(ExpenditureRecord(std::move(r))); }},
      {"refund", 76, 0, 63, 47, 7, 55,
       [](Record r) { return OutstandingCheckOf(RefundRecord(std::move(r))); }},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.name);
    // The whole record is filled with kRead before the five fields are laid over it, so a copy
    // that reads from a wrong offset brings filler bytes into the result and fails.
    Record r(std::vector<unsigned char>(s.length, kRead));
    r.setRaw(s.fund, k1234);
    r.setRaw(s.checkNumber, number);
    r.setRaw(s.amount, amount);
    r.setRaw(s.payee, payee);
    r.setRaw(s.date, date);
    const OutstandingCheckWorkRecord w = s.copy(r);
    EXPECT_EQ(w.bytes.raw(0, 46), expected);
    EXPECT_EQ(w.bytes.size(), 46u);
  }
}

TEST(FundRecordLayouts, SubAccountKeysAreTheJournalRecordsBytes) {
  // Fund 12, program 110 in keyA; function 2210, object 610 in keyB.
  SubAccountRecord s(Record(std::vector<unsigned char>(119, kRead)));
  // Key A is the four bytes from 106, fund and then program, and key B the four from 110, function
  // and then object. Each number is stored low byte first: 2210 is 08A2 in hexadecimal and so
  // appears as A2 08.
  s.setExpenditureKey({12, 110, 2210, 610});
  EXPECT_EQ(s.accountKeyA(), Bytes({0x0C, 0, 0x6E, 0}));
  EXPECT_EQ(s.accountKeyB(), Bytes({0xA2, 0x08, 0x62, 0x02}));
  // A revenue key leaves keyB as it stands.
  s.setAccountKeyB(Bytes({1, 2, 3, 4}));
  // A revenue key has only a fund and a source, and the source takes the place of the program. A
  // record that held an expenditure key therefore keeps its old function and object unless key B
  // is set as well.
  s.setRevenueKey({12, 1234});
  EXPECT_EQ(s.accountKeyA(), Bytes({0x0C, 0}) + k1234);
  EXPECT_EQ(s.accountKeyB(), Bytes({1, 2, 3, 4}));
  // Operating unit and project, the last five bytes, belong to neither key and still hold the
  // filler.
  EXPECT_EQ(s.bytes.raw(114, 5), std::string(5, static_cast<char>(kRead)));
}

// The zero runs cover neighbouring numeric fields together, since a real zero is eight zero bytes
// and an integer zero is two. In the fund record the two blanks are status and type, and the 58
// zeros after them are the fund number and seven reals.
TEST(FundRecordLayouts, FreshRecordsHaveBlankTextsAndZeroNumbers) {
  EXPECT_EQ(FundRecord().bytes.raw(0, 88),
            std::string(20, ' ') + std::string(8, '\0') + "  " + std::string(58, '\0'));
  EXPECT_EQ(PriorYearCheckRecord().bytes.raw(0, 47),
            std::string(8, ' ') + std::string(8, '\0') + std::string(20, ' ') +
                std::string(8, '\0') + " " + std::string(2, '\0'));
  EXPECT_EQ(SubAccountRecord().bytes.raw(0, 119),
            "  " + std::string(112, '\0') + std::string(5, ' '));
  EXPECT_EQ(OutstandingCheckWorkRecord().bytes.raw(0, 46), std::string(18, '\0') + std::string(28, ' '));
}

// Month 0 and month 13 are the nearest values outside the valid range of 1 to 12. FAIL leaves the
// test at once, so a month that raises no error also ends the loop.
TEST(FundRecordLayouts, ASubAccountMonthOutsideTheYearIsRefused) {
  SubAccountRecord s;
  for (int m : {0, 13}) {
    SCOPED_TRACE(m);
    try {
      s.setMonthTotal(m, 1.0);
      FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), 9);
    }
  }
  // By the offsets of the months, month 0 would fall on byte 2, the reserved amount, and month 13
  // on byte 106, where key A begins. Both still being zero shows that the refusal came before
  // anything was written.
  EXPECT_EQ(s.reservedAmount(), 0.0);
  EXPECT_EQ(s.accountKeyA(), std::string(4, '\0'));
}

// The data set's letter ends each name, so with "A" the fund file is FUNDS.A and the sub-account
// file SUBACCT.DAA.
TEST(FundRecordFiles, NamesAndLengths) {
  testing::TempDir dir;
  testing::Bench bench;
  auto p = bench.program();  // data set "A"
  struct Row {
    std::string name;
    std::int64_t length;
    std::function<RecordFile&(Program&)> open;
  };
  std::vector<Row> rows = {
      {"FUNDS.A", 88, [](Program& q) -> RecordFile& { return OpenFundFile(q, 1); }},
      {"CHECK.OUA", 47, [](Program& q) -> RecordFile& { return OpenPriorYearCheckFile(q, 1); }},
      {"SUBACCT.DAA", 119, [](Program& q) -> RecordFile& { return OpenSubAccountFile(q, 1); }},
      {"OUTSTAND.A", 46,
       [](Program& q) -> RecordFile& { return OpenOutstandingCheckWorkFile(q, 1); }},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecordFile& f = row.open(*p);
    EXPECT_EQ(f.name(), row.name);
    EXPECT_EQ(f.count(), 0);  // created empty
    f.append(Record(static_cast<std::size_t>(row.length)));
    f.append(Record(static_cast<std::size_t>(row.length)));
    // The length of the file after two records shows the record length it was opened with: 176
    // bytes for funds, 238 for sub-accounts.
    EXPECT_EQ(f.fileLength(), 2 * row.length);
  }
}

// Only the three fields the table tests look at are set; the others keep a fresh record's blanks
// and zeros.
FundRecord Fund(std::int16_t number, const std::string& name, std::string_view status) {
  FundRecord f;
  f.setFundNumber(number);
  f.setFundName(name);
  f.setStatus(status);
  return f;
}

// Positions in the table count from 0, unlike record numbers, and total() takes such a position,
// not a fund number. An unknown fund gives no position and a name of two blanks, where a known one
// gives the full 20-character field.
TEST(FundTables, TheFirstRecordOfANumberWinsWhateverItsStatus) {
  FundTable<> funds({Fund(5, "OLD GENERAL", "D"), Fund(7, "FOOD SERVICE", "A"),
                     Fund(5, "GENERAL", "A")});
  ASSERT_EQ(funds.size(), 3u);  // the deleted fund and the second number 5 are kept
  EXPECT_EQ(funds.find(5), std::optional<std::size_t>(0));
  EXPECT_EQ(funds.find(7), std::optional<std::size_t>(1));
  EXPECT_EQ(funds.find(9), std::nullopt);
  EXPECT_EQ(funds.nameOf(5), "OLD GENERAL         ");
  EXPECT_EQ(funds.nameOf(9), "  ");

  EXPECT_TRUE(AddToFundTotal(funds, 5, 10.5));
  EXPECT_TRUE(AddToFundTotal(funds, 5, 2.0));
  EXPECT_TRUE(AddToFundTotal(funds, 7, 1.0));
  // The result tells the caller whether the amount found a fund. For an unknown number it is
  // dropped, and the 100.0 shows up in none of the totals below.
  EXPECT_FALSE(AddToFundTotal(funds, 9, 100.0));
  EXPECT_EQ(funds.total(0), 12.5);
  EXPECT_EQ(funds.total(1), 1.0);
  EXPECT_EQ(funds.total(2), 0.0);  // the later record of number 5 never takes a sum
}

// The type given to the table is what it keeps for each fund. With an array the amounts are added
// place by place, 1.0 + 0.5 = 1.5 in the first. The values are exact in binary, so comparing for
// equality is sound.
TEST(FundTables, SeveralAmountsSideBySide) {
  FundTable<std::array<double, 3>> funds({Fund(1, "GENERAL", "A")});
  EXPECT_TRUE(AddToFundTotal(funds, 1, {1.0, 2.0, 3.0}));
  EXPECT_TRUE(AddToFundTotal(funds, 1, {0.5, 0.5, 0.5}));
  EXPECT_EQ(funds.total(0), (std::array<double, 3>{1.5, 2.5, 3.5}));
}

}  // namespace
}  // namespace lumen
