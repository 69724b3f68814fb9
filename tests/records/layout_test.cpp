// The journal and master records: every field at its place, the bytes a program does not set
// left as they were read, the file names, the free-slot reuse and the check-number order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/errorlog.h"
#include "console/frame.h"
#include "console/program.h"
#include "platform/errors.h"
#include "platform/faulty_files.h"
#include "records/accounts.h"
#include "records/journal.h"
#include "tests/records/golden.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

using namespace golden;

using E = EncumbranceRecord;
using X = ExpenditureRecord;
using V = RevenueRecord;
using O = VoidedExpenditureRecord;
using F = RefundRecord;
using B = ReimbursementRecord;
using A = CheckAddressRecord;
using XA = ExpenditureAccountRecord;
using RA = RevenueAccountRecord;
using VN = VendorRecord;
using L = BalanceSheetAccountRecord;

// 802 is stored 22 03, -1 FF FF, 620 6C 02, 1234 D2 04.
std::vector<FieldRow> Layouts() {
  // Integers take two bytes, low byte first: 802 is 3 * 256 + 34, so 22 comes before 03. The two
  // bytes differ in this value and in the two below, which makes a swapped order visible; -1 gives
  // FF twice and only shows that the sign survives.
  const std::string s802 = Bytes({0x22, 0x03}), sM1 = Bytes({0xFF, 0xFF});
  const std::string s620 = Bytes({0x6C, 0x02}), s1234 = Bytes({0xD2, 0x04});
  // Within a record each row starts where the row before it ends, and the last one ends at the
  // record length: the encumbrance project starts at 73 + 2 = 75 and ends at 78. Of the twelve
  // monthly amounts only the first and last are listed. They lie 11 * 8 bytes apart, so 16 leads
  // to 104 in the expenditure account and 12 to 100 in the revenue account.
  return {
      Int<E>("encumbrance fund", 78, 0, -1, sM1, &E::setFund, &E::fund),
      Int<E>("encumbrance program", 78, 2, 802, s802, &E::setProgram, &E::program),
      Int<E>("encumbrance function", 78, 4, 1234, s1234, &E::setFunction, &E::function),
      Int<E>("encumbrance object", 78, 6, 620, s620, &E::setObject, &E::object),
      Text<E>("encumbrance orderDate", 78, 8, 8, &E::setOrderDate, &E::orderDate),
      Text<E>("encumbrance payee", 78, 16, 20, &E::setPayee, &E::payee),
      Text<E>("encumbrance purpose", 78, 36, 20, &E::setPurpose, &E::purpose),
      Real<E>("encumbrance amount", 78, 56, &E::setAmount, &E::amount),
      Real<E>("encumbrance poNumber", 78, 64, &E::setPoNumber, &E::poNumber),
      Text<E>("encumbrance status", 78, 72, 1, &E::setStatus, &E::status),
      Text<E>("encumbrance operatingUnit", 78, 73, 2, &E::setOperatingUnit, &E::operatingUnit),
      Text<E>("encumbrance project", 78, 75, 3, &E::setProject, &E::project),

      Int<X>("expenditure fund", 102, 0, -1, sM1, &X::setFund, &X::fund),
      Int<X>("expenditure program", 102, 2, 802, s802, &X::setProgram, &X::program),
      Int<X>("expenditure function", 102, 4, 1234, s1234, &X::setFunction, &X::function),
      Int<X>("expenditure object", 102, 6, 620, s620, &X::setObject, &X::object),
      Text<X>("expenditure payee", 102, 8, 20, &X::setPayee, &X::payee),
      Text<X>("expenditure purpose", 102, 28, 20, &X::setPurpose, &X::purpose),
      Text<X>("expenditure date", 102, 48, 8, &X::setExpenditureDate, &X::expenditureDate),
      Real<X>("expenditure amount", 102, 56, &X::setAmount, &X::amount),
      Real<X>("expenditure checkNumber", 102, 64, &X::setCheckNumber, &X::checkNumber),
      Real<X>("expenditure poNumber", 102, 72, &X::setPoNumber, &X::poNumber),
      Text<X>("expenditure checkStatus", 102, 80, 1, &X::setCheckStatus, &X::checkStatus),
      Int<X>("expenditure addressRecord", 102, 81, 1234, s1234, &X::setAddressRecord,
             &X::addressRecord),
      Text<X>("expenditure vendorInvoice", 102, 83, 10, &X::setVendorInvoice, &X::vendorInvoice),
      Text<X>("expenditure operatingUnit", 102, 93, 2, &X::setOperatingUnit, &X::operatingUnit),
      Text<X>("expenditure project", 102, 95, 3, &X::setProject, &X::project),
      Int<X>("expenditure glDebit", 102, 98, 802, s802, &X::setGlDebitAccount, &X::glDebitAccount),
      Int<X>("expenditure glCredit", 102, 100, 620, s620, &X::setGlCreditAccount,
             &X::glCreditAccount),

      Int<V>("revenue fund", 55, 0, -1, sM1, &V::setFund, &V::fund),
      Int<V>("revenue source", 55, 2, 1234, s1234, &V::setSource, &V::source),
      Text<V>("revenue receiptDate", 55, 4, 8, &V::setReceiptDate, &V::receiptDate),
      Real<V>("revenue amount", 55, 12, &V::setAmount, &V::amount),
      Real<V>("revenue receiptNumber", 55, 20, &V::setReceiptNumber, &V::receiptNumber),
      Text<V>("revenue description", 55, 28, 20, &V::setDescription, &V::description),
      Text<V>("revenue project", 55, 48, 3, &V::setProject, &V::project),
      Int<V>("revenue glDebit", 55, 51, 802, s802, &V::setGlDebitAccount, &V::glDebitAccount),
      Int<V>("revenue glCredit", 55, 53, 620, s620, &V::setGlCreditAccount, &V::glCreditAccount),

      Int<O>("void fund", 78, 0, -1, sM1, &O::setFund, &O::fund),
      Int<O>("void program", 78, 2, 802, s802, &O::setProgram, &O::program),
      Int<O>("void function", 78, 4, 1234, s1234, &O::setFunction, &O::function),
      Int<O>("void object", 78, 6, 620, s620, &O::setObject, &O::object),
      Real<O>("void amount", 78, 8, &O::setAmount, &O::amount),
      Real<O>("void checkNumber", 78, 16, &O::setCheckNumber, &O::checkNumber),
      Text<O>("void voidDate", 78, 24, 8, &O::setVoidDate, &O::voidDate),
      Text<O>("void issueDate", 78, 32, 8, &O::setIssueDate, &O::issueDate),
      Text<O>("void payee", 78, 40, 20, &O::setPayee, &O::payee),
      Real<O>("void poNumber", 78, 60, &O::setPoNumber, &O::poNumber),
      Text<O>("void yearCode", 78, 68, 1, &O::setYearCode, &O::yearCode),
      Text<O>("void operatingUnit", 78, 69, 2, &O::setOperatingUnit, &O::operatingUnit),
      Text<O>("void project", 78, 71, 3, &O::setProject, &O::project),
      Int<O>("void glDebit", 78, 74, 802, s802, &O::setGlDebitAccount, &O::glDebitAccount),
      Int<O>("void glCredit", 78, 76, 620, s620, &O::setGlCreditAccount, &O::glCreditAccount),

      Int<F>("refund fund", 76, 0, -1, sM1, &F::setFund, &F::fund),
      Int<F>("refund source", 76, 2, 1234, s1234, &F::setSource, &F::source),
      Text<F>("refund project", 76, 4, 3, &F::setProject, &F::project),
      Text<F>("refund payee", 76, 7, 20, &F::setPayee, &F::payee),
      Text<F>("refund purpose", 76, 27, 20, &F::setPurpose, &F::purpose),
      Real<F>("refund amount", 76, 47, &F::setAmount, &F::amount),
      Text<F>("refund refundDate", 76, 55, 8, &F::setRefundDate, &F::refundDate),
      Real<F>("refund checkNumber", 76, 63, &F::setCheckNumber, &F::checkNumber),
      Int<F>("refund glDebit", 76, 71, 802, s802, &F::setGlDebitAccount, &F::glDebitAccount),
      Int<F>("refund glCredit", 76, 73, 620, s620, &F::setGlCreditAccount, &F::glCreditAccount),
      Text<F>("refund checkStatus", 76, 75, 1, &F::setCheckStatus, &F::checkStatus),

      Int<B>("reimbursement fund", 81, 0, -1, sM1, &B::setFund, &B::fund),
      Int<B>("reimbursement program", 81, 2, 802, s802, &B::setProgram, &B::program),
      Int<B>("reimbursement function", 81, 4, 1234, s1234, &B::setFunction, &B::function),
      Int<B>("reimbursement object", 81, 6, 620, s620, &B::setObject, &B::object),
      Text<B>("reimbursement operatingUnit", 81, 8, 2, &B::setOperatingUnit, &B::operatingUnit),
      Text<B>("reimbursement project", 81, 10, 3, &B::setProject, &B::project),
      Text<B>("reimbursement payer", 81, 13, 20, &B::setPayer, &B::payer),
      Text<B>("reimbursement purpose", 81, 33, 20, &B::setPurpose, &B::purpose),
      Real<B>("reimbursement amount", 81, 53, &B::setAmount, &B::amount),
      Text<B>("reimbursement date", 81, 61, 8, &B::setReimbursementDate, &B::reimbursementDate),
      Real<B>("reimbursement receiptNumber", 81, 69, &B::setReceiptNumber, &B::receiptNumber),
      Int<B>("reimbursement glDebit", 81, 77, 802, s802, &B::setGlDebitAccount,
             &B::glDebitAccount),
      Int<B>("reimbursement glCredit", 81, 79, 620, s620, &B::setGlCreditAccount,
             &B::glCreditAccount),

      Text<A>("address street", 47, 0, 20, &A::setStreet, &A::street),
      Text<A>("address city", 47, 20, 15, &A::setCity, &A::city),
      Text<A>("address state", 47, 35, 2, &A::setState, &A::state),
      Text<A>("address zip", 47, 37, 9, &A::setZip, &A::zip),
      Text<A>("address status", 47, 46, 1, &A::setStatus, &A::status),

      Int<XA>("expenditure account fund", 113, 0, -1, sM1, &XA::setFund, &XA::fund),
      Int<XA>("expenditure account program", 113, 2, 802, s802, &XA::setProgram, &XA::program),
      Int<XA>("expenditure account function", 113, 4, 1234, s1234, &XA::setFunction,
              &XA::function),
      Int<XA>("expenditure account object", 113, 6, 620, s620, &XA::setObject, &XA::object),
      Real<XA>("expenditure account budget", 113, 8, &XA::setBudget, &XA::budget),
      Month<XA>("expended in month 1", 113, 16, 1, &XA::setExpendedByMonth, &XA::expendedByMonth),
      Month<XA>("expended in month 12", 113, 104, 12, &XA::setExpendedByMonth,
                &XA::expendedByMonth),
      Text<XA>("expenditure account status", 113, 112, 1, &XA::setStatus, &XA::status),

      Int<RA>("revenue account fund", 109, 0, -1, sM1, &RA::setFund, &RA::fund),
      Int<RA>("revenue account source", 109, 2, 1234, s1234, &RA::setSource, &RA::source),
      Real<RA>("revenue account estimate", 109, 4, &RA::setEstimatedRevenue,
               &RA::estimatedRevenue),
      Month<RA>("received in month 1", 109, 12, 1, &RA::setRevenueByMonth, &RA::revenueByMonth),
      Month<RA>("received in month 12", 109, 100, 12, &RA::setRevenueByMonth,
                &RA::revenueByMonth),
      Text<RA>("revenue account status", 109, 108, 1, &RA::setStatus, &RA::status),

      Text<VN>("vendor name", 66, 0, 20, &VN::setVendorName, &VN::vendorName),
      Text<VN>("vendor street", 66, 20, 20, &VN::setStreet, &VN::street),
      Text<VN>("vendor city", 66, 40, 15, &VN::setCity, &VN::city),
      Text<VN>("vendor state", 66, 55, 2, &VN::setState, &VN::state),
      Text<VN>("vendor zip", 66, 57, 9, &VN::setZip, &VN::zip),

      Text<L>("ledger name accountName", 28, 0, 25, &L::setAccountName, &L::accountName),
      Int<L>("ledger name accountNumber", 28, 25, 620, s620, &L::setAccountNumber,
             &L::accountNumber),
      Text<L>("ledger name status", 28, 27, 1, &L::setStatus, &L::status),
  };
}

