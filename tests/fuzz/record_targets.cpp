// Every record layout over any bytes: a file of any length read record by record, past its
// end and in one piece, every field of every record read, and the look-ups and the sort of
// the books run over it. Text, integer and real fields take whatever bytes stand there.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

#include "console/recordfile.h"
#include "handover/records.h"
#include "records/account_lookup.h"
#include "records/accounts.h"
#include "records/descriptors.h"
#include "records/funds.h"
#include "records/journal.h"
#include "records/ledger.h"
#include "records/payroll.h"
#include "records/record.h"
#include "records/rollover.h"
#include "tests/fuzz/fuzz.h"
#include "tests/support/bench.h"

namespace lumen::fuzz {

namespace {

// Keeps a value from being optimised away without looking at it.
template <class T>
void UseOne(const T& value) {
  // The empty assembly emits no instruction. It takes the value's address and claims to touch
  // memory, so the compiler must finish computing the value and store it first. Without it, a
  // field read whose result goes nowhere could be dropped, and the read would test nothing.
  __asm__ volatile("" : : "r"(&value) : "memory");
}
// The fold over the comma operator visits the values from left to right, whatever mix of types
// they have. The field reads themselves are arguments of the call, and C++ leaves their order
// open, so no read may depend on another one in the same call.
template <class... T>
void Use(const T&... values) {
  (UseOne(values), ...);
}

// One row of the table that the target chooses from. The name is more than a label: LookUps and
// FuzzRecordLayouts compare it as text, and the seed writer finds a layout's number by it. A name
// changed in one place only still compiles, but its look-ups, its sort check or its seeds silently
// fall away.
struct Layout {
  const char* name;
  // The record length the fuzzed file is opened with, so it decides where each record starts.
  std::size_t length;
  // Called with raw records of the length above, both those read singly and those from readAll, so
  // it must take whatever bytes they hold.
  std::function<void(const Record&)> readEveryField;
};

// A row's position is its number in the inputs: the first byte, modulo the count of rows, picks
// it. With the present 35 rows, byte 10 picks ExpenditureRecord and so does 45 (45 % 35 = 10). A
// row put in the middle gives stored inputs another layout, and even one added at the end changes
// what bytes of 35 and above mean.
const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> layouts = {
    Layout{"ExpenditureAccountRecord", ExpenditureAccountRecord::kLength, [](const Record& bytes) {
      // Each row wraps the raw bytes in the typed record and passes its readers through Use.
      // Nothing checks a row against its record type, so a field added to the type must be added
      // here by hand or it stays unread.
      const ExpenditureAccountRecord r(bytes);
      Use(r.fund(), r.program(), r.function(), r.object(), r.budget(), r.budgetStored(), r.status(), r.accountCode());
      // Months count from 1, and this loop stays within the twelve. Other rows step outside the
      // range on purpose.
      for (int i = 1; i <= 12; ++i) Use(r.expendedByMonth(i));
    }},
    Layout{"RevenueAccountRecord", RevenueAccountRecord::kLength, [](const Record& bytes) {
      const RevenueAccountRecord r(bytes);
      Use(r.fund(), r.source(), r.estimatedRevenue(), r.status(), r.accountCode());
      for (int i = 1; i <= 12; ++i) Use(r.revenueByMonth(i));
    }},
    Layout{"VendorRecord", VendorRecord::kLength, [](const Record& bytes) {
      const VendorRecord r(bytes);
      Use(r.vendorName(), r.street(), r.city(), r.state(), r.zip());
    }},
    Layout{"BalanceSheetAccountRecord", BalanceSheetAccountRecord::kLength, [](const Record& bytes) {
      const BalanceSheetAccountRecord r(bytes);
      Use(r.accountName(), r.accountNumber(), r.status());
    }},
    Layout{"LineItemTransferRecord", LineItemTransferRecord::kLength, [](const Record& bytes) {
      const LineItemTransferRecord r(bytes);
      // The index starts at -1, so the reader must also cope with a negative index and with 0, not
      // only with odd bytes.
      for (int i = -1; i <= 9; ++i) Use(r.field(i));
    }},
    Layout{"AccountDescriptorRecord", AccountDescriptorRecord::kLength, [](const Record& bytes) {
      const AccountDescriptorRecord r(bytes);
      Use(r.code(), r.description(), r.status());
    }},
    Layout{"FundRecord", FundRecord::kLength, [](const Record& bytes) {
      const FundRecord r(bytes);
      Use(r.fundName(), r.beginningCashBalance(), r.status(), r.fundType(), r.fundNumber(), r.otherAmount1(), r.otherAmount2(), r.otherAmount3(), r.otherAmount4(), r.otherAmount5(), r.outstandingChecks(), r.otherAmount6());
    }},
    Layout{"PriorYearCheckRecord", PriorYearCheckRecord::kLength, [](const Record& bytes) {
      const PriorYearCheckRecord r(bytes);
      Use(r.issueDate(), r.amount(), r.payee(), r.checkNumber(), r.checkStatus(), r.fund());
    }},
    Layout{"SubAccountRecord", SubAccountRecord::kLength, [](const Record& bytes) {
      const SubAccountRecord r(bytes);
      Use(r.reservedCode1(), r.reservedCode2(), r.reservedAmount(), r.accountKeyA(), r.accountKeyB(), r.fund(), r.programOrSource(), r.function(), r.object(), r.operatingUnit(), r.project());
      for (int i = 1; i <= 12; ++i) Use(r.monthTotal(i));
    }},
    Layout{"EncumbranceRecord", EncumbranceRecord::kLength, [](const Record& bytes) {
      const EncumbranceRecord r(bytes);
      Use(r.fund(), r.program(), r.function(), r.object(), r.orderDate(), r.payee(), r.purpose(), r.amount(), r.poNumber(), r.status(), r.operatingUnit(), r.project(), r.accountCode());
    }},
    Layout{"ExpenditureRecord", ExpenditureRecord::kLength, [](const Record& bytes) {
      const ExpenditureRecord r(bytes);
      Use(r.fund(), r.program(), r.function(), r.object(), r.payee(), r.purpose(), r.expenditureDate(), r.amount(), r.checkNumber(), r.poNumber(), r.checkStatus(), r.addressRecord(), r.vendorInvoice(), r.operatingUnit(), r.project(), r.glDebitAccount(), r.glCreditAccount(), r.accountCode());
    }},
    Layout{"RevenueRecord", RevenueRecord::kLength, [](const Record& bytes) {
      const RevenueRecord r(bytes);
      Use(r.fund(), r.source(), r.receiptDate(), r.amount(), r.receiptNumber(), r.description(), r.project(), r.glDebitAccount(), r.glCreditAccount(), r.accountCode());
    }},
    Layout{"VoidedExpenditureRecord", VoidedExpenditureRecord::kLength, [](const Record& bytes) {
      const VoidedExpenditureRecord r(bytes);
      Use(r.fund(), r.program(), r.function(), r.object(), r.amount(), r.checkNumber(), r.voidDate(), r.issueDate(), r.payee(), r.poNumber(), r.yearCode(), r.operatingUnit(), r.project(), r.glDebitAccount(), r.glCreditAccount(), r.accountCode());
    }},
    Layout{"RefundRecord", RefundRecord::kLength, [](const Record& bytes) {
      const RefundRecord r(bytes);
      Use(r.fund(), r.source(), r.project(), r.payee(), r.purpose(), r.amount(), r.refundDate(), r.checkNumber(), r.glDebitAccount(), r.glCreditAccount(), r.checkStatus(), r.accountCode());
    }},
    Layout{"ReimbursementRecord", ReimbursementRecord::kLength, [](const Record& bytes) {
      const ReimbursementRecord r(bytes);
      Use(r.fund(), r.program(), r.function(), r.object(), r.operatingUnit(), r.project(), r.payer(), r.purpose(), r.amount(), r.reimbursementDate(), r.receiptNumber(), r.glDebitAccount(), r.glCreditAccount(), r.accountCode());
    }},
    Layout{"CheckAddressRecord", CheckAddressRecord::kLength, [](const Record& bytes) {
      const CheckAddressRecord r(bytes);
      Use(r.street(), r.city(), r.state(), r.zip(), r.status());
    }},
    Layout{"LedgerAccountRecord", LedgerAccountRecord::kLength, [](const Record& bytes) {
      const LedgerAccountRecord r(bytes);
      Use(r.fund(), r.account(), r.openingBalance(), r.status());
      for (int i = 1; i <= 12; ++i) Use(r.debitsByMonth(i));
      for (int i = 1; i <= 12; ++i) Use(r.creditsByMonth(i));
      // These three loops go two steps past each end of the year: -1 and 0 before month 1, 13 and
      // 14 after month 12. The balances must therefore give an answer for a month number out of
      // range, whereas debits and credits above are asked for real months only.
      for (int i = -1; i <= 14; ++i) Use(r.netBeforeMonth(i));
      for (int i = -1; i <= 14; ++i) Use(r.incomingBalance(i));
      for (int i = -1; i <= 14; ++i) Use(r.encumbranceBalance(i));
    }},
    Layout{"JournalTransferRecord", JournalTransferRecord::kLength, [](const Record& bytes) {
      const JournalTransferRecord r(bytes);
      Use(r.fund(), r.account(), r.journalCode(), r.description(), r.amount(), r.debitCredit(), r.isDebit());
    }},
    Layout{"ManualTransactionRecord", ManualTransactionRecord::kLength, [](const Record& bytes) {
      const ManualTransactionRecord r(bytes);
      Use(r.fund(), r.amount(), r.date(), r.description(), r.account(), r.debitCredit(), r.isDebit(), r.isDeleted());
    }},
    Layout{"TrialBalanceWorkRecord", TrialBalanceWorkRecord::kLength, [](const Record& bytes) {
      const TrialBalanceWorkRecord r(bytes);
      Use(r.account(), r.incomingBalance(), r.periodDebits(), r.periodCredits());
    }},
    Layout{"EmployeeRecord", EmployeeRecord::kLength, [](const Record& bytes) {
      const EmployeeRecord r(bytes);
      Use(r.employeeName(), r.employeeStatus(), r.streetAddress(), r.city(), r.state(), r.zipCode(), r.socialSecurityNumber(), r.sex(), r.maritalStatus(), r.ytdCount(), r.age(), r.generalData());
      for (int i = 1; i <= 10; ++i) Use(r.payAccountLink(i));
    }},
    Layout{"PayAccountRecord", PayAccountRecord::kLength, [](const Record& bytes) {
      const PayAccountRecord r(bytes);
      Use(r.chargeAccount(), r.ytdAmount());
      // The two arrays have lengths of their own, 15 deduction links and 12 months, so one loop
      // cannot serve both.
      for (int i = 1; i <= 15; ++i) Use(r.deductionLink(i));
      for (int i = 1; i <= 12; ++i) Use(r.monthAmount(i));
    }},
    Layout{"EmployeeDeductionRecord", EmployeeDeductionRecord::kLength, [](const Record& bytes) {
      const EmployeeDeductionRecord r(bytes);
      Use(r.deductionCode(), r.ytdAmount());
    }},
    Layout{"DeductionCatalogRecord", DeductionCatalogRecord::kLength, [](const Record& bytes) {
      const DeductionCatalogRecord r(bytes);
      Use(r.deductionName());
    }},
    Layout{"YtdDeductionRecord", YtdDeductionRecord::kLength, [](const Record& bytes) {
      const YtdDeductionRecord r(bytes);
      Use(r.employeeNumber(), r.deductionCode(), r.payAccountSlot());
      for (int i = 1; i <= 12; ++i) Use(r.amountA(i));
      for (int i = 1; i <= 12; ++i) Use(r.amountB(i));
    }},
    Layout{"PayEncumbranceFlagsRecord", PayEncumbranceFlagsRecord::kLength, [](const Record& bytes) {
      const PayEncumbranceFlagsRecord r(bytes);
      Use(r.encumberFlags());
      for (int i = 1; i <= 10; ++i) Use(r.flag(i));
    }},
    Layout{"OutstandingPayCheckRecord", OutstandingPayCheckRecord::kLength, [](const Record& bytes) {
      const OutstandingPayCheckRecord r(bytes);
      Use(r.payeeName(), r.detail(), r.checkStatus());
    }},
    Layout{"MonthPayCheckRecord", MonthPayCheckRecord::kLength, [](const Record& bytes) {
      const MonthPayCheckRecord r(bytes);
      Use(r.checkKind(), r.isEmployeeCheck(), r.payeeRecord(), r.detail(), r.checkStatus());
    }},
    Layout{"QuarterTotalsRecord", QuarterTotalsRecord::kLength, [](const Record& bytes) {
      const QuarterTotalsRecord r(bytes);
      for (int i = 1; i <= 4; ++i) Use(r.quarterAmount(i));
    }},
    Layout{"PayrollBudgetRecord", PayrollBudgetRecord::kLength, [](const Record& bytes) {
      const PayrollBudgetRecord r(bytes);
      Use(r.chargeAccount(), r.dataSetSuffix(), r.spentAmount(), r.budgetAmount(), r.budgetAmountStored());
    }},
    Layout{"SchoolRecord", SchoolRecord::kLength, [](const Record& bytes) {
      const SchoolRecord r(bytes);
      Use(r.checkWritingFlag(), r.writesChecks());
    }},
    Layout{"InvestmentRecord", InvestmentRecord::kLength, [](const Record& bytes) {
      const InvestmentRecord r(bytes);
      // The status is the one field read in this row; the other bytes of the record are fetched
      // from the file but not interpreted.
      Use(r.status());
    }},
    Layout{"AssetAccountRecord", AssetAccountRecord::kLength, [](const Record& bytes) {
      const AssetAccountRecord r(bytes);
      Use(r.status());
    }},
    Layout{"PassInfoRecord", PassInfoRecord::kLength, [](const Record& bytes) {
      const PassInfoRecord r(bytes);
      Use(r.size(), r.runDate(), r.fiscalYear(), r.organizationName(), r.inputOption(), r.monthCode(), r.fiscalMonth(), r.useOperatingUnit(), r.useProjectCode(), r.programDigits(), r.functionDigits(), r.objectDigits(), r.sourceDigits(), r.monthTotalsFlags(), r.reserved66(), r.expenditureAccount(), r.warrantsPayableAccount(), r.expenditureAccountName(), r.warrantsPayableAccountName());
      // Month numbers from -1 to 14 again, as for the ledger balances: the flags must answer for
      // months that do not exist.
      for (int i = -1; i <= 14; ++i) Use(r.monthTotalsFlag(i));
      for (int i = -1; i <= 14; ++i) Use(r.monthTotalled(i));
    }},
    Layout{"UserRecord", UserRecord::kLength, [](const Record& bytes) {
      const UserRecord r(bytes);
      Use(r.monthCode(), r.fiscalMonth());
    }},
  };
  return layouts;
}

// The sort's promise: the same records, in ascending check numbers, equal numbers in their
// old order.
void SortKeepsEveryRecord(const std::string& name) {
  // The records as they stood before the sort. They have to be held in memory, because the sort
  // works on the file itself and leaves no old copy to compare with.
  std::vector<ExpenditureRecord> before;
  {
    // The inner block ends this RecordFile's life before the sort opens the same file by name.
    RecordFile file(name, ExpenditureRecord::kLength);
    before = ReadAllRecords<ExpenditureRecord>(file);
  }
  try {
    SortExpenditureFileByCheckNumber(name);
  } catch (const platform::RuntimeError&) {
    // A runtime error is an accepted answer to a malformed file. The run ends here without looking
    // at what the file holds after it; an exception of another type is not caught.
    return;
  }
  // Opened anew, so the checks below judge what the sort left in the file.
  RecordFile file(name, ExpenditureRecord::kLength);
  std::vector<ExpenditureRecord> after = ReadAllRecords<ExpenditureRecord>(file);
  Expect(after.size() == before.size(), "the sort changed the count of records");
  // Expect may return after it reports, as it does when the regression tests' handler merely adds
  // a failure. Leaving here keeps one wrong count from being reported a second time by the
  // comparison of the records.
  if (after.size() != before.size()) return;
  // Where the file ended in part of a record, that part comes back whole (zero-filled).
  std::vector<std::size_t> order(before.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const double x = before[a].checkNumber();
    const double y = before[b].checkNumber();
    return !std::isnan(x) && !std::isnan(y) && x < y;
  });
  bool ordered = true;
  // Starts at 1 to compare each record with the one before it, so a file of no records or of one
  // passes. Equal numbers pass too, and so does a pair in which either value is not a number: 3, 1
  // fails, while 3, NaN, 1 does not.
  for (std::size_t i = 1; i < after.size(); ++i) {
    const double x = after[i - 1].checkNumber();
    const double y = after[i].checkNumber();
    if (!std::isnan(x) && !std::isnan(y) && y < x) ordered = false;
  }
  Expect(ordered, "the sorted file is not in check-number order");
  std::vector<std::string> was, is;
  // Whole records are compared as raw bytes, not field by field. This also covers bytes that
  // belong to no field, and check numbers that are NaN, which would not equal themselves as
  // doubles.
  for (const auto& r : before) was.push_back(r.bytes.raw(0, ExpenditureRecord::kLength));
  for (const auto& r : after) is.push_back(r.bytes.raw(0, ExpenditureRecord::kLength));
  // With both lists sorted, the comparison ignores position but still counts duplicates: B, A, B
  // matches A, B, B, but not A, A, B. A record written twice in place of another is therefore
  // caught although the count is right.
  std::sort(was.begin(), was.end());
  std::sort(is.begin(), is.end());
  Expect(was == is, "the sort lost or changed a record");
}

