// Returned checks: the user types the numbers of checks that came back from the bank; each is
// looked for among the outstanding checks of the year's month files (from the working month
// back to the first), then of the refunds, then of the checks of earlier years, marked
// returned where it is found, and listed with the fund totals and the numbers not returned.
//
// Every source is read once when its turn comes. Its records are taken in file order, each
// against the numbers not yet found in the order typed, so the listing comes out line for line
// as a search record by record would print it; the further items of a found check are known
// from the source in memory without a second pass.
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "console/report.h"
#include "programs/JRTALLY/tally.h"
#include "records/funds.h"
#include "records/journal.h"
#include "records/record.h"

namespace lumen::jrtally {

namespace {

constexpr std::size_t kMostNumbers = 999;
constexpr int kPageLength = 58;
constexpr int kRefundSource = 13;
constexpr int kPriorYearSource = 14;

struct Search {
  explicit Search(Program& program) : p(program), out(program, kReportChannel) {}
  Program& p;
  ReportWriter out;
  FundTable<> funds;            // the returned amounts of each fund
  std::vector<double> numbers;  // in the order typed
  std::vector<bool> found;
  // The numbers not yet found, each with the entries that typed it, in the order typed.
  std::map<double, std::deque<std::size_t>> pending;
  std::size_t foundCount = 0;
  ReportPage page{0, 1, kPageLength, 0};

  bool done() const { return foundCount == numbers.size(); }
};

void ListingHeading(ReportWriter& out) {
  out.line("CHECK RETURN LISTING");
  out.endLine();
  out.line("Check #          Amount      Fund                   Month");
  out.endLine();
}

void ListingLine(Search& s, double checkNumber, double total, const std::string& fundName,
                 const std::string& label) {
  s.out.newPage(s.page, [&](int) { ListingHeading(s.out); });
  s.out.print(FormatWithMask("######", {checkNumber}));
  s.out.printAt(12, FormatWithMask("######,###.##", {total}));
  s.out.printAt(29, fundName);
  s.out.printAt(52, label);
  s.out.endLine();
}

void FundMissingNotice(Program& p, double checkNumber) {
  NewLine(p);
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, " ERROR!!! ");
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  Print(p, " THE FUND FOR CHECK NUMBER ");
  SetColorAttribute(p, p.block.dataColor);
  PrintPlain(p, checkNumber);
  SetColorAttribute(p, p.block.normalColor);
  PrintLine(p, " DOES NOT EXIST.  THIS");
  PrintLine(p, " CHECK WILL BE RETURNED, BUT THE AMOUNT WILL NOT SHOW IN");
  PrintLine(p, " THE FUND TOTALS FOR RETURNED CHECKS.");
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE... ");
}

// One source in memory: its records as the record type R, written back one by one as they
// are marked. R is ExpenditureRecord, RefundRecord or PriorYearCheckRecord, which all name
// the fields of a check alike.
template <class R>
void SearchSource(Search& s, RecordFile& file, const std::string& label) {
  std::vector<R> records = Trap(s.p, __LINE__, [&] { return ReadAllRecords<R>(file); });

  // The outstanding records of every number still wanted, in file order: where a found
  // check's further items are.
  std::map<double, std::vector<std::size_t>> items;
  for (std::size_t j = 0; j < records.size(); ++j) {
    const R& r = records[j];
    if (r.checkStatus() != CheckWritten) continue;
    auto wanted = s.pending.find(r.checkNumber());
    if (wanted != s.pending.end() && !std::isnan(r.checkNumber())) items[wanted->first].push_back(j);
  }
  if (items.empty()) return;

  for (std::size_t j = 0; j < records.size() && !s.done(); ++j) {
    R& r = records[j];
    if (r.checkStatus() != CheckWritten || std::isnan(r.checkNumber())) continue;
    auto wanted = s.pending.find(r.checkNumber());
    if (wanted == s.pending.end()) continue;
    const std::size_t k = wanted->second.front();
    wanted->second.pop_front();
    const double number = wanted->first;
    if (wanted->second.empty()) s.pending.erase(wanted);

    r.setCheckStatus(CheckReturned);
    Trap(s.p, __LINE__, [&] { WriteRecord(file, static_cast<std::int64_t>(j) + 1, r); });
    double total = r.amount();
    // The later items of the same check that are still outstanding.
    for (std::size_t i : items[number]) {
      if (i <= j) continue;
      R& item = records[i];
      if (item.checkStatus() != CheckWritten) continue;
      item.setCheckStatus(CheckReturned);
      Trap(s.p, __LINE__, [&] { WriteRecord(file, static_cast<std::int64_t>(i) + 1, item); });
      total += item.amount();
    }

    if (AddToFundTotal(s.funds, r.fund(), total)) {
      ListingLine(s, number, total, s.funds.nameOf(r.fund()), label);
    } else {
      FundMissingNotice(s.p, number);
    }

    s.found[k] = true;
    ++s.foundCount;
    Locate(s.p, 15, 25);
    PrintPlain(s.p, static_cast<double>(s.foundCount + 1));
  }
}

void ReadFundTable(Search& s) {
  Program& p = s.p;
  RecordFile& file =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenFundFile(p, kFundChannel); });
  s.funds = FundTable<>(Trap(p, __LINE__, [&] { return ReadAllRecords<FundRecord>(file); }));
}