// The lengths in the table are typed by hand and also size the buffers of the second step. The
// comparison with the type's own length therefore comes first, and as an ASSERT it ends the test
// before any offset is tried on a buffer of the wrong size.
TEST(RecordLayouts, EveryFieldAtItsPlaceAndNothingElseChanges) {
  for (const FieldRow& row : Layouts()) ASSERT_EQ(row.declared, row.length) << row.name;
  ExpectEveryFieldAtItsPlace(Layouts());
}

// The transfer record is reached by field number and takes text for each of its seven fields, so
// one loop covers them all. Nothing is converted: the letters given are the bytes stored.
TEST(RecordLayouts, TransferFieldsAreKeptAsStoredBytes) {
  struct Row {
    int field;
    std::size_t offset, width;
  };
  // The rows leave no gap: each offset is the offset before it plus the width before it, and the
  // last field ends at 42 + 8 = 50, the record length checked after the loop.
  for (Row r : {Row{1, 0, 2}, Row{2, 2, 2}, Row{3, 4, 8}, Row{4, 12, 8}, Row{5, 20, 20},
                Row{6, 40, 2}, Row{7, 42, 8}}) {
    SCOPED_TRACE(r.field);
    LineItemTransferRecord t(Record(std::vector<unsigned char>(50, kRead)));
    // All 26 letters go into every field, more than the widest one (20) can hold, so each call
    // also tests the cut. Field 2 must keep "AB" at offsets 2 and 3 and leave offset 4 as it was.
    t.setField(r.field, kLetters);
    std::string expected(50, static_cast<char>(kRead));
    expected.replace(r.offset, r.width, kLetters.substr(0, r.width));
    // Comparing all 50 bytes, not just the field, is what catches a write that runs into its
    // neighbour.
    EXPECT_EQ(t.bytes.raw(0, 50), expected);
    EXPECT_EQ(t.field(r.field), kLetters.substr(0, r.width));
  }
  EXPECT_EQ(LineItemTransferRecord::kLength, 50u);
}

