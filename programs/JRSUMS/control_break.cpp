/*
 * Walks the accounts once, comparing keys with those of the last account printed to decide which
 * groups close and open. Totals still need the old keys, so these are replaced only after the
 * account's line. The line count kept here decides the page breaks. run does not print the first
 * page heading, so startFirstPage comes before it.
 */
#include "programs/JRSUMS/control_break.h"

#include <string>

namespace lumen::jrsums {

namespace {

void Add(Figures& sum, const Figures& f) {
  for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += f[i];
}

}  // namespace

void ControlBreak::startFirstPage() {
  lineNumber_ = 1;
  pageNumber_ = 1;
  lastWasDetail_ = false;
  layout_.pageHeading(pageNumber_);
}

// An outer change closes inner groups whose own key stays: keys 1, 5 followed by 2, 5 close level
// 2 as well as level 1.
bool ControlBreak::differs(int throughLevel) const {
  for (int level = 1; level <= throughLevel; ++level) {
    if (currentKeys_[level] != previousKeys_[level]) return true;
  }
  return false;
}

bool ControlBreak::run() {
  const int count = layout_.accountCount();
  int first = 0;
  while (first < count && !layout_.opensGroups(first)) ++first;
  if (first == count) return false;

  // The first account's groups open before the loop; its figures go into them in its turn.
  previousKeys_ = layout_.keys(first);
  for (int level = 1; level <= rules_.groupLevels; ++level) {
    currentKeys_[level] = previousKeys_[level];
    if (rules_.shown[level]) heading(level);
  }

  for (int account = 0; account < count; ++account) {
    if (rules_.checkAtTurnStart) AbortCheck(run_);
    if (layout_.totalled(account)) {
      currentKeys_ = layout_.keys(account);
      const Figures f = layout_.figures(account);
      for (int level = rules_.groupLevels; level >= 1; --level) {
        if (!rules_.shown[level]) continue;
        if (rules_.checkBeforeLevel) AbortCheck(run_);
        if (!differs(level)) {
          Add(sums_[level], f);
        } else {
          // The finished sum must print before this account's figures overwrite it to start the
          // new group.
          total(level);
          sums_[level] = f;
        }
      }
      // Finds the outermost changed level; deeper shown levels get headings again even where their
      // keys are equal.
      int changed = 0;
      for (int level = 1; level <= rules_.groupLevels && changed == 0; ++level) {
        if (currentKeys_[level] != previousKeys_[level]) changed = level;
      }
      if (changed > 0) {
        for (int level = changed; level <= rules_.groupLevels; ++level) {
          if (rules_.shown[level]) heading(level);
        }
      }
      accountLine(account);
      previousKeys_ = currentKeys_;
    }
    if (rules_.checkAtTurnEnd) AbortCheck(run_);
  }

  // No further key change closes the last groups, so they are totalled here.
  for (int level = rules_.groupLevels; level >= 1; --level) {
    if (rules_.shown[level]) total(level);
  }
  return true;
}

void ControlBreak::heading(int level) {
  ++lineNumber_;
  lastWasDetail_ = true;
  // The heading is counted before the test: at a limit of 50, a count of 50 becomes 51 and starts
  // a page, while an account line at 50 still prints.
  if (rules_.headingMayStartPage && lineNumber_ > rules_.pageLimit) newPage();
  if (layout_.leftOut(level, currentKeys_[level])) {
    --lineNumber_;
  } else {
    layout_.heading(level, currentKeys_);
  }
  if (rules_.checkAfterHeading) AbortCheck(run_);
}

void ControlBreak::total(int level) {
  if (lineNumber_ > rules_.pageLimit) newPage();
  if (layout_.leftOut(level, previousKeys_[level])) return;
  if (lastWasDetail_ && level <= rules_.blankBeforeTotalThrough) {
    run_.out.endLine();
    ++lineNumber_;
  }
  // Figures, dashes and a blank line make three at level 1, two elsewhere. The limit is tested
  // only on entry, so a fund total begun at 50 stays whole and leaves at least 53.
  lineNumber_ += level == 1 ? 3 : 2;
  lastWasDetail_ = false;
  layout_.totalLabel(level, previousKeys_);
  figures(sums_[level]);
  if (level == 1) {
    ReportWriter& out = run_.out;
    out.endLine(out.startLine().repeat('-', static_cast<std::size_t>(rules_.fundRuleLength)));
  }
  run_.out.endLine();
  if (level == 1 && rules_.pageEjectAfterFund) newPage();
}

void ControlBreak::accountLine(int account) {
  if (lineNumber_ > rules_.pageLimit) newPage();
  ++lineNumber_;
  lastWasDetail_ = true;
  layout_.accountLabel(account);
  // This slot holds one account's figures, overwritten each time instead of added up.
  sums_[accountLevel()] = layout_.figures(account);
  figures(sums_[accountLevel()]);
}

void ControlBreak::figures(const Figures& f) {
  layout_.figuresLine(f);
  if (rules_.checkAfterFigures) AbortCheck(run_);
}

void ControlBreak::newPage() {
  lineNumber_ = 1;
  ++pageNumber_;
  lastWasDetail_ = false;
  run_.out.formFeed();
  layout_.pageHeading(pageNumber_);
}

}  // namespace lumen::jrsums
