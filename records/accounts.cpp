/*
 * Maps fields of the master-file records to fixed byte offsets and opens those files by data set.
 * Each record type wraps one Record buffer, and its getters and setters read and write that buffer
 * directly, so a change reaches the disk only when the caller writes the record. The open
 * functions combine a file name, built from the suffix in the program's block, with the record
 * length the layout fixes.
 */
#include "records/accounts.h"

#include <array>
#include <cstddef>

#include "platform/errors.h"

namespace lumen {

namespace {

// The twelve monthly columns: month m (1 to 12) at first + 8 * (m - 1).
std::size_t MonthOffset(std::size_t first, int m) {
  // Without this check, month 0 of an expenditure account would land on offset 8, its budget, and
  // month 13 on offset 112, its status byte.
  if (m < 1 || m > 12) platform::Raise(platform::err::SubscriptOutOfRange);
  return first + 8 * static_cast<std::size_t>(m - 1);
}

struct Span {
  std::size_t offset;
  std::size_t width;
};
// The spans lie end to end and fill the record: the last starts at 42 and ends at 50, which is
// kLength.
constexpr std::array<Span, LineItemTransferRecord::kFields> kTransferFields = {
    {{0, 2}, {2, 2}, {4, 8}, {12, 8}, {20, 20}, {40, 2}, {42, 8}}};

}  // namespace

ExpenditureAccountRecord::ExpenditureAccountRecord() : bytes(kLength) { setStatus(""); }

double ExpenditureAccountRecord::expendedByMonth(int m) const {
  return bytes.real(MonthOffset(16, m));
}

void ExpenditureAccountRecord::setExpendedByMonth(int m, double v) {
  bytes.setReal(MonthOffset(16, m), v);
}

// Touches only the first 8 bytes; budget, months and status stay as they were.
void ExpenditureAccountRecord::setAccountCode(const ExpenditureAccountCode& c) {
  setFund(c.fund);
  setProgram(c.program);
  setFunction(c.function);
  setObject(c.object);
}

RevenueAccountRecord::RevenueAccountRecord() : bytes(kLength) { setStatus(""); }

double RevenueAccountRecord::revenueByMonth(int m) const { return bytes.real(MonthOffset(12, m)); }

void RevenueAccountRecord::setRevenueByMonth(int m, double v) {
  bytes.setReal(MonthOffset(12, m), v);
}

void RevenueAccountRecord::setAccountCode(const RevenueAccountCode& c) {
  setFund(c.fund);
  setSource(c.source);
}

VendorRecord::VendorRecord() : bytes(kLength) {
  setVendorName("");
  setStreet("");
  setCity("");
  setState("");
  setZip("");
}

BalanceSheetAccountRecord::BalanceSheetAccountRecord() : bytes(kLength) {
  setAccountName("");
  setStatus("");
}

std::string LineItemTransferRecord::field(int n) const {
  if (n < 1 || n > kFields) return {};
  const Span& s = kTransferFields[static_cast<std::size_t>(n - 1)];
  return bytes.raw(s.offset, s.width);
}

void LineItemTransferRecord::setField(int n, std::string_view stored) {
  if (n < 1 || n > kFields) return;
  // Field numbers start at 1 and the table at 0: field 5 takes entry 4, which is 20 bytes from
  // offset 20.
  const Span& s = kTransferFields[static_cast<std::size_t>(n - 1)];
  // Longer input is cut to the field's width so that it cannot run into the next field.
  bytes.setRaw(s.offset, stored.substr(0, s.width));
}

std::string ExpenditureAccountFileName(std::string_view suffix) {
  return "EXP.AC" + std::string(suffix);
}
std::string RevenueAccountFileName(std::string_view suffix) {
  return "REC.AC" + std::string(suffix);
}
std::string VendorFileName() { return "VEND"; }
std::string BalanceSheetAccountFileName(std::string_view suffix) {
  return "ACCT.DA" + std::string(suffix);
}
std::string LineItemTransferFileName(std::string_view suffix) {
  return "TRANSFER." + std::string(suffix);
}

// Serves the block's current data set only; GatherDataSet, which walks several, builds each name
// from that set's own suffix.
RecordFile& OpenExpenditureAccountFile(Program& p, int channel) {
  return p.open(channel, ExpenditureAccountFileName(p.block.dataSetSuffix),
                ExpenditureAccountRecord::kLength);
}

RecordFile& OpenRevenueAccountFile(Program& p, int channel) {
  return p.open(channel, RevenueAccountFileName(p.block.dataSetSuffix),
                RevenueAccountRecord::kLength);
}

RecordFile& OpenVendorFile(Program& p, int channel) {
  return p.open(channel, VendorFileName(), VendorRecord::kLength);
}

RecordFile& OpenBalanceSheetAccountFile(Program& p, int channel) {
  return p.open(channel, BalanceSheetAccountFileName(p.block.dataSetSuffix),
                BalanceSheetAccountRecord::kLength);
}

}  // namespace lumen