// The setter takes the pair as the voided expenditure held it, debit first, and stores it the
// other way round, so a caller must not swap the two beforehand.
TEST(RecordLayouts, VoidStoresTheVoidedPairReversed) {
  // The voided expenditure debited 802 and credited 620, the defaults of the two prompts.
  VoidedExpenditureRecord v;
  v.setReversedLedgerPair(802, 620);
  // Offset 74 is the debit account and 76 the credit account. 6C 02 is 620 and 22 03 is 802, so
  // the old credit now stands in the debit field.
  EXPECT_EQ(v.bytes.raw(74, 4), Bytes({0x6C, 0x02, 0x22, 0x03}));
  EXPECT_EQ(v.glDebitAccount(), 620);
  EXPECT_EQ(v.glCreditAccount(), 802);
}

TEST(RecordLayouts, AFreshRecordHasBlankTextsAndZeroNumbers) {
  EncumbranceRecord e;
  // The runs follow the layout: four integers make 8 zero bytes; date, payee and purpose make 8 +
  // 20 + 20 = 48 blanks; amount and order number make 16 zero bytes; status, unit and project make
  // 1 + 2 + 3 = 6 blanks. The zeros come from the count constructor because a literal with a
  // leading zero byte would be read as empty.
  std::string expected = std::string(8, '\0') + std::string(48, ' ') + std::string(16, '\0') +
                         std::string(6, ' ');
  EXPECT_EQ(e.bytes.raw(0, 78), expected);
  CheckAddressRecord a;
  // An address has only text fields, 20 + 15 + 2 + 9 + 1 = 47 bytes, so all of it is blank.
  EXPECT_EQ(a.bytes.raw(0, 47), std::string(47, ' '));
}

