// The account pattern of the user-defined report: which codes a pattern lets through, and the
// editor's keys on the pattern row.
#include "programs/JRPRINT/pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/support/bench.h"

namespace lumen::jrprint {
namespace {

namespace keys = platform::keys;

// A pattern from its positions written out, "X" where nothing is said.
AccountPattern Pattern(const std::string& positions) {
  AccountPattern p = AllPositionsMatch();
  for (std::size_t k = 0; k < positions.size() && k < p.size(); ++k) p[k] = positions[k];
  return p;
}

ExpenditureRecord Expenditure(std::int16_t fund, std::int16_t program, std::int16_t function,
                              std::int16_t object, const char* unit = "  ",
                              const char* project = "   ") {
  ExpenditureRecord x;
  x.setAccountCode({fund, program, function, object});
  x.setOperatingUnit(unit);
  x.setProject(project);
  return x;
}

RevenueRecord Revenue(std::int16_t fund, std::int16_t source, const char* project = "   ") {
  RevenueRecord r;
  r.setAccountCode({fund, source});
  r.setProject(project);
  return r;
}

TEST(PatternDigit, TakesTheDigitsOfTheCodeAsWrittenWithoutLeadingZeros) {
  struct Case {
    std::int16_t code;
    int k;
    std::string digit;
  } cases[] = {
      {5, 1, "5"}, {5, 2, ""},     {5, 3, ""},    {123, 1, "1"}, {123, 2, "2"},
      {123, 3, "3"}, {500, 2, "0"}, {500, 3, "0"}, {1000, 4, "0"}, {-7, 1, "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PatternDigit(c.code, c.k), c.digit) << "code " << c.code << " digit " << c.k;
  }
}

TEST(MatchesPattern, LaysTheDigitsOverTheExpenditureCode) {
  struct Case {
    const char* pattern;  // positions 1 onward
    ExpenditureRecord record;
    bool matches;
  };
  const std::vector<Case> cases = {
      // A 5 in the fund's first place takes funds 5, 50 to 59 and 500 to 599.
      {"5", Expenditure(5, 100, 1000, 100), true},
      {"5", Expenditure(52, 100, 1000, 100), true},
      {"5", Expenditure(599, 100, 1000, 100), true},
      {"5", Expenditure(6, 100, 1000, 100), false},
      {"5", Expenditure(15, 100, 1000, 100), false},
      // A 0 in the second place wants a second digit; fund 5 has none.
      {"X0", Expenditure(5, 100, 1000, 100), false},
      {"X0", Expenditure(50, 100, 1000, 100), true},
      // Program 5 is kept as 500.
      {"XXX500", Expenditure(1, 500, 1000, 100), true},
      {"XXX5XX", Expenditure(1, 510, 1000, 100), true},
      {"XXX500", Expenditure(1, 510, 1000, 100), false},
      {"XXXXXX2110", Expenditure(1, 100, 2110, 100), true},
      {"XXXXXX2111", Expenditure(1, 100, 2110, 100), false},
      {"XXXXXXXXXX310", Expenditure(1, 100, 2110, 310), true},
      // The unit and project characters as stored, blanks included.
      {"XXXXXXXXXXXXX07", Expenditure(1, 100, 1000, 100, "07"), true},
      {"XXXXXXXXXXXXX07", Expenditure(1, 100, 1000, 100, "  "), false},
      {"XXXXXXXXXXXXXXX123", Expenditure(1, 100, 1000, 100, "  ", "123"), true},
      {"XXXXXXXXXXXXXXX1X3", Expenditure(1, 100, 1000, 100, "  ", "1A3"), true},
      {"XXXXXXXXXXXXXXX124", Expenditure(1, 100, 1000, 100, "  ", "123"), false},
      {"XXXXXXXXXXXXXXX1", Expenditure(1, 100, 1000, 100, "  ", "P12"), false},
      {"", Expenditure(7, 100, 1000, 100), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(Pattern(c.pattern), c.record), c.matches)
        << "pattern " << c.pattern << " fund " << c.record.fund() << " program "
        << c.record.program();
  }
}

// X in every position lets every code through, so a report may skip the comparison; one digit
// anywhere, even in a place one kind does not use, keeps it.
TEST(MatchesPattern, OnlyAPatternOfXAloneTakesEveryRecordUnlookedAt) {
  struct Case {
    const char* pattern;
    bool every;
  } cases[] = {
      {"", true},  {"XXXXXXXXXXXXXXXXXX", true}, {"5", false},
      {"XXXXXXXXXXXXX07", false}, {"XXXXXXXXXXXXXXXXX9", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesEveryRecord(Pattern(c.pattern)), c.every) << "pattern " << c.pattern;
  }
  for (const ExpenditureRecord& x :
       {Expenditure(0, 0, 0, 0), Expenditure(-5, 999, 9999, 999, "AB", "P12")}) {
    EXPECT_TRUE(MatchesPattern(Pattern(""), x));
  }
  EXPECT_TRUE(MatchesPattern(Pattern(""), Revenue(-1, 0, "xyz")));
}

TEST(MatchesPattern, LaysTheDigitsOverTheRevenueCodeFromPositionFour) {
  struct Case {
    const char* pattern;
    RevenueRecord record;
    bool matches;
  };
  const std::vector<Case> cases = {
      // Positions 1 to 3 and 14 to 18 are not the revenue's: whatever they hold is ignored.
      {"999", Revenue(12, 1100), true},
      {"XXX12", Revenue(12, 1100), true},
      {"XXX12", Revenue(120, 1100), true},
      {"XXX12", Revenue(13, 1100), false},
      {"XXXXXX11", Revenue(12, 1100), true},
      {"XXXXXX1101", Revenue(12, 1100), false},
      {"XXXXXXXXXX01", Revenue(12, 1100, "01 "), true},
      {"XXXXXXXXXX01", Revenue(12, 1100, "   "), false},
      {"XXXXXXXXXXXXX999", Revenue(12, 1100), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(Pattern(c.pattern), c.record), c.matches)
        << "pattern " << c.pattern << " fund " << c.record.fund();
  }
}

// The editor on a cleared screen, with the keys given.
struct Editor {
  testing::Bench bench;
  std::unique_ptr<Program> program = bench.program();
  AccountPattern pattern = Pattern("123456789012345678");
  PatternChoice choice = PatternChoice::Abort;

  testing::Outcome run(ReportKind kind, const std::vector<platform::Key>& keys) {
    bench.keys.keys(keys);
    return bench.run(*program, [&](Program& p) { choice = EditAccountPattern(p, kind, pattern); });
  }
  std::string row(int r) const { return program->screen.rowText(r); }
  char at(int r, int column) const {
    return static_cast<char>(program->screen.charAt(r, column));
  }
};

TEST(EditAccountPattern, ShowsTheExpenditureHeadsAndStartsFromAllX) {
  Editor e;
  auto out = e.run(ReportKind::Expenditures, {"+"});
  ASSERT_EQ(out.kind, testing::Outcome::Returned) << out.message;
  EXPECT_EQ(e.choice, PatternChoice::Print);
  EXPECT_EQ(e.pattern, AllPositionsMatch());
  EXPECT_EQ(e.row(10).substr(14, 44), "Fund    Prog    Func      Obj     Unit  Proj");
  EXPECT_EQ(e.row(12).substr(14, 45), "X X X - X X X - X X X X - X X X - X X - X X X");
  EXPECT_EQ(e.at(13, 15), '\x18');
  EXPECT_EQ(e.row(14).substr(14, 36), "(Be sure you have pressed NUM LOCK!)");
  EXPECT_EQ(e.row(22).substr(9, 33), "MINUS KEY (-)     to ABORT.......");
}

TEST(EditAccountPattern, DigitsAndXSetThePositionAndMoveOnWrappingAtTheEnd) {
  Editor e;
  // 5 and 0 into the fund, the arrows back and forth, an x that resets the second place, and
  // from position 18 a digit that wraps to position 1, where the last digit lands.
  std::vector<platform::Key> keys = {"5", "0", keys::Left, "x", keys::Right, "?"};
  for (int k = 4; k <= 17; ++k) keys.push_back(keys::Right);
  keys.insert(keys.end(), {"9", "1", "+"});
  auto out = e.run(ReportKind::Expenditures, keys);
  ASSERT_EQ(out.kind, testing::Outcome::Returned) << out.message;
  EXPECT_EQ(std::string(e.pattern.begin(), e.pattern.end()), "1XXXXXXXXXXXXXXXX9");
  EXPECT_EQ(e.at(12, 15), '1');
  EXPECT_EQ(e.at(12, 59), '9');
  // The marker stands under position 2 only.
  EXPECT_EQ(e.at(13, 17), '\x18');
  EXPECT_EQ(e.at(13, 59), ' ');
  EXPECT_EQ(e.at(13, 15), ' ');
}

TEST(EditAccountPattern, RevenuesUsePositionsFourToThirteen) {
  Editor e;
  // Left from position 4 wraps to 13; a digit there wraps back to 4.
  auto out = e.run(ReportKind::Revenues, {keys::Left, "7", "2", "-"});
  ASSERT_EQ(out.kind, testing::Outcome::Returned) << out.message;
  EXPECT_EQ(e.choice, PatternChoice::Abort);
  EXPECT_EQ(std::string(e.pattern.begin(), e.pattern.end()), "XXX2XXXXXXXX7XXXXX");
  EXPECT_EQ(e.row(10).substr(22, 22), "Fund    Source    Proj");
  EXPECT_EQ(e.row(12).substr(14, 33), "        2 X X - X X X X - X X 7  ");
  EXPECT_EQ(e.at(13, 25), '\x18');
}

}  // namespace
}  // namespace lumen::jrprint
