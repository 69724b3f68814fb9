// The revenue report: its one question, the cover page, the detail of the month, the refunds
// taken off the accounts, the "REVENUE TOTALS" by fund and source groups, and the fund-total
// page.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/firstindex.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "programs/JRSUMS/control_break.h"
#include "programs/JRSUMS/revenue.h"
#include "records/funds.h"

namespace lumen::jrsums {

namespace {

// Both vectors run parallel to books.accounts: index j holds the refunds of account j, split into
// the working month and the months of the year before it. They must be used with the same,
// unreordered account list.
struct AccountRefunds {
  std::vector<double> thisMonth;
  std::vector<double> before;
};

double CurrentMonth(const Run& run, const RevenueAccountRecord& a) {
  return a.revenueByMonth(run.workingPeriod);
}

// Adds the periods below the working one: for working period 4 the months 1, 2 and 3, and for
// period 1 nothing, so the result is 0. The working month is left out because CurrentMonth
// supplies it and the two are added for the year to date.
double EarlierMonths(const Run& run, const RevenueAccountRecord& a) {
  double sum = 0;
  for (int m = 1; m < run.workingPeriod; ++m) sum += a.revenueByMonth(m);
  return sum;
}

// Refunds of the year up to the working month go to the first account (in file order, whatever
// its status) of their fund and source; a budget kept at three source digits takes the source
// to its tens.
AccountRefunds ComputeAccountRefunds(const Run& run, const RevenueBooks& books) {
  const std::size_t count = books.accounts.size();
  AccountRefunds f{std::vector<double>(count, 0.0), std::vector<double>(count, 0.0)};
  // One account per fund and source takes the refunds; if each of two accounts with the same key
  // took them, the fund's sum would lose the refund twice.
  FirstIndex<std::uint32_t> first(count);
  for (std::size_t j = 0; j < count; ++j) {
    first.keepFirst(RevenueKey(books.accounts[j].fund(), books.accounts[j].source()), j);
  }
  const bool toTens = run.settings.sourceDigits() == 3;
  for (const RefundRecord& r : books.refunds) {
    const int p = run.periodOf(r.refundDate());
    // With working period 4, a refund of period 3 goes to before, one of period 4 to thisMonth,
    // and one of period 5 or of period 0 is passed over.
    if (p == 0 || p > run.workingPeriod) continue;
    // At three source digits a refund stored under 1234 is looked up as 1230.
    const int source = toTens ? CutToBudgetLevel(r.source(), 10) : r.source();
    const std::size_t j = first.find(RevenueKey(r.fund(), source));
    // A refund whose fund and source match no account is taken off nothing here, though the
    // detail's list of the month's refunds still shows it.
    if (j == first.npos) continue;
    (p == run.workingPeriod ? f.thisMonth : f.before)[j] += r.amount();
  }
  return f;
}


// What ControlBreak asks of the revenue report: which accounts count, their keys and figures, and
// how each line looks. It holds references, so the run, the books and the refunds must outlive it.
// A label method leaves a started line in line_, and figuresLine completes it, so nothing else may
// start a line between the two.
class RevenueTotals : public BreakLayout {
 public:
  RevenueTotals(Run& run, const RevenueBooks& books, const AccountRefunds& refunds)
      : run_(run), books_(books), refunds_(refunds), out_(run.out) {}