// Both account types must refuse a bad month, the setter on one and the getter on the other.
// Without the check the offset 16 + 8 * (m - 1) would still give a number: month 0 would fall on
// the budget at 8, and month 13 on the status at 112 and beyond the end of the record.
TEST(RecordLayouts, AMonthOutsideTheYearIsRefused) {
  ExpenditureAccountRecord x;
  RevenueAccountRecord r;
  for (int m : {0, 13, -1}) {
    SCOPED_TRACE(m);
    try {
      x.setExpendedByMonth(m, 1.0);
      FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
      // The number is checked as well as the type, since RuntimeError also carries other errors,
      // such as the 61 of a full disk further down.
      EXPECT_EQ(e.number(), 9);
    }
    EXPECT_THROW(r.revenueByMonth(m), platform::RuntimeError);
  }
  EXPECT_EQ(x.budget(), 0.0);  // month 0 never reaches the budget in front of month 1
}

// Opening a file must be enough to create it, under the name built from the data set letter and
// with the right record length. The letter closes each name in the table except VEND, which has
// none.
TEST(RecordFiles, NamesAndLengthsOfEveryFile) {
  testing::TempDir dir;
  testing::Bench bench;
  auto p = bench.program();  // data set "A"
  struct Row {
    std::string name;
    std::int64_t length;
    // The return type is a reference, and the lambdas spell it out. Without the explicit type a
    // lambda would deduce a plain RecordFile and try to return a copy in place of the program's
    // own file.
    std::function<RecordFile&(Program&)> open;
  };
  std::vector<Row> rows = {
      {"ENCUMB.A", 78, [](Program& q) -> RecordFile& { return OpenEncumbranceFile(q, 1); }},
      {"MAR.EXA", 102,
       [](Program& q) -> RecordFile& { return OpenMonthExpenditureFile(q, "MAR", 1); }},
      {"DEC.REA", 55, [](Program& q) -> RecordFile& { return OpenMonthRevenueFile(q, "DEC", 1); }},
      {"VOID.EXA", 78, [](Program& q) -> RecordFile& { return OpenVoidFile(q, 1); }},
      {"REF.REA", 76, [](Program& q) -> RecordFile& { return OpenRefundFile(q, 1); }},
      {"REIMB.EXA", 81, [](Program& q) -> RecordFile& { return OpenReimbursementFile(q, 1); }},
      {"ADRS.A", 47, [](Program& q) -> RecordFile& { return OpenCheckAddressFile(q, 1); }},
      {"EXP.ACA", 113, [](Program& q) -> RecordFile& { return OpenExpenditureAccountFile(q, 1); }},
      {"REC.ACA", 109, [](Program& q) -> RecordFile& { return OpenRevenueAccountFile(q, 1); }},
      {"VEND", 66, [](Program& q) -> RecordFile& { return OpenVendorFile(q, 1); }},
      {"ACCT.DAA", 28, [](Program& q) -> RecordFile& { return OpenBalanceSheetAccountFile(q, 1); }},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row opens on channel 1, so each pass replaces the file of the pass before. The
    // reference is used only within its own pass for that reason.
    RecordFile& f = row.open(*p);
    EXPECT_EQ(f.name(), row.name);
    EXPECT_EQ(f.count(), 0);  // created empty
    // Checked before anything is appended, so it is the opening itself that put the file on disk.
    EXPECT_TRUE(FileExists(row.name));
    // Two records make a file of twice the record length.
    f.append(Record(static_cast<std::size_t>(row.length)));
    f.append(Record(static_cast<std::size_t>(row.length)));
    // A single record would not show whether the second one starts right behind the first. With
    // two, ENCUMB.A must be 2 * 78 = 156 bytes long.
    EXPECT_EQ(f.fileLength(), 2 * row.length);
  }
  // For the transfer file only the name is checked here; it is not among the files opened above.
  EXPECT_EQ(LineItemTransferFileName("A"), "TRANSFER.A");
}

