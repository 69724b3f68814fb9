#pragma once
// What the two totals reports of JRSUMS share: the run's settings and working month, the report
// channel with its line buffer, the look-ups of descriptions and fund names, the cut of a code to
// the budget level, the fiscal period of a journal date, the percent remaining, the page rule of
// the detail blocks, the cover page, the notices and the three ways a report ends.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/accounts.h"
#include "console/firstindex.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "console/program.h"
#include "console/report.h"
#include "console/recordfile.h"
#include "handover/records.h"
#include "records/descriptors.h"

namespace lumen::jrsums {

// The channels of the run.
inline constexpr int kSettingsChannel = 1;
inline constexpr int kExpenditureAccountChannel = 2;
inline constexpr int kEncumbranceChannel = 3;
inline constexpr int kMonthExpenditureChannel = 4;
inline constexpr int kRevenueAccountChannel = 5;
inline constexpr int kObjectOrSourceChannel = 6;
inline constexpr int kReportChannel = 7;
inline constexpr int kMonthRevenueChannel = 8;
inline constexpr int kVoidChannel = 9;
inline constexpr int kRefundChannel = 10;
inline constexpr int kReimbursementChannel = 11;
inline constexpr int kProgramChannel = 12;
inline constexpr int kFundChannel = 13;
inline constexpr int kFunctionChannel = 14;

// Amounts of the detail lines, amounts of the totals, and document numbers.
inline const NumberMask kDetailAmountMask{"####,###.##"};
inline const NumberMask kTotalsAmountMask{"  #####,###.##"};
inline const NumberMask kFundAmountMask{"  #####,###.##   "};
inline const NumberMask kNumberMask{"######"};
inline const NumberMask kPercentMask{"###"};

// (code div divisor) x divisor, the quotient taken towards minus infinity. A divisor of 1
// leaves the code as it is.
int CutToBudgetLevel(int code, int divisor);

// What is left of the base, in whole percent: 0 or more, or -99 for no percentage (a remainder
// below 0, or a remainder against a base of nothing). Amounts that round to 0.00 count as 0. An
// exact half goes to the even neighbour. The value is kept whole but not cut to 16 bits, so a tiny
// base or a huge remainder prints through the mask with its overflow mark.
double PercentRemaining(double remainder, double base);
// The percent column of the expenditure totals and both fund-total pages' expenditure form:
// " " and the value through "###" and "%", or "  ***" for no percentage.
std::string ExpenditurePercentText(double percent);
// The revenue form: the value through "###" and "%", or "***".
std::string RevenuePercentText(double percent);

// A key's sign form (a blank or "-", then its digits) in a buffer of its own, for the lines
// that print one for every account and group.
class KeyText {
 public:
  explicit KeyText(int key);
  // The sign form, as NumberText writes it.
  std::string_view text() const { return {chars_ + start_, kEnd - start_}; }
  // As a number printed on its own: the sign form and one blank.
  std::string_view plain() const { return {chars_ + start_, kEnd + 1 - start_}; }
  // The sign form cut to its last `count` characters.
  std::string_view last(std::size_t count) const {
    const std::string_view t = text();
    return t.size() <= count ? t : t.substr(t.size() - count);
  }

 private:
  static constexpr std::size_t kEnd = 15;  // where the digits end; a blank follows
  char chars_[kEnd + 1];
  std::size_t start_ = kEnd;
};

// Texts at their columns: the column titles of a page or a block.
struct TextAt {
  int column;
  std::string_view text;
};
inline ReportLine& PutTexts(ReportLine& line, std::initializer_list<TextAt> texts) {
  for (const TextAt& t : texts) line.at(t.column, t.text);
  return line;
}


// The page rule of a detail block, shared by the expenditure and revenue details: a block of n
// detail lines stays on one page when its head (4 lines), its lines and its 2 closing lines fit
// in 55; a longer block breaks at a detail line counted beyond 55, but never leaves two lines
// or fewer after the break. There is no page heading: a new page is a form feed alone.
class DetailPage {
 public:
  static constexpr int kLimit = 55;
  int lineNumber = 1;

  // Before the block's head: true when the block must start on a new page.
  bool keepTogether(int n);
  // Before detail line k (from 1) of n: true when a new page starts before it.
  bool beforeDetailLine(int n, int k);
  void count(int lines) { lineNumber += lines; }
};

// The records of the detail blocks, gathered by account key in one pass over a file: for each
// key its records in file order with their amounts, one after the other in one array, so that a
// block sums its amounts without going back to records scattered over the month.
template <class Key>
class RecordGroups {
 public:
  struct Entry {
    int record;                // its place in the file's records, from 0
    double amount;             // as the record holds it
    const unsigned char* bytes;  // the record's bytes, to fetch them ahead of printing
  };

