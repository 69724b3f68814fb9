/*
 * Moves fund, check and sub-account data between fixed-offset record bytes and the forms the
 * journal compares or lists. Checks from three differently laid out sources go through one table
 * of offsets per source into the same 46-byte work record, either singly or appended to a growing
 * buffer. Sub-accounts and journal records are each packed into integer keys, so that matching
 * them is a plain comparison of numbers. The open functions build a name from the program's data
 * set suffix and pass the record length along with it.
 */
#include "records/funds.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

namespace lumen {

namespace {

// Twelve eight-byte reals stand one after the other: month 1 at offset 10, month 12 at 98. The
// last ends at 106, exactly where keyA begins, so the range check also keeps a bad month from
// reaching the keys.
std::size_t SubAccountMonthOffset(int m) {
  if (m < 1 || m > 12) platform::Raise(platform::err::SubscriptOutOfRange);
  return 10 + 8 * static_cast<std::size_t>(m - 1);
}

// A stored key is two integers; anything longer is cut, anything shorter filled with zeros.
std::string KeyBytes(std::string_view stored) {
  std::string key(stored.substr(0, SubAccountRecord::kKeyWidth));
  key.resize(SubAccountRecord::kKeyWidth, '\0');
  return key;
}

// Up to eight stored bytes as one number, the first byte lowest.
std::uint64_t Packed(const Record& r, std::size_t offset, std::size_t width) {
  // The walk runs from the last byte back to the first, so the first ends up lowest: bytes 5, 0,
  // 3, 0 give 3 * 65536 + 5. Bytes past the end of a short record are left out, which counts them
  // as zero.
  std::uint64_t v = 0;
  const std::size_t end = std::min(offset + width, r.size());
  for (std::size_t i = end; i > offset; --i) v = v << 8 | r.data()[i - 1];
  return v;
}

// Where the three sources of an outstanding check keep the fields its work record copies.
struct CheckFields {
  // The tables below fill these by position, so reordering the members silently swaps fields.
  std::size_t fund, checkNumber, amount, payee, date;
};
constexpr CheckFields kPriorYearCheckFields{45, 36, 8, 16, 0};
constexpr CheckFields kExpenditureCheckFields{0, 64, 56, 8, 48};
constexpr CheckFields kRefundCheckFields{0, 63, 47, 7, 55};

// Bytes as stored; a source record shorter than its layout gives zero bytes past its end, as
// reading a raw field there does.
void CopyBytes(unsigned char* to, std::size_t toOffset, const Record& from,
               std::size_t fromOffset, std::size_t width) {
  // Subtracting after the first test keeps the comparison from wrapping around, as a sum of offset
  // and width could.
  if (fromOffset <= from.size() && width <= from.size() - fromOffset) {
    std::memcpy(to + toOffset, from.data() + fromOffset, width);
    return;
  }
  for (std::size_t i = 0; i < width; ++i) {
    to[toOffset + i] = fromOffset + i < from.size() ? from.data()[fromOffset + i] : 0;
  }
}

// The five widths, 2 + 8 + 8 + 20 + 8, make up the 46 bytes of a work record without a gap, so
// nothing the target held before shows through.
void CopyCheck(unsigned char* to, const Record& from, const CheckFields& at) {
  CopyBytes(to, 0, from, at.fund, 2);
  CopyBytes(to, 2, from, at.checkNumber, 8);
  CopyBytes(to, 10, from, at.amount, 8);
  CopyBytes(to, 18, from, at.payee, 20);
  CopyBytes(to, 38, from, at.date, 8);
}

OutstandingCheckWorkRecord CopiedCheck(const Record& from, const CheckFields& at) {
  OutstandingCheckWorkRecord w;
  CopyCheck(w.bytes.data(), from, at);
  return w;
}

void AppendCheck(std::vector<unsigned char>& work, const Record& from, const CheckFields& at) {
  const std::size_t end = work.size();
  work.resize(end + OutstandingCheckWorkRecord::kLength);
  // The address is taken after the resize, which may have moved the buffer. With two records
  // already in it, end is 92 and the new one fills bytes 92 to 137.
  CopyCheck(work.data() + end, from, at);
}

// Where the journal records keep what the sub-accounts are matched on.
constexpr std::size_t kExpenditureUnit = 93;     // operatingUnit, then project (95)
constexpr std::size_t kReceiptProject = 48;

}  // namespace

// This and ExpenditureMatchOf must pack the same fields in the same order, or no pair would ever
// match.
ExpenditureMatchKey MatchKey(const ExpenditureRecord& x) {
  return {Packed(x.bytes, 0, 8), Packed(x.bytes, kExpenditureUnit, 5)};
}

ExpenditureMatchKey ExpenditureMatchOf(const SubAccountRecord& s) {
  // keyA and keyB are adjacent, so eight bytes from 106 take in both. The five from 114 are the
  // operating unit (2) and the project (3).
  return {Packed(s.bytes, SubAccountRecord::kKeyAOffset, 8), Packed(s.bytes, 114, 5)};
}

std::uint64_t MatchKey(const RevenueRecord& r) {
  // Fund and source take the low 32 bits and the project the 24 above them, so joining them loses
  // nothing.
  return Packed(r.bytes, 0, 4) | Packed(r.bytes, kReceiptProject, 3) << 32;
}

std::uint64_t RevenueMatchOf(const SubAccountRecord& s) {
  // Starts at the project, 116, not at 114: a sub-account's operating unit plays no part in
  // matching a receipt.
  return Packed(s.bytes, SubAccountRecord::kKeyAOffset, 4) | Packed(s.bytes, 116, 3) << 32;
}

// A fresh record holds blanks in its texts; its numbers are zero bytes, which read as 0.

FundRecord::FundRecord() : bytes(kLength) {
  setFundName("");
  setStatus("");
  setFundType("");
}

PriorYearCheckRecord::PriorYearCheckRecord() : bytes(kLength) {
  setIssueDate("");
  setPayee("");
  setCheckStatus("");
}

OutstandingCheckWorkRecord::OutstandingCheckWorkRecord() : bytes(kLength) {
  setPayee("");
  setIssueDate("");
}

OutstandingCheckWorkRecord OutstandingCheckOf(const PriorYearCheckRecord& check) {
  return CopiedCheck(check.bytes, kPriorYearCheckFields);
}

OutstandingCheckWorkRecord OutstandingCheckOf(const ExpenditureRecord& item) {
  return CopiedCheck(item.bytes, kExpenditureCheckFields);
}

OutstandingCheckWorkRecord OutstandingCheckOf(const RefundRecord& refund) {
  return CopiedCheck(refund.bytes, kRefundCheckFields);
}

void AppendOutstandingCheck(std::vector<unsigned char>& work, const PriorYearCheckRecord& check) {
  AppendCheck(work, check.bytes, kPriorYearCheckFields);
}

void AppendOutstandingCheck(std::vector<unsigned char>& work, const ExpenditureRecord& item) {
  AppendCheck(work, item.bytes, kExpenditureCheckFields);
}

void AppendOutstandingCheck(std::vector<unsigned char>& work, const RefundRecord& refund) {
  AppendCheck(work, refund.bytes, kRefundCheckFields);
}

SubAccountRecord::SubAccountRecord() : bytes(kLength) {
  setReservedCode1("");
  setReservedCode2("");
  setOperatingUnit("");
  setProject("");
}

double SubAccountRecord::monthTotal(int m) const { return bytes.real(SubAccountMonthOffset(m)); }

void SubAccountRecord::setMonthTotal(int m, double v) {
  bytes.setReal(SubAccountMonthOffset(m), v);
}

// KeyBytes makes the value exactly four bytes, the distance from keyA at 106 to keyB at 110.
void SubAccountRecord::setAccountKeyA(std::string_view stored) {
  bytes.setRaw(kKeyAOffset, KeyBytes(stored));
}

void SubAccountRecord::setAccountKeyB(std::string_view stored) {
  bytes.setRaw(kKeyBOffset, KeyBytes(stored));
}

// Operating unit and project are matched on too but are not part of the code; they have to be set
// separately.
void SubAccountRecord::setExpenditureKey(const ExpenditureAccountCode& c) {
  setFund(c.fund);
  setProgramOrSource(c.program);
  setFunction(c.function);
  setObject(c.object);
}

// The source goes into the field that holds the program in an expenditure key. Whatever stays in
// keyB does no harm to matching, since RevenueMatchOf does not read it.
void SubAccountRecord::setRevenueKey(const RevenueAccountCode& c) {
  setFund(c.fund);
  setProgramOrSource(c.source);
}

// The suffix is added without a separator: "1" gives "FUNDS.1" here and "CHECK.OU1" below.
std::string FundFileName(std::string_view suffix) { return "FUNDS." + std::string(suffix); }
std::string PriorYearCheckFileName(std::string_view suffix) {
  return "CHECK.OU" + std::string(suffix);
}
std::string SubAccountFileName(std::string_view suffix) {
  return "SUBACCT.DA" + std::string(suffix);
}

std::string OutstandingCheckWorkFileName(std::string_view suffix) {
  return "OUTSTAND." + std::string(suffix);
}

RecordFile& OpenFundFile(Program& p, int channel) {
  return p.open(channel, FundFileName(p.block.dataSetSuffix), FundRecord::kLength);
}

RecordFile& OpenPriorYearCheckFile(Program& p, int channel) {
  return p.open(channel, PriorYearCheckFileName(p.block.dataSetSuffix),
                PriorYearCheckRecord::kLength);
}

RecordFile& OpenSubAccountFile(Program& p, int channel) {
  return p.open(channel, SubAccountFileName(p.block.dataSetSuffix), SubAccountRecord::kLength);
}

RecordFile& OpenOutstandingCheckWorkFile(Program& p, int channel) {
  return p.open(channel, OutstandingCheckWorkFileName(p.block.dataSetSuffix),
                OutstandingCheckWorkRecord::kLength);
}

}  // namespace lumen