// A channel in use is no error: the second open takes it over without a close in between.
TEST(RecordFiles, OpeningAgainDropsWhatTheChannelHeld) {
  testing::TempDir dir;
  testing::Bench bench;
  auto p = bench.program();
  OpenEncumbranceFile(*p, 3);
  RecordFile& second = OpenVoidFile(*p, 3);
  // Comparing addresses shows that the opener returns the channel's own file object, so later work
  // through the channel number and through the reference meets the same file.
  EXPECT_EQ(&p->recordFile(3), &second);
  EXPECT_EQ(p->recordFile(3).name(), "VOID.EXA");
}

TEST(RecordFiles, AMonthCodeThatNamesNoMonthOpensNothing) {
  // The code must match a month exactly. The list tries empty and blank text, a month cut short
  // and filled with a blank, lower case, three letters that are no month, and a month with a
  // letter too many.
  for (std::string code : {"", "JA ", "jan", "XYZ", "JANU", "   "}) {
    SCOPED_TRACE("[" + code + "]");
    // Directory and bench are made anew for each code, so the log read below and the count of
    // files belong to this code alone.
    testing::TempDir dir;
    testing::Bench bench;
    auto out = bench.run([&](Program& p) {
      // The opener runs under Trap, as it would in a program, so the error ends up in the log and
      // stops the run instead of reaching the test as an exception.
      Trap(p, __LINE__, [&] { OpenMonthExpenditureFile(p, code, 1); });
    });
    EXPECT_EQ(out.kind, testing::Outcome::Stopped);
    // The blank after the 5 is part of the search: without it, error 50 or 53 would match too.
    EXPECT_NE(testing::ReadFile("ERROR.LOG").find("ERROR NUMBER 5 "), std::string::npos);
    // Nothing but the error log was created.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      EXPECT_EQ(e.path().filename(), "ERROR.LOG");
      ++files;
    }
    // The name check in the loop would also pass on an empty directory. The count makes sure that
    // the log was there and was the only file.
    EXPECT_EQ(files, 1);
  }
  // Called outside a program, the name function throws directly. The second call shows that the
  // month comes first and the data set letter last: JAN and B give JAN.REB.
  EXPECT_THROW(MonthRevenueFileName("FOO", "A"), platform::RuntimeError);
  EXPECT_EQ(MonthRevenueFileName("JAN", "B"), "JAN.REB");
}

