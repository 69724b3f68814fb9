// The expenditure report: its questions, the cover page, the detail of the month, the credits
// of voids and reimbursements and the open encumbrances per account, the "EXPENDITURE TOTALS"
// by fund, program and function groups, and the fund-total page.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/editor.h"
#include "console/firstindex.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "programs/JRSUMS/control_break.h"
#include "programs/JRSUMS/expenditure.h"
#include "records/funds.h"

namespace lumen::jrsums {

namespace {

// The choice reaches only the group keys that ExpenditureTotals::groupKey prints: Monthly shows
// program and function groups with their zeros, Report cuts the zeros off. Sums and order of the
// groups are the same in both.
enum class ReportFormat { Monthly, Report };

// Significant digits of the program, function and object codes. A setting outside the range of
// its code counts as all digits: nothing is cut and no divisor is 0.
int Digits(int setting, int all) { return setting >= 1 && setting <= all ? setting : all; }

// Gives 1 for an exponent of 0, so a code used at its full length gets divisor 1. The callers pass
// 0 to 3, because Digits has already brought the setting into range.
int PowerOfTen(int exponent) {
  int value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

// One divisor per code, a power of ten that tells how many trailing digits the budget level drops.
// With a function setting of 2 digits out of 4 the divisor is 100, and function 2115 is cut to
// 2100.
struct Divisors {
  int program = 1;
  int function = 1;
  int object = 1;
};

// The questions of the run and what they gave.
struct Answers {
  char totalsOnly = 'N';
  // 0 stands for all funds, both here and in OfFund, so no real fund can be chosen under that
  // number.
  int selectedFund = 0;
  char pageEject = 0;  // not asked: none
  ReportFormat format = ReportFormat::Monthly;
};

// The figures of each account as Total Month Up left them, less the credits of the year.
struct AccountFigures {
  // The three lists run parallel to books.accounts: element i belongs to account i, so the
  // accounts must not be reordered or removed once these are filled. They hold the credits to take
  // off, as positive amounts, and not the net figures.
  std::vector<double> creditsThisMonth;
  std::vector<double> creditsBefore;
  std::vector<double> openEncumbrances;
};

double CurrentMonth(const Run& run, const ExpenditureAccountRecord& a) {
  return a.expendedByMonth(run.workingPeriod);
}

// Leaves the working month out, so that CurrentMonth plus this sum is the year to date without
// counting a month twice. In period 1 the loop does not run and the result is 0.
double EarlierMonths(const Run& run, const ExpenditureAccountRecord& a) {
  double sum = 0;
  for (int m = 1; m < run.workingPeriod; ++m) sum += a.expendedByMonth(m);
  return sum;
}

bool OfFund(const ExpenditureAccountRecord& a, int selectedFund) {
  return selectedFund == 0 || a.fund() == selectedFund;
}

// Voids and reimbursements of the year up to the working month, and the open purchase orders
// dated up to it, go to the first account (in file order, whatever its status) whose code
// equals theirs cut to the budget level.
AccountFigures ComputeAccountCredits(Run& run, ExpenditureBooks& books, const Divisors& d) {
  // Expenditures themselves are not summed here, since the account records already carry them by
  // month. Only the credits and the open orders have to be matched to accounts from their own
  // records.
  const std::size_t count = books.accounts.size();
  AccountFigures f{std::vector<double>(count, 0.0), std::vector<double>(count, 0.0),
                   std::vector<double>(count, 0.0)};
  FirstIndex<std::uint64_t> first(count);
  // Going upward with keepFirst lets the lowest index win when two accounts share a key. An amount
  // then goes to one account only and is not counted twice in the totals.
  for (std::size_t j = 0; j < count; ++j) first.keepFirst(ExpenditureKeyOf(books.accounts[j]), j);
  // The record's codes are cut before the lookup while the account's are taken as stored. With a
  // program divisor of 10, a void on program 215 looks for an account with program 210. If there
  // is none, the amount is left out of the figures.
  auto accountOf = [&](const auto& r) -> std::optional<std::size_t> {
    const std::size_t j = first.find(ExpenditureKey(r.fund(), CutToBudgetLevel(r.program(), d.program),
                                                    CutToBudgetLevel(r.function(), d.function),
                                                    CutToBudgetLevel(r.object(), d.object)));
    if (j == first.npos) return std::nullopt;
    return j;
  };
  const int period = run.workingPeriod;
  // Sorts a credit by its own date: the working period goes to creditsThisMonth, an earlier one to
  // creditsBefore. In period 5, a void dated in period 3 lowers the year to date but not the
  // current month. Period 0 and later periods are passed over.
  auto credit = [&](const auto& r, const std::string& date) {
    const int p = run.periodOf(date);
    if (p == 0 || p > period) return;
    const std::optional<std::size_t> j = accountOf(r);
    if (!j) return;
    (p == period ? f.creditsThisMonth : f.creditsBefore)[*j] += r.amount();
  };

  // When the detail was printed first, the reimbursements and voids are already in books and are
  // not read again.
  for (const ReimbursementRecord& r : Reimbursements(run, books)) {
    credit(r, r.reimbursementDate());
    AbortCheck(run);
  }
  for (const VoidedExpenditureRecord& v : Voids(run, books)) {
    // A void of a check of an earlier fiscal year is no credit of this year's budget.
    if (v.yearCode() != VoidPreviousYear) credit(v, v.voidDate());
    AbortCheck(run);
  }
  const std::vector<EncumbranceRecord> encumbrances = Trap(run.p, __LINE__, [&] {
    return ReadAllRecords<EncumbranceRecord>(OpenEncumbranceFile(run.p, kEncumbranceChannel));
  });
  for (const EncumbranceRecord& e : encumbrances) {
    const int p = run.periodOf(e.orderDate());
    // Orders of earlier periods count in full along with those of the working one, as an
    // encumbrance stays open until it is settled; there is no split by month as for the credits.
    if (p != 0 && p <= period && e.status() != StatusDeleted) {
      if (const std::optional<std::size_t> j = accountOf(e)) f.openEncumbrances[*j] += e.amount();
    }
    AbortCheck(run);
  }
  return f;
}

// Whether the key's last `digits` characters (KeyText::last) read as 0: the sign form's digits
// are those of the key's size, so its last `digits` digits are 0 or, when it has fewer, the key
// itself is.
bool ShowsNothing(int key, std::size_t digits) {
  // The unit is built as 10 to the power of digits. For key 2100 and 3 digits it is 1000 and the
  // remainder 100, so the key shows something; key 2000 leaves 0. Widening to long long before
  // llabs keeps the smallest int from overflowing.
  long long unit = 1;
  for (std::size_t i = 0; i < digits; ++i) unit *= 10;
  return std::llabs(static_cast<long long>(key)) % unit == 0;
}

// Supplies ControlBreak with the accounts, their keys and figures, and prints the lines it calls
// for. The run, books, figures and answers are held by reference and must outlive this object,
// while the two name tables are its own. A label call starts a line and figuresLine finishes it,
// so the two belong together.
class ExpenditureTotals : public BreakLayout {
 public:
  ExpenditureTotals(Run& run, const ExpenditureBooks& books, const AccountFigures& figures,
                    const Answers& answers, CodeNames programs, CodeNames functions)
      : run_(run), books_(books), figures_(figures), answers_(answers),
        programs_(std::move(programs)), functions_(std::move(functions)),
        out_(run.out) {}

  int accountCount() const override { return static_cast<int>(books_.accounts.size()); }
  // Wider than opensGroups: an account that is neither deleted nor active passes here but not
  // there. Its money can count in the totals although it opens no group by itself.
  bool totalled(int i) const override {
    const auto& a = account(i);
    return a.status() != StatusDeleted && OfFund(a, answers_.selectedFund);
  }
  bool opensGroups(int i) const override {
    const auto& a = account(i);
    return a.status() == StatusActive && OfFund(a, answers_.selectedFund);
  }
  // The index is the level: 1 fund, 2 and 3 program, 4 to 7 function from coarse to fine, 8
  // object. Function 2115 gives 2000, 2100, 2110 and 2115. The level numbers in leftOut, heading,
  // totalLabel, groupKey and rules.shown all rest on this order.
  LevelKeys keys(int i) const override {
    const auto& a = account(i);
    return {0,
            a.fund(),
            CutToBudgetLevel(a.program(), 100),
            a.program(),
            CutToBudgetLevel(a.function(), 1000),
            CutToBudgetLevel(a.function(), 100),
            CutToBudgetLevel(a.function(), 10),
            a.function(),
            a.object()};
  }
  // The order is current month, earlier months, budget, encumbrances, and figuresLine takes them
  // apart by the same positions. An account with 500 expended this month and 80 of credits gives
  // 420 as its first figure.
  Figures figures(int i) const override {
    const auto& a = account(i);
    const auto n = static_cast<std::size_t>(i);
    return {CurrentMonth(run_, a) - figures_.creditsThisMonth[n],
            EarlierMonths(run_, a) - figures_.creditsBefore[n], a.budget(),
            figures_.openEncumbrances[n]};
  }
  // A program 200 under its group 200, or a function group 2000 under 2000, has no heading and
  // no total of its own.
  bool leftOut(int level, int key) const override {
    // Tests the digits a level adds to the one above it. Function 2110 is shown at level 6 because
    // its last two digits are 10, but left out at level 7 because its last digit is 0; function
    // 2115 is shown at both.
    switch (level) {
      case 3: return ShowsNothing(key, 2);
      case 5: return ShowsNothing(key, 3);
      case 6: return ShowsNothing(key, 2);
      case 7: return ShowsNothing(key, 1);
      default: return false;
    }
  }
  void heading(int level, const LevelKeys& k) override {
    ReportLine& line = out_.startLine();
    groupKey(line, level, k);
    switch (level) {
      // Names are looked up by the full group key, such as 2100, even where groupKey prints only
      // some of its digits.
      case 1: line.at(8, books_.funds.nameOf(k[1])); break;
      case 2:
      case 3: line.at(12, programs_.text(k[level])); break;
      case 4: line.at(16, functions_.text(k[4])); break;
      case 5: line.at(18, functions_.text(k[5])); break;
      default: line.at(20, functions_.text(k[level])); break;
    }
    out_.endLine(line);
  }
  // A total line and an account line are built from their label to their percent, and go to
  // the report in one piece.
  void totalLabel(int level, const LevelKeys& k) override {
    ReportLine& line = out_.startLine();
    groupKey(line, level, k);
    switch (level) {
      case 1: line.at(8, "FUND TOTAL"); break;
      case 2: line.at(11, "PROGRAM TOTAL"); break;
      case 3: line.at(14, "Total"); break;
      case 4: line.at(16, "FUNCTION TOTAL"); break;
      case 5: line.at(16, "Total"); break;
      case 6: line.at(18, "Total"); break;
      default: line.at(20, "Total"); break;
    }
    // The line stays open without endLine, because the figures follow on the same line.
    // figuresLine picks it up through this pointer.
    line_ = &line;
  }
  void accountLabel(int i) override {
    const auto& a = account(i);
    ReportLine& line = out_.startLine();
    line.at(11, KeyText(a.object()).plain()).at(22, books_.objectNames.text(a.object()));
    line_ = &line;
  }
  // With a budget of 1000, 100 this month, 300 before and 50 encumbered, the line shows 400 to
  // date, 600 unexpended and 550 unencumbered. The percent is worked from the 550, after
  // encumbrances, unlike that of the fund-total page.
  void figuresLine(const Figures& f) override {
    const double current = f[0];
    const double before = f[1];
    const double budget = f[2];
    const double encumbered = f[3];
    const double unexpended = budget - current - before;
    const double unencumbered = unexpended - encumbered;
    ReportLine& line = line_ != nullptr ? *line_ : out_.startLine();
    // Cleared before the line is ended, so that a later call without a label starts a fresh line
    // instead of writing on one already sent.
    line_ = nullptr;
    line.at(43)
        .put(kTotalsAmountMask, budget)
        .put(kTotalsAmountMask, current)
        .put(kTotalsAmountMask, current + before)
        .put(kTotalsAmountMask, unexpended)
        .put(kTotalsAmountMask, encumbered)
        .put(kTotalsAmountMask, unencumbered)
        .put(ExpenditurePercentText(PercentRemaining(unencumbered, budget)));
    out_.endLine(line);
  }
  void pageHeading(int pageNumber) override {
    PrintTotalsPageTitle(run_, "EXPENDITURE TOTALS", 55, 125, pageNumber);
    out_.endLine(PutTexts(out_.startLine(), {{1, "FUND   FUNC          DESCRIPTION"},
                                             {49, "BUDGET"},
                                             {63, "EXPENDED"},
                                             {77, "EXPENDED"},
                                             {89, "UNEXPENDED"},
                                             {103, "ENCUMBRANCES"},
                                             {116, "UNENCUMBERED  %"}}));
    out_.endLine(PutTexts(out_.startLine(), {{1, "    PROG   OBJ"},
                                             {61, "CURRENT MONTH"},
                                             {77, "TO DATE"},
                                             {90, "BALANCE"},
                                             {119, "BALANCE   REM"}}));
    out_.endLine();
  }

 private:
  const ExpenditureAccountRecord& account(int i) const {
    return books_.accounts[static_cast<std::size_t>(i)];
  }
  // The key of a group as its heading and its total show it.
  void groupKey(ReportLine& line, int level, const LevelKeys& k) {
    const bool report = answers_.format == ReportFormat::Report;
    switch (level) {
      case 1: line.at(1, KeyText(k[1]).plain()); break;
      case 2:
        // In the Report format program group 200 prints as 2. The two blanks after it take the
        // place of the digits cut off and keep the width the same.
        line.at(4, KeyText(report ? k[2] / 100 : k[2]).plain());
        if (report) line.put("  ");
        break;
      case 3: line.at(6, KeyText(k[3]).last(2)); break;
      case 4:
        line.at(7, KeyText(report ? k[4] / 100 : k[4]).plain());
        if (report) line.put("  ");
        break;
      case 5:
        if (report) {
          // Puts the group together from two keys: with 2000 at level 4 and 2100 at level 5, the
          // first digit is 2 and the next is 1, giving 21 and three blanks. The Monthly format
          // prints 100 for the same group, the last three digits.
          line.at(8, KeyText(k[4] / 1000).last(1))
              .put(KeyText(k[5]).last(3).substr(0, 1))
              .put("   ");
        } else {
          line.at(9, KeyText(k[5]).last(3));
        }
        break;
      case 6: line.at(10, KeyText(k[6]).last(2)); break;
      default: line.at(11, KeyText(k[7]).last(1)); break;
    }
  }

  Run& run_;
  const ExpenditureBooks& books_;
  const AccountFigures& figures_;
  const Answers& answers_;
  CodeNames programs_;
  CodeNames functions_;
  ReportWriter& out_;
  ReportLine* line_ = nullptr;  // the total or account line whose figures are still to come
};

// "FUND TOTALS: EXPENDITURES": every fund not deleted with its accounts' sums, then all funds.
void PrintExpenditureFundTotals(Run& run, const ExpenditureBooks& books,
                                const AccountFigures& figures) {
  ReportWriter& out = run.out;
  // Works on a copy of the table, so the sums gathered here do not touch the one in books.
  FundTable<Figures> funds = books.funds;
  const std::size_t fundCount = funds.size();
  Figures total{};

  out.printAt(40, "FUND TOTALS: EXPENDITURES");
  out.endLine();
  out.printAt(40, run.workingMonthName + "  " + run.workingYear);
  out.endLine();
  out.endLine();
  out.line(std::string("    FUND                                 BUDGET          ") +
           "EXPENDITURES  EXPENDITURES YTD  BUDGET REMAINING  " + "PERCENT REMAINING");
  out.line(std::string("    -------------------------------    ------------      ") +
           "------------  ----------------  ----------------  " + "-----------------");
  out.endLine();

  for (std::size_t i = 0; i < books.accounts.size(); ++i) {
    const ExpenditureAccountRecord& a = books.accounts[i];
    if (a.status() != StatusDeleted) {
      // Same order as ExpenditureTotals::figures. The encumbrance stays 0 because this page has no
      // column for it, which is also why the grand total below adds only the first three.
      const Figures f{CurrentMonth(run, a) - figures.creditsThisMonth[i],
                      EarlierMonths(run, a) - figures.creditsBefore[i], a.budget(), 0};
      // An account of a fund the fund list does not hold counts in no total.
      if (AddToFundTotal(funds, a.fund(), f)) {
        for (std::size_t k = 0; k < 3; ++k) total[k] += f[k];
      }
    }
    AbortCheck(run);
  }

  // Prints the amounts from column 38 for a fund and for the grand total alike, so both share one
  // layout. Remaining is the budget less the current and earlier months: 1000, 100 and 300 leave
  // 600.
  auto amounts = [&](const Figures& s) {
    const double remaining = s[2] - s[0] - s[1];
    out.at(38);
    out.print(kFundAmountMask, s[2]);
    out.print(kFundAmountMask, s[0]);
    out.print(kFundAmountMask, s[0] + s[1]);
    out.print(kFundAmountMask, remaining);
    out.print("       ");
    out.print(ExpenditurePercentText(PercentRemaining(remaining, s[2])));
    out.endLine();
  };
  for (std::size_t i = 0; i < fundCount; ++i) {
    const FundRecord& fund = funds.record(i);
    if (fund.status() != StatusDeleted) {
      out.printAt(5, kPercentMask, fund.fundNumber());
      out.printAt(11, fund.fundName());
      amounts(funds.total(i));
      // Funds are spaced by a blank line only while the list is short. The count is that of the
      // whole fund list, deleted funds included.
      if (fundCount < 25) out.endLine();
    }
    AbortCheck(run);
  }

  std::string rule = "---------------------   ";
  for (int i = 0; i < 4; ++i) rule += "     ------------";
  rule += "    ------------------";
  out.printAt(11, rule);
  out.endLine();
  out.endLine();
  out.printAt(11, "TOTAL - ALL FUNDS");
  amounts(total);
}

// A fund whose accounts are all deleted or inactive is refused by the question, since only an
// active account opens groups in the totals.
bool HasActiveAccount(const ExpenditureBooks& books, int fund) {
  for (const ExpenditureAccountRecord& a : books.accounts) {
    if (a.fund() == fund && a.status() == StatusActive) return true;
  }
  return false;
}

// Choosing a single fund returns from inside the loop, so the page eject is asked only when all
// funds are printed. Answering N to totals only also skips the fund choice: the detail goes with
// all funds.
Answers AskQuestions(Run& run, const ExpenditureBooks& books) {
  Program& p = run.p;
  Answers answers;
  ShowCursor(p, true);
  NewLine(p);
  answers.totalsOnly = SingleKeyQuestion(p, "  Print totals only  (Y or N) ? ", "YN");
  PrintLine(p, std::string(1, answers.totalsOnly));
  if (answers.totalsOnly == 'Y') {
    ShowCursor(p, true);
    NewLine(p);
    const char which = SingleKeyQuestion(p, "  Press S for a single fund or A for all funds...", "AS");
    PrintLine(p, std::string(1, which));
    if (which == 'S') {
      for (;;) {
        NewLine(p);
        Print(p, "  Enter the fund number (0=Quit)   0");
        Locate(p, p.screen.row(), 36);
        answers.selectedFund = RealToInteger(ReadNumber(EditField(p, 3, 0, true, true)));
        NewLine(p);
        NewLine(p);
        // 0 has to leave here, before the check below, because a selectedFund of 0 would mean all
        // funds to the rest of the run.
        if (answers.selectedFund == 0) ExitToOutputMenu(run);
        if (HasActiveAccount(books, answers.selectedFund)) return answers;
        SetColorAttribute(p, p.block.alertColor);
        PrintLine(p, "  ERROR  ");
        SetColorAttribute(p, p.block.normalColor);
        PrintLine(p, "  NO ACTIVE ACCOUNTS FOR THAT FUND NUMBER ");
      }
    }
  }
  ShowCursor(p, true);
  NewLine(p);
  answers.pageEject = SingleKeyQuestion(p, "  Add a page eject between funds (Y or N) ? ", "YN");
  return answers;
}

void AskFormat(Run& run, Answers& answers) {
  Program& p = run.p;
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  // The hint is written on row 5 before the question on row 4, so the cursor ends up behind the
  // question while the answer is awaited.
  Locate(p, 5, 5);
  Print(p, "(normal)    (special)");
  Locate(p, 4, 5);
  ShowCursor(p, true);
  const char format = SingleKeyQuestion(p, "Monthly  or  Report  format (M/R) ? ", "MR");
  answers.format = format == 'R' ? ReportFormat::Report : ReportFormat::Monthly;
  ShowPrinting(run);
}

}  // namespace

void RunExpenditureReport(Run& run) {
  Program& p = run.p;
  ExpenditureBooks books;
  // The accounts are read before the questions because the choice of a fund is checked against
  // them.
  books.accounts = Trap(p, __LINE__, [&] {
    return ReadAllRecords<ExpenditureAccountRecord>(
        OpenExpenditureAccountFile(p, kExpenditureAccountChannel));
  });
  books.funds = Trap(p, __LINE__, [&] {
    return FundTable<Figures>(ReadAllRecords<FundRecord>(OpenFundFile(p, kFundChannel)));
  });
  ClearScreen(p);
  NewLine(p);
  PrintLine(p, " EXPENDITURE TOTALS");
  NewLine(p);
  if (books.accounts.empty()) NoAccountsNotice(run);

  Answers answers = AskQuestions(run, books);

  books.month = Trap(p, __LINE__, [&] {
    return ReadAllRecords<ExpenditureRecord>(
        OpenMonthExpenditureFile(p, run.settings.monthCode(), kMonthExpenditureChannel));
  });
  books.objectNames = Trap(p, __LINE__, [&] {
    return DescriptorNames(OpenDescriptorFile(p, DescriptorKind::Object, kObjectOrSourceChannel));
  });

  // The cover page, like the fund-total page at the end, belongs to a run over all funds; a single
  // fund gets its totals only.
  if (answers.selectedFund == 0) {
    ShowPrinting(run);
    PrintCoverPage(run, ReportKind::Expenditure);
  }

  const int programDigits = Digits(run.settings.programDigits(), 3);
  const int functionDigits = Digits(run.settings.functionDigits(), 4);
  const int objectDigits = Digits(run.settings.objectDigits(), 3);
  // Each exponent is the length of the code less the digits in use. A program setting of 2 gives
  // 10 to the power of 1, thus 10; a setting of 3 gives 1 and cuts nothing.
  const Divisors divisors{PowerOfTen(3 - programDigits), PowerOfTen(4 - functionDigits),
                          PowerOfTen(3 - objectDigits)};

  if (answers.totalsOnly == 'N') PrintExpenditureDetail(run, books);
  // Asked only for a run of totals alone; with the detail, the format stays Monthly.
  if (answers.totalsOnly == 'Y') AskFormat(run, answers);

  const AccountFigures figures = ComputeAccountCredits(run, books, divisors);

  BreakRules rules;
  rules.groupLevels = 7;
  // Indexed by level, from 0 to 8. The finer levels drop out when the codes in use are too short
  // to fill them: a function setting of 2 turns off levels 6 and 7, and a program setting of 1
  // turns off level 3.
  rules.shown = {false, true, true, programDigits != 1, true, true, functionDigits > 2,
                 functionDigits == 4, true};
  rules.headingMayStartPage = true;
  rules.blankBeforeTotalThrough = 7;
  rules.pageEjectAfterFund = answers.selectedFund == 0 && answers.pageEject == 'Y';
  rules.fundRuleLength = 131;
  rules.checkAtTurnStart = true;
  rules.checkBeforeLevel = true;
  rules.checkAfterHeading = true;
  rules.checkAtTurnEnd = true;
  rules.pageLimit = 50;

  CodeNames programs = Trap(p, __LINE__, [&] {
    return DescriptorNames(OpenDescriptorFile(p, DescriptorKind::Program, kProgramChannel));
  });
  CodeNames functions = Trap(p, __LINE__, [&] {
    return DescriptorNames(OpenDescriptorFile(p, DescriptorKind::Function, kFunctionChannel));
  });
  ExpenditureTotals layout(run, books, figures, answers, std::move(programs), std::move(functions));
  ControlBreak totals(run, layout, rules);
  totals.startFirstPage();
  // A false result means that no account opened a group, which calls for the notice instead of
  // totals.
  if (!totals.run()) NoActiveAccountsNotice(run);
  run.out.formFeed();

  // A run for one fund ends here, ahead of the fund totals, which would sum the accounts of all
  // funds.
  if (answers.selectedFund != 0) ExitToOutputMenu(run);
  PrintExpenditureFundTotals(run, books, figures);
  EndReport(run);
}

}  // namespace lumen::jrsums