// The look-ups that read this layout, keyed by the file's own first record.
void LookUps(const Layout& layout, const RecordFile& file) {
  // Record 1 is read even when the file holds no records. Taking the key from the file gives the
  // search a real chance of a match; a key made up here would nearly always miss and leave the
  // matching path untried.
  const Record first = file.read(1);
  const std::string name = layout.name;
  // A layout without a branch in this chain simply gets no look-up.
  if (name == "ExpenditureAccountRecord") {
    Use(FindExpenditureAccount(file, ExpenditureAccountRecord(first).accountCode()));
  } else if (name == "RevenueAccountRecord") {
    Use(FindRevenueAccount(file, RevenueAccountRecord(first).accountCode()));
  } else if (name == "BalanceSheetAccountRecord") {
    Use(FindUsableBalanceSheetAccount(file, file.count(),
                                      BalanceSheetAccountRecord(first).accountNumber()));
    Use(AnyUsableBalanceSheetAccount(file, file.count()));
  } else if (name == "VendorRecord") {
    Use(FindVendorByName(file, VendorRecord(first).vendorName()));
    Use(ReadPayeeEntry(VendorRecord(first).vendorName(), file.count()));
  } else if (name == "AccountDescriptorRecord") {
    const CodeNames names = DescriptorNames(file);
    Use(names.text(AccountDescriptorRecord(first).code()));
  } else if (name == "FundRecord") {
    // The table is built from records read into memory, and the 1.0 is added to that table. The
    // caller compares the file's bytes afterwards, so an addition that reached the file would be
    // reported.
    FundTable<> funds(ReadAllRecords<FundRecord>(file));
    Use(AddToFundTotal(funds, FundRecord(first).fundNumber(), 1.0));
    Use(funds.nameOf(FundRecord(first).fundNumber()));
  } else if (name == "EncumbranceRecord") {
    Use(FindFreeEncumbranceSlot(file));
  } else if (name == "CheckAddressRecord") {
    Use(FindFreeAddressSlot(file));
  } else if (name == "SubAccountRecord") {
    // Both matches are derived for every record here, not just for the first, since each depends
    // only on the record it is given.
    for (const SubAccountRecord& s : ReadAllRecords<SubAccountRecord>(file)) {
      Use(ExpenditureMatchOf(s), RevenueMatchOf(s));
    }
  }
}

}  // namespace

