/*
 * Fills in fresh journal records, builds the names of the journal files, opens them, and sorts a
 * month's expenditures by check number. Month files carry a month code in front of the stem, and
 * that code is checked while the name is built, so a wrong one raises an error before a channel is
 * touched. The sort reads the whole file into memory, writes the ordered records to a copy and
 * commits only at the end.
 */
#include "records/journal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "console/accounts.h"
#include "platform/errors.h"

namespace lumen {

namespace {

// Serves the encumbrance, expenditure, voided expenditure and reimbursement records. It goes
// through each type's own setters, so their layouts need not agree; a type only has to offer these
// four.
template <class R>
void SetExpenditureCode(R& r, const ExpenditureAccountCode& c) {
  r.setFund(c.fund);
  r.setProgram(c.program);
  r.setFunction(c.function);
  r.setObject(c.object);
}

std::string MonthFileName(std::string_view monthCode, std::string_view stem,
                          std::string_view suffix) {
  // Checked before anything is joined, so no file name is ever made from a code that is not a
  // month.
  if (!IsMonthCode(monthCode)) platform::Raise(platform::err::IllegalCall);
  return std::string(monthCode) + std::string(stem) + std::string(suffix);
}

}  // namespace

// A fresh record holds blanks in its texts; its numbers are zero bytes, which read as 0.

EncumbranceRecord::EncumbranceRecord() : bytes(kLength) {
  setOrderDate("");
  setPayee("");
  setPurpose("");
  setStatus("");
  setOperatingUnit("");
  setProject("");
}

// Sets the four numbers only; operating unit and project keep what they hold and have their own
// setters.
void EncumbranceRecord::setAccountCode(const ExpenditureAccountCode& c) {
  SetExpenditureCode(*this, c);
}

ExpenditureRecord::ExpenditureRecord() : bytes(kLength) {
  setPayee("");
  setPurpose("");
  setExpenditureDate("");
  setCheckStatus("");
  setVendorInvoice("");
  setOperatingUnit("");
  setProject("");
}

void ExpenditureRecord::setAccountCode(const ExpenditureAccountCode& c) {
  SetExpenditureCode(*this, c);
}

RevenueRecord::RevenueRecord() : bytes(kLength) {
  setReceiptDate("");
  setDescription("");
  setProject("");
}

void RevenueRecord::setAccountCode(const RevenueAccountCode& c) {
  setFund(c.fund);
  setSource(c.source);
}

VoidedExpenditureRecord::VoidedExpenditureRecord() : bytes(kLength) {
  setVoidDate("");
  setIssueDate("");
  setPayee("");
  setYearCode("");
  setOperatingUnit("");
  setProject("");
}

void VoidedExpenditureRecord::setAccountCode(const ExpenditureAccountCode& c) {
  SetExpenditureCode(*this, c);
}

RefundRecord::RefundRecord() : bytes(kLength) {
  setProject("");
  setPayee("");
  setPurpose("");
  setRefundDate("");
  setCheckStatus("");
}

// A refund is coded by fund and source like a receipt, so SetExpenditureCode, which needs four
// numbers, does not fit.
void RefundRecord::setAccountCode(const RevenueAccountCode& c) {
  setFund(c.fund);
  setSource(c.source);
}

ReimbursementRecord::ReimbursementRecord() : bytes(kLength) {
  setOperatingUnit("");
  setProject("");
  setPayer("");
  setPurpose("");
  setReimbursementDate("");
}

void ReimbursementRecord::setAccountCode(const ExpenditureAccountCode& c) {
  SetExpenditureCode(*this, c);
}

CheckAddressRecord::CheckAddressRecord() : bytes(kLength) {
  setStreet("");
  setCity("");
  setState("");
  setZip("");
  setStatus("");
}

// Reduces a typed zip to its digits without the separator: "12345-6789" and "123456789" both give
// "123456789", and "12345" stays "12345".
std::string ZipFromField(std::string_view field) {
  std::string typed(field);
  // Padding or cutting to ten characters makes the fixed positions below valid for a field of any
  // length, even an empty one.
  typed.resize(10, ' ');
  // A digit in the sixth place means no separator was typed. The cast is needed because isdigit is
  // undefined for negative char values.
  if (std::isdigit(static_cast<unsigned char>(typed[5]))) return typed.substr(0, 9);
  // Skips the sixth character, whatever it is. A partly typed extension keeps its blanks:
  // "12345-67" gives "1234567" and two blanks.
  const std::string extension = typed.substr(6, 4);
  if (extension == "    ") return typed.substr(0, 5);
  return typed.substr(0, 5) + extension;
}

// The match is exact, letter case and length included.
bool IsMonthCode(std::string_view monthCode) {
  return std::find(kShortMonthNames.begin(), kShortMonthNames.end(), monthCode) !=
         kShortMonthNames.end();
}

std::string EncumbranceFileName(std::string_view suffix) {
  return "ENCUMB." + std::string(suffix);
}

std::string MonthExpenditureFileName(std::string_view monthCode, std::string_view suffix) {
  return MonthFileName(monthCode, ".EX", suffix);
}

std::string MonthRevenueFileName(std::string_view monthCode, std::string_view suffix) {
  return MonthFileName(monthCode, ".RE", suffix);
}

// This file and the next three names carry no month code, so building them cannot raise the month
// error.
std::string VoidFileName(std::string_view suffix) { return "VOID.EX" + std::string(suffix); }
std::string RefundFileName(std::string_view suffix) { return "REF.RE" + std::string(suffix); }
std::string ReimbursementFileName(std::string_view suffix) {
  return "REIMB.EX" + std::string(suffix);
}
std::string CheckAddressFileName(std::string_view suffix) { return "ADRS." + std::string(suffix); }

RecordFile& OpenEncumbranceFile(Program& p, int channel) {
  return p.open(channel, EncumbranceFileName(p.block.dataSetSuffix), EncumbranceRecord::kLength);
}

RecordFile& OpenMonthExpenditureFile(Program& p, std::string_view monthCode, int channel) {
  // The name is built first: a month code that names no month opens nothing.
  std::string name = MonthExpenditureFileName(monthCode, p.block.dataSetSuffix);
  return p.open(channel, name, ExpenditureRecord::kLength);
}

// As with expenditures, a wrong month code raises while the name is built, before the open.
RecordFile& OpenMonthRevenueFile(Program& p, std::string_view monthCode, int channel) {
  std::string name = MonthRevenueFileName(monthCode, p.block.dataSetSuffix);
  return p.open(channel, name, RevenueRecord::kLength);
}

RecordFile& OpenVoidFile(Program& p, int channel) {
  return p.open(channel, VoidFileName(p.block.dataSetSuffix), VoidedExpenditureRecord::kLength);
}

RecordFile& OpenRefundFile(Program& p, int channel) {
  return p.open(channel, RefundFileName(p.block.dataSetSuffix), RefundRecord::kLength);
}

RecordFile& OpenReimbursementFile(Program& p, int channel) {
  return p.open(channel, ReimbursementFileName(p.block.dataSetSuffix),
                ReimbursementRecord::kLength);
}

RecordFile& OpenCheckAddressFile(Program& p, int channel) {
  return p.open(channel, CheckAddressFileName(p.block.dataSetSuffix),
                CheckAddressRecord::kLength);
}

std::int32_t FindFreeEncumbranceSlot(const RecordFile& encumbrances) {
  return FindFreeRecordSlot<EncumbranceRecord>(encumbrances);
}

std::int32_t FindFreeAddressSlot(const RecordFile& addresses) {
  return FindFreeRecordSlot<CheckAddressRecord>(addresses);
}

std::int32_t SortExpenditureFileByCheckNumber(const std::string& fileName,
                                              platform::FileSystem& files,
                                              const std::function<void()>& waiting) {
  WholeFileRewrite rewrite(fileName, ExpenditureRecord::kLength, files, waiting);
  // The copy of the name with its last character "$", left by an earlier version's sort that
  // stopped half-way, is no part of the books either.
  if (std::string old = fileName; !old.empty() && old.back() != '$') {
    old.back() = '$';
    DeleteIfPresent(old, files);
  }
  std::vector<ExpenditureRecord> records = ReadAllRecords<ExpenditureRecord>(rewrite.current());
  // A damaged check number that is not a number at all goes last; the order stays strict, so
  // the sort never misbehaves on what a file holds.
  auto before = [](const ExpenditureRecord& a, const ExpenditureRecord& b) {
    double x = a.checkNumber();
    double y = b.checkNumber();
    // With a plain x < y, a value that is not a number would count as equal to every other, which
    // breaks the ordering the sort requires. Testing x first makes two such values equal instead
    // of each before the other. Check numbers 5, not-a-number, 3 come out as 3, 5, not-a-number.
    if (std::isnan(x)) return false;
    if (std::isnan(y)) return true;
    return x < y;
  };
  // Has to be the stable sort: several items can share one check number, and they keep their file
  // order.
  std::stable_sort(records.begin(), records.end(), before);
  WriteRecords(rewrite.copy(), records);
  // Comes last, once each sorted record has been written to the copy.
  rewrite.commit();
  return static_cast<std::int32_t>(records.size());
}

}  // namespace lumen
