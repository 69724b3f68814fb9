// The outstanding checks: every check written and not yet back from the bank, fund by fund,
// gathered from the checks of earlier years, the expenditure checks of the fiscal months up to
// the one the user names, and the refund checks. The checks are gathered into the work file
// "OUTSTAND." first, optionally put in check-number order, printed with a total per check and
// per fund, and each fund's total is kept in its fund record for the reports that need it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/console.h"
#include "console/numbers.h"
#include "console/recordfile.h"
#include "console/report.h"
#include "programs/JRLIST/listing.h"
#include "records/funds.h"
#include "records/journal.h"

namespace lumen::jrlist {

int ThroughMonthOf(std::string_view answer) {
  const double typed = std::nearbyint(ReadNumber(answer));
  // Tested as a real, so that no answer is too large for the month.
  if (!(typed >= 1 && typed <= 12)) return 0;
  return static_cast<int>(typed);
}

namespace {

// Check-number order: ascending numbers; of equal numbers (the items of one check) the record
// gathered last first. A number that is no number at all (a damaged record) goes first, so the
// order stays a strict one whatever the file holds. The number is turned into a key that
// compares as the numbers do: 0 for not a number, below every key of a number; minus zero
// as zero.
std::uint64_t CheckOrderKey(double number) {
  if (std::isnan(number)) return 0;
  if (number == 0) number = 0;
  const auto bits = std::bit_cast<std::uint64_t>(number);
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  return (bits & kSign) != 0 ? ~bits : bits | kSign;
}

// A check's place in the order: its key, and its work-record number (from 1) turned round so
// that the later record comes first.
struct CheckOrder {
  std::uint64_t key;
  std::uint32_t after;  // the highest number minus the record's
  std::uint32_t record;
  bool operator<(const CheckOrder& b) const { return key != b.key ? key < b.key : after < b.after; }
};

CheckOrder CheckOrderOf(double number, std::uint32_t record) {
  return {CheckOrderKey(number), UINT32_MAX - record, record};
}

}  // namespace

std::vector<std::int32_t> CheckNumberOrder(const std::vector<double>& checkNumbers) {
  std::vector<CheckOrder> keys(checkNumbers.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i] = CheckOrderOf(checkNumbers[i], static_cast<std::uint32_t>(i) + 1);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<std::int32_t> order(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) order[i] = static_cast<std::int32_t>(keys[i].record);
  return order;
}

namespace {

// A page holds its heading and 55 check lines.
constexpr int kChecksPerPage = 55;
constexpr std::string_view kCheckNumberMask = "######";

// Asks for the last fiscal month whose expenditure checks count, until the answer is one.
int AskThroughMonth(Listing& run) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " OUTSTANDING CHECK LISTING");
  NewLine(p);
  for (int i = 1; i <= 12; ++i) {
    PrintLine(p, FormatWithMask("  ##", {static_cast<double>(i)}) + ".  " +
                     run.monthNames[static_cast<std::size_t>(i - 1)]);
  }
  NewLine(p);
  for (;;) {
    Print(p, " THROUGH WHICH MONTH (1-12)  ? ");
    const int month = ThroughMonthOf(ReadTypedLine(p));
    if (month != 0) return month;
  }
}

// The gathered checks: work records one after the other, as the work file stores them.
class WorkChecks {
 public:
  static constexpr std::size_t kLength = OutstandingCheckWorkRecord::kLength;
  std::vector<unsigned char> bytes;

  std::size_t size() const { return bytes.size() / kLength; }
  bool empty() const { return bytes.empty(); }
  // Work record n (from 1), seen in place.
  OutstandingCheckWorkRecord record(std::uint32_t n) const {
    auto* at = const_cast<unsigned char*>(bytes.data()) + (n - 1) * kLength;
    return OutstandingCheckWorkRecord(Record(RecordBytes::Borrowed(at, kLength)));
  }

};

// Every record of a source file, a piece at a time, the written checks added to the work
// records; true when the file held any record. The step tried again starts the file afresh.
template <class R>
bool GatherFrom(Program& p, const RecordFile& file, WorkChecks& work) {
  const std::size_t before = work.bytes.size();
  bool any = false;
  Trap(p, __LINE__, [&] {
    work.bytes.resize(before);
    any = false;
    ForEachRecordPiece<R>(file, [&](const std::vector<R>& records) {
      any = any || !records.empty();
      for (const R& r : records) {
        if (r.checkStatusIs(CheckWritten)) AppendOutstandingCheck(work.bytes, r);
      }
      return true;
    });
  });
  return any;
}