  int accountCount() const override { return static_cast<int>(books_.accounts.size()); }
  bool totalled(int i) const override { return account(i).status() != StatusDeleted; }
  // Narrower than totalled: an account that is neither active nor deleted answers yes there and no
  // here.
  bool opensGroups(int i) const override { return account(i).status() == StatusActive; }
  // Keys from the widest level to the narrowest, index 0 being constant. Source 1234 gives 1000,
  // 1200, 1230 and 1234 at levels 2 to 5. The indexes must agree with rules.shown and with the
  // cases of heading and totalLabel.
  LevelKeys keys(int i) const override {
    const auto& a = account(i);
    return {0,
            a.fund(),
            CutToBudgetLevel(a.source(), 1000),
            CutToBudgetLevel(a.source(), 100),
            CutToBudgetLevel(a.source(), 10),
            a.source()};
  }
  // Current month, earlier months and estimate, the first two net of refunds. figuresLine reads
  // them by position; the fourth figure has no use in this report and stays 0.
  Figures figures(int i) const override {
    const auto& a = account(i);
    const auto n = static_cast<std::size_t>(i);
    return {CurrentMonth(run_, a) - refunds_.thisMonth[n],
            EarlierMonths(run_, a) - refunds_.before[n], a.estimatedRevenue(), 0};
  }
  // The deeper levels print just the digits that tell them apart: for source 1234, level 2 shows
  // 1000, level 3 shows 200 and level 4 shows 30. The description is still looked up by the full
  // key.
  void heading(int level, const LevelKeys& k) override {
    const CodeNames& sources = books_.sourceNames;
    ReportLine& line = out_.startLine();
    switch (level) {
      case 1: line.at(1, KeyText(k[1]).plain()).at(18, books_.funds.nameOf(k[1])); break;
      case 2: line.at(5, KeyText(k[2]).plain()).at(21, sources.text(k[2])); break;
      case 3: line.at(7, KeyText(k[3]).last(3)).at(22, sources.text(k[3])); break;
      default: line.at(8, KeyText(k[4]).last(2)).at(25, sources.text(k[4])); break;
    }
    out_.endLine(line);
  }
  // A total line and an account line are built from their label to their percent, and go to
  // the report in one piece.
  void totalLabel(int level, const LevelKeys& k) override {
    ReportLine& line = out_.startLine();
    switch (level) {
      case 1: line.at(1, KeyText(k[1]).plain()).at(20, "FUND TOTAL"); break;
      case 2: line.at(7, KeyText(k[2]).plain()).at(23, "SOURCE TOTAL"); break;
      case 3: line.at(9, KeyText(k[3]).last(3)).at(26, "Total"); break;
      default: line.at(10, KeyText(k[4]).last(2)).at(29, "Total"); break;
    }
    line_ = &line;
  }
  void accountLabel(int i) override {
    const auto& a = account(i);
    ReportLine& line = out_.startLine();
    line.at(11, KeyText(a.source()).plain()).at(32, books_.sourceNames.text(a.source()));
    line_ = &line;
  }
  void figuresLine(const Figures& f) override {
    const double current = f[0];
    const double before = f[1];
    const double estimate = f[2];
    // With an estimate of 1000, 100 this month and 300 before, the year to date prints as 400, the
    // remainder as 600 and the percent as 60%.
    const double remainder = estimate - current - before;
    // Without a waiting label the figures start a line of their own. The pointer is cleared before
    // the line ends, so that later figures cannot be added to a line already sent.
    ReportLine& line = line_ != nullptr ? *line_ : out_.startLine();
    line_ = nullptr;
    line.at(60)
        .put(kTotalsAmountMask, current)
        .put(kTotalsAmountMask, current + before)
        .put(kTotalsAmountMask, estimate)
        .put(kTotalsAmountMask, remainder)
        .at(123, RevenuePercentText(PercentRemaining(remainder, estimate)));
    out_.endLine(line);
  }
  void pageHeading(int pageNumber) override {
    PrintTotalsPageTitle(run_, "REVENUE TOTALS", 50, 121, pageNumber);
    out_.endLine(PutTexts(out_.startLine(), {{1, "FUND    SOURCE   DESCRIPTION"},
                                             {66, "REVENUE"},
                                             {78, "REVENUES YTD"},
                                             {93, "ESTIMATED"},
                                             {107, "REMAINDER"},
                                             {121, "PERCENT"}}));
    out_.endLine(
        PutTexts(out_.startLine(), {{94, "REVENUE"}, {106, "OF ESTIMATE"}, {120, "REMAINING"}}));
    out_.endLine();
  }

 private:
  const RevenueAccountRecord& account(int i) const {
    return books_.accounts[static_cast<std::size_t>(i)];
  }