  explicit RecordGroups(std::size_t expected = 0) : groups_(expected) {}
  // Records in file order.
  template <class R>
  void add(const Key& key, int record, const R& r) {
    std::size_t group = groups_.find(key);
    if (group == groups_.npos) {
      group = counts_.size();
      groups_.keepFirst(key, group);
      counts_.push_back(0);
    }
    ++counts_[group];
    added_.push_back({static_cast<std::uint32_t>(group), {record, r.amount(), r.bytes.data()}});
  }
  // After the last record: each key's records put together, keeping their order.
  void finish() {
    starts_.assign(counts_.size() + 1, 0);
    for (std::size_t g = 0; g < counts_.size(); ++g) starts_[g + 1] = starts_[g] + counts_[g];
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    entries_.resize(added_.size());
    for (const Added& a : added_) entries_[next[a.group]++] = a.entry;
    added_ = {};
  }
  std::span<const Entry> of(const Key& key) const {
    const std::size_t group = groups_.find(key);
    if (group == groups_.npos) return {};
    return {entries_.data() + starts_[group], entries_.data() + starts_[group + 1]};
  }

 private:
  struct Added {
    std::uint32_t group;
    Entry entry;
  };
  FirstIndex<Key> groups_;
  std::vector<std::size_t> counts_;
  std::vector<Added> added_;
  std::vector<std::size_t> starts_;
  std::vector<Entry> entries_;
};

// Asks the memory for a block's records, so that they are at hand when the block prints: the
// month's records of one account lie all over the file. Called for the next block while this
// one prints.
template <class R, class Entry>
void FetchBlock(const std::vector<R>& records, std::span<const Entry> entries) {
  constexpr std::size_t kLine = 64;
  // Loads, not prefetch hints: the hints are dropped where the page is not at hand, and the
  // loads of a whole block, independent of each other, are waited for together.
  unsigned char touched = 0;
  auto touch = [&touched](const void* p) { touched |= *static_cast<const volatile unsigned char*>(p); };
  for (const Entry& e : entries) {
    const R* r = records.data() + e.record;
    touch(r);
    touch(reinterpret_cast<const char*>(r + 1) - 1);
    // A record of up to two cache lines' length spans at most three of them.
    const std::size_t length = R::kLength;
    for (std::size_t at = 0; at < length; at += kLine) touch(e.bytes + at);
    touch(e.bytes + length - 1);
  }
  (void)touched;
}

// What the run knows after its start.
struct Run {
  explicit Run(Program& program) : p(program), out(program, kReportChannel) {}
  Program& p;
  ReportWriter out;
  PassInfoRecord settings;
  int fiscalStartMonth = 1;
  int workingPeriod = 1;
  std::string workingMonthName;
  std::string workingYear;
  // The pause hint's saved cursor position (0, 0 until the first hint).
  int hintRow = 0;
  int hintColumn = 0;

  std::string suffix() const { return p.block.dataSetSuffix; }
  int periodOf(std::string_view date) const { return PeriodOfDate(date, fiscalStartMonth); }
};

// The first line of a totals page and the empty line under it: the title, the working month
// and year, and the page number.
void PrintTotalsPageTitle(Run& run, std::string_view title, int monthColumn, int pageColumn,
                          int pageNumber);

enum class ReportKind { Expenditure, Revenue };
void PrintCoverPage(Run& run, ReportKind kind);
// The screen while the report prints.
void ShowPrinting(Run& run);

// The keyboard check after a printed line: Esc abandons the report.
void AbortCheck(Run& run);
// Sets the normal colour, clears the screen, sends the reset codes of a narrow printer and
// starts JRREPORT.
[[noreturn]] void ExitToOutputMenu(Run& run);
// A form feed, then the way out.
[[noreturn]] void EndReport(Run& run);
// The account file holds no record.
[[noreturn]] void NoAccountsNotice(Run& run);
// The account file holds no active account (of the chosen fund) where the totals start.
[[noreturn]] void NoActiveAccountsNotice(Run& run);

// The two reports.
void RunExpenditureReport(Run& run);
void RunRevenueReport(Run& run);

}  // namespace lumen::jrsums