// The checks still outstanding in every source, in the order they are searched: the earlier
// years, the fiscal months 1 to the month named, the refunds.
WorkChecks GatherChecks(Listing& run, int throughMonth) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " SEARCHING FOR OUTSTANDING CHECKS");
  NewLine(p);
  WorkChecks work;

  PrintLine(p, " PREVIOUS YEARS");
  RecordFile& prior =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenPriorYearCheckFile(p, kListedChannel); });
  if (GatherFrom<PriorYearCheckRecord>(p, prior, work)) {
    NewLine(p);
    PrintLine(p, " CURRENT YEAR");
  }

  for (int s = 1; s <= throughMonth; ++s) {
    const std::string& month = run.monthNames[static_cast<std::size_t>(s - 1)];
    Print(p, " " + month);
    RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
      return OpenMonthExpenditureFile(p, month, kListedChannel);
    });
    GatherFrom<ExpenditureRecord>(p, file, work);
  }
  NewLine(p);

  RecordFile& refundFile =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenRefundFile(p, kListedChannel); });
  if (GatherFrom<RefundRecord>(p, refundFile, work)) PrintLine(p, " REFUNDED REVENUES");
  Trap(p, __LINE__, [&] { p.close(kListedChannel); });
  return work;
}

// The gathered checks fund by fund: each fund number's checks in the order gathered, made in
// one pass over the work records, counted by fund number and then placed.
class ChecksByFund {
 public:
  explicit ChecksByFund(const WorkChecks& work) : begins_(kFunds + 1, 0), order_(work.size()) {
    const std::size_t n = work.size();
    std::vector<std::int16_t> funds(n);
    for (std::size_t i = 0; i < n; ++i) {
      funds[i] = work.record(static_cast<std::uint32_t>(i) + 1).fund();
      ++begins_[Slot(funds[i]) + 1];
    }
    for (std::size_t k = 1; k <= kFunds; ++k) begins_[k] += begins_[k - 1];
    std::vector<std::uint32_t> next(begins_.begin(), begins_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
      const auto record = static_cast<std::uint32_t>(i) + 1;
      order_[next[Slot(funds[i])]++] = CheckOrderOf(work.record(record).checkNumber(), record);
    }
  }
  // Each fund's checks in check-number order (the order of the whole file restricted to it).
  void sortEachFund() {
    for (std::size_t k = 0; k < kFunds; ++k) {
      if (begins_[k + 1] - begins_[k] > 1) {
        std::sort(order_.begin() + begins_[k], order_.begin() + begins_[k + 1]);
      }
    }
  }
  std::span<const CheckOrder> of(int fund) const {
    const std::size_t s = Slot(fund);
    return {order_.data() + begins_[s], order_.data() + begins_[s + 1]};
  }
  // Where the fund's checks begin in the printing order (counting from 0).
  std::size_t firstOf(int fund) const { return begins_[Slot(fund)]; }
  // The work records copied into the printing order, fund by fund: in check-number order the
  // records come from all over the gathered checks, and the printing then reads them one after
  // the other. The copy asks for the records a few ahead of the one it copies.
  WorkChecks inPrintingOrder(const WorkChecks& work) const {
    constexpr std::size_t kLength = WorkChecks::kLength;
    constexpr std::size_t kAhead = 16;
    WorkChecks printing;
    printing.bytes.resize(order_.size() * kLength);
    for (std::size_t j = 0; j < order_.size(); ++j) {
      if (j + kAhead < order_.size()) {
        const unsigned char* ahead = work.bytes.data() + (order_[j + kAhead].record - 1) * kLength;
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + kLength - 1);
      }
      std::memcpy(printing.bytes.data() + j * kLength,
                  work.bytes.data() + (order_[j].record - 1) * kLength, kLength);
    }
    return printing;
  }

 private:
  static constexpr std::size_t kFunds = std::size_t{1} << 16;
  static std::size_t Slot(int fund) { return static_cast<std::size_t>(fund + static_cast<int>(kFunds / 2)); }
  std::vector<std::uint32_t> begins_;
  std::vector<CheckOrder> order_;
};

// Asks whether the checks go in check-number order, and puts each fund's checks in that order
// when they do.
void AskOrder(Listing& run, std::size_t checks, ChecksByFund& byFund) {
  Program& p = run.p;
  NewLine(p);
  NewLine(p);
  const char answer =
      SingleKeyQuestion(p, " DO YOU WANT THE CHECKS SORTED BY CHECK NUMBER (Y or N) ? ", "YN");
  if (answer == 'N') return;
  ClearScreen(p);
  if (checks < 2) return;
  Locate(p, 12, 33);
  PrintLine(p, "NOW SORTING");
  // The passes still to go: all of them before the sort, the last one after it.
  auto passesLeft = [&](std::size_t left) {
    Locate(p, 14, 36);
    ShowCursor(p, true);
    Print(p, FormatWithMask("####", {static_cast<double>(left)}));
  };
  passesLeft(checks - 1);
  byFund.sortEachFund();
  passesLeft(1);
}

// What the printing of one fund keeps: its total, the total of the check being printed and
// that check's number.
struct FundPass {
  double fundTotal = 0;
  double checkTotal = 0;
  double previousCheck = 0;
  bool printedAny = false;
};

}  // namespace