// A layout (by number), then the bytes of a file of it.
void FuzzRecordLayouts(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  // The modulo makes every value of the first byte a valid row, so no input is wasted on a bad
  // number.
  const Layout& layout = Layouts()[in.byte() % Layouts().size()];
  const std::string bytes = in.rest();
  // Made before the file is written, because BOOK is a bare name in the current directory, and
  // kept until the function returns, as the sort at the end still needs the file.
  testing::TempDir dir;
  testing::WriteFile("BOOK", bytes);
  {
    RecordFile file("BOOK", layout.length);
    const std::int32_t count = file.count();
    Expect(count >= 0, "a file has fewer than no records");
    // Records count from 1, and the loop runs one past the count: with a count of 0 it still reads
    // record 1, beyond the end. The 64-bit counter keeps count + 1 from overflowing at the largest
    // 32-bit count.
    for (std::int64_t n = 1; n <= static_cast<std::int64_t>(count) + 1; ++n) {
      layout.readEveryField(file.read(n));
    }
    // The same records again through readAll, which is a separate way into the file from the reads
    // by number above.
    for (const Record& r : file.readAll()) layout.readEveryField(r);
    LookUps(layout, file);
  }
  // Checked after the block has closed the file, so a write held back until closing would show as
  // well. It must also stay ahead of the sort, which may rewrite the file.
  Expect(testing::ReadFile("BOOK") == bytes, "reading a file changed it");
  if (std::string(layout.name) == "ExpenditureRecord") SortKeepsEveryRecord("BOOK");
}

// The names in table order, so an index into this list is the layout byte that FuzzRecordLayouts
// expects. The seed writer relies on this: a sample expenditure file becomes byte 10 followed by
// the file's contents.
std::vector<std::string> RecordLayoutNames() {
  std::vector<std::string> names;
  for (const Layout& l : Layouts()) names.push_back(l.name);
  return names;
}

}  // namespace lumen::fuzz
