// The small rules of the totals reports: the percent remaining and how it prints, the page rule
// of the detail blocks and the cut to the budget level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/JRSUMS/totals.h"

namespace lumen::jrsums {
namespace {

TEST(TotalsPercentRemaining, FollowsTheBaseAndTheRemainder) {
  struct Case {
    double remainder;
    double base;
    double percent;
    const char* expenditureText;
    const char* revenueText;
  };
  const Case cases[] = {
      {0, 0, 0, "   0%", "  0%"},        // nothing budgeted, nothing left
      {5, 0, -99, "  ***", "***"},       // nothing budgeted, something left
      {50, 200, 25, "  25%", " 25%"},
      {-1, 200, -99, "  ***", "***"},    // overspent
      {200, 200, 100, " 100%", "100%"},
      {1, 8, 12, "  12%", " 12%"},       // 12.5: an exact half goes to the even neighbour
      {3, 8, 38, "  38%", " 38%"},       // 37.5
      {50, -200, -25, "  ***", "***"},   // a negative base against a positive remainder
      {1, 0.004, -99, "  ***", "***"},   // a base that prints as 0.00 is no base
      {0, 0.004, 0, "   0%", "  0%"},
      {1e-13, 100, 0, "   0%", "  0%"},  // rests of sums in cents count as nothing
      {-1e-13, 100, 0, "   0%", "  0%"},
      // Too large for the mask, and for 16 bits: printed whole behind the overflow mark.
      {1000000, 0.01, 1e10, " %10000000000%", "%10000000000%"},
      {15, 1.5, 1000, " %1000%", "%1000%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.remainder) + " of " + std::to_string(c.base));
    const double percent = PercentRemaining(c.remainder, c.base);
    EXPECT_EQ(percent, c.percent);
    EXPECT_EQ(ExpenditurePercentText(percent), c.expenditureText);
    EXPECT_EQ(RevenuePercentText(percent), c.revenueText);
  }
}

// Detail lines per page of one block, and whether the block starts with a form feed.
struct Split {
  bool newPageFirst;
  std::vector<int> linesPerPage;
};

Split SplitBlock(int n, int startLine) {
  DetailPage page;
  page.lineNumber = startLine;
  Split s{page.keepTogether(n), {0}};
  page.count(4);  // the head
  for (int k = 1; k <= n; ++k) {
    if (page.beforeDetailLine(n, k)) s.linesPerPage.push_back(0);
    ++s.linesPerPage.back();
  }
  page.count(2);  // the closing lines
  return s;
}

TEST(TotalsDetailPage, KeepsABlockTogetherOrBreaksItWithMoreThanTwoLinesAfter) {
  struct Case {
    int n;
    int startLine;
    bool newPageFirst;
    std::vector<int> linesPerPage;
  };
  const Case cases[] = {
      {3, 50, true, {3}},       // 3 + 50 + 6 = 59 > 55
      {3, 46, false, {3}},      // 3 + 46 + 6 = 55
      {48, 1, false, {48}},
      {49, 1, true, {49}},      // tested at the top of a page too: the page stays empty
      {60, 1, true, {50, 10}},  // the head and 50 lines, then the other 10
      {52, 1, true, {52}},      // the last two lines run past line 55
      {53, 1, true, {53}},      // at line 56 only two are left
      {54, 1, true, {50, 4}},
      {120, 1, true, {50, 55, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("block of " + std::to_string(c.n) + " at line " + std::to_string(c.startLine));
    const Split s = SplitBlock(c.n, c.startLine);
    EXPECT_EQ(s.newPageFirst, c.newPageFirst);
    EXPECT_EQ(s.linesPerPage, c.linesPerPage);
  }
}

TEST(TotalsCutToBudgetLevel, CutsTowardsMinusInfinity) {
  EXPECT_EQ(CutToBudgetLevel(123, 10), 120);
  EXPECT_EQ(CutToBudgetLevel(123, 100), 100);
  EXPECT_EQ(CutToBudgetLevel(123, 1), 123);
  EXPECT_EQ(CutToBudgetLevel(2110, 1000), 2000);
  EXPECT_EQ(CutToBudgetLevel(-5, 10), -10);
  EXPECT_EQ(CutToBudgetLevel(-10, 10), -10);
}

// A key prints in its sign form (a blank or "-", then the digits), on its own with one blank
// after it, or cut to its last characters for the group columns.
TEST(TotalsKeyText, SignFormOnItsOwnAndCut) {
  struct Case {
    int key;
    const char* text;
    const char* plain;
    std::size_t count;
    const char* last;
  };
  const Case cases[] = {
      {5, " 5", " 5 ", 2, " 5"},          {0, " 0", " 0 ", 1, "0"},
      {1100, " 1100", " 1100 ", 3, "100"}, {-200, "-200", "-200 ", 2, "00"},
      {-5, "-5", "-5 ", 3, "-5"},          {-32768, "-32768", "-32768 ", 4, "2768"},
      {32767, " 32767", " 32767 ", 6, " 32767"},
  };
  for (const Case& c : cases) {
    const KeyText k(c.key);
    EXPECT_EQ(k.text(), c.text) << c.key;
    EXPECT_EQ(k.plain(), c.plain) << c.key;
    EXPECT_EQ(k.last(c.count), c.last) << c.key;
  }
}

}  // namespace
}  // namespace lumen::jrsums