// A file of records with the given statuses, every other text field full of "D".
template <class R>
void WriteStatuses(const std::string& name, const std::string& statuses) {
  // The file object ends with this function, so the caller opens the finished file again by name.
  // With no statuses the file is still created, holding no records.
  RecordFile f(name, R::kLength);
  // One record is written per letter, in order, so record n has the nth letter as its status.
  for (char s : statuses) {
    R r;
    // The branch not taken is dropped at compile time, so each record type needs only the setters
    // named in its own branch.
    if constexpr (std::is_same_v<R, EncumbranceRecord>) {
      // The D's are decoys for a search that reads the wrong byte. In an encumbrance the status is
      // at 72 and the unit starts at 73; in an address the zip fills 37 to 45 and the status is at
      // 46. A read one byte late in the first, or one byte early in the second, would take every
      // record for a deleted one.
      r.setPayee("DDDDDDDDDDDDDDDDDDDD");
      r.setOperatingUnit("DD");
      r.setProject("DDD");
    } else {
      r.setStreet("DDDDDDDDDDDDDDDDDDDD");
      r.setZip("DDDDDDDDD");
    }
    r.setStatus(std::string(1, s));
    AppendRecord(f, r);
  }
}

// A slot is a record number counted from 1: the first record with status "D", or the number after
// the last record when there is none. The caller can write to it either way, over an old record or
// at the end.
TEST(RecordFreeSlots, EncumbrancesAndAddressesReuseTheFirstDeletedRecord) {
  struct Row {
    std::string statuses;
    std::int32_t slot;
  };
  // "ADADA" has deleted records 2 and 4 and must give 2. "AAAAA" has none and gives 5 + 1 = 6, and
  // by the same rule the empty file gives 1.
  const std::vector<Row> rows = {
      {"", 1}, {"ADADA", 2}, {"AADAA", 3}, {"AAAAA", 6}, {"DDD", 1}, {"AAD", 3}, {"A", 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE("[" + row.statuses + "]");
    testing::TempDir dir;
    WriteStatuses<EncumbranceRecord>("ENCUMB.A", row.statuses);
    WriteStatuses<CheckAddressRecord>("ADRS.A", row.statuses);
    // Both record types are tried on the same letters, because their status bytes lie at different
    // offsets in records of different length.
    EXPECT_EQ(FindFreeEncumbranceSlot(RecordFile("ENCUMB.A", EncumbranceRecord::kLength)),
              row.slot);
    EXPECT_EQ(FindFreeAddressSlot(RecordFile("ADRS.A", CheckAddressRecord::kLength)), row.slot);
  }
}

TEST(RecordBatches, AWholeFileWrittenInPiecesReadsBackRecordForRecord) {
  testing::TempDir dir;
  // More than two pieces of a megabyte: the pieces must meet without a gap or an overlap.
  constexpr int kCount = 25000;
  // 25000 records of 113 bytes make 2,825,000 bytes. A megabyte is not a whole number of such
  // records, so a piece cut by bytes alone would split one.
  std::vector<ExpenditureAccountRecord> accounts(kCount);
  for (int i = 0; i < kCount; ++i) {
    // Fund and object together make each record unique: record index 12345 gets fund 345 and
    // object 12. A piece written twice or out of place therefore shows up as a mismatch. The
    // budgets end in .25, which a double holds exactly.
    accounts[i].setFund(static_cast<std::int16_t>(i % 1000));
    accounts[i].setObject(static_cast<std::int16_t>(i / 1000));
    accounts[i].setBudget(i + 0.25);
    accounts[i].setStatus("A");
  }
  RecordFile file("EXP.ACA", ExpenditureAccountRecord::kLength);
  WriteRecords(file, accounts);
  EXPECT_EQ(file.fileLength(), std::int64_t{kCount} * 113);
  std::vector<ExpenditureAccountRecord> back = ReadAllRecords<ExpenditureAccountRecord>(file);
  // The loop below indexes both vectors up to kCount, so a short result has to end the test here.
  ASSERT_EQ(back.size(), accounts.size());
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(back[i].bytes, accounts[i].bytes) << i;

  // Written from record n on, the records before n and after the last one written stay.
  std::vector<ExpenditureAccountRecord> two(2);
  // Negative budgets occur nowhere in the first batch, so a rewritten record cannot be mistaken
  // for an old one.
  two[0].setBudget(-1);
  two[1].setBudget(-2);
  // The third argument is a record number counted from 1, while the vector counts from 0. Records
  // 10 and 11 are thus back[9] and back[10], and their neighbours back[8] and back[11] must still
  // hold 8.25 and 11.25.
  WriteRecords(file, two, 10);
  back = ReadAllRecords<ExpenditureAccountRecord>(file);
  ASSERT_EQ(back.size(), std::size_t{kCount});
  EXPECT_EQ(back[8].budget(), 8.25);
  EXPECT_EQ(back[9].budget(), -1);
  EXPECT_EQ(back[10].budget(), -2);
  EXPECT_EQ(back[11].budget(), 11.25);
  // From count + 1 on, they are appended.
  WriteRecords(file, two, kCount + 1);
  // Starting at 25001, directly behind the last record, two records bring the count to 25002.
  EXPECT_EQ(file.count(), kCount + 2);
  // An empty file gives an empty vector and no error.
  EXPECT_TRUE(ReadAllRecords<ExpenditureAccountRecord>(RecordFile("EMPTY", 113)).empty());
}

// A whole file kept as views into one buffer: each view reads its record, a change made through
// a view is in the buffer, and the buffer written back changes that record only.
TEST(RecordBatches, PackedRecordsAreViewsOfOneBufferWrittenBackWhole) {
  testing::TempDir dir;
  std::vector<ExpenditureAccountRecord> accounts(3);
  for (int i = 0; i < 3; ++i) {
    accounts[i].setFund(static_cast<std::int16_t>(i + 1));
    accounts[i].setBudget(i + 0.5);
  }
  RecordFile file("EXP.ACA", ExpenditureAccountRecord::kLength);
  WriteRecords(file, accounts);
  // One buffer now holds all three records, and indexing gives access to a record's bytes in
  // place, with the setters and getters of the record type.
  PackedRecords<ExpenditureAccountRecord> packed(file);
  ASSERT_EQ(packed.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(packed[i].bytes, accounts[i].bytes) << i;
  packed[1].setBudget(-7);
  // The view is asked for again here. It sees -7 only if the setter changed the buffer and not a
  // copy.
  EXPECT_EQ(packed[1].budget(), -7);
  // The first argument is a record number counted from 1, but the last is a length in bytes, not
  // in records: 3 * 113 = 339.
  file.writePacked(1, packed.data(), packed.size() * packed.recordLength());
  const std::vector<ExpenditureAccountRecord> back = ReadAllRecords<ExpenditureAccountRecord>(file);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].budget(), 0.5);
  EXPECT_EQ(back[1].budget(), -7);
  // The fund of the changed record must still be 2, which shows that the write through the view
  // touched the budget alone.
  EXPECT_EQ(back[1].fund(), 2);
  EXPECT_EQ(back[2].budget(), 2.5);
  EXPECT_TRUE(PackedRecords<ExpenditureAccountRecord>(RecordFile("EMPTY", 113)).empty());
}

