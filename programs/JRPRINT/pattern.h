#pragma once
// The account pattern of the user-defined report: eighteen positions, each "X" (anything
// matches) or a digit, laid over the digits of an account code as the code is written
// (without leading zeros) and over the characters of its operating unit and project. The
// operator builds it digit by digit on the screen; a record is listed when every digit of the
// pattern stands at its place in the record's code.
//
//   position    1-3    4-6      7-10      11-13    14-15   16-18
//   expenditure fund   program  function  object   unit    project
//   revenue     -      fund     source    project  -       -
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/program.h"
#include "records/journal.h"

namespace lumen::jrprint {

inline constexpr int kPatternPositions = 18;

// The screen column of each position on the pattern row.
inline constexpr std::array<int, kPatternPositions> patternColumns = {
    15, 17, 19, 23, 25, 27, 31, 33, 35, 37, 41, 43, 45, 49, 51, 55, 57, 59};

// Position k (from 1) is entry k - 1: "X" or a digit.
using AccountPattern = std::array<char, kPatternPositions>;
AccountPattern AllPositionsMatch();

enum class ReportKind { Expenditures, Revenues };

// The positions a kind uses, from 1: 1 to 18 for expenditures, 4 to 13 for revenues.
int FirstPosition(ReportKind kind);
int LastPosition(ReportKind kind);

// The k-th digit (from 1, left to right) of a code written without leading zeros and without
// its sign; empty when the code has fewer digits. Fund 5 gives "5", "" and "".
std::string PatternDigit(std::int16_t code, int k);

bool MatchesPattern(const AccountPattern& pattern, const ExpenditureRecord& x);
// True when no position holds a digit: every record matches, whatever its code.
bool MatchesEveryRecord(const AccountPattern& pattern);
bool MatchesPattern(const AccountPattern& pattern, const RevenueRecord& r);

// How the operator left the pattern editor.
enum class PatternChoice { Print, Abort };

// The pattern editor on the screen as it stands: the heads of the account parts, the key help,
// every position in use set to "X", then keys until "+" (print with the pattern) or "-" (back
// to the report menu). The arrows move the marker under the pattern, wrapping at both ends; X
// and the digits set the position and move on.
PatternChoice EditAccountPattern(Program& p, ReportKind kind, AccountPattern& pattern);

}  // namespace lumen::jrprint
