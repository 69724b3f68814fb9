#pragma once
// The control break of the totals sections, written once for both reports: the accounts are
// taken in file order; a change of the key of some group level closes the groups of that level
// and of every deeper one (innermost first, each with its total line) and opens the new groups
// (outermost first, each with its heading); every account prints its own line. A level that is
// not shown has neither heading nor total, and its sums stay untouched.
//
// The expenditure totals run it with seven group levels (fund, program group, program, three
// function groups, function) and the object line; the revenue totals with four (fund and three
// source groups) and the source line. Where the two differ (which account may start the groups,
// where the abort key is checked, whether a heading may start a page, which keys leave their
// heading and total out, where a blank line comes before a total, the page eject after a fund)
// the rules say so; what the lines hold is the layout's.
#include <array>

#include "programs/JRSUMS/totals.h"

namespace lumen::jrsums {

// The most group levels of a report, plus the account line's own level.
inline constexpr int kMaxLevels = 8;
// Keys and shown-flags by level, from 1.
using LevelKeys = std::array<int, kMaxLevels + 1>;
// The sums a group keeps: the month, the earlier months (both net of credits), the budget or
// estimate, and the open encumbrances (expenditures only).
using Figures = std::array<double, 4>;

struct BreakRules {
  int groupLevels = 0;                        // the account line is level groupLevels + 1
  std::array<bool, kMaxLevels + 1> shown{};   // group levels 1 to groupLevels
  bool headingMayStartPage = true;
  int blankBeforeTotalThrough = 0;            // levels 1 to this get a blank line before a total
  bool pageEjectAfterFund = false;
  int fundRuleLength = 0;                     // the dashes under a fund total
  // Where the keyboard is checked for the abort key.
  bool checkAtTurnStart = false;
  bool checkBeforeLevel = false;
  bool checkAfterHeading = false;
  bool checkAfterFigures = false;
  bool checkAtTurnEnd = false;
  int pageLimit = 50;
};

// What one report's totals print, and the figures of its accounts.
class BreakLayout {
 public:
  virtual ~BreakLayout() = default;
  virtual int accountCount() const = 0;
  // The account takes part (not deleted, of the chosen fund).
  virtual bool totalled(int account) const = 0;
  // The account may be the first, the one that opens the groups.
  virtual bool opensGroups(int account) const = 0;
  virtual LevelKeys keys(int account) const = 0;
  virtual Figures figures(int account) const = 0;
  // A heading and total whose key shows nothing at its level are left out.
  virtual bool leftOut(int /*level*/, int /*key*/) const { return false; }
  // The heading line of a group, ended.
  virtual void heading(int level, const LevelKeys& keys) = 0;
  // The key and label of a total line; the figures follow on the same line.
  virtual void totalLabel(int level, const LevelKeys& keys) = 0;
  // The key and description of an account line; the figures follow.
  virtual void accountLabel(int account) = 0;
  // The figures of a line, from the figures column to the percent; the line is ended.
  virtual void figuresLine(const Figures& f) = 0;
  virtual void pageHeading(int pageNumber) = 0;
};

class ControlBreak {
 public:
  ControlBreak(Run& run, BreakLayout& layout, const BreakRules& rules)
      : run_(run), layout_(layout), rules_(rules) {}

  // The first page's heading, without a form feed before it.
  void startFirstPage();
  // The break over all accounts. False, with nothing printed, when no account may open the
  // groups.
  bool run();

 private:
  int accountLevel() const { return rules_.groupLevels + 1; }
  bool differs(int throughLevel) const;
  void heading(int level);
  void total(int level);
  void accountLine(int account);
  void figures(const Figures& f);
  void newPage();

  Run& run_;
  BreakLayout& layout_;
  BreakRules rules_;
  LevelKeys currentKeys_{};
  LevelKeys previousKeys_{};
  std::array<Figures, kMaxLevels + 1> sums_{};
  int lineNumber_ = 1;
  int pageNumber_ = 1;
  bool lastWasDetail_ = false;
};

}  // namespace lumen::jrsums