// Records may be longer or shorter than the file's record length. If they were written as they
// are, every later record would shift and be read from the wrong place.
TEST(RecordBatches, EachRecordGivesExactlyTheRecordLength) {
  testing::TempDir dir;
  RecordFile file("ADRS.A", 4);
  using Bytes = std::vector<unsigned char>;
  // Six bytes are cut to ABCD and one byte is filled up with three zero bytes. Bytes is the vector
  // type here and hides the golden helper of that name.
  WriteRecords(file,
               std::vector<Record>{Record(Bytes{'A', 'B', 'C', 'D', 'E', 'F'}), Record(Bytes{'x'})});
  // The explicit length 8 is needed because the text ends in zero bytes, at which a plain literal
  // would stop.
  EXPECT_EQ(testing::ReadFile("ADRS.A"), std::string("ABCDx\0\0\0", 8));
}

TEST(RecordBatches, APieceThatMeetsAFullDiskLeavesTheFileAsLongAsItWas) {
  testing::TempDir dir;
  testing::WriteFile("ADRS.A", "0123");
  // Declared before the file that uses it, so it is destroyed after it.
  platform::FaultyFiles fs;
  RecordFile file("ADRS.A", 4, fs);
  using Bytes = std::vector<unsigned char>;
  // The first record equals what the file already holds. The failed write goes over it, and the
  // file must still read 0123 afterwards, so what is tested is that the part beyond the old length
  // is taken off again.
  const std::vector<Record> records{Record(Bytes{'0', '1', '2', '3'}),
                                    Record(Bytes{'N', 'E', 'W', '1'}),
                                    Record(Bytes{'N', 'E', 'W', '2'})};
  fs.fullDiskAtWrite(1, 1, 6);  // the first record and half of the next reach the disk
  try {
    // With no start given, writing begins at record 1. The three records need 12 bytes and 6 get
    // through, which would leave 0123NE: a file that ends in half a record.
    WriteRecords(file, records);
    FAIL() << "no error";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), 61);
  }
  EXPECT_EQ(testing::ReadFile("ADRS.A"), "0123");
  // The same file object is used again, so whatever it keeps about length or position must have
  // survived the failure. Otherwise the new records would land in the wrong place or twice.
  WriteRecords(file, records);  // there is room again: the same write completes, once
  EXPECT_EQ(testing::ReadFile("ADRS.A"), "0123NEW1NEW2");
}