  Run& run_;
  const RevenueBooks& books_;
  const AccountRefunds& refunds_;
  ReportWriter& out_;
  ReportLine* line_ = nullptr;  // the total or account line whose figures are still to come
};

// "FUND TOTALS: REVENUES": every fund not deleted with its accounts' sums, then all funds.
void PrintRevenueFundTotals(Run& run, const RevenueBooks& books, const AccountRefunds& refunds) {
  ReportWriter& out = run.out;
  // A working copy, since the books are const and the sums are gathered in the table itself.
  auto funds = books.funds;
  const std::size_t fundCount = funds.size();
  // Current, earlier months and estimate of all funds.
  std::array<double, 3> total{};

  out.printAt(40, "FUND TOTALS: REVENUES");
  out.endLine();
  out.printAt(40, run.workingMonthName + "  " + run.workingYear);
  out.endLine();
  out.endLine();
  struct Head {
    int column;
    const char* text;
  };
  // The middle row has five titles; its sixth place holds a null text, which the loop passes over.
  const Head heads[3][6] = {
      {{11, "FUND"}, {43, "CURRENT"}, {61, "REVENUES"}, {77, "ESTIMATED"}, {94, "REMAINDER"},
       {110, "PERCENT"}},
      {{43, "REVENUES"}, {59, "YEAR TO DATE"}, {77, "REVENUES"}, {93, "OF ESTIMATE"},
       {109, "REMAINING"}, {0, nullptr}},
      {{11, "----"}, {43, "--------"}, {59, "------------"}, {77, "---------"},
       {93, "-----------"}, {109, "---------"}},
  };
  for (const auto& line : heads) {
    for (const Head& h : line) {
      if (h.text != nullptr) out.printAt(h.column, h.text);
    }
    out.endLine();
  }
  out.endLine();

  // The index also picks the account's refunds, so the loop has to walk the whole list and skip
  // deleted accounts inside. A refund that was matched to a deleted account drops out together
  // with it.
  for (std::size_t i = 0; i < books.accounts.size(); ++i) {
    const RevenueAccountRecord& a = books.accounts[i];
    if (a.status() != StatusDeleted) {
      const std::array<double, 3> f{CurrentMonth(run, a) - refunds.thisMonth[i],
                                    EarlierMonths(run, a) - refunds.before[i],
                                    a.estimatedRevenue()};
      // An account of a fund the fund list does not hold counts in no total.
      if (AddToFundTotal(funds, a.fund(), f)) {
        for (std::size_t k = 0; k < 3; ++k) total[k] += f[k];
      }
    }
    AbortCheck(run);
  }

  // Shared by the fund lines and the line of all funds, so that their columns agree. The remainder
  // is worked out from the sums, not added up from the accounts, and the percent follows from it.
  auto amounts = [&](const std::array<double, 3>& s) {
    const double remainder = s[2] - s[0] - s[1];
    out.at(38);
    out.print(kFundAmountMask, s[0]);
    out.print(kFundAmountMask, s[0] + s[1]);
    out.print(kFundAmountMask, s[2]);
    out.print(kFundAmountMask, remainder);
    out.printAt(112, RevenuePercentText(PercentRemaining(remainder, s[2])));
    out.endLine();
  };
  for (std::size_t i = 0; i < fundCount; ++i) {
    const FundRecord& fund = funds.record(i);
    if (fund.status() == StatusDeleted) continue;
    out.printAt(5, kPercentMask, fund.fundNumber());
    out.printAt(11, fund.fundName());
    amounts(funds.total(i));
    // A short list is printed with an empty line after each fund, a list of 25 or more without.
    // The count is of the records in the table, deleted ones included.
    if (fundCount < 25) out.endLine();
  }

  out.endLine();
  out.printAt(11, std::string(107, '-'));
  out.endLine();
  out.endLine();
  out.printAt(11, "TOTAL - ALL FUNDS");
  amounts(total);
}

}  // namespace

// Reads every book before the question is asked, then prints cover, detail, totals and fund totals
// in that order. The refunds per account are worked out once and serve both totals. The notices
// and EndReport do not return, so control leaves through them and not through the closing brace.
void RunRevenueReport(Run& run) {
  Program& p = run.p;
  RevenueBooks books;
  books.funds = Trap(p, __LINE__, [&] {
    return FundTable<std::array<double, 3>>(
        ReadAllRecords<FundRecord>(OpenFundFile(p, kFundChannel)));
  });
  books.accounts = Trap(p, __LINE__, [&] {
    return ReadAllRecords<RevenueAccountRecord>(OpenRevenueAccountFile(p, kRevenueAccountChannel));
  });
  // The receipts of the one month serve the detail alone; the totals take their revenue from the
  // monthly amounts in the account records.
  books.receipts = Trap(p, __LINE__, [&] {
    return ReadAllRecords<RevenueRecord>(
        OpenMonthRevenueFile(p, run.settings.monthCode(), kMonthRevenueChannel));
  });
  books.sourceNames = Trap(p, __LINE__, [&] {
    return DescriptorNames(OpenDescriptorFile(p, DescriptorKind::Source, kObjectOrSourceChannel));
  });
  books.refunds = Trap(p, __LINE__, [&] {
    return ReadAllRecords<RefundRecord>(OpenRefundFile(p, kRefundChannel));
  });

  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " REVENUE TOTALS");
  // Does not return when the file is empty, so the steps below can count on at least one account.
  if (books.accounts.empty()) NoAccountsNotice(run);

  ShowCursor(p, true);
  NewLine(p);
  const bool totalsOnly = SingleKeyQuestion(p, "  Print totals only (Y or N) ? ", "YN") == 'Y';

  ShowPrinting(run);
  PrintCoverPage(run, ReportKind::Revenue);
  if (!totalsOnly) PrintRevenueDetail(run, books);
  const AccountRefunds refunds = ComputeAccountRefunds(run, books);
  if (totalsOnly) {
    Locate(p, 10, 30);
    Print(p, "TOTALS ONLY");
  }

  BreakRules rules;
  rules.groupLevels = 4;
  // Indexed by level like keys(). With three source digits the accounts already stand at their
  // tens, so level 4 would repeat each account as a group of its own and is left out.
  rules.shown = {false, true, true, true, run.settings.sourceDigits() != 3, true};
  rules.headingMayStartPage = false;
  rules.blankBeforeTotalThrough = 2;
  rules.pageEjectAfterFund = false;
  rules.fundRuleLength = 128;
  rules.checkAfterFigures = true;
  rules.checkAtTurnEnd = true;
  rules.pageLimit = 50;

  RevenueTotals layout(run, books, refunds);
  ControlBreak totals(run, layout, rules);
  totals.startFirstPage();
  // When no totals could be printed the notice ends the program here, and the fund-total page is
  // not reached.
  if (!totals.run()) NoActiveAccountsNotice(run);
  run.out.formFeed();
  PrintRevenueFundTotals(run, books, refunds);
  EndReport(run);
}

}  // namespace lumen::jrsums
