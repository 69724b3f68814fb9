// The outstanding checks: every check written and not yet back from the bank, fund by fund,
// gathered from the checks of earlier years, the expenditure checks of the fiscal months up to
// the one the user names, and the refund checks. The checks are gathered into the work file
// "OUTSTAND." first, optionally put in check-number order, printed with a total per check and
// per fund, and each fund's total is kept in its fund record for the reports that need it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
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
// order stays a strict one whatever the file holds.
bool ComesBefore(double aNumber, std::int32_t aRecord, double bNumber, std::int32_t bRecord) {
  const bool aNan = std::isnan(aNumber);
  const bool bNan = std::isnan(bNumber);
  if (aNan != bNan) return aNan;
  if (!aNan && aNumber != bNumber) return aNumber < bNumber;
  return aRecord > bRecord;
}

}  // namespace

std::vector<std::int32_t> CheckNumberOrder(const std::vector<double>& checkNumbers) {
  std::vector<std::int32_t> order(checkNumbers.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i) + 1;
  std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return ComesBefore(checkNumbers[static_cast<std::size_t>(a - 1)], a,
                       checkNumbers[static_cast<std::size_t>(b - 1)], b);
  });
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

// The checks still outstanding in every source, in the order they are searched: the earlier
// years, the fiscal months 1 to the month named, the refunds.
std::vector<OutstandingCheckWorkRecord> GatherChecks(Listing& run, int throughMonth) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " SEARCHING FOR OUTSTANDING CHECKS");
  NewLine(p);
  std::vector<OutstandingCheckWorkRecord> work;

  PrintLine(p, " PREVIOUS YEARS");
  RecordFile& prior =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenPriorYearCheckFile(p, kListedChannel); });
  const auto checks =
      Trap(p, __LINE__, [&] { return ReadAllRecords<PriorYearCheckRecord>(prior); });
  for (const PriorYearCheckRecord& c : checks) {
    if (c.checkStatus() == CheckWritten) work.push_back(OutstandingCheckOf(c));
  }
  if (!checks.empty()) {
    NewLine(p);
    PrintLine(p, " CURRENT YEAR");
  }

  for (int s = 1; s <= throughMonth; ++s) {
    const std::string& month = run.monthNames[static_cast<std::size_t>(s - 1)];
    Print(p, " " + month);
    RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
      return OpenMonthExpenditureFile(p, month, kListedChannel);
    });
    const auto items = Trap(p, __LINE__, [&] { return ReadAllRecords<ExpenditureRecord>(file); });
    for (const ExpenditureRecord& x : items) {
      if (x.checkStatusIs(CheckWritten)) work.push_back(OutstandingCheckOf(x));
    }
  }
  NewLine(p);

  RecordFile& refundFile =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenRefundFile(p, kListedChannel); });
  const auto refunds = Trap(p, __LINE__, [&] { return ReadAllRecords<RefundRecord>(refundFile); });
  if (!refunds.empty()) PrintLine(p, " REFUNDED REVENUES");
  for (const RefundRecord& r : refunds) {
    if (r.checkStatus() == CheckWritten) work.push_back(OutstandingCheckOf(r));
  }
  Trap(p, __LINE__, [&] { p.close(kListedChannel); });
  return work;
}

// One gathered check as the printing needs it, kept with the other checks of its fund: its
// texts held in place, so that printing a fund's checks reads them one after another.
struct Listed {
  double checkNumber;
  double amount;
  std::int32_t record;  // its number in the work file
  std::array<char, 20> payee;
  std::array<char, 8> issueDate;

  Listed(const OutstandingCheckWorkRecord& w, std::int32_t number)
      : checkNumber(w.checkNumber()), amount(w.amount()), record(number) {
    const std::string p = w.payee();
    const std::string d = w.issueDate();
    std::copy_n(p.begin(), payee.size(), payee.begin());
    std::copy_n(d.begin(), issueDate.size(), issueDate.begin());
  }
  std::string payeeText() const { return {payee.begin(), payee.end()}; }
  std::string dateText() const { return {issueDate.begin(), issueDate.end()}; }
};