// Builds one expenditure for the sort test. Amount and accounts are the same in all of them, so
// payee and check number are what tell the records apart.
ExpenditureRecord Item(double checkNumber, const std::string& payee) {
  ExpenditureRecord x;
  x.setPayee(payee);
  x.setCheckNumber(checkNumber);
  x.setAmount(12.34);
  // Only a number above 0 gives "2"; both 0 and -1 give "1".
  x.setCheckStatus(checkNumber > 0 ? "2" : "1");
  x.setGlDebitAccount(802);
  x.setGlCreditAccount(620);
  return x;
}

// Equal numbers must keep the order in which they were entered, so the sort has to be stable. The
// input mixes pairs of 0, 1001 and 1003 with a -1, which sorts before the zeros.
TEST(RecordCheckOrder, SortsByCheckNumberKeepingTheOrderOfEqualNumbers) {
  testing::TempDir dir;
  std::vector<ExpenditureRecord> items = {Item(1003, "FIRST 1003"), Item(1001, "FIRST 1001"),
                                          Item(0, "UNWRITTEN A"),   Item(1002, "ONLY 1002"),
                                          Item(1001, "SECOND 1001"), Item(-1, "PAYROLL"),
                                          Item(0, "UNWRITTEN B"),   Item(1003, "SECOND 1003")};
  {
    // The inner block ends this file object before the sort opens the same file by name.
    RecordFile f("MAR.EXA", ExpenditureRecord::kLength);
    for (const auto& x : items) AppendRecord(f, x);
  }
  // A copy left behind by a sort that stopped half-way plays no part.
  testing::WriteFile("MAR.EX$", std::string(102, 'Z'));

  // The result is the number of records sorted. The leftover copy is exactly one record long, so
  // if it were taken in, the count would be 9 and a record of Z's would appear in the file.
  EXPECT_EQ(SortExpenditureFileByCheckNumber("MAR.EXA"), 8);

  std::vector<std::string> order = {"PAYROLL", "UNWRITTEN A", "UNWRITTEN B", "FIRST 1001",
                                    "SECOND 1001", "ONLY 1002", "FIRST 1003", "SECOND 1003"};
  std::string expected;
  for (const std::string& payee : order) {
    for (const auto& x : items) {
      // The payee comes back padded with blanks to 20 characters. The blank added to the name
      // marks its end, and rfind from position 0 tests only the start of the text.
      if (x.payee().rfind(payee + " ", 0) == 0) expected += x.bytes.raw(0, 102);
    }
  }
  // Guards the expected value itself: a name that matched no item, or two, would change the size
  // from 8 * 102 = 816.
  ASSERT_EQ(expected.size(), 8u * 102u);
  EXPECT_EQ(testing::ReadFile("MAR.EXA"), expected);  // whole records, nothing else
  EXPECT_FALSE(FileExists("MAR.EX$"));
}

// No file exists beforehand. Sorting a month without one returns 0, creates it empty and leaves no
// work copy behind.
TEST(RecordCheckOrder, AnEmptyMonthStaysEmpty) {
  testing::TempDir dir;
  EXPECT_EQ(SortExpenditureFileByCheckNumber("APR.EXA"), 0);
  EXPECT_TRUE(FileExists("APR.EXA"));
  EXPECT_EQ(testing::ReadFile("APR.EXA"), "");
  EXPECT_FALSE(FileExists("APR.EX$"));
}

}  // namespace
}  // namespace lumen
