#pragma once
// The three files of a data set that the journal reads but that tools outside the system keep:
// the fund list, the outstanding checks of earlier years and the sub-accounts with their month
// totals. The system appends to none of them and deletes from none; it changes only a fund's
// outstandingChecks, a prior-year check's status and a sub-account's month totals. Each layout
// below is the one place it is written down.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "console/program.h"
#include "console/recordfile.h"
#include "records/journal.h"
#include "records/record.h"

namespace lumen {

// FundType of a fund.
inline constexpr std::string_view FundBudget = "B";
inline constexpr std::string_view FundCash = "C";

// One fund ("FUNDS." + suffix). A fund is found by its number: the first record in file order
// whose fundNumber equals it, whatever its status.
struct FundRecord {
  static constexpr std::size_t kLength = 88;
  static constexpr std::size_t kStatusOffset = 28;
  Record bytes;

  FundRecord();
  explicit FundRecord(Record read) : bytes(std::move(read)) {}

  std::string fundName() const { return bytes.text(0, 20); }
  FieldView fundNameView() const { return bytes.textView(0, 20); }
  // Cash at the beginning of the fiscal year.
  double beginningCashBalance() const { return bytes.real(20); }
  std::string status() const { return bytes.text(kStatusOffset, 1); }
  std::string fundType() const { return bytes.text(29, 1); }
  std::int16_t fundNumber() const { return bytes.integer(30); }
  // Five amounts kept by the tools outside; the system carries them unchanged.
  double otherAmount1() const { return bytes.real(32); }
  double otherAmount2() const { return bytes.real(40); }
  double otherAmount3() const { return bytes.real(48); }
  double otherAmount4() const { return bytes.real(56); }
  double otherAmount5() const { return bytes.real(64); }
  // The fund's outstanding checks as the outstanding-check listing last totalled them.
  double outstandingChecks() const { return bytes.real(72); }
  double otherAmount6() const { return bytes.real(80); }

  void setFundName(std::string_view v) { bytes.setText(0, 20, v); }
  void setBeginningCashBalance(double v) { bytes.setReal(20, v); }
  void setStatus(std::string_view v) { bytes.setText(kStatusOffset, 1, v); }
  void setFundType(std::string_view v) { bytes.setText(29, 1, v); }
  void setFundNumber(std::int16_t v) { bytes.setInteger(30, v); }
  void setOtherAmount1(double v) { bytes.setReal(32, v); }
  void setOtherAmount2(double v) { bytes.setReal(40, v); }
  void setOtherAmount3(double v) { bytes.setReal(48, v); }
  void setOtherAmount4(double v) { bytes.setReal(56, v); }
  void setOtherAmount5(double v) { bytes.setReal(64, v); }
  void setOutstandingChecks(double v) { bytes.setReal(72, v); }
  void setOtherAmount6(double v) { bytes.setReal(80, v); }
};

// The fund list in memory, read once for a whole run: every record in file order, the deleted
// ones kept (a fund is found by its number whatever its status; the fund-total pages leave the
// deleted ones out themselves), the first record of a number winning. Beside each record a
// total of the kind the program keeps: one amount, or several (std::array<double, N>), added
// to by AddToFundTotal.
//
//   FundTable<> funds(ReadAllRecords<FundRecord>(file));
//   if (!AddToFundTotal(funds, check.fund(), check.amount())) { /* no such fund */ }
//   funds.nameOf(5);  funds.total(i);
template <class Total = double>
class FundTable {
 public:
  FundTable() = default;
  explicit FundTable(std::vector<FundRecord> records)
      : records_(std::move(records)), totals_(records_.size(), Total{}) {
    names_.reserve(records_.size());
    index_.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
      names_.push_back(records_[i].fundName());
      index_.try_emplace(records_[i].fundNumber(), i);
    }
  }

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  // Record i (from 0) in file order, with its total.
  const FundRecord& record(std::size_t i) const { return records_[i]; }
  const std::vector<FundRecord>& records() const { return records_; }
  Total& total(std::size_t i) { return totals_[i]; }
  const Total& total(std::size_t i) const { return totals_[i]; }

  // The place of the first record with the number, if any.
  std::optional<std::size_t> find(int fundNumber) const {
    auto it = index_.find(fundNumber);
    if (it == index_.end()) return std::nullopt;
    return it->second;
  }
  // The fund's name (20 characters as stored), or two blanks when no record has the number.
  const std::string& nameOf(int fundNumber) const {
    auto at = find(fundNumber);
    return at ? names_[*at] : none_;
  }