// The checks of each fund number in the order gathered, made in one pass over the work file.
std::unordered_map<int, std::vector<Listed>> ChecksByFund(
    const std::vector<OutstandingCheckWorkRecord>& work) {
  std::unordered_map<int, std::vector<Listed>> byFund;
  for (std::size_t i = 0; i < work.size(); ++i) {
    const OutstandingCheckWorkRecord& w = work[i];
    byFund[w.fund()].emplace_back(w, static_cast<std::int32_t>(i) + 1);
  }
  return byFund;
}

// Asks whether the checks go in check-number order, and puts each fund's checks in that order
// when they do. The order within a fund is the order of the whole file restricted to it.
void AskOrder(Listing& run, std::size_t checks,
              std::unordered_map<int, std::vector<Listed>>& byFund) {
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
  for (auto& [fund, listed] : byFund) {
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
      return ComesBefore(a.checkNumber, a.record, b.checkNumber, b.record);
    });
  }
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

  const std::vector<OutstandingCheckWorkRecord> work = GatherChecks(run, throughMonth);
  Trap(p, __LINE__, [&] { WriteRecords(workFile, work); });

  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  if (work.empty()) {
    ShowNotice(run, " NO OUTSTANDING CHECKS ");
    EndScreenListing(run);
  }
  // Each fund's checks in the chosen order, gathered once for all funds.
  std::unordered_map<int, std::vector<Listed>> byFund = ChecksByFund(work);
  AskOrder(run, work.size(), byFund);
  ShowPrintingScreen(p, run.hintRow, run.hintColumn);
  const std::vector<Listed> none;

  // The masks of every check line, parsed once.
  const NumberMask numberMask(kCheckNumberMask);
  const NumberMask amountMask(kAmountMask);
  Lines& out = run.reportLines;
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
    auto it = byFund.find(fund.fundNumber());
    const std::vector<Listed>& checks = it == byFund.end() ? none : it->second;
    FundPass pass;
    int lineCount = 0;
    for (const Listed& check : checks) {
      const double checkNumber = check.checkNumber;
      const double amount = check.amount;
      if (!pass.printedAny) {
        pass.printedAny = true;
        pass.previousCheck = checkNumber;
        pass.checkTotal = 0;
      } else if (checkNumber != pass.previousCheck) {
        // A new check: the open line is the last of the one before, which gets its total
        // unless that total is 0.
        if (pass.checkTotal != 0) out.place({{62, amountMask(pass.checkTotal)}});
        out.endLine();
        pass.previousCheck = checkNumber;
        pass.checkTotal = 0;
      } else {
        out.endLine();
      }
      pass.checkTotal += amount;
      if (lineCount == 0 || ++lineCount > kChecksPerPage) {
        lineCount = 1;
        heading();
      }
      pass.fundTotal += amount;
      out.place({{1, numberMask(checkNumber)},
                 {10, check.payeeText()},
                 {35, amountMask(amount)},
                 {50, check.dateText()}});
      if (StopRequested(run)) {
        MarkIncomplete(run);
        stopped = true;
        break;
      }
    }
    if (stopped) break;
    fund.setOutstandingChecks(pass.fundTotal);
    ++updated;
    if (!pass.printedAny) continue;
    out.place({{62, amountMask(pass.checkTotal)}});
    out.endLine();
    out.endLine();
    out.line("TOTAL FOR FUND:  " + amountMask(pass.fundTotal));
  }
  // The funds printed in full keep their totals; a stop leaves the fund list old or new whole.
  if (updated > 0) Trap(p, __LINE__, [&] { ReplaceRecords(p, kFundChannel, funds); });
  run.out.formFeed();
  ExitToOutputMenu(run);
}

}  // namespace lumen::jrlist