void EnterNumbers(Search& s) {
  Program& p = s.p;
  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, 1, 1);
  NewLine(p);
  PrintLine(p, " ENTER RETURNED CHECKS");
  for (;;) {
    Locate(p, 10, 1);
    Print(p, std::string(44, ' '));
    Locate(p, 10, 1);
    Print(p, " Check number (Q=Quit)  Q");
    Locate(p, 10, p.screen.col() - 1);
    const std::string typed = EditField(p, 10, 0, false, false);
    const double number = ReadNumber(typed);
    if (number == 0 && !typed.empty() && (typed[0] == 'Q' || typed[0] == 'q')) return;
    s.numbers.push_back(number);
    Locate(p, 15, 1);
    Print(p, std::string(47, ' '));
    Locate(p, 15, 1);
    Print(p, " Last check entered:  ");
    PrintPlain(p, number);
    if (s.numbers.size() == kMostNumbers) return;
  }
}

void PrintFundTotals(Search& s) {
  ReportWriter& out = s.out;
  out.formFeed();
  out.line("FUND TOTALS FOR RETURNED CHECKS");
  out.endLine();
  for (std::size_t i = 0; i < s.funds.size(); ++i) {
    const double total = s.funds.total(i);
    if (total == 0) continue;
    out.print(NumberText(s.funds.record(i).fundNumber()));
    out.printAt(5, s.funds.record(i).fundName());
    out.printAt(30, FormatWithMask("######,###.##", {total}));
    out.endLine();
  }
  out.formFeed();
}

void PrintNotReturned(Search& s) {
  ReportWriter& out = s.out;
  out.line("LIST OF CHECKS THAT WERE NOT RETURNED");
  out.endLine();
  out.line("  Possible causes:    Check # not found");
  out.line("                      Check already returned");
  out.endLine();
  for (std::size_t k = 0; k < s.numbers.size(); ++k) {
    if (s.found[k] || !(s.numbers[k] > 0)) continue;
    out.printAt(3, PrintedPlain(s.numbers[k]));
    out.endLine();
  }
  out.formFeed();
}

}  // namespace

void EnterReturnedChecks(TallyRun& run) {
  Program& p = run.p;
  Search s(p);
  OpenReportOutput(p, kReportChannel, ReportCodes::InitOnly);
  ReadFundTable(s);
  EnterNumbers(s);
  if (s.numbers.empty()) StartProgram(p, "JRENTER");

  s.found.assign(s.numbers.size(), false);
  for (std::size_t k = 0; k < s.numbers.size(); ++k) s.pending[s.numbers[k]].push_back(k);
  Locate(p, 10, 1);
  Print(p, " Number of checks to be returned:  ");
  PrintPlain(p, static_cast<double>(s.numbers.size()));
  Locate(p, 15, 1);
  Print(p, " Working on number:" + std::string(28, ' '));
  ListingHeading(s.out);

  // From the working month down to the first, then the refunds, then the earlier years.
  for (int source = run.month; !s.done();) {
    if (source == kRefundSource) {
      RecordFile& file = Trap(
          p, __LINE__, [&]() -> RecordFile& { return OpenRefundFile(p, kSourceChannel); });
      SearchSource<RefundRecord>(s, file, run.names[kRefundedRevenueName]);
      source = kPriorYearSource;
    } else if (source == kPriorYearSource) {
      RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
        return OpenPriorYearCheckFile(p, kSourceChannel);
      });
      SearchSource<PriorYearCheckRecord>(s, file, run.names[kPreviousYearsName]);
      break;
    } else {
      RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
        return OpenMonthExpenditureFile(p, run.monthCode(source), kSourceChannel);
      });
      SearchSource<ExpenditureRecord>(s, file, run.names[static_cast<std::size_t>(source - 1)]);
      source = source > 1 ? source - 1 : kRefundSource;
    }
  }

  PrintFundTotals(s);
  if (!s.done()) PrintNotReturned(s);
  StartProgram(p, "JRENTER");
}

}  // namespace lumen::jrtally