void ListOutstandingChecks(Listing& run) {
  Program& p = run.p;
  run.target = OutputTarget::Printer;
  RecordFile& fundFile =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenFundFile(p, kFundChannel); });
  NewLine(p);
  std::vector<FundRecord> funds =
      Trap(p, __LINE__, [&] { return ReadAllRecords<FundRecord>(fundFile); });
  if (funds.empty()) {
    ShowNotice(run, " NO FUNDS ");
    EndScreenListing(run);
  }

  const std::string workName = OutstandingCheckWorkFileName(run.suffix());
  Trap(p, __LINE__, [&] { EmptyWorkFile(workName, p.files); });
  RecordFile& workFile = Trap(
      p, __LINE__, [&]() -> RecordFile& { return OpenOutstandingCheckWorkFile(p, kWorkChannel); });

  const int throughMonth = AskThroughMonth(run);
  const std::string& monthName = run.monthNames[static_cast<std::size_t>(throughMonth - 1)];
  const std::string throughYear =
      CalendarYearOfPeriod(run.settings.fiscalYear(), throughMonth, p.block.fiscalStartMonth);

  OpenReportOutput(p, kReportChannel, ReportCodes::InitAndCompress);
  run.reportOpened = true;
  // A narrow printer is set back to its ordinary print before the first line.
  if (p.block.printerWidth == "N") run.out.codes(p.block.printerResetCodes);

  const WorkChecks work = GatherChecks(run, throughMonth);
  if (!work.empty()) Trap(p, __LINE__, [&] { workFile.writePacked(1, work.bytes); });

  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  if (work.empty()) {
    ShowNotice(run, " NO OUTSTANDING CHECKS ");
    EndScreenListing(run);
  }
  // Each fund's checks in the chosen order, gathered once for all funds.
  ChecksByFund byFund(work);
  AskOrder(run, work.size(), byFund);
  const WorkChecks printing = byFund.inPrintingOrder(work);
  ShowPrintingScreen(p, run.hintRow, run.hintColumn);

  // The masks of every check line, parsed once.
  const NumberMask numberMask(kCheckNumberMask);
  const NumberMask amountMask(kAmountMask);
  Lines& out = run.reportLines;
  // A check line is kept back until the next check shows whether it gets its check's total.
  KeptLine open(run.out);
  int pageNumber = 0;
  bool stopped = false;
  std::size_t updated = 0;
  for (std::size_t f = 0; f < funds.size() && !stopped; ++f) {
    FundRecord& fund = funds[f];
    if (fund.status() == StatusDeleted) continue;
    // The key check of a fund's pass over the checks of other funds.
    if (StopRequested(run)) {
      MarkIncomplete(run);
      break;
    }
    auto heading = [&] {
      if (++pageNumber != 1) run.out.formFeed();
      PrintPlacedLine(
          out, {{1, "OUTSTANDING CHECKS     " +
                        FormatWithMask("###", {static_cast<double>(fund.fundNumber())}) + " - " +
                        fund.fundName() + "  THROUGH " + monthName + " " + throughYear},
                {72, "PAGE " + PrintedPlain(pageNumber)}});
      out.endLine();
      PrintPlacedLine(out, {{1, "CHECK #   TO WHOM"}, {38, "AMOUNT"}, {52, "DATE       CK TOTAL"}});
      out.endLine();
    };
    FundPass pass;
    int lineCount = 0;
    const std::size_t first = byFund.firstOf(fund.fundNumber());
    const std::size_t count = byFund.of(fund.fundNumber()).size();
    for (std::size_t i = 0; i < count; ++i) {
      const OutstandingCheckWorkRecord check =
          printing.record(static_cast<std::uint32_t>(first + i) + 1);
      const double checkNumber = check.checkNumber();
      const double amount = check.amount();
      if (!pass.printedAny) {
        pass.printedAny = true;
        pass.previousCheck = checkNumber;
        pass.checkTotal = 0;
      } else if (checkNumber != pass.previousCheck) {
        // A new check: the open line is the last of the one before, which gets its total
        // unless that total is 0.
        if (pass.checkTotal != 0) open.line().at(62, amountMask, pass.checkTotal);
        open.end();
        pass.previousCheck = checkNumber;
        pass.checkTotal = 0;
      } else {
        open.end();
      }
      pass.checkTotal += amount;
      if (lineCount == 0 || ++lineCount > kChecksPerPage) {
        lineCount = 1;
        heading();
      }
      pass.fundTotal += amount;
      open.line()
          .at(1, numberMask, checkNumber)
          .at(10, check.payeeView())
          .at(35, amountMask, amount)
          .at(50, check.issueDateView());
      if (StopRequested(run)) {
        open.handOver();
        MarkIncomplete(run);
        stopped = true;
        break;
      }
    }
    if (stopped) break;
    fund.setOutstandingChecks(pass.fundTotal);
    ++updated;
    if (!pass.printedAny) continue;
    open.line().at(62, amountMask, pass.checkTotal);
    open.end();
    out.endLine();
    out.line("TOTAL FOR FUND:  " + amountMask(pass.fundTotal));
  }
  // The funds printed in full keep their totals; a stop leaves the fund list old or new whole.
  if (updated > 0) Trap(p, __LINE__, [&] { ReplaceRecords(p, kFundChannel, funds); });
  run.out.formFeed();
  ExitToOutputMenu(run);
}

}  // namespace lumen::jrlist