 private:
  std::vector<FundRecord> records_;
  std::vector<std::string> names_;
  std::vector<Total> totals_;
  std::unordered_map<int, std::size_t> index_;
  std::string none_ = "  ";
};

// Adds the amount (one, or several side by side) to the total of the fund with the number;
// false, and nothing added, when no record has it.
template <class Total>
bool AddToFundTotal(FundTable<Total>& funds, int fundNumber, const Total& amount) {
  auto at = funds.find(fundNumber);
  if (!at) return false;
  Total& total = funds.total(*at);
  if constexpr (std::is_arithmetic_v<Total>) {
    total += amount;
  } else {
    for (std::size_t k = 0; k < total.size(); ++k) total[k] += amount[k];
  }
  return true;
}

// One check written in an earlier fiscal year ("CHECK.OU" + suffix); outstanding while its
// status is "2", returned at "3".
struct PriorYearCheckRecord {
  static constexpr std::size_t kLength = 47;
  Record bytes;

  PriorYearCheckRecord();
  explicit PriorYearCheckRecord(Record read) : bytes(std::move(read)) {}

  std::string issueDate() const { return bytes.text(0, 8); }
  double amount() const { return bytes.real(8); }
  std::string payee() const { return bytes.text(16, 20); }
  double checkNumber() const { return bytes.real(36); }
  std::string checkStatus() const { return bytes.text(44, 1); }
  bool checkStatusIs(std::string_view status) const { return bytes.textEquals(44, 1, status); }
  std::int16_t fund() const { return bytes.integer(45); }

  void setIssueDate(std::string_view v) { bytes.setText(0, 8, v); }
  void setAmount(double v) { bytes.setReal(8, v); }
  void setPayee(std::string_view v) { bytes.setText(16, 20, v); }
  void setCheckNumber(double v) { bytes.setReal(36, v); }
  void setCheckStatus(std::string_view v) { bytes.setText(44, 1, v); }
  void setFund(std::int16_t v) { bytes.setInteger(45, v); }
};

// One outstanding check as the outstanding-check listing gathers it into its work file
// ("OUTSTAND." + suffix, emptied and filled again on every run of the listing): the check of an
// earlier year, one item of a written expenditure check or a refund check. Every field is the
// source record's bytes, copied as stored (the reals are not converted).
struct OutstandingCheckWorkRecord {
  static constexpr std::size_t kLength = 46;
  Record bytes;

  OutstandingCheckWorkRecord();
  explicit OutstandingCheckWorkRecord(Record read) : bytes(std::move(read)) {}

  std::int16_t fund() const { return bytes.integer(0); }
  double checkNumber() const { return bytes.real(2); }
  // The check's amount, or one item's when the check pays several.
  double amount() const { return bytes.real(10); }
  std::string payee() const { return bytes.text(18, 20); }
  FieldView payeeView() const { return bytes.textView(18, 20); }
  std::string issueDate() const { return bytes.text(38, 8); }
  FieldView issueDateView() const { return bytes.textView(38, 8); }

  void setFund(std::int16_t v) { bytes.setInteger(0, v); }
  void setCheckNumber(double v) { bytes.setReal(2, v); }
  void setAmount(double v) { bytes.setReal(10, v); }
  void setPayee(std::string_view v) { bytes.setText(18, 20, v); }
  void setIssueDate(std::string_view v) { bytes.setText(38, 8, v); }
};

// The work record of a check, its fields copied as stored: from a check of an earlier year
// (its issue date), from an expenditure (its expenditure date) or from a refund (its refund
// date).
OutstandingCheckWorkRecord OutstandingCheckOf(const PriorYearCheckRecord& check);
OutstandingCheckWorkRecord OutstandingCheckOf(const ExpenditureRecord& item);
OutstandingCheckWorkRecord OutstandingCheckOf(const RefundRecord& refund);
// The same work record added after the others in `work`, which holds work records one after
// the other as the work file stores them: a listing gathers thousands so and writes them in one
// piece.
void AppendOutstandingCheck(std::vector<unsigned char>& work, const PriorYearCheckRecord& check);
void AppendOutstandingCheck(std::vector<unsigned char>& work, const ExpenditureRecord& item);
void AppendOutstandingCheck(std::vector<unsigned char>& work, const RefundRecord& refund);

