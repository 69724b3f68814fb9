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
#include <unordered_map>
#include <vector>

#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "console/report.h"
#include "programs/JRTALLY/tally.h"
#include "records/funds.h"
#include "records/journal.h"

namespace lumen::jrtally {

namespace {

constexpr std::size_t kMostNumbers = 999;
constexpr int kPageLength = 58;
constexpr int kRefundSource = 13;
constexpr int kPriorYearSource = 14;

struct FundEntry {
  std::int16_t number = 0;
  std::string name;
  double total = 0;
};

struct Search {
  explicit Search(Program& program) : p(program) {}
  Program& p;
  std::vector<FundEntry> funds;
  std::unordered_map<std::int16_t, std::size_t> fundOf;  // the first entry of each number
  std::vector<double> numbers;                           // in the order typed
  std::vector<bool> found;
  // The numbers not yet found, each with the entries that typed it, in the order typed.
  std::map<double, std::deque<std::size_t>> pending;
  std::size_t foundCount = 0;
  ReportPage page{0, 1, kPageLength, 0};

  bool done() const { return foundCount == numbers.size(); }
};

TextChannel& Report(Program& p) { return p.textChannel(kReportChannel); }

void ReportStep(Program& p, const std::function<void(TextChannel&)>& step) {
  Trap(p, __LINE__, [&] { step(Report(p)); });
}

void ListingHeading(Program& p) {
  ReportStep(p, [](TextChannel& r) { r.printLine("CHECK RETURN LISTING"); });
  ReportStep(p, [](TextChannel& r) { r.endLine(); });
  ReportStep(p, [](TextChannel& r) {
    r.printLine("Check #          Amount      Fund                   Month");
  });
  ReportStep(p, [](TextChannel& r) { r.endLine(); });
}

void ListingLine(Search& s, double checkNumber, double total, const std::string& fundName,
                 const std::string& label) {
  NewReportPage(s.p, kReportChannel, s.page, [&](int) { ListingHeading(s.p); });
  ReportStep(s.p, [&](TextChannel& r) {
    r.print(FormatWithMask("######", {checkNumber}));
    r.atColumn(12);
    r.print(FormatWithMask("######,###.##", {total}));
    r.atColumn(29);
    r.print(fundName);
    r.atColumn(52);
    r.print(label);
    r.endLine();
  });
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
  std::vector<R> records;
  for (Record& bytes : ReadAllTrapped(s.p, __LINE__, file)) records.emplace_back(std::move(bytes));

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
    WriteTrapped(s.p, __LINE__, file, j, r.bytes);
    double total = r.amount();
    // The later items of the same check that are still outstanding.
    for (std::size_t i : items[number]) {
      if (i <= j) continue;
      R& item = records[i];
      if (item.checkStatus() != CheckWritten) continue;
      item.setCheckStatus(CheckReturned);
      WriteTrapped(s.p, __LINE__, file, i, item.bytes);
      total += item.amount();
    }

    auto fund = s.fundOf.find(r.fund());
    if (fund != s.fundOf.end()) {
      FundEntry& entry = s.funds[fund->second];
      entry.total += total;
      ListingLine(s, number, total, entry.name, label);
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
      OpenTrapped(p, __LINE__, [&]() -> RecordFile& { return OpenFundFile(p, kFundChannel); });
  for (Record& bytes : ReadAllTrapped(p, __LINE__, file)) {
    FundRecord f(std::move(bytes));
    s.fundOf.emplace(f.fundNumber(), s.funds.size());
    s.funds.push_back({f.fundNumber(), f.fundName(), 0.0});
  }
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
    EditField(p, 10, 0, false, false);
    const std::string typed = p.block.inputText;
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
  ReportStep(s.p, [](TextChannel& r) { r.formFeed(); });
  ReportStep(s.p, [](TextChannel& r) { r.printLine("FUND TOTALS FOR RETURNED CHECKS"); });
  ReportStep(s.p, [](TextChannel& r) { r.endLine(); });
  for (const FundEntry& f : s.funds) {
    if (f.total == 0) continue;
    ReportStep(s.p, [&](TextChannel& r) {
      r.print(NumberText(f.number));
      r.atColumn(5);
      r.print(f.name);
      r.atColumn(30);
      r.print(FormatWithMask("######,###.##", {f.total}));
      r.endLine();
    });
  }
  ReportStep(s.p, [](TextChannel& r) { r.formFeed(); });
}

void PrintNotReturned(Search& s) {
  ReportStep(s.p, [](TextChannel& r) { r.printLine("LIST OF CHECKS THAT WERE NOT RETURNED"); });
  ReportStep(s.p, [](TextChannel& r) { r.endLine(); });
  ReportStep(s.p, [](TextChannel& r) { r.printLine("  Possible causes:    Check # not found"); });
  ReportStep(s.p, [](TextChannel& r) {
    r.printLine("                      Check already returned");
  });
  ReportStep(s.p, [](TextChannel& r) { r.endLine(); });
  for (std::size_t k = 0; k < s.numbers.size(); ++k) {
    if (s.found[k] || !(s.numbers[k] > 0)) continue;
    ReportStep(s.p, [&](TextChannel& r) {
      r.atColumn(3);
      r.print(PrintedPlain(s.numbers[k]));
      r.endLine();
    });
  }
  ReportStep(s.p, [](TextChannel& r) { r.formFeed(); });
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
  ListingHeading(p);

  // From the working month down to the first, then the refunds, then the earlier years.
  for (int source = run.month; !s.done();) {
    if (source == kRefundSource) {
      RecordFile& file = OpenTrapped(
          p, __LINE__, [&]() -> RecordFile& { return OpenRefundFile(p, kSourceChannel); });
      SearchSource<RefundRecord>(s, file, run.names[kRefundedRevenueName]);
      source = kPriorYearSource;
    } else if (source == kPriorYearSource) {
      RecordFile& file = OpenTrapped(p, __LINE__, [&]() -> RecordFile& {
        return OpenPriorYearCheckFile(p, kSourceChannel);
      });
      SearchSource<PriorYearCheckRecord>(s, file, run.names[kPreviousYearsName]);
      break;
    } else {
      RecordFile& file = OpenTrapped(p, __LINE__, [&]() -> RecordFile& {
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