// One sub-account ("SUBACCT.DA" + suffix) with a total for each fiscal month. It is keyed by
// a full expenditure account code (fund and program in keyA, function and object in keyB,
// operating unit, project) or by a revenue code (fund and source in keyA, project). The keys
// are compared as stored, byte for byte, against the same bytes of a journal record.
struct SubAccountRecord {
  static constexpr std::size_t kLength = 119;
  // Where the keys stand, for byte comparisons.
  static constexpr std::size_t kKeyAOffset = 106;
  static constexpr std::size_t kKeyBOffset = 110;
  static constexpr std::size_t kKeyWidth = 4;
  Record bytes;

  SubAccountRecord();
  explicit SubAccountRecord(Record read) : bytes(std::move(read)) {}

  // Kept by the tools outside; the system carries them unchanged.
  std::string reservedCode1() const { return bytes.text(0, 1); }
  std::string reservedCode2() const { return bytes.text(1, 1); }
  double reservedAmount() const { return bytes.real(2); }
  // Month m counts from the first month of the fiscal year; a month outside 1 to 12 is
  // run-time error 9.
  double monthTotal(int m) const;
  // The keys as stored: two integers each.
  std::string accountKeyA() const { return bytes.raw(kKeyAOffset, kKeyWidth); }
  std::string accountKeyB() const { return bytes.raw(kKeyBOffset, kKeyWidth); }
  // The keys read as numbers: fund and program or source, function and object.
  std::int16_t fund() const { return bytes.integer(106); }
  std::int16_t programOrSource() const { return bytes.integer(108); }
  std::int16_t function() const { return bytes.integer(110); }
  std::int16_t object() const { return bytes.integer(112); }
  std::string operatingUnit() const { return bytes.text(114, 2); }
  std::string project() const { return bytes.text(116, 3); }

  void setReservedCode1(std::string_view v) { bytes.setText(0, 1, v); }
  void setReservedCode2(std::string_view v) { bytes.setText(1, 1, v); }
  void setReservedAmount(double v) { bytes.setReal(2, v); }
  void setMonthTotal(int m, double v);
  void setAccountKeyA(std::string_view stored);
  void setAccountKeyB(std::string_view stored);
  void setFund(std::int16_t v) { bytes.setInteger(106, v); }
  void setProgramOrSource(std::int16_t v) { bytes.setInteger(108, v); }
  void setFunction(std::int16_t v) { bytes.setInteger(110, v); }
  void setObject(std::int16_t v) { bytes.setInteger(112, v); }
  void setOperatingUnit(std::string_view v) { bytes.setText(114, 2, v); }
  void setProject(std::string_view v) { bytes.setText(116, 3, v); }

  // Keys an expenditure sub-account by a full account code.
  void setExpenditureKey(const ExpenditureAccountCode& c);
  // Keys a revenue sub-account by fund and source; keyB is left as it stands.
  void setRevenueKey(const RevenueAccountCode& c);
};

// What a sub-account is matched on, as stored, byte for byte. An expenditure matches the
// sub-account whose keyA and keyB hold its fund, program, function and object and whose
// operating unit and project are its own; a receipt matches the one whose keyA holds its fund
// and source (as stored, never cut) and whose project is its own. Equal keys mean equal bytes.
struct ExpenditureMatchKey {
  std::uint64_t codes = 0;  // the four integers
  std::uint64_t unitAndProject = 0;
  bool operator==(const ExpenditureMatchKey&) const = default;
};
ExpenditureMatchKey MatchKey(const ExpenditureRecord& x);
ExpenditureMatchKey ExpenditureMatchOf(const SubAccountRecord& s);
// Fund, source and project in one number.
std::uint64_t MatchKey(const RevenueRecord& r);
std::uint64_t RevenueMatchOf(const SubAccountRecord& s);

// File names: "FUNDS.", "CHECK.OU", "SUBACCT.DA" and the work file "OUTSTAND." + suffix.
std::string FundFileName(std::string_view suffix);
std::string PriorYearCheckFileName(std::string_view suffix);
std::string SubAccountFileName(std::string_view suffix);
std::string OutstandingCheckWorkFileName(std::string_view suffix);

// Opening one of the three files on the channel the program's own channel plan gives it: the
// channel is closed first if it is open, then the file of
// the program's data set is opened by record number, created empty when missing (so a missing
// file behaves as one with no records).
RecordFile& OpenFundFile(Program& p, int channel);
RecordFile& OpenPriorYearCheckFile(Program& p, int channel);
RecordFile& OpenSubAccountFile(Program& p, int channel);
RecordFile& OpenOutstandingCheckWorkFile(Program& p, int channel);

}  // namespace lumen
